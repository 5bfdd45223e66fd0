#pragma once
// Templates by resource path: "Scenarios/Scenario139" is content/templates/Scenarios/Scenario139.json.
// Files are read and parsed once and kept; creating an instance goes through the ContentLoader.
// Resource paths come from content and code only, and never leave the content folder.

#include "engine/content/ContentLoader.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Resources {
public:
    Resources(std::string contentRoot, ContentLoader& loader);

    [[nodiscard]] const std::string& contentRoot() const { return root_; }
    [[nodiscard]] ContentLoader& loader() const { return loader_; }

    // The parsed template, or nullptr when there is none (or it is not valid JSON: logged once).
    [[nodiscard]] const nlohmann::json* load(const std::string& resourcePath);
    [[nodiscard]] bool exists(const std::string& resourcePath);
    // Keeps `document` as the template from now on, in place of what was read (a live reload's
    // edited version, so that the level opened again later is the edited one).
    void replace(const std::string& resourcePath, nlohmann::json document);
    // Creates an instance of a template under `parent` (nullptr: a scene root); nullptr when the
    // template is missing or does not load (the error is logged).
    SceneObject* instantiate(const std::string& resourcePath, Scene& scene, SceneObject* parent = nullptr);
    // The same, with the error for callers that report it.
    LoadResult instantiateChecked(const std::string& resourcePath, Scene& scene, SceneObject* parent = nullptr,
                                  bool runAwake = true);
    // Loads a scene file relative to the content folder ("scenes/main.json").
    LoadResult loadScene(const std::string& relativeFile, Scene& scene, bool runAwake = true);

    // Every template's resource path, sorted.
    [[nodiscard]] std::vector<std::string> allTemplates() const;
    // A content file's text ("art/cat.json"); nullopt when missing or the path is not allowed.
    [[nodiscard]] std::optional<std::string> readText(const std::string& relativeFile) const;
    // The full file name of a content file, or nullopt when the path is not allowed.
    [[nodiscard]] std::optional<std::string> filePath(const std::string& relativeFile) const;

private:
    const nlohmann::json* parsed(const std::string& relativeFile);

    std::string root_;
    ContentLoader& loader_;
    std::map<std::string, std::optional<nlohmann::json>> cache_;  // nullopt: missing or broken
};

// True for a relative path without "..", empty or absolute parts.
[[nodiscard]] bool isSafeContentPath(const std::string& relativePath);

// Checks of a loaded (not woken) scene or template beyond what the loader knows, such as button
// bindings: the first problem, or an empty text.
using ContentCheck = std::function<std::string(Scene& scene)>;

// Loads every template and the given scene files without running them, and runs `extra` on each;
// returns the first error ("file: what"), empty when all content is sound.
[[nodiscard]] std::string checkAllContent(Resources& resources, const std::vector<std::string>& sceneFiles,
                                          const ContentCheck& extra = {});

}  // namespace engine
