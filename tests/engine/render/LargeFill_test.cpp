// Large solid fills on the software device at full size: every pixel of a big panel is painted.
// (The software renderer's sampling drifts across big quads; the atlas's white block must be large
// enough that the drift stays inside it.)

#include "RenderFixture.h"

#include "engine/render/ShapeRenderer.h"

using namespace engine;
using namespace engine::test;

TEST(LargeFill, AFullWidthPanelIsPaintedEdgeToEdge) {
    constexpr int kW = 1920, kH = 1080;
    Scene scene;
    scene.screen() = {kW, kH};
    SoftwareRenderDevice device(kW, kH);
    SceneRenderer renderer(device, builtAtlas());
    SceneObject& cam = scene.createObject("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().setLocalPosition({0, 0, -10});
    cam.addComponent<Camera>().backgroundColor = {0, 0, 1, 1};
    renderer.attach(scene);
    for (float y : {-4.0f, 0.0f, 4.0f}) {
        SceneObject& panel = scene.createObject("panel");
        panel.transform().setLocalPosition({0, y, 0});
        auto& shape = panel.addComponent<ShapeRenderer>();
        shape.shape = "rect";
        shape.size = {19.0f, 1.4f};
        shape.color = {1, 0, 0, 1};
    }
    renderer.render(scene);
    std::vector<uint8_t> pixels;
    ASSERT_TRUE(device.readPixels(pixels));
    int red = 0, inside = 0;
    for (float y : {-4.0f, 0.0f, 4.0f}) {
        int top = static_cast<int>(kH / 2 - (y + 0.6f) * 100), bottom = static_cast<int>(kH / 2 - (y - 0.6f) * 100);
        for (int py = top; py < bottom; ++py)
            for (int px = 20; px < kW - 20; ++px) {
                const uint8_t* p = &pixels[(static_cast<size_t>(py) * kW + static_cast<size_t>(px)) * 4];
                ++inside;
                if (p[0] > 240 && p[1] < 15 && p[2] < 15) ++red;
            }
    }
    EXPECT_EQ(red, inside);
}
