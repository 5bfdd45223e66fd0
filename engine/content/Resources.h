#pragma once
// Templates by resource path: "Scenarios/Scenario139" is content/templates/Scenarios/Scenario139.json.
// Creating an instance goes through the ContentLoader, from the template's prepared form: a
// template is read and prepared at its first use and kept, or ahead of need on a worker
// (prepareAhead), so that its next instance is built without reading anything. Resource paths come
// from content and code only, and never leave the content folder.

#include "engine/content/ContentLoader.h"

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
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
    // edited version, so that the level opened again later is the edited one). Every prepared
    // template is dropped, since any of them may include the edited one.
    void replace(const std::string& resourcePath, nlohmann::json document);

    // Reads and prepares templates ahead of need, in the order given: on one worker a call where the
    // platform has threads, where it has none at the first need of each. Templates already prepared
    // or on their way are left as they are; one that fails to prepare is read again at its use,
    // which reports the fault.
    void prepareAhead(const std::vector<std::string>& resourcePaths);
    // True when the template's prepared form is ready (a preparation ahead that has ended counts).
    [[nodiscard]] bool isPrepared(const std::string& resourcePath);
    // Waits for every preparation ahead to end.
    void finishPreparing();
    // Forgets every template read and prepared (edited ones stay): the next use reads the file again.
    void forgetAll();
    // Creates an instance of a template under `parent` (nullptr: a scene root); nullptr when the
    // template is missing or does not load (the error is logged).
    SceneObject* instantiate(const std::string& resourcePath, Scene& scene, SceneObject* parent = nullptr);
    // The same, with the error for callers that report it.
    LoadResult instantiateChecked(const std::string& resourcePath, Scene& scene,
                                  SceneObject* parent = nullptr, bool runAwake = true);
    // Loads a scene file relative to the content folder ("scenes/main.json").
    LoadResult loadScene(const std::string& relativeFile, Scene& scene, bool runAwake = true);

    // Every template's resource path, sorted.
    [[nodiscard]] std::vector<std::string> allTemplates() const;
    // A content file's text ("art/cat.json"); nullopt when missing or the path is not allowed.
    [[nodiscard]] std::optional<std::string> readText(const std::string& relativeFile) const;
    // The full file name of a content file, or nullopt when the path is not allowed.
    [[nodiscard]] std::optional<std::string> filePath(const std::string& relativeFile) const;

private:
    struct Ahead {
        std::future<PrepareResult> result;
        unsigned generation; // of the templates it read; older than generation_: stale
    };

    const nlohmann::json* parsed(const std::string& relativeFile);
    // The template's prepared form, taking in (and if need be waiting for) its preparation ahead.
    std::shared_ptr<const PreparedTemplate> preparedForm(const std::string& resourcePath);
    void takeIn(std::map<std::string, Ahead>::iterator ahead);

    std::string root_;
    ContentLoader& loader_;
    std::map<std::string, std::optional<nlohmann::json>> cache_;          // nullopt: missing or broken
    std::map<std::string, std::shared_ptr<const nlohmann::json>> edited_; // by replace(), by resource path
    std::map<std::string, std::shared_ptr<const PreparedTemplate>> prepared_;
    std::map<std::string, Ahead> ahead_;
    unsigned generation_ = 0; // moves on whenever a template read so far may have changed
    // The workers of the preparations ahead, one a call; last, so that they are waited for before
    // anything they read goes.
    std::vector<std::future<void>> workers_;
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

} // namespace engine
