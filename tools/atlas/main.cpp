// tibble_atlas: builds the game's texture atlas at build time.
//
//   tibble_atlas --font NotoColorEmoji.ttf --pictures content/art/pictures.json --out build/.../content/art
//
// Reads the list of pictures (name -> emoji code points, in groups), renders every glyph from the
// colour emoji font, fits each into a cell, packs them with a white block for shapes into one
// texture, crops the rows left empty below the last picture, and writes atlas.pixels (the pixel pack
// the game loads), atlas.png (the same pixels, for people and the browser build) and atlas.json.
// Any missing glyph or malformed entry fails the build
// with a message naming the picture.
#include "engine/render/PixelPack.h"
#include "tools/atlas/EmojiFont.h"
#include "tools/atlas/ImageOps.h"

#include <nlohmann/json.hpp>

#define STB_RECT_PACK_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wshadow"
#include <stb_image_write.h>
#include <stb_rect_pack.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kPadding = 2;     // transparent pixels between neighbouring pictures
constexpr int kWhiteSize = 64;  // the solid block shapes are painted with: large, so that the software
                                 // renderer's inexact sampling across big quads stays inside it
constexpr const char* kWhiteName = "white";

struct Options {
    std::string font, pictures, out;
};

struct Entry {
    std::string name;
    atlas::GlyphImage image;  // straight alpha
    int x = 0, y = 0;
};

int fail(const std::string& message) {
    std::fprintf(stderr, "atlas: %s\n", message.c_str());
    return 1;
}

bool parseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string key = argv[i];
        if (key == "--font") o.font = argv[i + 1];
        else if (key == "--pictures") o.pictures = argv[i + 1];
        else if (key == "--out") o.out = argv[i + 1];
        else return false;
    }
    return !o.font.empty() && !o.pictures.empty() && !o.out.empty();
}

// Packs every entry (the white block is entry 0) into the smallest power-of-two texture, at most
// twice as wide as tall, that holds them all.
bool pack(std::vector<Entry>& entries, int& width, int& height) {
    std::vector<std::pair<int, int>> sizes;
    for (int h = 256; h <= 4096; h *= 2)
        for (int w = h; w <= std::min(2 * h, 4096); w *= 2) sizes.emplace_back(w, h);
    std::stable_sort(sizes.begin(), sizes.end(), [](auto a, auto b) { return a.first * a.second < b.first * b.second; });
    for (auto [w, h] : sizes) {
        std::vector<stbrp_rect> rects(entries.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            rects[i].id = static_cast<int>(i);
            rects[i].w = entries[i].image.width + kPadding;
            rects[i].h = entries[i].image.height + kPadding;
        }
        std::vector<stbrp_node> nodes(static_cast<size_t>(w));
        stbrp_context context;
        stbrp_init_target(&context, w, h, nodes.data(), w);
        if (!stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()))) continue;
        for (const stbrp_rect& r : rects) {
            entries[static_cast<size_t>(r.id)].x = r.x + kPadding / 2;
            entries[static_cast<size_t>(r.id)].y = r.y + kPadding / 2;
        }
        width = w;
        height = h;
        return true;
    }
    return false;
}

nlohmann::json rectJson(const Entry& e) {
    return {{"x", e.x}, {"y", e.y}, {"w", e.image.width}, {"h", e.image.height}};
}

}  // namespace

int main(int argc, char** argv) {
    auto started = std::chrono::steady_clock::now();
    Options options;
    if (!parseArgs(argc, argv, options))
        return fail("usage: tibble_atlas --font FONT --pictures pictures.json --out DIR");
    if (!std::filesystem::exists(options.font))
        return fail(options.font + " is missing: install the Debian package fonts-noto-color-emoji");

    std::ifstream in(options.pictures);
    if (!in) return fail("cannot read " + options.pictures);
    nlohmann::json list = nlohmann::json::parse(in, nullptr, false, true);
    if (list.is_discarded() || !list.is_object() || !list.contains("emoji") || !list["emoji"].is_object())
        return fail(options.pictures + ": not a picture list (an object with an \"emoji\" object of groups)");
    int cell = list.value("cellPixels", 128);
    if (cell < 8 || cell > 512) return fail(options.pictures + ": cellPixels must be within 8..512");

    atlas::EmojiFont font;
    std::string error;
    if (!font.open(options.font, error)) return fail(error);

    std::vector<Entry> entries;
    Entry white{kWhiteName, {kWhiteSize, kWhiteSize, std::vector<uint8_t>(kWhiteSize * kWhiteSize * 4, 255)}};
    entries.push_back(white);
    std::map<std::string, std::string> groupOf{{kWhiteName, "(built in)"}};
    for (const auto& [group, pictures] : list["emoji"].items()) {
        if (!pictures.is_object()) return fail(options.pictures + ": group \"" + group + "\" is not an object");
        for (const auto& [name, codes] : pictures.items()) {
            std::string where = "picture \"" + name + "\" (group \"" + group + "\")";
            if (auto [it, fresh] = groupOf.emplace(name, group); !fresh)
                return fail(where + " is already listed in group \"" + it->second + "\"");
            std::vector<uint32_t> codePoints;
            if (!codes.is_string() || !atlas::parseCodePoints(codes.get<std::string>(), codePoints))
                return fail(where + ": expected hexadecimal code points such as \"1F431\" or \"0031 FE0F 20E3\"");
            uint32_t glyph = font.glyphFor(codePoints);
            if (glyph == 0) return fail(where + ": the emoji font has no glyph for " + codes.get<std::string>());
            atlas::GlyphImage raw;
            if (!font.render(glyph, raw, error)) return fail(where + ": " + error);
            Entry entry{name, atlas::fitInto(raw, cell)};
            atlas::unpremultiply(entry.image);
            entries.push_back(std::move(entry));
        }
    }

    int width = 0, height = 0;
    if (!pack(entries, width, height))
        return fail("the pictures do not fit into a 4096 x 4096 atlas: use fewer or smaller cells");
    // The packer fills from the top: what lies below the lowest picture is empty, and every byte of
    // it would be loaded and uploaded at each start.
    int used = 0;
    for (const Entry& e : entries) used = std::max(used, e.y + e.image.height + kPadding / 2);
    height = std::min(height, used);
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    for (const Entry& e : entries)
        for (int y = 0; y < e.image.height; ++y)
            std::memcpy(&pixels[(static_cast<size_t>(e.y + y) * static_cast<size_t>(width) + static_cast<size_t>(e.x)) * 4],
                        &e.image.rgba[static_cast<size_t>(y) * static_cast<size_t>(e.image.width) * 4],
                        static_cast<size_t>(e.image.width) * 4);

    nlohmann::json out;
    out["width"] = width;
    out["height"] = height;
    out["white"] = rectJson(entries[0]);
    nlohmann::json& pictures = out["pictures"];
    pictures = nlohmann::json::object();
    for (size_t i = 1; i < entries.size(); ++i) pictures[entries[i].name] = rectJson(entries[i]);
    if (list.contains("shapes")) out["shapes"] = list["shapes"];

    std::filesystem::create_directories(options.out);
    std::string png = (std::filesystem::path(options.out) / "atlas.png").string();
    std::string packed = (std::filesystem::path(options.out) / "atlas.pixels").string();
    std::string json = (std::filesystem::path(options.out) / "atlas.json").string();
    if (!stbi_write_png(png.c_str(), width, height, 4, pixels.data(), width * 4)) return fail("cannot write " + png);
    if (!engine::writePixelPack(packed, engine::Image{width, height, std::move(pixels)}))
        return fail("cannot write " + packed);
    std::ofstream jsonFile(json);
    jsonFile << out.dump(1) << '\n';
    if (!jsonFile) return fail("cannot write " + json);

    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("atlas: %zu pictures in a %d x %d atlas (%.2f s)\n", entries.size() - 1, width, height, seconds);
    return 0;
}
