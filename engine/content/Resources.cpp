/*
 * Turns resource paths into parsed JSON and then into prepared templates, and hands these to the
 * ContentLoader to build scenes. A use goes through preparedForm(): it takes in a preparation
 * under way, else uses a kept form, else parses the file through load() and prepares it on the
 * spot. Workers get copies of the root and the edited templates and answer through futures, so the
 * maps are touched on the caller's thread alone. A result begun before a replace() no longer
 * matches generation_ and is dropped.
 */
#include "engine/content/Resources.h"

#include "engine/core/BackgroundWork.h"
#include "engine/core/FileBytes.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <filesystem>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string templateFile(const std::string& resourcePath) {
    return "templates/" + resourcePath + ".json";
}

using Edited = std::map<std::string, std::shared_ptr<const nlohmann::json>>;

// A preparation on a worker: it reads the files itself (the edited templates it is handed stand for
// theirs) and keeps to what a worker may do. Faults are not logged here: a template that fails is
// read again at its use, which reports them.
PrepareResult prepareOnWorker(const ContentLoader& loader, const std::string& root,
                              const std::string& resourcePath, const Edited& edited) {
    // Local to one preparation, so a worker never touches cache_. A template nested twice is
    // parsed once, and std::map keeps the addresses handed out valid while further nested files
    // are added.
    std::map<std::string, std::optional<nlohmann::json>> read;
    const auto document = [&](const std::string& path) -> const nlohmann::json* {
        if (!isSafeContentPath(path)) return nullptr;
        if (auto e = edited.find(path); e != edited.end()) return e->second.get();
        auto it = read.find(path);
        if (it == read.end()) {
            std::optional<nlohmann::json> doc;
            std::string error;
            if (auto text = readFileText((fs::path(root) / templateFile(path)).string()))
                doc = parseJson(*text, error);
            it = read.emplace(path, std::move(doc)).first;
        }
        return it->second ? &*it->second : nullptr;
    };
    const ContentLoader::TemplateSource nested = [&](const std::string& path, std::string& file) {
        file = templateFile(path);
        return document(path);
    };
    const nlohmann::json* doc = document(resourcePath);
    if (!doc) return {nullptr, templateFile(resourcePath) + ": missing or not valid JSON"};
    return loader.prepare(*doc, templateFile(resourcePath), {/*mainThread=*/false, &nested});
}

} // namespace

bool isSafeContentPath(const std::string& p) {
    if (p.empty() || p.front() == '/' || p.find('\\') != std::string::npos ||
        p.find('\0') != std::string::npos)
        return false;
    // The parts between slashes, read in place: the game asks this of every level it prepares.
    for (std::size_t begin = 0; begin <= p.size();) {
        // Without a further slash find() gives npos, which min() turns into the end of the text.
        // For "a/.." the parts are [0,1) "a" and [2,4) "..", and the second refuses the path.
        const std::size_t end = std::min(p.find('/', begin), p.size());
        const std::string_view part(p.data() + begin, end - begin);
        if (part == "." || part == "..") return false;
        begin = end + 1;
    }
    return true;
}

Resources::Resources(std::string contentRoot, ContentLoader& loader)
    : root_(std::move(contentRoot)), loader_(loader) {
    // The callback holds this object's address, so it may be called only while this object lives.
    loader_.setTemplateSource([this](const std::string& path, std::string& file) -> const nlohmann::json* {
        file = templateFile(path);
        return load(path);
    });
}

std::optional<std::string> Resources::filePath(const std::string& relativeFile) const {
    // The check must come before the join: an absolute right-hand path would replace root_ in
    // fs::path's operator/.
    if (!isSafeContentPath(relativeFile)) return std::nullopt;
    return (fs::path(root_) / relativeFile).string();
}

std::optional<std::string> Resources::readText(const std::string& relativeFile) const {
    auto full = filePath(relativeFile);
    if (!full) return std::nullopt;
    return readFileText(*full);
}

// Scenes and templates share cache_, keyed by file name with folder and extension. The pointer
// leads into the map: later insertions leave it valid, replace() of that template changes what it
// points at, and forgetAll() ends it.
const nlohmann::json* Resources::parsed(const std::string& relativeFile) {
    auto it = cache_.find(relativeFile);
    if (it == cache_.end()) {
        std::optional<nlohmann::json> doc;
        if (auto text = readText(relativeFile)) {
            std::string error;
            doc = parseJson(*text, error);
            if (!doc) log("CONTENT: ", relativeFile, ": not valid JSON: ", error);
        }
        // A missing or broken file is kept too, so the disk is left alone until forgetAll().
        it = cache_.emplace(relativeFile, std::move(doc)).first;
    }
    return it->second ? &*it->second : nullptr;
}

const nlohmann::json* Resources::load(const std::string& resourcePath) {
    // Checked before templateFile() adds to the path: ".." would become "templates/...json", in
    // which no part is ".." any more.
    if (!isSafeContentPath(resourcePath)) {
        log("CONTENT: refused resource path '", resourcePath, "'");
        return nullptr;
    }
    return parsed(templateFile(resourcePath));
}

void Resources::replace(const std::string& resourcePath, nlohmann::json document) {
    if (!isSafeContentPath(resourcePath)) return;
    // Two copies are needed: workers share this const one, while load() hands out pointers into
    // the one in cache_. It has to be made before the move below empties the document.
    edited_[resourcePath] = std::make_shared<const nlohmann::json>(document);
    cache_[templateFile(resourcePath)] = std::move(document);
    prepared_.clear();
    // Preparations under way are not stopped; one stamped 3 is dropped by takeIn() once this has
    // moved to 4.
    ++generation_;
}

void Resources::prepareAhead(const std::vector<std::string>& resourcePaths) {
    // Only ended workers go: destroying the future of a running one would block here until its
    // whole batch was done.
    std::erase_if(workers_, [](const std::future<void>& worker) {
        return worker.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    std::vector<std::string> wanted;
    for (const std::string& path : resourcePaths)
        if (!prepared_.count(path) && !ahead_.count(path) && isSafeContentPath(path) &&
            std::find(wanted.begin(), wanted.end(), path) == wanted.end())
            wanted.push_back(path);
    if (wanted.empty()) return;
    // Root and edited templates are captured by value, so a later replace() cannot change a map
    // the worker is reading. The loader is shared by reference and must outlive the batch.
    auto batch = eachInBackground(
        wanted, [&loader = loader_, root = root_, edited = edited_](const std::string& path) {
            return prepareOnWorker(loader, root, path, edited);
        });
    for (std::size_t i = 0; i < wanted.size(); ++i)
        ahead_.emplace(wanted[i], Ahead{std::move(batch.results[i]), generation_});
    if (batch.worker.valid()) workers_.push_back(std::move(batch.worker));
}

void Resources::takeIn(std::map<std::string, Ahead>::iterator ahead) {
    // Waits for a worker, or without threads does the whole preparation here. A future gives its
    // result once, so the entry has to be erased below, after its key has been used.
    PrepareResult result = ahead->second.result.get();
    if (result.ok() && ahead->second.generation == generation_)
        prepared_[ahead->first] = std::move(result.prepared);
    ahead_.erase(ahead);
}

bool Resources::isPrepared(const std::string& resourcePath) {
    auto ahead = ahead_.find(resourcePath);
    // A zero wait only asks. Deferred work answers deferred, not ready, so without threads this
    // stays false until something takes the result in.
    if (ahead != ahead_.end() &&
        ahead->second.result.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        takeIn(ahead);
    return prepared_.count(resourcePath) > 0;
}

void Resources::finishPreparing() {
    while (!ahead_.empty())
        takeIn(ahead_.begin());
    workers_.clear();
}

void Resources::forgetAll() {
    // Takes in what is under way first, so that its results are cleared with the rest and ahead_
    // is empty for new requests.
    finishPreparing();
    prepared_.clear();
    cache_.clear();
    for (const auto& [path, document] : edited_)
        cache_[templateFile(path)] = *document;
    ++generation_;
}

std::shared_ptr<const PreparedTemplate> Resources::preparedForm(const std::string& resourcePath) {
    if (auto ahead = ahead_.find(resourcePath); ahead != ahead_.end()) takeIn(ahead);
    auto it = prepared_.find(resourcePath);
    if (it != prepared_.end()) return it->second;
    const nlohmann::json* doc = load(resourcePath);
    if (!doc) return nullptr;
    PrepareResult result = loader_.prepare(*doc, templateFile(resourcePath));
    // A failure is not kept, so each use prepares again and instantiateChecked() can ask the
    // loader for the error.
    if (!result.ok()) return nullptr;
    return prepared_[resourcePath] = std::move(result.prepared);
}

bool Resources::exists(const std::string& resourcePath) {
    return load(resourcePath) != nullptr;
}

LoadResult Resources::instantiateChecked(const std::string& resourcePath, Scene& scene, SceneObject* parent,
                                         bool runAwake) {
    if (auto prepared = preparedForm(resourcePath))
        return loader_.instantiate(*prepared, scene, parent, runAwake);
    // Missing, or it does not load: the loader says why.
    const nlohmann::json* doc = load(resourcePath);
    std::string file = templateFile(resourcePath);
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
    for (auto it = fs::recursive_directory_iterator(base, ec); it != fs::recursive_directory_iterator();
         ++it) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        // "templates/Scenarios/Scenario139.json" becomes "Scenarios/Scenario139", with forward
        // slashes on every platform, which is the form load() takes.
        fs::path rel = fs::relative(it->path(), base);
        rel.replace_extension();
        out.push_back(rel.generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::string checkAllContent(Resources& resources, const std::vector<std::string>& sceneFiles,
                            const ContentCheck& extra) {
    auto checked = [&](const std::string& file, Scene& scene, const LoadResult& r) -> std::string {
        if (!r.ok()) return r.error;
        std::string problem = extra ? extra(scene) : std::string();
        return problem.empty() ? problem : file + ": " + problem;
    };
    for (const auto& file : sceneFiles) {
        Scene scene;
        if (auto e = checked(file, scene, resources.loadScene(file, scene, /*runAwake=*/false)); !e.empty())
            return e;
    }
    for (const auto& path : resources.allTemplates()) {
        // A new scene for each template, so nothing left by an earlier one can reach its check.
        Scene scene;
        LoadResult r = resources.instantiateChecked(path, scene, nullptr, /*runAwake=*/false);
        if (auto e = checked("templates/" + path + ".json", scene, r); !e.empty()) return e;
    }
    return {};
}

} // namespace engine
