#pragma once
// Button: runs its click bindings and listeners when it is clicked (the touch began and ended on it).
//
// Bindings are authored: click target i (a component reference, "@/GameManager#GameManager") gets
// its registered operation clickOperations[i] called, with clickArguments[i] as the argument when
// the operation takes one (read as the operation's kind: "12" for an int, "true" for a bool, any
// text for a text; an empty or missing entry for none). Listeners added from code run after the
// bindings. A button that is not interactable ignores clicks.
//
// Problems with bindings (lists of different lengths, an operation the target's class does not
// register, an argument that does not fit) are logged when the button wakes ("UI: button ...");
// checkBindings() reports the first one for content checks. A target destroyed since is skipped.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Button final : public Component, public PointerHandler {
public:
    bool interactable = true;
    std::vector<Ref<Component>> clickTargets;
    std::vector<std::string> clickOperations;
    std::vector<std::string> clickArguments;

    void awake() override;
    void onPointerClick(const PointerEvent& event) override;

    // Runs the bindings, then the listeners, as a tap would; nothing when not interactable.
    void click();
    // Adds a listener from code; the id removes it again. With an owner, the listener is dropped
    // once the owner is destroyed, so it never calls into a freed component.
    int addClickListener(std::function<void()> listener, Component* owner = nullptr);
    void removeClickListener(int id);
    // Adds a binding from code (the argument as authored text).
    void addBinding(Component& target, std::string operation, std::string argument = {});

    // The first problem with the bindings, or an empty text when they are all sound.
    [[nodiscard]] std::string checkBindings() const;

    static void reflect(Reflect<Button>& r);

private:
    struct Listener {
        int id;
        std::function<void()> call;
        bool owned;
        Ref<Component> owner;
    };
    std::vector<Listener> listeners_;
    int nextListenerId_ = 1;
};

// Reads an authored argument as an operation's argument kind; false when it does not fit.
[[nodiscard]] bool argumentFromText(ArgKind kind, const std::string& text, Arg& out);

} // namespace engine
