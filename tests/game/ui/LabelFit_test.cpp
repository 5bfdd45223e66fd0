// Every label of every screen and popup of the game, in each of its seven languages, laid out with
// the real fonts and measured on the 1920 x 1080 frame: its ink stays inside its own box, keeps a
// margin from the surface it sits on (the pill, panel or bar drawn under it), is not drawn under a
// picture laid over it (a switch's knob), and is not set below the smallest readable size. The
// system overlays' texts (advert screen, rating dialog) are measured the same way. One row a screen
// or popup, reached the way a player reaches it; a failing label names the row, the language, its
// key (the term, or the text the game set) and by how much it misses.

#include "engine/overlays/SystemOverlays.h"
#include "engine/render/Font.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextDraw.h"
#include "engine/services/Localisation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/core/UIScenariosList.h"
#include "game/levels/framework/ScenarioMain.h"
#include "tests/game/scene/MainScene.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace game::test {
namespace {

using engine::Rect;
using engine::Vec2;

// The smallest em size a label may be set at, in pixels of the 1080-pixel-high design frame (1/40 of
// its height; docs/interface.md).
constexpr float kMinReadableSize = 27;
// Ink and the edge of the surface under it keep this much room between them.
constexpr float kSurfaceMargin = 8;
// Snapped glyphs and anti-aliasing may reach this far past a box without it showing.
constexpr float kSlack = 1;
// A picture drawn over a label hides it when it is this opaque.
constexpr float kOpaque = 0.5f;

Rect mapped(const engine::Affine2& toPixels, const Rect& r) {
    const Vec2 corners[] = {toPixels.apply(r.min), toPixels.apply(r.max), toPixels.apply({r.min.x, r.max.y}),
                            toPixels.apply({r.max.x, r.min.y})};
    Rect out{corners[0], corners[0]};
    for (const Vec2 c : corners)
        out = out.merged({c, c});
    return out;
}

// How far `inner` reaches past `outer` on its worst side (negative: that much room to spare).
float reachPast(const Rect& inner, const Rect& outer) {
    return std::max({outer.min.x - inner.min.x, inner.max.x - outer.max.x, outer.min.y - inner.min.y,
                     inner.max.y - outer.max.y});
}

// The ink of every glyph of a layout, grown by its shadow or outline, in the layout's units.
std::vector<Rect> inkOf(const engine::TextLayout& layout, const engine::Font& font,
                        const engine::TextEffect& effect) {
    const float d = effect.kind == engine::TextEffect::Kind::None ? 0 : effect.distance * layout.size;
    std::vector<Rect> ink;
    for (const engine::PlacedGlyph& glyph : layout.glyphs) {
        const Rect box = font.inkBox(glyph.glyph);
        if (box.size().x <= 0) continue;
        Rect r{glyph.pen + box.min * layout.size, glyph.pen + box.max * layout.size};
        if (effect.kind == engine::TextEffect::Kind::Outline) r = {r.min - Vec2{d, d}, r.max + Vec2{d, d}};
        if (effect.kind == engine::TextEffect::Kind::Shadow)
            r = {{r.min.x, r.min.y - d}, {r.max.x + d, r.max.y}};
        ink.push_back(r);
    }
    return ink;
}

bool inside(const engine::SceneObject& object, const engine::SceneObject& ancestor) {
    for (const engine::SceneObject* o = &object; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

class LabelFit;

struct Screen {
    const char* name;
    std::function<void(LabelFit&)> reach; // brings the screen up and measures it (measure())
};

// A row is named by its screen in failure messages.
[[maybe_unused]] void PrintTo(const Screen& screen, std::ostream* out) {
    *out << screen.name;
}

class LabelFit : public MainScene,
                 public ::testing::WithParamInterface<std::tuple<Screen, std::string_view>> {
public:
    using MainScene::h;
    using MainScene::load;
    using MainScene::manager;
    using MainScene::shown;
    using MainScene::tapBound;

    void SetUp() override {
        ASSERT_TRUE(h.services().localisation().setCurrentLanguage(std::string(language())));
        overlays = engine::attachOverlays(h.engine(), h.services());
    }
    void TearDown() override {
        MainScene::TearDown();
        overlays.reset();
    }

    [[nodiscard]] std::string_view language() const { return std::get<1>(GetParam()); }

    // Draws a frame and measures every label on it; `what` tells apart several states of one row.
    void measure(const std::string& what = "") {
        h.engine().renderer().render(h.scene()); // the overlays lay their texts out as they draw
        const std::string where = std::string(std::get<0>(GetParam()).name) +
                                  (what.empty() ? "" : " (" + what + ")") + " in " + std::string(language());
        measureInterface(where);
        for (const engine::OverlayLabel& label : overlays->advert().labels())
            measureOverlay(where, label);
        for (const engine::OverlayLabel& label : overlays->review().labels())
            measureOverlay(where, label);
        ++measured;
    }

    void script(const std::string& text) {
        std::string error;
        ASSERT_TRUE(h.runScript(text, &error)) << error;
    }
    void passCurrentLevel(float seconds) {
        ASSERT_NE(manager().currentScenario.get(), nullptr);
        manager().currentScenario->getComponent<ScenarioMain>()->CaseCompleted();
        h.seconds(seconds);
    }
    void loadScene(const char* path) {
        const engine::LoadResult loaded = h.loadScene(path);
        ASSERT_TRUE(loaded.ok()) << loaded.error;
        h.frames(2);
    }

    std::shared_ptr<engine::SystemOverlays> overlays;
    std::vector<std::string> faults;
    int measured = 0;
    int labels = 0;

private:
    const engine::Font* font(engine::FontStyle style) {
        const auto* fonts = h.scene().system<engine::FontLibrary>();
        return fonts ? fonts->font(style) : nullptr;
    }

    void fault(const std::string& where, const std::string& key, const std::string& what) {
        faults.push_back(where + ": \"" + key + "\" " + what);
    }

    void checkSize(const std::string& where, const std::string& key, float pixelsPerEm) {
        char line[96];
        std::snprintf(line, sizeof line, "is set at %.1f px, below the readable %.0f px", pixelsPerEm,
                      kMinReadableSize);
        if (pixelsPerEm < kMinReadableSize - 0.05f) fault(where, key, line);
    }
    void checkInside(const std::string& where, const std::string& key, const std::vector<Rect>& ink,
                     const Rect& box, float margin, const std::string& boxName) {
        float worst = -1e9f;
        for (const Rect& r : ink)
            worst = std::max(worst, reachPast(r, box) + margin);
        if (worst > kSlack) {
            char line[160];
            std::snprintf(line, sizeof line, "comes %.1f px too near the edge of %s (%.0f px kept free)",
                          worst, boxName.c_str(), margin);
            if (margin == 0)
                std::snprintf(line, sizeof line, "runs %.1f px out of %s", worst, boxName.c_str());
            fault(where, key, line);
        }
    }

    struct Drawn {
        const engine::SceneObject* object;
        Rect pixels;
    };

    void measureInterface(const std::string& where) {
        std::vector<engine::Canvas*> canvases;
        engine::collectCanvases(h.scene(), canvases);
        for (engine::Canvas* canvas : canvases) {
            std::vector<Drawn> surfaces; // visible images, in drawing order
            std::vector<std::tuple<size_t, engine::Text*, std::vector<Rect>, std::string>> texts;
            engine::walkCanvas(*canvas, engine::Affine2{}, [&](const engine::UiElement& e) {
                if (const auto* image = e.object.getComponent<engine::UiImage>();
                    image && image->enabled() && image->color.a >= kOpaque && e.rect)
                    surfaces.push_back({&e.object, mapped(e.toPixels, e.rectangle)});
                auto* text = e.object.getComponent<engine::Text>();
                if (!text || !text->enabled() || text->color.a <= 0 || text->shownText().empty()) return;
                const engine::TextLayout* layout = text->layout();
                const engine::Font* face = font(text->fontStyle);
                if (!layout || !face) {
                    fault(where, text->shownText(), "has no font to be laid out with");
                    return;
                }
                ++labels;
                const std::string key = text->term.empty() ? text->shownText() : text->term;
                const std::string name = key + "\" at \"" + e.object.path();
                // The letters stay in the box; a shadow or outline around them may reach a little
                // past it, but not off the surface or under a picture.
                std::vector<Rect> letters, ink;
                for (const Rect& r : inkOf(*layout, *face, {}))
                    letters.push_back(mapped(e.toPixels, r));
                for (const Rect& r : inkOf(*layout, *face, text->drawnEffect()))
                    ink.push_back(mapped(e.toPixels, r));
                checkSize(where, name, engine::textPixelsPerEm(e.toPixels, *layout));
                checkInside(where, name, letters, mapped(e.toPixels, e.rectangle), 0, "its box");
                texts.emplace_back(surfaces.size(), text, std::move(ink), name);
            });
            for (const auto& [drawnBefore, text, ink, name] : texts) {
                const engine::SceneObject& object = text->object();
                // A heading authored larger than the paragraph beside it (a card's title over its
                // wrapped text) never ends smaller than it.
                for (const auto& other : texts) {
                    engine::Text* o = std::get<1>(other);
                    if (o->object().parent() != object.parent() || !o->wrap ||
                        !(text->fontSize > o->fontSize))
                        continue;
                    const float mine = text->layout()->size, theirs = o->layout()->size;
                    if (mine < theirs - 0.5f) {
                        char line[160];
                        std::snprintf(line, sizeof line,
                                      "shrinks to %.1f, below the %.1f of \"%s\" beside it", mine, theirs,
                                      o->object().name.c_str());
                        fault(where, name, line);
                    }
                }
                // The surface it sits on: the nearest element above it with a visible picture.
                for (size_t i = drawnBefore; i-- > 0;) {
                    if (!inside(object, *surfaces[i].object)) continue;
                    checkInside(where, name, ink, surfaces[i].pixels, kSurfaceMargin,
                                "\"" + surfaces[i].object->name + "\" under it");
                    break;
                }
                // On a control (a parent with a picture: a switch, a pill), the pictures drawn after it
                // (a knob, a badge) leave it clear. Decorations laid over a free title are meant so.
                const engine::SceneObject* parent = object.parent();
                const bool onControl =
                    std::any_of(surfaces.begin(), surfaces.begin() + static_cast<long>(drawnBefore),
                                [parent](const Drawn& d) { return d.object == parent; });
                for (size_t i = drawnBefore; i < surfaces.size() && onControl; ++i) {
                    const engine::SceneObject& over = *surfaces[i].object;
                    if (!inside(over, *parent) || inside(over, object)) continue;
                    float worst = 0;
                    for (const Rect& r : ink) {
                        const Rect& s = surfaces[i].pixels;
                        const float w = std::min(r.max.x, s.max.x) - std::max(r.min.x, s.min.x);
                        const float hgt = std::min(r.max.y, s.max.y) - std::max(r.min.y, s.min.y);
                        if (hgt > kSlack) worst = std::max(worst, w);
                    }
                    if (worst > kSlack) {
                        char line[128];
                        std::snprintf(line, sizeof line, "runs %.1f px under \"%s\"", worst,
                                      over.name.c_str());
                        fault(where, name, line);
                    }
                }
            }
        }
    }

    void measureOverlay(const std::string& where, const engine::OverlayLabel& label) {
        const engine::Font* face = font(label.look.style);
        ASSERT_NE(face, nullptr);
        ++labels;
        const std::vector<Rect> ink = inkOf(label.layout, *face, label.look.effect);
        checkSize(where, label.text, label.layout.size * engine::overlayUnit({1920, 1080}));
        checkInside(where, label.text, ink, label.box, 0, "its box");
    }
};

// Play on a fresh store goes straight into the first level.
void playFirstLevel(LabelFit& t) {
    t.load();
    t.tapBound("OnpLayClicked");
    t.h.seconds(1);
}

void openRatingDialog(LabelFit& t) {
    t.load();
    t.manager().showRateUs();
    t.h.seconds(0.5f);
    ASSERT_TRUE(t.h.services().review().dialog().visible());
}

const Screen kScreens[] = {
    {"title",
     [](LabelFit& t) {
         t.load();
         t.h.seconds(1);
         t.measure();
     }},
    {"level list",
     [](LabelFit& t) {
         t.h.store().setInt("progressIndex", 20);
         t.load();
         t.tapBound("OnpLayClicked");
         t.h.seconds(1);
         ASSERT_TRUE(t.shown("ScenariosList"));
         t.measure();
     }},
    // The goal panel with the goal of every level of the play order.
    {"level goal",
     [](LabelFit& t) {
         playFirstLevel(t);
         t.measure("level 1");
         const UIScenariosList& list = *t.manager().uIScenariosList;
         for (int order = 0; order < static_cast<int>(list.scenarioListItems.size()) - 1; ++order) {
             t.manager().ShowScenarioGoal(list.getScenarioNum(order), order + 1);
             t.measure("goal of level " + std::to_string(order + 1));
         }
     }},
    {"hint",
     [](LabelFit& t) {
         playFirstLevel(t);
         t.tapBound("OnShowTipClicked");
         t.h.seconds(1);
         t.measure();
     }},
    {"passed",
     [](LabelFit& t) {
         t.h.store().setInt("titleProgressIndex", 3);
         playFirstLevel(t);
         t.passCurrentLevel(3.4f);
         ASSERT_TRUE(t.shown("PassedScreen/titleProgress"));
         EXPECT_TRUE(t.shown("PassedScreen/titleProgress/names/name0"))
             << "the first title's name over its bar";
         t.measure();
     }},
    {"title completed",
     [](LabelFit& t) {
         t.h.store().setInt("titleProgressIndex", 5);
         playFirstLevel(t);
         t.passCurrentLevel(3);
         t.measure("filling");
         t.h.seconds(6); // the bar filled, the prize shown off, the next title's bar
         EXPECT_TRUE(t.shown("PassedScreen/titleProgress/names/name1"))
             << "the next title's name with its bar";
         EXPECT_FALSE(t.shown("PassedScreen/titleProgress/names/name0"));
         t.measure("the next title");
     }},
    {"next level",
     [](LabelFit& t) {
         playFirstLevel(t);
         t.passCurrentLevel(2.5f);
         t.tapBound("GoToNextScenario");
         t.h.seconds(1);
         t.measure();
     }},
    {"settings",
     [](LabelFit& t) {
         t.load();
         t.tapBound("OnSetting");
         t.h.seconds(1);
         t.measure("switched on");
         t.tapBound("OnSoundOn");
         t.tapBound("OnMusicOn");
         t.h.seconds(1);
         t.measure("switched off");
     }},
    {"languages",
     [](LabelFit& t) {
         t.load();
         t.tapBound("OnSetting");
         t.h.frames(2);
         t.tapBound("OnLangs");
         t.h.seconds(1);
         ASSERT_TRUE(t.shown("Languages"));
         t.measure();
     }},
    {"key shop loading",
     [](LabelFit& t) {
         t.load();
         t.tapBound("ShowGameShop");
         t.h.frames(10);
         ASSERT_TRUE(t.shown("GameShop/panel/itemAD/loading"));
         t.measure();
     }},
    {"key shop",
     [](LabelFit& t) {
         t.load();
         t.h.seconds(2);
         t.tapBound("ShowGameShop");
         t.h.seconds(1);
         ASSERT_TRUE(t.shown("GameShop/panel/itemAD/label"));
         t.measure();
     }},
    {"daily bonus",
     [](LabelFit& t) {
         t.h.store().setInt("DailyProgress", 3);
         t.load();
         t.manager().OpenDailyBonus();
         t.h.seconds(1);
         ASSERT_TRUE(t.shown("DailyBonus"));
         t.measure();
         t.tapBound("OnClaim");
         t.h.seconds(3); // the keys have flown to the counter
         t.measure("claimed");
     }},
    {"rating dialog",
     [](LabelFit& t) {
         openRatingDialog(t);
         t.measure("asking");
         t.h.tapScreen(engine::ReviewOverlay::layout({1920, 1080}).stars[4]);
         t.measure("five stars");
     }},
    {"rating thanks",
     [](LabelFit& t) {
         openRatingDialog(t);
         t.h.tapScreen(engine::ReviewOverlay::layout({1920, 1080}).stars[4]);
         t.h.tapScreen(engine::ReviewOverlay::layout({1920, 1080}).submit.center());
         t.h.seconds(0.5f);
         ASSERT_TRUE(t.shown("HUD/reviewThanks"));
         t.measure();
     }},
    {"advert",
     [](LabelFit& t) {
         t.load();
         t.h.seconds(2);
         t.tapBound("ShowGameShop");
         t.tapBound("UserChoseToWatchAd");
         t.h.seconds(2);
         ASSERT_TRUE(t.h.services().adverts().screen().visible());
         t.measure("playing");
         t.h.seconds(30);
         t.measure("played to the end");
     }},
    {"save notice",
     [](LabelFit& t) {
         t.load();
         t.h.find("SaveNotice/panel")->setActive(true);
         t.measure();
     }},
    {"end of the play order",
     [](LabelFit& t) {
         t.h.store().setInt("progressIndex", 48);
         t.h.store().setInt("titleIndex", 3);
         t.load();
         t.tapBound("OnpLayClicked");
         t.h.seconds(1);
         ASSERT_TRUE(t.shown("ScenariosList"));
         t.measure("every level passed");
     }},
    {"room",
     [](LabelFit& t) {
         t.loadScene("scenes/room.json");
         t.measure();
         t.script("tap-name sofa\nwait 2\n");
         t.measure("the chooser open");
     }},
};

TEST_P(LabelFit, EveryLabelFitsAtAReadableSize) {
    std::get<0>(GetParam()).reach(*this);
    ASSERT_GT(measured, 0);
    EXPECT_GT(labels, 0) << "no label was measured";
    std::string all;
    for (const std::string& f : faults)
        all += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " labels do not fit:" << all;
}

INSTANTIATE_TEST_SUITE_P(EveryScreenInEveryLanguage, LabelFit,
                         ::testing::Combine(::testing::ValuesIn(kScreens),
                                            ::testing::ValuesIn(engine::kLanguages)),
                         [](const ::testing::TestParamInfo<LabelFit::ParamType>& param) {
                             std::string name = std::string(std::get<0>(param.param).name) + "_" +
                                                std::string(std::get<1>(param.param));
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

} // namespace
} // namespace game::test
