#pragma once
// A small scene drawn by the software device: 192 x 108 pixels, a camera at the origin showing
// 19.2 x 10.8 world units (10 pixels per unit), over a blue background.

#include "engine/core/Camera.h"
#include "engine/core/Scene.h"
#include "engine/platform/headless/SoftwareRenderDevice.h"
#include "engine/render/Atlas.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine::test {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

inline bool near(Rgba x, Rgba y, int tolerance = 3) {
    return std::abs(x.r - y.r) <= tolerance && std::abs(x.g - y.g) <= tolerance && std::abs(x.b - y.b) <= tolerance &&
           std::abs(x.a - y.a) <= tolerance;
}

constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

// The atlas built by tools/atlas, loaded once for the whole test program.
inline Atlas& builtAtlas() {
    static Atlas atlas = [] {
        Atlas a;
        EXPECT_TRUE(a.load(std::string(TIBBLE_CONTENT_DIR) + "/art")) << "build the tibble_atlas target first";
        return a;
    }();
    return atlas;
}

class RenderScene : public ::testing::Test {
protected:
    static constexpr int kWidth = 192, kHeight = 108;

    explicit RenderScene(Atlas& atlas = plainAtlas()) : renderer(device, atlas) {
        scene.screen() = {kWidth, kHeight};
        SceneObject& cam = scene.createObject("Main Camera");
        cam.tag = "MainCamera";
        cam.transform().setLocalPosition({0, 0, -10});
        camera = &cam.addComponent<Camera>();
        camera->orthographicSize = 5.4f;
        camera->backgroundColor = {0, 0, 1, 1};
        renderer.attach(scene);
    }

    // An atlas with only the white block: "white" sprites are solid rectangles.
    static Atlas& plainAtlas() {
        static Atlas atlas;
        return atlas;
    }

    SpriteRenderer& box(const std::string& name, Vec3 position, Color color, Vec2 size = {4, 4},
                        SceneObject* parent = nullptr) {
        SceneObject& o = scene.createObject(name, parent);
        o.transform().setLocalPosition(position);
        auto& sprite = o.addComponent<SpriteRenderer>();
        sprite.picture = "white";
        sprite.size = size;
        sprite.color = color;
        return sprite;
    }

    void render() {
        renderer.render(scene);
        ASSERT_TRUE(device.readPixels(pixels));
    }
    // The pixel under a world point.
    Rgba atWorld(Vec2 world) const { return atPixel(world.x * 10 + kWidth / 2, kHeight / 2 - world.y * 10); }
    Rgba atPixel(float x, float y) const {
        int px = std::clamp(static_cast<int>(x), 0, kWidth - 1), py = std::clamp(static_cast<int>(y), 0, kHeight - 1);
        const uint8_t* p = &pixels[(static_cast<size_t>(py) * kWidth + static_cast<size_t>(px)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    Scene scene;
    SoftwareRenderDevice device{kWidth, kHeight};
    SceneRenderer renderer;
    Camera* camera = nullptr;
    std::vector<uint8_t> pixels;
};

// The same scene with the real atlas.
class PictureScene : public RenderScene {
protected:
    PictureScene() : RenderScene(builtAtlas()) {}
};

}  // namespace engine::test
