/*
 * Checks how a button turns a tap into calls on game components. A test component registers
 * operations by name and logs each call as text; buttons are bound to it through code, through
 * their raw lists or through loaded content, and the log shows what ran and in which order. The
 * tests also cover listeners, targets and owners that are destroyed, and the messages for bindings
 * that do not fit. The text conversion behind the arguments is tested by itself at the end.
 */
#include "engine/ui/Button.h"

#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

using Strings = std::vector<std::string>;

// A component with operations of every argument kind, as game classes register theirs.
class Receiver : public Component {
public:
    // Holds the operation and its converted argument as one string, so a single comparison covers
    // the order, the target and the conversion.
    Strings calls;
    void OnpLayClicked() { calls.push_back("OnpLayClicked"); }
    void LoadScenario(int number) { calls.push_back("LoadScenario " + std::to_string(number)); }
    void setOn(bool on) { calls.push_back(on ? "setOn true" : "setOn false"); }
    void setLanguage(std::string name) { calls.push_back("setLanguage " + name); }

    // Bindings find operations by these strings, so a string here must match the one used in the
    // tests and the JSON, including its odd capitals.
    static void reflect(Reflect<Receiver>& r) {
        r.operation("OnpLayClicked", &Receiver::OnpLayClicked)
            .operation("LoadScenario", &Receiver::LoadScenario)
            .operation("setOn", &Receiver::setOn)
            .operation("setLanguage", &Receiver::setLanguage);
    }
};

// Sets up a canvas with one button and, on a separate object, the receiver it calls, so that
// either can be destroyed without the other.
class ButtonTest : public test::UiTest {
protected:
    SceneObject* manager = nullptr;
    Receiver* receiver = nullptr;
    SceneObject* buttonObject = nullptr;
    Button* button = nullptr;

    void SetUp() override {
        // SetUp runs before each test but the registry is global, so a function-local static
        // limits the registration to once per process.
        static const bool registered = [] {
            ComponentRegistry::global().add<Receiver>("Receiver");
            return true;
        }();
        (void)registered;
        manager = &scene.createObject("GameManager");
        receiver = &manager->addComponent<Receiver>();
        SceneObject& root = canvas("Canvas");
        // Centred on the 1920 x 1080 canvas and 300 x 120 in size, the button covers x 810 to 1110
        // and y 480 to 600. Taps at (960, 540) hit its middle.
        buttonObject = &element(root, "btnPlay", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 120}});
        button = &buttonObject->addComponent<Button>();
    }
};

// A binding as an author writes it, with the argument as text, and the log entry it should lead
// to.
struct BindingCase {
    const char* operation;
    const char* argument;
    const char* call;
};

class Bindings : public ButtonTest, public testing::WithParamInterface<BindingCase> {};

TEST_P(Bindings, ATapCallsTheNamedOperationWithItsArgument) {
    button->addBinding(*receiver, GetParam().operation, GetParam().argument);
    EXPECT_EQ(button->checkBindings(), "");
    tap({960, 540});
    EXPECT_EQ(receiver->calls, (Strings{GetParam().call}));
}

// Covers no argument, an integer, a bool and a string. The string has spaces and a non-ASCII
// letter, which must arrive unchanged.
INSTANTIATE_TEST_SUITE_P(Kinds, Bindings,
                         testing::Values(BindingCase{"OnpLayClicked", "", "OnpLayClicked"},
                                         BindingCase{"LoadScenario", "64", "LoadScenario 64"},
                                         BindingCase{"setOn", "false", "setOn false"},
                                         BindingCase{"setLanguage", "Deutsch mit Ü", "setLanguage Deutsch mit Ü"}));

TEST_F(ButtonTest, RunsBindingsInOrderThenListeners) {
    button->addBinding(*receiver, "LoadScenario", "1");
    button->addBinding(*receiver, "OnpLayClicked");
    // The listener writes to the same log as the bindings, which makes their relative order
    // visible.
    button->addClickListener([this] { receiver->calls.push_back("listener"); });
    tap({960, 540});
    EXPECT_EQ(receiver->calls, (Strings{"LoadScenario 1", "OnpLayClicked", "listener"}));
}

TEST_F(ButtonTest, DoesNotClickWhenTheTouchEndsElsewhereOrItIsNotInteractable) {
    button->addBinding(*receiver, "OnpLayClicked");
    press({960, 540});
    // y 900 is far above the button's top edge at 600, so the release does not land on it.
    move({960, 900});
    release({960, 900});
    button->interactable = false;
    tap({960, 540});
    EXPECT_TRUE(receiver->calls.empty());
    button->interactable = true;
    tap({960, 540});
    // Exactly one call also shows that the two earlier attempts were not kept and run later.
    EXPECT_EQ(receiver->calls.size(), 1u);
}

TEST_F(ButtonTest, ListenersCanBeRemovedAndDieWithTheirOwner) {
    int plain = 0, owned = 0;
    const int id = button->addClickListener([&plain] { ++plain; });
    SceneObject& sound = scene.createObject("ClickSound");
    // Any component can act as owner; a Receiver is used because it is at hand, and its operations
    // play no part.
    Component& owner = sound.addComponent<Receiver>();
    button->addClickListener([&owned] { ++owned; }, &owner);
    button->click();
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(owned, 1);
    button->removeClickListener(id);
    sound.destroy();
    // destroy() takes effect at the flush, so the owner is still there until this call.
    scene.flushDestroyed();
    // One listener was removed by its id and the other lost its owner, so this click must leave
    // both counters at 1.
    button->click();
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(owned, 1) << "the owner is gone, so its listener does not run";
}

TEST_F(ButtonTest, SkipsATargetDestroyedSinceItWasBound) {
    button->addBinding(*receiver, "OnpLayClicked");
    // The receiver belongs to this object, so the fixture's receiver pointer must not be used
    // after the flush.
    manager->destroy();
    scene.flushDestroyed();
    button->click();  // must not touch the freed component
    // The message gives the target's position in the list, counted from 0.
    EXPECT_NE(button->checkBindings().find("click target 0 is empty"), std::string::npos);
}

TEST_F(ButtonTest, ChecksItsBindingsAndRunsOnlyTheSoundOnes) {
    const std::string where = "button 'Canvas/btnPlay': ";
    // One faulty set of lists, the message it should give and the calls that remain. A wrong name
    // or argument stops that binding; where just the list lengths differ, the complete binding
    // still runs.
    struct Case {
        Strings operations, arguments;
        std::string problem;
        Strings calls;  // what a click still runs
    } cases[] = {
        {{"NoSuchOperation"}, {}, "Receiver has no operation 'NoSuchOperation'", {}},
        {{"LoadScenario"}, {"twelve"}, "argument 'twelve' does not fit Receiver.LoadScenario", {}},
        {{"LoadScenario"}, {"1.5"}, "argument '1.5' does not fit Receiver.LoadScenario", {}},
        {{"OnpLayClicked"}, {"7"}, "argument '7' does not fit Receiver.OnpLayClicked", {}},
        {{"setOn"}, {"yes"}, "argument 'yes' does not fit Receiver.setOn", {}},
        {{"OnpLayClicked", "OnpLayClicked"}, {}, "1 click targets but 2 operations", {"OnpLayClicked"}},
        {{"OnpLayClicked"}, {"", ""}, "more click arguments than targets", {"OnpLayClicked"}},
    };
    for (const Case& c : cases) {
        // The lists are set directly, not through addBinding, because the cases need lengths that
        // disagree.
        button->clickTargets = {Ref<Component>(receiver)};
        button->clickOperations = c.operations;
        button->clickArguments = c.arguments;
        // Compares the whole text, so a second problem reported for the same case would fail too.
        EXPECT_EQ(button->checkBindings(), where + c.problem);
        // The cases share one receiver, so calls from the previous case have to go.
        receiver->calls.clear();
        button->click();
        EXPECT_EQ(receiver->calls, c.calls) << c.problem;
    }
}

TEST_F(ButtonTest, AuthoredBindingsLoadFromContentAndAreCheckedOnWaking) {
    ContentLoader loader;
    // The loader has to know the interface entries before it can build the button in the JSON
    // below.
    registerUiContent(loader);
    // The second operation does not exist, so the same button holds one binding that works and one
    // that does not.
    const nlohmann::json entry = nlohmann::json::parse(R"({
        "name": "Menu",
        "components": [ { "type": "Receiver" } ],
        "children": [ {
            "name": "btnLevel12",
            "rect": { "sizeDelta": [200, 200] },
            "image": { "color": "#ffcc00" },
            "button": { "clickTargets": ["@#Receiver", "@#Receiver"],
                        "clickOperations": ["LoadScenario", "Missing"],
                        "clickArguments": ["64"] }
        } ]
    })");
    // Must exist before the content is instantiated, because the bindings are checked and reported
    // while the button wakes.
    LogCapture log;
    const LoadResult result = loader.instantiate(entry, "Menu.json", scene);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_TRUE(log.contains("UI: button 'Menu/btnLevel12': Receiver has no operation 'Missing'"));
    auto* loaded = result.root->find("btnLevel12")->getComponent<Button>();
    loaded->click();
    // The scene also holds the fixture's receiver; the call arriving here shows that the reference
    // was resolved to the loaded menu's own component.
    EXPECT_EQ(result.root->getComponent<Receiver>()->calls, (Strings{"LoadScenario 64"})) << "the sound binding still runs";
}

// The text has to fit the kind as a whole: "-3" is an integer, but "3 " with its trailing space is
// refused instead of being read as 3.
TEST(ButtonArgument, ReadsAuthoredTextAsTheOperationsKind) {
    Arg out;
    EXPECT_TRUE(argumentFromText(ArgKind::Int, "-3", out));
    EXPECT_EQ(std::get<int>(out), -3);
    EXPECT_FALSE(argumentFromText(ArgKind::Int, "3 ", out));
    EXPECT_FALSE(argumentFromText(ArgKind::Int, "", out));
    EXPECT_TRUE(argumentFromText(ArgKind::Float, "2.25", out));
    // 2.25 has an exact binary form, so an exact comparison is fine.
    EXPECT_EQ(std::get<float>(out), 2.25f);
    EXPECT_TRUE(argumentFromText(ArgKind::Bool, "1", out));
    EXPECT_TRUE(std::get<bool>(out));
    EXPECT_TRUE(argumentFromText(ArgKind::String, "", out));
    EXPECT_EQ(std::get<std::string>(out), "");
    EXPECT_TRUE(argumentFromText(ArgKind::None, "", out));
    // An operation without a parameter is represented by the variant's empty alternative, so a
    // value left from an earlier conversion must be replaced.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(out));
}

}  // namespace
}  // namespace engine
