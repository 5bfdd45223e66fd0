/*
 * Checks which element a touch reaches and which events it is sent. Touches go in through the
 * fixture's input or straight to process(); the event system finds the topmost graphic, passes the
 * events to a handler on it or above it, and recorders add "name:event" entries to one shared
 * list. Comparing the whole list covers order as well as content, so an extra or missing event
 * fails too. Other tests call raycast() directly to check what lies under a point without sending
 * events.
 */
#include "engine/ui/EventSystem.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::Placement;
using Strings = std::vector<std::string>;

// Each button is 100 units wide, so left covers x 810 to 910 and right 1010 to 1110, both from y
// 490 to 590. The gap between them belongs to neither.
class EventSystemTest : public test::UiTest {
protected:
    // Two buttons side by side in the middle of the screen: left centred at (860, 540), right at (1060, 540).
    SceneObject* root = nullptr;
    SceneObject* left = nullptr;
    SceneObject* right = nullptr;

    void SetUp() override {
        root = &canvas("Canvas");
        left = &element(*root, "left", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-100, 0}, {100, 100}});
        right = &element(*root, "right", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {100, 100}});
        // Attaches a recorder, which also makes the button a handler; without one, its image would
        // be hit but nobody would hear it.
        record(*left);
        record(*right);
    }
};

TEST_F(EventSystemTest, DownThenUpOnTheSameElementClicks) {
    press({860, 540});
    EXPECT_EQ(heard, (Strings{"left:enter", "left:down"}));
    EXPECT_EQ(events.pressed(), left);
    EXPECT_TRUE(events.isPointerOverInterface());
    move({870, 530});
    EXPECT_EQ(heard.size(), 2u) << "moving within the element sends nothing";
    release({870, 530});
    // The click comes after the up and before the exit. The exit follows because a lifted finger
    // is no longer over anything.
    EXPECT_EQ(heard, (Strings{"left:enter", "left:down", "left:up", "left:click", "left:exit"}));
    EXPECT_EQ(events.pressed(), nullptr);
    EXPECT_FALSE(events.isPointerOverInterface());
}

TEST_F(EventSystemTest, SlidingOffSendsExitAndAnUpElsewhereDoesNotClick) {
    press({860, 540});
    move({960, 800});  // off both buttons
    EXPECT_EQ(heard, (Strings{"left:enter", "left:down", "left:exit"}));
    EXPECT_FALSE(events.isPointerOverInterface());
    // The pressed element stays left while enter and exit follow the finger, so sliding onto the
    // other button does not press it.
    move({1060, 540});  // onto the other button
    move({860, 540});   // and back onto the pressed one
    EXPECT_EQ(heard, (Strings{"left:enter", "left:down", "left:exit", "right:enter", "right:exit", "left:enter"}));
    move({1060, 540});
    // Leaves just the events of the release to compare.
    heard.clear();
    release({1060, 540});
    EXPECT_EQ(heard, (Strings{"left:up", "right:exit"})) << "the up goes to the pressed element; nothing clicks";
}

TEST_F(EventSystemTest, ACancelledTouchReleasesWithoutAClick) {
    press({1060, 540});
    input.pointerCancel(0);
    frame();
    // The up is still sent, so an element that reacted to the down can return to its normal state.
    EXPECT_EQ(heard, (Strings{"right:enter", "right:down", "right:up", "right:exit"}));
}

TEST_F(EventSystemTest, OnlyTheFirstTouchIsFollowed) {
    press({860, 540});
    // A second finger goes down and up on the right button while the first still holds the left
    // one; none of it may appear in the list.
    input.pointerDown(1, {1060, 540});
    frame();
    input.pointerUp(1, {1060, 540});
    frame();
    release({860, 540});
    EXPECT_EQ(heard, (Strings{"left:enter", "left:down", "left:up", "left:click", "left:exit"}));
}

TEST_F(EventSystemTest, LaterSiblingsAreOnTop) {
    // Centred at x 810, it covers 760 to 860 and overlaps left between 810 and 860, where the tap
    // at 830 lands.
    SceneObject& cover = element(*root, "cover", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-150, 0}, {100, 100}});
    record(cover);
    tap({830, 540});  // where cover and left overlap
    EXPECT_EQ(heard, (Strings{"cover:enter", "cover:down", "cover:up", "cover:click", "cover:exit"}));
    // Index 0 puts the cover below both buttons, so left is now the topmost graphic at that point.
    cover.setSiblingIndex(0);
    heard.clear();
    tap({830, 540});
    EXPECT_EQ(heard.front(), "left:enter") << "moved below its siblings, the cover is drawn first";
}

TEST_F(EventSystemTest, TheHighestSortOrderWinsAcrossCanvases) {
    SceneObject& popupCanvas = canvas("Popup", CanvasMode::Overlay, 10);
    record(element(popupCanvas, "popup", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400}}));
    // All three canvases have an element at (860, 540), so the sort order alone decides which one
    // is hit.
    SceneObject& underCanvas = canvas("Under", CanvasMode::Overlay, -5);
    record(element(underCanvas, "under", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400}}));
    press({860, 540});
    EXPECT_EQ(heard, (Strings{"popup:enter", "popup:down"})) << "created after, and sorted above";
    EXPECT_EQ(events.raycast({1250, 540}), nullptr) << "outside every element";
    // Lowered below the other two. The raycast follows at once without a frame between, so the
    // order is read when the ray is cast.
    popupCanvas.getComponent<Canvas>()->sortOrder = -10;
    EXPECT_EQ(events.raycast({860, 540}), left);
}

TEST_F(EventSystemTest, EventsGoToTheNearestHandlerAboveTheGraphicHit) {
    // Stretched over the whole button but without image or recorder: the text is what gets hit,
    // and the button above it has to be found as the handler.
    SceneObject& label = element(*left, "label", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, false);
    label.addComponent<Text>().text = "Play";
    tap({860, 540});
    EXPECT_EQ(events.raycast({860, 540}), &label);
    EXPECT_EQ(EventSystem::handlerFor(&label), left);
    EXPECT_EQ(heard, (Strings{"left:enter", "left:down", "left:up", "left:click", "left:exit"}));
}

TEST_F(EventSystemTest, ABackdropWithoutHandlersCatchesTouchesForNobody) {
    // Added last and stretched over the canvas, it lies on top of both buttons. Neither it nor its
    // parents have a handler, so the touch ends there and does not fall through.
    SceneObject& backdrop = element(*root, "backdrop", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    tap({860, 540});
    EXPECT_TRUE(heard.empty());
    backdrop.getComponent<UiImage>()->raycastTarget = false;
    tap({860, 540});
    // The five are enter, down, up, click and exit on the left button.
    EXPECT_EQ(heard.size(), 5u) << "a graphic that does not accept raycasts lets the touch through";
}

TEST_F(EventSystemTest, InactiveAndDisabledPartsHearNothing) {
    left->setActive(false);
    tap({860, 540});
    EXPECT_TRUE(heard.empty());
    left->setActive(true);
    // Turns off the recorder alone; the object and its image stay active, unlike in the first
    // half.
    left->getComponent<test::EventRecorder>()->setEnabled(false);
    tap({860, 540});
    EXPECT_TRUE(heard.empty()) << "the image is hit, but its handler is off";
}

TEST_F(EventSystemTest, AMaskCutsOffTouchesOutsideIt) {
    SceneObject& viewport = element(*root, "viewport", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -300}, {200, 200}});
    viewport.addComponent<Mask>();
    // The list covers y -60 to 540 but the mask just 140 to 340. At x 960 there is no button
    // either, so the miss at y 400 is due to the mask.
    SceneObject& list = element(viewport, "list", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 600}});
    record(list);
    EXPECT_EQ(events.raycast({960, 240}), &list);
    EXPECT_EQ(events.raycast({960, 400}), nullptr) << "the list reaches here, but the mask cuts it off";
}

TEST_F(EventSystemTest, TurnedElementsAreHitWhereTheyAreDrawn) {
    // Turned by 90 degrees, the 300 x 40 bar covers x 1040 to 1080 and y 390 to 690. The point
    // (1200, 540) would hit it unturned, so the miss shows that the rotation counts.
    right->getComponent<RectTransform>()->sizeDelta = {300, 40};
    right->transform().rotate({0, 0, 90});
    EXPECT_EQ(events.raycast({1060, 680}), right) << "the long side now runs up";
    EXPECT_EQ(events.raycast({1200, 540}), nullptr);
}

TEST_F(EventSystemTest, CameraCanvasesAreHitThroughTheCamera) {
    camera({3, 0, -10}, 5.4f);
    SceneObject& world = canvas("World", CanvasMode::Camera, 20);
    // Anchored and pivoted at the top-right corner, it covers x 1820 to 1920 and y 980 to 1080.
    // The camera is moved sideways, yet the icon has to be hit at the same screen point.
    SceneObject& icon = element(world, "icon", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100}});
    record(icon);
    EXPECT_EQ(events.raycast({1900, 1050}), &icon);
    EXPECT_EQ(events.raycast({1700, 1050}), nullptr);
}

// Bypasses the input and passes touches straight in, with an id other than 0 to show that the
// number itself does not matter.
TEST_F(EventSystemTest, APointerGivenByTheRuntimeWorksTheSame) {
    events.process(Touch{3, {1060, 540}, {}, TouchPhase::Began});
    events.process(Touch{3, {1060, 540}, {}, TouchPhase::Ended});
    EXPECT_EQ(heard, (Strings{"right:enter", "right:down", "right:up", "right:click", "right:exit"}));
    heard.clear();
    events.process(Touch{3, {1060, 540}, {}, TouchPhase::Began});
    // Handled like a cancelled touch: up and exit, but no click.
    events.process(std::nullopt);  // the touch vanished without ending
    EXPECT_EQ(heard, (Strings{"right:enter", "right:down", "right:up", "right:exit"}));
}

TEST_F(EventSystemTest, TheWorldStillSeesEveryTouch) {
    press({860, 540});
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Began) << "reporting to the interface takes nothing from the input";
    EXPECT_TRUE(events.isPointerOverInterface());
}

TEST_F(EventSystemTest, AHandlerMayDestroyItsElement) {
    // Sits on the same object as the recorder, so the element is destroyed while its own down
    // event is being handled.
    struct Destroyer : Component, PointerHandler {
        void onPointerDown(const PointerEvent&) override { object().destroy(); }
    };
    left->addComponent<Destroyer>();
    press({860, 540});
    // The object is freed here, so left must not be used afterwards. The event system has to drop
    // its pressed element too, or the release below would reach freed memory.
    scene.flushDestroyed();
    EXPECT_EQ(events.pressed(), nullptr);
    release({860, 540});
    EXPECT_EQ(heard, (Strings{"left:enter", "left:down"})) << "nothing more reaches the destroyed element";
}

}  // namespace
}  // namespace engine
