#pragma once
// The contact sheet (`tibble --contact-sheet FILE`): every level of the catalogue at its start, one
// cell each in a grid on one PNG, each with its number, for a reviewer to see all levels at a glance.
// It drives a running game frame by frame: load a level, let it settle, take its frame, next.
// With the debug view on, every cell shows it too.

#include "engine/debug/NoticeBanner.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

// The levels of the sheet: the play order, then the other scenario templates among `templates`
// ("Scenarios/Scenario29") by number.
[[nodiscard]] std::vector<int> contactSheetLevels(const std::vector<int>& playOrder,
                                                  const std::vector<std::string>& templates);

// A cell's caption: "7: Scenario 9" for the seventh of the play order, "outside: Scenario 29".
[[nodiscard]] std::string contactSheetCaption(const std::vector<int>& playOrder, int scenario);

struct ContactSheetLayout {
    int columns = 8;
    int cellWidth = 320; // pixels of one level's picture
    int cellHeight = 180;
    int gap = 4;
    // The sheet's size for `count` cells.
    [[nodiscard]] int width() const { return columns * cellWidth + (columns + 1) * gap; }
    [[nodiscard]] int height(int count) const {
        const int rows = (count + columns - 1) / columns;
        return rows * cellHeight + (rows + 1) * gap;
    }
};

class ContactSheet {
public:
    // Makes level `scenario` the running one; false when it cannot (the sheet then fails).
    using LoadLevel = std::function<bool(int scenario)>;

    ContactSheet(engine::Engine& engine, std::string file, std::vector<int> levels,
                 std::vector<int> playOrder, LoadLevel load, int settleFrames = 30,
                 ContactSheetLayout layout = {});
    ~ContactSheet();
    ContactSheet(const ContactSheet&) = delete;
    ContactSheet& operator=(const ContactSheet&) = delete;

    // Before each frame: false once the sheet is written (or has failed) and the run may end.
    [[nodiscard]] bool step();
    [[nodiscard]] bool ok() const { return ok_; }
    [[nodiscard]] int cellsTaken() const { return next_; }

private:
    bool startLevel();
    bool takeCell();
    bool finish(bool ok);

    engine::Engine& engine_;
    std::string file_;
    std::vector<int> levels_;
    std::vector<int> playOrder_;
    LoadLevel load_;
    int settleFrames_;
    ContactSheetLayout layout_;
    engine::NoticeBanner caption_; // the level's number, at the bottom of its frame, under no interface
    std::vector<uint8_t> sheet_;
    int next_ = 0;        // the level being taken
    int framesLeft_ = -1; // -1: the level is not loaded yet
    bool done_ = false;
    bool ok_ = false;
};

} // namespace app
