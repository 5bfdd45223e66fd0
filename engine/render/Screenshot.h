#pragma once
// Headless frames to PNG: what `tibble --screenshot FILE` and the tests use.

#include <string>

namespace engine {

class Scene;
class SceneRenderer;

// Renders one frame of the scene and writes it to a PNG file. False (with a "RENDER: ..." log line)
// when the device cannot read its frame back or the file cannot be written.
[[nodiscard]] bool renderFrameToPng(Scene& scene, SceneRenderer& renderer, const std::string& path);

}  // namespace engine
