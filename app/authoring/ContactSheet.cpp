/*
 * Builds one large picture out of a running game, a level at a time, as a small state machine
 * advanced by step() before each frame. A level is loaded and captioned, left to run for the
 * settle frames, then rendered, read back and averaged down into its cell of an in-memory sheet.
 * The PNG is written only after the last cell, so a failure on the way leaves no new file. next_
 * selects both the level and its cell, and framesLeft_ tells whether that level is still to be
 * loaded.
 */
#include "app/authoring/ContactSheet.h"

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/RenderDevice.h"
#include "engine/runtime/Engine.h"

#include <algorithm>
#include <charconv>

namespace app {

namespace {

constexpr uint8_t kBackground[4] = {24, 24, 30, 255};
constexpr const char* kScenarioPrefix = "Scenarios/Scenario";
constexpr float kCaptionShare = 0.09f; // of the frame's height: readable in a cell

// Box filter of the frame into one cell of the sheet.
void shrinkInto(const std::vector<uint8_t>& frame, int frameWidth, int frameHeight,
                std::vector<uint8_t>& sheet, int sheetWidth, int left, int top, int width, int height) {
    // Each output pixel averages the block of frame pixels it covers: from 640x360 to 320x180,
    // output row 5 reads source rows 10 and 11. The max() keeps a block at least one pixel wide
    // and high when the frame is smaller than the cell, so the count is never zero.
    for (int y = 0; y < height; ++y) {
        const int y0 = y * frameHeight / height, y1 = std::max(y0 + 1, (y + 1) * frameHeight / height);
        for (int x = 0; x < width; ++x) {
            const int x0 = x * frameWidth / width, x1 = std::max(x0 + 1, (x + 1) * frameWidth / width);
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                    for (int c = 0; c < 4; ++c)
                        sum[c] += frame[(static_cast<size_t>(sy) * frameWidth + sx) * 4 + c];
            const unsigned count = static_cast<unsigned>((y1 - y0) * (x1 - x0));
            uint8_t* out = &sheet[(static_cast<size_t>(top + y) * sheetWidth + left + x) * 4];
            for (int c = 0; c < 3; ++c)
                out[c] = static_cast<uint8_t>(sum[c] / count);
            // The sheet is opaque whatever alpha the frame holds.
            out[3] = 255;
        }
    }
}

} // namespace

// Keeps the play order as given and appends the sorted numbers of templates that are not in it.
std::vector<int> contactSheetLevels(const std::vector<int>& playOrder,
                                    const std::vector<std::string>& templates) {
    std::vector<int> levels = playOrder;
    std::vector<int> outside;
    const std::string_view prefix = kScenarioPrefix;
    for (const std::string& path : templates) {
        if (path.rfind(prefix, 0) != 0) continue;
        const char* first = path.data() + prefix.size();
        const char* last = path.data() + path.size();
        int number = 0;
        auto [end, error] = std::from_chars(first, last, number);
        // The digits must run to the end of the path, so "Scenarios/Scenario29" gives 29 and
        // "Scenarios/Scenario29b" is skipped.
        if (error != std::errc{} || end != last || first == last) continue;
        if (std::find(playOrder.begin(), playOrder.end(), number) == playOrder.end())
            outside.push_back(number);
    }
    std::sort(outside.begin(), outside.end());
    // unique() drops only neighbouring duplicates and therefore needs the sort before it.
    outside.erase(std::unique(outside.begin(), outside.end()), outside.end());
    levels.insert(levels.end(), outside.begin(), outside.end());
    return levels;
}

// Positions are counted from 1, and a number that occurs twice in the play order gets its first
// position.
std::string contactSheetCaption(const std::vector<int>& playOrder, int scenario) {
    auto at = std::find(playOrder.begin(), playOrder.end(), scenario);
    const std::string name = "Scenario " + std::to_string(scenario);
    if (at == playOrder.end()) return "outside: " + name;
    return std::to_string(at - playOrder.begin() + 1) + ": " + name;
}

ContactSheet::ContactSheet(engine::Engine& engine, std::string file, std::vector<int> levels,
                           std::vector<int> playOrder, LoadLevel load, int settleFrames,
                           ContactSheetLayout layout)
    : engine_(engine), file_(std::move(file)), levels_(std::move(levels)), playOrder_(std::move(playOrder)),
      load_(std::move(load)), settleFrames_(settleFrames), layout_(layout),
      caption_(engine.renderer(), &engine.fonts(), engine::Color::white(), kCaptionShare,
               engine::NoticeBanner::Edge::Bottom) {
    // The caption is a layer of the renderer, which is how it ends up inside the frame that
    // takeCell reads back.
    engine_.renderer().addLayer(caption_);
    // Ten levels in the default layout need two rows, so the sheet is 2596 by 372 pixels.
    const size_t pixels =
        static_cast<size_t>(layout_.width()) * layout_.height(static_cast<int>(levels_.size()));
    sheet_.resize(pixels * 4);
    // Filling everything first gives the gaps and the unused cells of the last row their colour.
    for (size_t i = 0; i < pixels; ++i)
        std::copy(kBackground, kBackground + 4, &sheet_[i * 4]);
}

// The renderer must let go of the caption before the member is destroyed, so the engine has to
// outlive this object.
ContactSheet::~ContactSheet() {
    engine_.renderer().removeLayer(caption_);
}

bool ContactSheet::step() {
    if (done_) return false;
    if (next_ >= static_cast<int>(levels_.size())) return finish(!levels_.empty());
    if (framesLeft_ < 0) return startLevel();
    // With 30 settle frames, the thirty calls after the load return true here; the next one finds
    // 0, leaves -1 and takes the cell.
    if (framesLeft_-- > 0) return true;
    return takeCell();
}

bool ContactSheet::startLevel() {
    const int scenario = levels_[static_cast<size_t>(next_)];
    if (!load_(scenario)) {
        engine::log("SHEET: scenario ", scenario, " could not be loaded; no sheet written");
        return finish(false);
    }
    caption_.show(contactSheetCaption(playOrder_, scenario));
    framesLeft_ = settleFrames_;
    return true;
}

// Renders the scene once more, so that the pixels read back belong to the current level and
// caption.
bool ContactSheet::takeCell() {
    engine::SceneRenderer& renderer = engine_.renderer();
    renderer.render(engine_.scene());
    engine::RenderDevice& device = renderer.device();
    std::vector<uint8_t> frame;
    if (!device.readPixels(frame)) {
        engine::log("SHEET: this device cannot read its frames back; no sheet written");
        return finish(false);
    }
    // Index 9 with eight columns is column 1, row 1, whose corner lies at 328, 188.
    const int column = next_ % layout_.columns, row = next_ / layout_.columns;
    shrinkInto(frame, device.width(), device.height(), sheet_, layout_.width(),
               layout_.gap + column * (layout_.cellWidth + layout_.gap),
               layout_.gap + row * (layout_.cellHeight + layout_.gap), layout_.cellWidth, layout_.cellHeight);
    ++next_;
    framesLeft_ = -1;
    return true;
}

// Returns false in every case so that step() can pass it straight on as the end of the run; ok_
// carries the outcome, including a failed PNG write.
bool ContactSheet::finish(bool ok) {
    done_ = true;
    caption_.clear();
    if (levels_.empty()) engine::log("SHEET: the catalogue has no levels; no sheet written");
    if (ok) {
        ok = engine::writePng(file_, layout_.width(), layout_.height(static_cast<int>(levels_.size())),
                              sheet_.data());
        if (ok) engine::log("SHEET: ", next_, " levels written to ", file_);
    }
    ok_ = ok;
    return false;
}

} // namespace app
