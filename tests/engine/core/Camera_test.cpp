/*
 * Checks an orthographic camera's conversion between pixels and world units in both directions,
 * and which camera a scene takes as its main one.
 */
#include "CoreTestSupport.h"

#include "engine/core/Camera.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Camera, ScreenAndWorldConvertBothWays) {
    Scene scene;
    scene.screen() = {1920, 1080};
    SceneObject& o = scene.createObject("Main Camera");
    o.transform().setLocalPosition({1, 2, -10});
    Camera& cam = o.addComponent<Camera>();
    cam.orthographicSize = 5.4f;
    struct Case {
        Vec2 screen;
        Vec3 world;
    };
    // Half the height, 540 pixels, shows 5.4 units, so 100 pixels make one unit and half the width
    // shows 9.6. Pixel 1060 is 100 right of the centre, hence x = 1 + 1 = 2.
    for (const Case& c : std::vector<Case>{{{960, 540}, {1, 2, -10}},
                                           {{0, 0}, {1 - 9.6f, 2 - 5.4f, -10}},
                                           {{1920, 1080}, {1 + 9.6f, 2 + 5.4f, -10}},
                                           {{1060, 540}, {2, 2, -10}}}) {
        EXPECT_TRUE(approx(cam.screenToWorld(c.screen), c.world, 1e-3f)) << c.screen.x << "," << c.screen.y;
        Vec3 back = cam.worldToScreen(c.world);
        EXPECT_NEAR(back.x, c.screen.x, 1e-2);
        EXPECT_NEAR(back.y, c.screen.y, 1e-2);
    }
    EXPECT_EQ(scene.mainCamera(), &cam);
}

TEST(Camera, MainCameraPrefersTheTaggedActiveOne) {
    Scene scene;
    Camera& first = scene.createObject("a").addComponent<Camera>();
    SceneObject& tagged = scene.createObject("b");
    tagged.tag = "MainCamera";
    Camera& main = tagged.addComponent<Camera>();
    EXPECT_EQ(scene.mainCamera(), &main);
    // The tag counts only while its object is active; the untagged camera then takes over.
    tagged.setActive(false);
    EXPECT_EQ(scene.mainCamera(), &first);
}
