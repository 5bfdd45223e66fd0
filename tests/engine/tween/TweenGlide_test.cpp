// The dense update: tweens inside a loop are played from the active list, everything else by the
// player. A tween given an (empty) onUpdate never leaves the player, so it is the reference: its
// twin without one must write the same values, bit for bit, whatever its setter does to it.

#include "TweenTestSupport.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace engine;
using engine::test::kFrame;

namespace {

struct GlideOwner : Component {};

class Glide : public engine::test::TweenScene {
protected:
    GlideOwner& owner = object("owner").addComponent<GlideOwner>();
};

// What a setter does to its own tween at one of its calls.
enum class Act { None, Kill, Finish, Restart, Pause, Loops, Create };

struct Twin {
    TweenManager* tweens = nullptr;
    SceneObject* made = nullptr; // target of the tweens a setter creates
    Act act = Act::None;
    int atCall = 0;
    std::vector<float> values;
    std::vector<std::string> events;
    Tween handle;
    int calls = 0;

    void write(float v) {
        values.push_back(v);
        if (++calls != atCall) return;
        switch (act) {
        case Act::None:
            break;
        case Act::Kill:
            handle.kill();
            break;
        case Act::Finish:
            handle.kill(true);
            break;
        case Act::Restart:
            handle.restart();
            break;
        case Act::Pause:
            handle.pause();
            break;
        case Act::Loops:
            handle.setLoops(2, LoopType::Yoyo);
            break;
        case Act::Create:
            for (int n = 0; n < 70; ++n)
                tweens->localMoveX(made, 1, 0.1f); // grows the pools
            break;
        }
        events.push_back("acted"); // what the change ran at once comes before this
    }
};

// A setter of plain bytes (run from the update's copy) or a larger one (run where it is kept).
Tween valueTween(TweenManager& tweens, GlideOwner& owner, Twin* twin, bool plain) {
    auto get = [] { return 0.0f; };
    if (plain)
        return tweens.tweenFloat(
            &owner, get, [twin](float v) { twin->write(v); }, 10.0f, 1.0f);
    struct Bulk {
        void* unused[3] = {};
    };
    return tweens.tweenFloat(
        &owner, get, [twin, bulk = Bulk{}](float v) { (void)bulk, twin->write(v); }, 10.0f, 1.0f);
}

} // namespace

TEST_F(Glide, WritesWhatThePlayerWritesWhateverTheSetterDoes) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        Act act;
        int atCall; // 30: inside the first loop; 60: the write of the end of the first loop
    };
    const Case cases[] = {
        {"plain", 1, LoopType::Restart, Act::None, 0},
        {"yoyo forever", -1, LoopType::Yoyo, Act::None, 0},
        {"incremental", 3, LoopType::Incremental, Act::None, 0},
        {"kill inside a loop", 2, LoopType::Restart, Act::Kill, 30},
        {"kill at a loop end", 2, LoopType::Restart, Act::Kill, 60},
        {"finish inside a loop", -1, LoopType::Yoyo, Act::Finish, 30},
        {"finish at a loop end", 3, LoopType::Yoyo, Act::Finish, 60},
        {"restart inside a loop", 1, LoopType::Restart, Act::Restart, 30},
        {"restart at a loop end", 2, LoopType::Yoyo, Act::Restart, 60},
        {"pause at a loop end", 2, LoopType::Restart, Act::Pause, 60},
        {"loops changed inside a loop", -1, LoopType::Restart, Act::Loops, 30},
        {"tweens created at a loop end", 2, LoopType::Incremental, Act::Create, 60},
    };
    for (const Case& c : cases) {
        for (int variant = 0; variant < 4; ++variant) {
            const bool plain = variant & 1,
                       stepHook = variant & 2; // a loop end with a callback is the player's
            SCOPED_TRACE(std::string(c.name) + (plain ? ", plain setter" : ", larger setter") +
                         (stepHook ? ", onStepComplete" : ""));
            tweens.killAll();
            Twin twins[2];
            for (int i = 0; i < 2; ++i) {
                Twin* twin = &twins[i];
                twin->tweens = &tweens;
                twin->made = &object("made");
                twin->act = c.act;
                twin->atCall = c.atCall;
                twin->handle = valueTween(tweens, owner, twin, plain)
                                   .setEase(Ease::InOutCubic)
                                   .setLoops(c.loops, c.type)
                                   .onComplete([twin] { twin->events.push_back("complete"); });
                if (stepHook)
                    twin->handle.onStepComplete(
                        [twin] { twin->events.push_back("step " + std::to_string(twin->calls)); });
                if (i == 0) twin->handle.onUpdate([] {}); // the reference: played by the player every frame
            }
            for (int f = 0; f < 260; ++f) {
                frame(f % 17 == 5 ? 0.1f : kFrame); // now and then a long frame
                if (f == 150) {
                    for (Twin& t : twins)
                        t.handle.play();
                }
            }
            EXPECT_EQ(twins[1].values, twins[0].values);
            EXPECT_EQ(twins[1].events, twins[0].events);
            EXPECT_EQ(twins[1].handle.isActive(), twins[0].handle.isActive());
            EXPECT_GT(twins[0].values.size(), 20u);
        }
    }
}

// Five tweens of two owners, in list order A A B B A, with setters of one type (which the update
// may run together while nothing changes). At one call the first one's setter reaches past itself:
// to its own owner (which the next tween shares), the other owner, later tweens, or the pools
// (which grow, moving the list). The setters are mutable plain bytes, so that their state must
// survive wherever the update runs them from.
enum class Reach { DestroyOwnOwner, DestroyOtherOwner, KillLater, PauseLater, FinishLater, Grow };

struct Crowd {
    TweenManager* tweens = nullptr;
    Reach reach = Reach::Grow;
    int atCall = 0;
    std::unique_ptr<Object> owners[2] = {std::make_unique<Object>(), std::make_unique<Object>()};
    Tween handles[5];
    std::vector<float> values[5];
    std::vector<int> counts[5]; // each setter's own count, call by call
    std::vector<float> grown;

    void write(int tween, int count, float v) {
        values[tween].push_back(v);
        counts[tween].push_back(count);
        if (tween == 0 && count + 1 == atCall) act();
    }
    void act() {
        switch (reach) {
        case Reach::DestroyOwnOwner:
            owners[0].reset();
            break;
        case Reach::DestroyOtherOwner:
            owners[1].reset();
            break;
        case Reach::KillLater:
            handles[1].kill();
            handles[3].kill();
            break;
        case Reach::PauseLater:
            handles[1].pause();
            handles[2].pause();
            break;
        case Reach::FinishLater:
            handles[1].kill(true);
            break;
        case Reach::Grow:
            grown.resize(200);
            for (float& g : grown)
                tweens->tweenFloat(
                    nullptr, [] { return 0.0f; }, [&g](float v) { g = v; }, 1.0f, 0.3f);
            break;
        }
    }
};

TEST_F(Glide, ASetterReachingOtherTweensAndOwnersWritesWhatThePlayerWrites) {
    const Reach reaches[] = {Reach::DestroyOwnOwner, Reach::DestroyOtherOwner, Reach::KillLater,
                             Reach::PauseLater,      Reach::FinishLater,       Reach::Grow};
    for (const Reach reach : reaches) {
        for (const int atCall : {1, 20, 61}) { // the set-up frame, inside a loop, the end of a loop
            SCOPED_TRACE("reach " + std::to_string(static_cast<int>(reach)) + " at call " +
                         std::to_string(atCall));
            tweens.killAll();
            Crowd crowds[2];
            for (int c = 0; c < 2; ++c) {
                Crowd* crowd = &crowds[c];
                crowd->tweens = &tweens;
                crowd->reach = reach;
                crowd->atCall = atCall;
                const int ownerOf[5] = {0, 0, 1, 1, 0};
                for (int i = 0; i < 5; ++i) {
                    Tween& t = crowd->handles[i];
                    t = tweens.tweenFloat(
                        crowd->owners[ownerOf[i]].get(), [] { return 0.0f; },
                        [crowd, i, n = 0](float v) mutable { crowd->write(i, n++, v); },
                        static_cast<float>(i + 1), 0.5f + 0.1f * static_cast<float>(i));
                    t.setLoops(-1, LoopType::Yoyo).setEase(Ease::OutSine);
                    if (c == 0) t.onUpdate([] {}); // the reference: played by the player every frame
                }
            }
            for (int f = 0; f < 90; ++f)
                frame(f % 13 == 4 ? 0.05f : kFrame);
            std::size_t written = 0;
            for (int i = 0; i < 5; ++i) {
                EXPECT_EQ(crowds[1].values[i], crowds[0].values[i]) << "tween " << i;
                EXPECT_EQ(crowds[1].counts[i], crowds[0].counts[i]) << "tween " << i;
                EXPECT_EQ(crowds[1].handles[i].isPlaying(), crowds[0].handles[i].isPlaying())
                    << "tween " << i;
                written += crowds[0].values[i].size();
            }
            EXPECT_EQ(crowds[1].grown, crowds[0].grown);
            EXPECT_GT(written, 100u);
        }
    }
}

TEST_F(Glide, AMutableSetterKeepsItsStateAcrossLoopsAndChanges) {
    struct Count {
        int calls = 0, seen = -1;
    } count;
    // Plain bytes (a pointer and a counter): the update runs it from its own copy while it glides.
    Tween t = tweens
                  .tweenFloat(
                      &owner, [] { return 0.0f; },
                      [&count, n = 0](float) mutable {
                          ++count.calls;
                          count.seen = n++;
                      },
                      1.0f, 0.25f)
                  .setLoops(-1, LoopType::Yoyo);
    frames(40);
    t.pause(); // hands the tween back to the player, and its setter's state with it
    frames(5);
    t.play();
    frames(40);
    t.kill(true);
    EXPECT_EQ(count.seen, count.calls - 1);
    EXPECT_GT(count.calls, 80);
}

TEST_F(Glide, AHandleStaysRightWhileTheListCloses) {
    SceneObject& o = object("o");
    Tween early = tweens.localMoveX(&o, 1, 0.1f);
    Tween later = tweens.localMoveY(&o, 10, 1.0f).setEase(Ease::Linear);
    frame();
    frames(12); // `early` has ended and left the list: `later` moved down in it
    EXPECT_FALSE(early.isActive());
    EXPECT_TRUE(later.isPlaying());
    EXPECT_NEAR(later.elapsed(), 12 * kFrame, 1e-5f);

    Tween reuse = tweens.localMoveZ(&o, 5, 1.0f); // takes the slot `early` had
    early.kill(true);
    early.pause();
    EXPECT_TRUE(reuse.isPlaying());
    EXPECT_EQ(o.transform().localPosition().z, 0.0f);

    later.pause();
    const float y = o.transform().localPosition().y;
    frames(10);
    EXPECT_EQ(o.transform().localPosition().y, y);
    later.play();
    frames(48);
    EXPECT_EQ(o.transform().localPosition().y, 10.0f);
    EXPECT_FALSE(later.isActive());
}

TEST_F(Glide, ACallbackKillingAndStartingTweensReachesGlidingOnes) {
    SceneObject& o = object("o");
    std::vector<Tween> gliding;
    for (int i = 0; i < 5; ++i)
        gliding.push_back(tweens.localMoveX(&object("g"), 1, 2.0f));
    Tween started;
    tweens.localMoveY(&o, 1, 0.5f).onComplete([&] {
        gliding[1].kill();
        gliding[3].kill(true);
        started = tweens.localMoveZ(&o, 2, 0.5f).from(1.0f);
    });
    frame();
    frames(30);
    EXPECT_FALSE(gliding[1].isActive());
    EXPECT_FALSE(gliding[3].isActive());
    EXPECT_TRUE(gliding[2].isPlaying());
    EXPECT_EQ(o.transform().localPosition().z, 1.0f); // set up in the same update: its from() shows
    EXPECT_TRUE(started.isPlaying());
}

TEST_F(Glide, HundredThousandTweensEndOnTheirFramesAndTheRestPlayOn) {
    // Durations of 1 to 20 frames, some played twice, every tenth without end: each frame some
    // leave the list, and the values show that none was lost or moved to another target.
    constexpr int kCount = 100000;
    tweens.init(kCount, 20);
    std::vector<float> values(kCount, -1.0f);
    int completions = 0, expectedCompletions = 0, endless = 0;
    for (int i = 0; i < kCount; ++i) {
        float* value = &values[static_cast<size_t>(i)];
        const float seconds = static_cast<float>(1 + i % 20) * kFrame;
        Tween t = tweens.tweenFloat(
            &owner, [] { return 0.0f; }, [value](float v) { *value = v; }, static_cast<float>(i), seconds);
        if (i % 10 == 9) {
            t.setLoops(-1, LoopType::Yoyo);
            ++endless;
        } else {
            if (i % 3 == 0) t.setLoops(2, LoopType::Incremental);
            t.onComplete([&completions] { ++completions; });
            ++expectedCompletions;
        }
    }
    frame();
    frames(41);
    EXPECT_EQ(completions, expectedCompletions);
    EXPECT_EQ(tweens.tweensInUse(), static_cast<size_t>(endless));
    for (int i = 0; i < kCount; ++i) {
        if (i % 10 == 9) continue;
        const float end = i % 3 == 0 ? 2.0f * static_cast<float>(i) : static_cast<float>(i);
        ASSERT_EQ(values[static_cast<size_t>(i)], end) << i;
    }
}

// A crowd of every built-in curve and loop type, with durations, delays and owners of their own,
// some ending (the list closes up under the others), in runs of one curve longer and shorter than
// the update plans at once. Each setter also reads its neighbours' playheads (one already moved
// this frame, one not yet). At chosen calls a setter reaches other tweens: it changes a later
// one's curve (it leaves its run mid-frame), kills, pauses or finishes one, destroys an owner, or
// creates tweens (the list and the pools grow).
struct Throng {
    static constexpr int kTweens = 300;
    TweenManager* tweens = nullptr;
    std::unique_ptr<Object> owners[3] = {std::make_unique<Object>(), std::make_unique<Object>(),
                                         std::make_unique<Object>()};
    Tween handles[kTweens];
    std::vector<float> values[kTweens];
    std::vector<float> neighbours; // elapsed() of the tweens before and after, at each call
    std::vector<float> grown;

    void write(int i, float v) {
        values[i].push_back(v);
        if (i > 0 && i + 1 < kTweens) {
            neighbours.push_back(handles[i - 1].elapsed());
            neighbours.push_back(handles[i + 1].elapsed());
        }
        reach(i, static_cast<int>(values[i].size()));
    }
    void reach(int i, int call) {
        if (i == 10 && call == 20) handles[11].setEase(Ease::OutBounce);
        if (i == 45 && call == 25) handles[46].kill();
        if (i == 70 && call == 30) handles[75].pause();
        if (i == 90 && call == 12) handles[60].kill(true); // already played this frame
        if (i == 100 && call == 35) owners[1].reset();
        if (i == 130 && call == 40) {
            grown.resize(150);
            for (float& g : grown)
                tweens->tweenFloat(
                    nullptr, [] { return 0.0f; }, [&g](float v) { g = v; }, 1.0f, 0.3f);
        }
    }
};

TEST_F(Glide, ACrowdOfEveryCurveAndLoopWritesWhatThePlayerWrites) {
    Throng throngs[2];
    for (int c = 0; c < 2; ++c) {
        Throng* throng = &throngs[c];
        throng->tweens = &tweens;
        for (int i = 0; i < Throng::kTweens; ++i) {
            // Runs of 40 of one curve, then every curve in turn.
            const int ease = i < 280 ? (i / 40) % 19 : i % 19;
            Tween& t = throng->handles[i];
            // Ends where from + (to - from) is not to.
            const float from = 0.1f * static_cast<float>(i), to = 0.37f * static_cast<float>(i % 7) - 1.1f;
            t = tweens.tweenFloat(
                throng->owners[i % 3].get(), [from] { return from; },
                [throng, i](float v) { throng->write(i, v); }, to, 0.2f + 0.01f * static_cast<float>(i % 13));
            t.setEase(static_cast<Ease>(ease)).setLoops(i % 7 == 0 ? 2 : -1, static_cast<LoopType>(i % 3));
            if (i % 11 == 0) t.setDelay(0.1f);
            if (c == 0) t.onUpdate([] {}); // the reference: played by the player every frame
        }
    }
    for (int f = 0; f < 120; ++f)
        frame(f == 50 ? 0.5f : f % 9 == 4 ? 0.05f : kFrame); // one frame crosses several loops
    std::size_t written = 0;
    for (int i = 0; i < Throng::kTweens; ++i) {
        EXPECT_EQ(throngs[1].values[i], throngs[0].values[i]) << "tween " << i;
        EXPECT_EQ(throngs[1].handles[i].isActive(), throngs[0].handles[i].isActive()) << "tween " << i;
        written += throngs[0].values[i].size();
    }
    EXPECT_EQ(throngs[1].neighbours, throngs[0].neighbours);
    EXPECT_EQ(throngs[1].grown, throngs[0].grown);
    EXPECT_FALSE(throngs[1].handles[46].isActive());
    EXPECT_FALSE(throngs[1].handles[1].isActive()); // its owner was destroyed
    EXPECT_GT(written, 20000u);
}

// Few slots (room for 10, grown to 40) and tweens that end and start every frame while others
// glide on: the places of those that left stay behind in the gliding state, are packed again now
// and then, and run out of the room first made for them; the gliding tweens write what the player
// writes.
TEST_F(Glide, TweensGlideOnWhileOthersComeAndGoEveryFrame) {
    tweens.init(10, 0);
    struct World {
        std::vector<float> endless[8];
        std::vector<float> brief;
    };
    World worlds[2];
    for (int c = 0; c < 2; ++c) {
        World* w = &worlds[c];
        for (int i = 0; i < 8; ++i) {
            Tween t = tweens.tweenFloat(
                &owner, [] { return 0.25f; }, [w, i](float v) { w->endless[i].push_back(v); }, 1.7f,
                0.3f + 0.05f * static_cast<float>(i));
            t.setEase(static_cast<Ease>(i % 7)).setLoops(-1, static_cast<LoopType>(i % 3));
            if (c == 0) t.onUpdate([] {}); // the reference: played by the player every frame
        }
    }
    for (int f = 0; f < 200; ++f) {
        for (int c = 0; c < 2; ++c) {
            World* w = &worlds[c];
            for (int n = 0; n < 3; ++n) {
                Tween t = tweens.tweenFloat(
                    &owner, [] { return 0.0f; }, [w](float v) { w->brief.push_back(v); }, 1.0f,
                    static_cast<float>(2 + (f + n) % 3) * kFrame);
                if (c == 0) t.onUpdate([] {});
            }
        }
        frame();
    }
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(worlds[1].endless[i], worlds[0].endless[i]) << "tween " << i;
        EXPECT_GT(worlds[1].endless[i].size(), 200u) << "tween " << i; // and the ends of loops
    }
    EXPECT_EQ(worlds[1].brief, worlds[0].brief);
}
