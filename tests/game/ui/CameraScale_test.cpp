/*
 * Checks that the camera is sized so that a region of 19.2 x 10.8 units stays in view on wide,
 * exact, squarer and upright screens, and that a scene with no camera is tolerated. It uses the
 * plain engine harness, so each test registers the game's components itself before loading one.
 */
#include "game/ui/CameraScale.h"

#include "engine/core/Camera.h"
#include "engine/testing/Harness.h"
#include "game/GameComponents.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

TEST(CameraScale, KeepsTheWholeSixteenByNineRegionInView) {
    const struct {
        int width, height;
        float size;
    } screens[] = {
        {2000, 1000, 5.4f},                           // 2:1, wider than 16:9: the height is 10.8
        {1920, 1080, 5.4f},                           // exactly 16:9
        {1024, 768, 7.2f},                            // 4:3: (16/9) / (4/3) * 5.4
        {1080, 1920, 16.0f / 9.0f / 0.5625f * 5.4f},  // a phone held upright: the width is 19.2
    };
    for (const auto& s : screens) {
        // The screen size is given at construction, so each row needs its own engine.
        engine::Harness h({TIBBLE_CONTENT_DIR, s.width, s.height});
        registerGameComponents(h.engine().loader());
        // Starts at size 1, which no row expects, so a component that did nothing would fail.
        engine::Camera& camera = h.addCamera(1.0f);
        ASSERT_TRUE(h.instantiateJson(R"({"name": "fit", "components": [{"type": "CameraScale"}]})").ok());
        h.frames(1);
        EXPECT_NEAR(camera.orthographicSize, s.size, 1e-4f) << s.width << " x " << s.height;
        const float visibleWidth =
            camera.orthographicSize * 2 * static_cast<float>(s.width) / static_cast<float>(s.height);
        // For 1024 x 768, 7.2 * 2 * 4/3 is exactly 19.2, and for 2000 x 1000 the width is 21.6;
        // the small allowance absorbs float rounding.
        EXPECT_GE(visibleWidth, 19.2f - 1e-3f);
        EXPECT_GE(camera.orthographicSize * 2, 10.8f - 1e-3f);
    }
}

TEST(CameraScale, WithoutACameraItDoesNothing) {
    engine::Harness h({TIBBLE_CONTENT_DIR});
    registerGameComponents(h.engine().loader());
    ASSERT_TRUE(h.instantiateJson(R"({"name": "fit", "components": [{"type": "CameraScale"}]})").ok());
    h.frames(1);
    SUCCEED() << "no camera to fit, no crash";
}

}  // namespace
}  // namespace game::test
