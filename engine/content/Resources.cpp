#include "engine/content/Resources.h"

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

namespace fs = std::filesystem;

bool isSafeContentPath(const std::string& p) {
    if (p.empty() || p.front() == '/' || p.find('\\') != std::string::npos || p.find('\0') != std::string::npos)
        return false;
    for (const auto& part : fs::path(p))
        if (part == ".." || part == ".") return false;
    return true;
}

Resources::Resources(std::string contentRoot, ContentLoader& loader) : root_(std::move(contentRoot)), loader_(loader) {
    loader_.setTemplateSource([this](const std::string& path, std::string& file) -> const nlohmann::json* {
        file = "templates/" + path + ".json";
        return load(path);
    });
}

std::optional<std::string> Resources::filePath(const std::string& relativeFile) const {
    if (!isSafeContentPath(relativeFile)) return std::nullopt;
    return (fs::path(root_) / relativeFile).string();
}

std::optional<std::string> Resources::readText(const std::string& relativeFile) const {
    auto full = filePath(relativeFile);
    if (!full) return std::nullopt;
    std::ifstream in(*full, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const nlohmann::json* Resources::parsed(const std::string& relativeFile) {
    auto it = cache_.find(relativeFile);
    if (it == cache_.end()) {
        std::optional<nlohmann::json> doc;
        if (auto text = readText(relativeFile)) {
            std::string error;
            doc = parseJson(*text, error);
            if (!doc) log("CONTENT: ", relativeFile, ": not valid JSON: ", error);
        }
        it = cache_.emplace(relativeFile, std::move(doc)).first;
    }
    return it->second ? &*it->second : nullptr;
}

const nlohmann::json* Resources::load(const std::string& resourcePath) {
    if (!isSafeContentPath(resourcePath)) {
        log("CONTENT: refused resource path '", resourcePath, "'");
        return nullptr;
    }
    return parsed("templates/" + resourcePath + ".json");
}

void Resources::replace(const std::string& resourcePath, nlohmann::json document) {
    if (!isSafeContentPath(resourcePath)) return;
    cache_["templates/" + resourcePath + ".json"] = std::move(document);
}

bool Resources::exists(const std::string& resourcePath) { return load(resourcePath) != nullptr; }

LoadResult Resources::instantiateChecked(const std::string& resourcePath, Scene& scene, SceneObject* parent,
                                         bool runAwake) {
    const nlohmann::json* doc = load(resourcePath);
    std::string file = "templates/" + resourcePath + ".json";
    if (!doc) return {nullptr, file + ": no such template"};
    return loader_.instantiate(*doc, file, scene, parent, runAwake);
}

SceneObject* Resources::instantiate(const std::string& resourcePath, Scene& scene, SceneObject* parent) {
    return instantiateChecked(resourcePath, scene, parent).root;
}

LoadResult Resources::loadScene(const std::string& relativeFile, Scene& scene, bool runAwake) {
    const nlohmann::json* doc = parsed(relativeFile);
    if (!doc) return {nullptr, relativeFile + ": missing or not valid JSON"};
    return loader_.loadScene(*doc, relativeFile, scene, runAwake);
}

std::vector<std::string> Resources::allTemplates() const {
    std::vector<std::string> out;
    fs::path base = fs::path(root_) / "templates";
    std::error_code ec;
    if (!fs::is_directory(base, ec)) return out;
    for (auto it = fs::recursive_directory_iterator(base, ec); it != fs::recursive_directory_iterator(); ++it) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        fs::path rel = fs::relative(it->path(), base);
        rel.replace_extension();
        out.push_back(rel.generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::string checkAllContent(Resources& resources, const std::vector<std::string>& sceneFiles, const ContentCheck& extra) {
    auto checked = [&](const std::string& file, Scene& scene, const LoadResult& r) -> std::string {
        if (!r.ok()) return r.error;
        std::string problem = extra ? extra(scene) : std::string();
        return problem.empty() ? problem : file + ": " + problem;
    };
    for (const auto& file : sceneFiles) {
        Scene scene;
        if (auto e = checked(file, scene, resources.loadScene(file, scene, /*runAwake=*/false)); !e.empty()) return e;
    }
    for (const auto& path : resources.allTemplates()) {
        Scene scene;
        LoadResult r = resources.instantiateChecked(path, scene, nullptr, /*runAwake=*/false);
        if (auto e = checked("templates/" + path + ".json", scene, r); !e.empty()) return e;
    }
    return {};
}

}  // namespace engine
