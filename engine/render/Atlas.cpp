/*
 * Reads the atlas description, answers lookups by name, and decodes the pixels separately when a
 * renderer wants them. load() fills a second Atlas and moves it over this one only when everything
 * has passed, so a failed load changes nothing. Pixels then leave by one of two routes:
 * decodeAhead() and takePixels() hand over an image, while decodeAheadInto() and finishDecoding()
 * fill memory the caller owns. On both routes unreadable pixels turn into opaque white of the
 * expected size.
 */
#include "engine/render/Atlas.h"

#include "engine/core/BackgroundWork.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/render/PixelPack.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {

namespace {

// Side in pixels of the built-in white image, used until a load succeeds.
constexpr int kFallbackSize = 4;

struct Size {
    int width = 0, height = 0;
};

// Converts pixel edges to fractions of the image: x 10 and w 20 in an image 200 wide give 0.05 to
// 0.15.
UvRect uvOf(int x, int y, int w, int h, Size image) {
    float iw = static_cast<float>(image.width), ih = static_cast<float>(image.height);
    return {{static_cast<float>(x) / iw, static_cast<float>(y) / ih},
            {static_cast<float>(x + w) / iw, static_cast<float>(y + h) / ih}};
}

// Missing members get defaults that fail the range check, so an incomplete rectangle is refused
// like one outside the image. A member of the wrong type throws instead, which load() catches.
bool readRect(const nlohmann::json& j, Size image, int& x, int& y, int& w, int& h) {
    if (!j.is_object()) return false;
    x = j.value("x", -1);
    y = j.value("y", -1);
    w = j.value("w", 0);
    h = j.value("h", 0);
    return x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= image.width && y + h <= image.height;
}

// An absent key is a success and leaves the default in out; only a colour that is present and
// malformed fails.
bool readColor(const nlohmann::json& j, const char* key, Color& out) {
    if (!j.contains(key)) return true;
    return j[key].is_string() && Color::parseHex(j[key].get<std::string>().c_str(), out);
}

bool readVec2(const nlohmann::json& j, Vec2& out) {
    if (!j.is_array() || j.size() != 2) return false;
    const std::optional<float> x = jsonFloat(j[0]), y = jsonFloat(j[1]);
    if (!x || !y) return false;
    out = {*x, *y};
    return true;
}

// Reads one vector picture; an empty result means success, anything else names what is wrong.
std::string readShape(const nlohmann::json& j, AtlasShape& shape) {
    if (!j.is_object()) return "not an object";
    auto kind = parseShapeKind(j.value("kind", std::string()));
    if (!kind) return "unknown kind";
    shape.kind = *kind;
    if (j.contains("size") && !readVec2(j["size"], shape.size)) return "size is not [w, h]";
    if (j.contains("points")) {
        if (!j["points"].is_array()) return "points is not a list";
        for (const auto& p : j["points"]) {
            Vec2 v;
            if (!readVec2(p, v)) return "a point is not [x, y]";
            shape.points.push_back(v);
        }
    }
    // Absent members keep the defaults of AtlasShape. A wrong type throws here and ends the whole
    // load, whereas a returned problem skips only this shape.
    shape.cornerRadius = j.value("cornerRadius", shape.cornerRadius);
    shape.lineWidth = j.value("lineWidth", shape.lineWidth);
    shape.closed = j.value("closed", shape.closed);
    shape.outlineWidth = j.value("outlineWidth", shape.outlineWidth);
    if (!readColor(j, "color", shape.color) || !readColor(j, "outlineColor", shape.outlineColor))
        return "a colour is not \"#rrggbb\" or \"#rrggbbaa\"";
    return {};
}

bool isPixelPack(const std::string& path) {
    std::string_view name = path;
    return name.ends_with(".pixels");
}

// The pixel pack where the build wrote one; else the platform's picture (the browser decodes it
// while the page loads); else the PNG.
std::string pixelsOf(const std::string& folder) {
    if (std::string pack = folder + "/atlas.pixels"; std::filesystem::exists(pack)) return pack;
    if (std::string picture = folder + "/atlas.webp"; platformHoldsImage(picture)) return picture;
    return folder + "/atlas.png";
}

// Failure comes back as an empty image; the callers compare its size with the expected one, which
// catches a missing file and a changed one alike.
Image decodePixels(const std::string& path) {
    Image image;
    if (isPixelPack(path) ? readPixelPack(path, image) : loadImage(path, image)) return image;
    return {};
}

std::string unreadable(const std::string& path) {
    return "RENDER: the atlas pixels of " + path + " cannot be read any more: pictures draw as white boxes";
}

// Decodes into the caller's rows: a tightly packed pixel pack in place, anything else through an image.
void decodePixelsInto(const std::string& path, int width, int height, uint8_t* rgba, int pitch) {
    const size_t row = static_cast<size_t>(width) * 4;
    // The pack can be read in place only when rows have no padding: a width of 1024 needs a pitch
    // of exactly 4096. With a larger pitch the pixels go through an image and are copied row by
    // row.
    const bool inPlace = isPixelPack(path) && static_cast<size_t>(pitch) == row;
    if (inPlace && readPixelPackInto(path, width, height, rgba)) return;
    const Image image = inPlace ? Image{} : decodePixels(path); // a pack that failed in place has logged why
    // Also false after a failed in-place read, so the white fill below replaces whatever that read
    // left in the buffer.
    const bool read = image.width == width && image.height == height;
    if (!read) log(unreadable(path));
    for (int y = 0; y < height; ++y) {
        uint8_t* to = rgba + static_cast<size_t>(pitch) * static_cast<size_t>(y);
        if (read)
            std::memcpy(to, image.rgba.data() + row * static_cast<size_t>(y), row);
        else
            std::memset(to, 255, row);
    }
}

} // namespace

Atlas::Atlas() {
    width_ = height_ = kFallbackSize;
    // In the 4x4 image this spans texels 1 to 3, leaving one texel of margin on each side.
    white_.uv = {{0.25f, 0.25f}, {0.75f, 0.75f}};
    whiteUv_ = {0.5f, 0.5f};
    placeholder_ = white_;
    placeholder_.placeholder = true;
}

bool Atlas::load(const std::string& folder) {
    const std::string jsonPath = folder + "/atlas.json", pixelsPath = pixelsOf(folder);
    std::ifstream jsonFile(jsonPath);
    if (!jsonFile) {
        log("RENDER: cannot read ", jsonPath, ": pictures draw as placeholders");
        return false;
    }
    std::stringstream text;
    text << jsonFile.rdbuf();
    Atlas fresh;
    // Only the size is read here, and before parse(), which checks the description against it and
    // divides by it.
    if (!(isPixelPack(pixelsPath) ? readPixelPackSize(pixelsPath, fresh.width_, fresh.height_)
                                  : readImageSize(pixelsPath, fresh.width_, fresh.height_)))
        return false;
    try {
        if (!fresh.parse(text.str(), jsonPath)) return false;
    } catch (const nlohmann::json::exception& e) { // a value of the wrong type
        log("RENDER: ", jsonPath, ": ", e.what());
        return false;
    }
    fresh.pixelsPath_ = pixelsPath;
    // Carries over the names already logged, so a reload does not report them again. It comes
    // after the last possible failure, because it empties this atlas's own set.
    fresh.reported_ = std::move(reported_);
    *this = std::move(fresh);
    return true;
}

void Atlas::decodeAhead() {
    // Does nothing while an earlier decode is still waiting to be taken, or when there is no file
    // behind the atlas.
    if (!pixelsPath_.empty() && !decoding_.valid()) decoding_ = inBackground(decodePixels, pixelsPath_);
}

void Atlas::decodeAheadInto(uint8_t* rgba, int pitch) {
    // There is one future for this route, so an earlier decode is waited for before its future is
    // replaced.
    finishDecoding();
    // This fill is done at once on the calling thread; finishDecoding() then has nothing to wait
    // for.
    if (pixelsPath_.empty()) { // the built-in white block
        for (int y = 0; y < height_; ++y)
            std::memset(rgba + static_cast<size_t>(pitch) * static_cast<size_t>(y), 255,
                        static_cast<size_t>(width_) * 4);
        return;
    }
    decodingInto_ = inBackground(decodePixelsInto, pixelsPath_, width_, height_, rgba, pitch);
}

void Atlas::finishDecoding() {
    // get() also leaves the future invalid, so calling this again returns at once.
    if (decodingInto_.valid()) decodingInto_.get();
}

Image Atlas::takePixels() {
    if (pixelsPath_.empty())
        return {kFallbackSize, kFallbackSize, std::vector<uint8_t>(kFallbackSize * kFallbackSize * 4, 255)};
    // Taking the result empties the future; without a decode started ahead, the file is decoded
    // here on the calling thread.
    Image pixels = decoding_.valid() ? decoding_.get() : decodePixels(pixelsPath_);
    // The UVs were computed for width_ x height_, so an image of another size would show the wrong
    // parts and is replaced by white.
    if (pixels.width != width_ || pixels.height != height_) {
        log(unreadable(pixelsPath_));
        pixels = {width_, height_,
                  std::vector<uint8_t>(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 255)};
    }
    return pixels;
}

// Needs width_ and height_ set beforehand. It fills the members as it goes and can fail or throw
// part-way, so it must run on an atlas that can be thrown away, as load() does.
bool Atlas::parse(const std::string& jsonText, const std::string& where) {
    const Size image{width_, height_};
    nlohmann::json j = nlohmann::json::parse(jsonText, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        log("RENDER: ", where, " is not valid JSON");
        return false;
    }
    // A description made for another image size would turn every rectangle into wrong UVs.
    if (j.value("width", 0) != image.width || j.value("height", 0) != image.height) {
        log("RENDER: ", where, " does not describe its ", image.width, "x", image.height, " image");
        return false;
    }
    int x, y, w, h;
    // Three texels each way is the least that leaves one after the margin is taken off both sides.
    if (!j.contains("white") || !readRect(j["white"], image, x, y, w, h) || w < 3 || h < 3) {
        log("RENDER: ", where, " has no white block");
        return false;
    }
    // Keep a texel of margin so that filtered sampling never reaches the block's neighbours.
    white_.uv = uvOf(x + 1, y + 1, w - 2, h - 2, image);
    // The centre of the trimmed block: for a block at 0,0 of 8x8 in a 64x64 image, the UVs run
    // from 1/64 to 7/64 and this is 4/64.
    whiteUv_ = (white_.uv.min + white_.uv.max) * 0.5f;
    placeholder_ = white_;
    placeholder_.placeholder = true;

    if (j.contains("pictures") && j["pictures"].is_object()) {
        for (const auto& [name, rect] : j["pictures"].items()) {
            // One bad rectangle costs only its own picture, which then reads as the placeholder.
            if (!readRect(rect, image, x, y, w, h)) {
                log("RENDER: ", where, ": picture ", name, " lies outside the image; skipped");
                continue;
            }
            pictures_[name] = {
                uvOf(x, y, w, h, image), {static_cast<float>(w), static_cast<float>(h)}, false};
        }
    }
    if (j.contains("shapes") && j["shapes"].is_object()) {
        for (const auto& [name, spec] : j["shapes"].items()) {
            AtlasShape shape;
            if (std::string problem = readShape(spec, shape); !problem.empty()) {
                log("RENDER: ", where, ": shape ", name, ": ", problem, "; skipped");
                continue;
            }
            shapes_[name] = std::move(shape);
        }
    }
    return true;
}

// The map is searched first, so a picture that is itself named "white" wins over the block. A name
// known only as a shape counts as unknown here. The reference points into the atlas and must not
// be kept across a successful load().
const AtlasPicture& Atlas::picture(std::string_view name) const {
    if (auto it = pictures_.find(name); it != pictures_.end()) return it->second;
    if (name == "white") return white_;
    if (reported_.insert(std::string(name)).second) log("RENDER: unknown picture ", name);
    return placeholder_;
}

// Unlike picture(), an unknown name is not logged. The pointer is good only until the next
// successful load().
const AtlasShape* Atlas::shape(std::string_view name) const {
    auto it = shapes_.find(name);
    return it == shapes_.end() ? nullptr : &it->second;
}

bool Atlas::contains(std::string_view name) const {
    return name == "white" || pictures_.find(name) != pictures_.end() || shapes_.find(name) != shapes_.end();
}

std::vector<std::string> Atlas::pictureNames() const {
    std::vector<std::string> names;
    // The map's order gives the sorting; the white block is not listed unless the description has
    // a picture of that name.
    for (const auto& [name, picture] : pictures_)
        names.push_back(name);
    return names;
}

} // namespace engine
