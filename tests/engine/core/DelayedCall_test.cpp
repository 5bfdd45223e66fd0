/*
 * Checks calls that a component schedules for later, by registered operation name or by member
 * function pointer. Both kinds wait in scene time and come due as runFrames steps the scene, so
 * the tests count frames of 1/60 s instead of sleeping. The shared Caller writes each call that
 * reaches it into its own list, and the tests read order, arguments and cancellation from that
 * list.
 */
#include "CoreTestSupport.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;

namespace {

struct Caller : Component {
    std::vector<std::string> calls;
    void ping() { calls.push_back("ping@" + std::to_string(scene().time().frameCount)); }
    void say(std::string text) { calls.push_back(text); }
    void count(int n) { calls.push_back("n" + std::to_string(n)); }
    // These entries are what lets a string reach a member; through the first one a call made with
    // &Caller::ping also answers to "ping".
    static void reflect(Reflect<Caller>& r) {
        r.operation("ping", &Caller::ping).operation("say", &Caller::say).operation("count", &Caller::count);
    }
};

// The static local registers the class once per process, however many tests run the fixture's
// SetUp.
const ComponentType& callerType() {
    static const ComponentType& t = ComponentRegistry::global().add<Caller>("Test.Caller");
    return t;
}

class DelayedCalls : public ::testing::Test {
protected:
    void SetUp() override { (void)callerType(); }
    Scene scene;
};

}  // namespace

TEST_F(DelayedCalls, RunOnTheFirstFrameWhoseTimeReachesTheDelay) {
    Caller& c = scene.createObject("c").addComponent<Caller>();
    c.invoke("ping", 0.5f);  // scene time 0: due at 0.5 s, frame 30 at 60 fps
    EXPECT_TRUE(c.isInvoking("ping"));
    // 29 frames reach about 0.483 s, short of 0.5; the 30th gets there.
    engine::test::runFrames(scene, 29);
    EXPECT_TRUE(c.calls.empty());
    engine::test::runFrames(scene, 1);
    ASSERT_EQ(c.calls.size(), 1u);
    EXPECT_EQ(c.calls[0], "ping@30");
    EXPECT_FALSE(c.isInvoking("ping"));
}

TEST_F(DelayedCalls, RunInDueOrderWithArguments) {
    Caller& c = scene.createObject("c").addComponent<Caller>();
    c.invoke("say", 0.2f, std::string("second"));
    c.invoke("say", 0.1f, std::string("first"));
    // Due at the same 0.2 s as "second" but asked for later, so it runs after it: equal times keep
    // the order of the invoke calls.
    c.invoke("count", 0.2f, 3);
    engine::test::runFrames(scene, 20);
    EXPECT_EQ(c.calls, (std::vector<std::string>{"first", "second", "n3"}));
}

TEST_F(DelayedCalls, CancelledByDestroyAndByCancelInvoke) {
    Caller& a = scene.createObject("a").addComponent<Caller>();
    Caller& b = scene.createObject("b").addComponent<Caller>();
    a.invoke("ping", 0.1f);
    b.invoke("ping", 0.1f);
    b.invoke("say", 0.1f, std::string("kept"));
    a.object().destroy();
    b.cancelInvoke("ping");
    engine::test::runFrames(scene, 10);  // a is freed; its call must not touch freed memory
    EXPECT_EQ(b.calls, (std::vector<std::string>{"kept"}));
}

TEST_F(DelayedCalls, UnknownOperationIsLoggedAndIgnored) {
    LogCapture logs;
    Caller& c = scene.createObject("c").addComponent<Caller>();
    c.invoke("DoesNotExist", 0.1f);
    EXPECT_FALSE(c.isInvoking("DoesNotExist"));
    EXPECT_TRUE(logs.contains("CORE: invoke of unknown operation 'DoesNotExist'"));
}

TEST_F(DelayedCalls, CallOperationChecksTheArgument) {
    Caller& c = scene.createObject("c").addComponent<Caller>();
    EXPECT_TRUE(c.callOperation("count", 7));
    // An argument of the wrong type makes the call return false without running the operation, so
    // the list ends with n7 alone.
    EXPECT_FALSE(c.callOperation("count", std::string("seven")));
    EXPECT_FALSE(c.callOperation("nope"));
    EXPECT_EQ(c.calls, (std::vector<std::string>{"n7"}));
}

namespace {

// A component whose member is called by member only, never registered as an operation.
struct Quiet : Caller {
    void hush() { calls.push_back("hush"); }
};

}  // namespace

TEST_F(DelayedCalls, ByMemberRunInDueOrderWithTheNamedOnesAndAnswerToTheName) {
    Caller& c = scene.createObject("c").addComponent<Caller>();
    c.invoke(&Caller::ping, 0.2f);
    c.invoke("say", 0.1f, std::string("first"));
    EXPECT_TRUE(c.isInvoking(&Caller::ping));
    EXPECT_TRUE(c.isInvoking("ping")) << "the member is registered as 'ping'";
    // At 1/60 s a frame, 0.2 s is reached on frame 12, which ping writes into its entry.
    engine::test::runFrames(scene, 12);
    EXPECT_EQ(c.calls, (std::vector<std::string>{"first", "ping@12"}));
    EXPECT_FALSE(c.isInvoking(&Caller::ping));
}

TEST_F(DelayedCalls, ByMemberCancelledByEitherNameAndByDestroy) {
    struct Case {
        const char* what;
        std::function<void(Caller&)> cancel;
    };
    const Case cases[] = {
        {"cancelInvoke(&Caller::ping)", [](Caller& c) { c.cancelInvoke(&Caller::ping); }},
        {"cancelInvoke(\"ping\")", [](Caller& c) { c.cancelInvoke("ping"); }},
        {"cancelInvoke()", [](Caller& c) { c.cancelInvoke(); }},
        {"destroy", [](Caller& c) { c.object().destroy(); }},
    };
    for (const Case& k : cases) {
        Scene s;
        Caller& c = s.createObject("c").addComponent<Caller>();
        Caller& witness = s.createObject("w").addComponent<Caller>();
        c.invoke(&Caller::ping, 0.1f);
        // One call by pointer and one by name: each way of cancelling must drop both.
        c.invoke("ping", 0.1f);
        witness.invoke(&Caller::ping, 0.1f);
        k.cancel(c);
        engine::test::runFrames(s, 10);
        // After the destroy case c refers to a freed component, so its list is read only while the
        // object can still be found.
        if (s.find("c")) {
            EXPECT_TRUE(c.calls.empty()) << k.what;
        }
        EXPECT_EQ(witness.calls.size(), 1u) << k.what << ": only the cancelled component's calls go";
    }
}

TEST_F(DelayedCalls, ByMemberNeedNoRegistrationButMustBeOfTheComponentsClass) {
    LogCapture logs;
    Quiet& q = scene.createObject("q").addComponent<Quiet>();
    q.invoke(&Quiet::hush, 0.0f);
    Caller& plain = scene.createObject("p").addComponent<Caller>();
    // A Caller that is not a Quiet cannot run a Quiet member, so this invoke is refused at once:
    // nothing is pending even before the frame runs.
    plain.invoke(&Quiet::hush, 0.0f);
    EXPECT_FALSE(plain.isInvoking(&Quiet::hush));
    engine::test::runFrames(scene, 1);
    EXPECT_EQ(q.calls, (std::vector<std::string>{"hush"}));
    EXPECT_TRUE(plain.calls.empty());
    EXPECT_TRUE(logs.contains("CORE: invoke of a member function of another class on Test.Caller"));
}
