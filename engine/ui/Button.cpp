/*
 * Runs what a click on a button sets off, and checks the bindings when the button wakes. Bindings
 * are parallel lists matched by index: the target's type looks the operation up by name, and the
 * authored text is converted to the argument kind that operation declares. A click resolves them
 * afresh, so an entry that does not resolve is passed over without stopping the rest. Listeners
 * added from code are kept apart and run after the bindings.
 */
#include "engine/ui/Button.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <charconv>

namespace engine {
namespace {

template <class T>
bool parseNumber(const std::string& text, T& out) {
    // The whole text must be consumed: "12" reads as an int, but "12px" stops at the 'p' and is
    // refused, as is a number too large for T.
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && ptr == end && !text.empty();
}

} // namespace

bool argumentFromText(ArgKind kind, const std::string& text, Arg& out) {
    switch (kind) {
    case ArgKind::None:
        // An operation without an argument accepts only empty text, so a stray authored argument
        // counts as a misfit.
        out = std::monostate{};
        return text.empty();
    case ArgKind::Bool:
        if (text == "true" || text == "1")
            out = true;
        else if (text == "false" || text == "0")
            out = false;
        else
            return false;
        return true;
    case ArgKind::Int: {
        int value = 0;
        if (!parseNumber(text, value)) return false;
        out = value;
        return true;
    }
    case ArgKind::Float: {
        float value = 0;
        if (!parseNumber(text, value)) return false;
        out = value;
        return true;
    }
    case ArgKind::String:
        out = text;
        return true;
    }
    // Reached only by a kind outside the cases above.
    return false;
}

std::string Button::checkBindings() const {
    // Made only for a fault: every button of a screen is checked as the screen comes up.
    const auto where = [this] { return "button '" + object().path() + "': "; };
    // Checked first because the loop below indexes the operations by target position.
    if (clickOperations.size() != clickTargets.size()) {
        return where() + std::to_string(clickTargets.size()) + " click targets but " +
               std::to_string(clickOperations.size()) + " operations";
    }
    if (clickArguments.size() > clickTargets.size()) return where() + "more click arguments than targets";
    for (size_t i = 0; i < clickTargets.size(); ++i) {
        const Component* target = clickTargets[i].get();
        if (!target) return where() + "click target " + std::to_string(i) + " is empty";
        const ComponentType* type = target->type();
        const OperationInfo* operation = type ? type->findOperation(clickOperations[i]) : nullptr;
        if (!operation) {
            return where() + (type ? type->name : std::string("an unregistered component")) +
                   " has no operation '" + clickOperations[i] + "'";
        }
        Arg argument;
        // A missing entry reads as empty text, which fits an operation taking a string or nothing
        // but not a bool or a number.
        const std::string& text = i < clickArguments.size() ? clickArguments[i] : std::string();
        if (!argumentFromText(operation->argument, text, argument)) {
            return where() + "argument '" + text + "' does not fit " + type->name + "." + clickOperations[i];
        }
    }
    return {};
}

void Button::awake() {
    if (std::string problem = checkBindings(); !problem.empty()) log("UI: ", problem);
}

void Button::onPointerClick(const PointerEvent& /*event*/) {
    click();
}

void Button::click() {
    if (!interactable) return;
    const size_t bindings = std::min(clickTargets.size(), clickOperations.size());
    for (size_t i = 0; i < bindings; ++i) {
        Component* target = clickTargets[i].get();
        if (!target) continue; // destroyed since it was authored
        const ComponentType* type = target->type();
        const OperationInfo* operation = type ? type->findOperation(clickOperations[i]) : nullptr;
        Arg argument;
        const std::string& text = i < clickArguments.size() ? clickArguments[i] : std::string();
        if (!operation || !argumentFromText(operation->argument, text, argument)) continue; // logged at awake
        target->callOperation(clickOperations[i], argument);
    }
    // Drops listeners whose owner is gone; those added without an owner stay until removed by id.
    std::erase_if(listeners_, [](const Listener& l) { return l.owned && !l.owner; });
    // A listener may add or remove listeners; run the ones present when the click came.
    const auto listeners = listeners_;
    for (const Listener& listener : listeners) {
        // The owner is tested again because an earlier listener in this same loop may have
        // destroyed it.
        if (listener.call && (!listener.owned || listener.owner)) listener.call();
    }
}

int Button::addClickListener(std::function<void()> listener, Component* owner) {
    // The flag is stored beside the reference because a destroyed owner and no owner both leave
    // the reference empty.
    listeners_.push_back({nextListenerId_, std::move(listener), owner != nullptr, Ref<Component>(owner)});
    return nextListenerId_++;
}

void Button::removeClickListener(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void Button::addBinding(Component& target, std::string operation, std::string argument) {
    // Lines the arguments up with the targets first: with two targets and no arguments, two empty
    // texts are added, so the new argument lands at index 2 beside its target.
    clickArguments.resize(clickTargets.size());
    clickTargets.emplace_back(&target);
    clickOperations.push_back(std::move(operation));
    clickArguments.push_back(std::move(argument));
}

void Button::reflect(Reflect<Button>& r) {
    r.field("interactable", &Button::interactable)
        .field("clickTargets", &Button::clickTargets)
        .field("clickOperations", &Button::clickOperations)
        .field("clickArguments", &Button::clickArguments);
    // Makes a click itself bindable, so another button's binding can click this one.
    r.operation("click", &Button::click);
}

} // namespace engine
