#pragma once
// LevelHost: all that a level needs of the game around it. The level framework owns this interface
// and the game implements it (the game manager registers itself as its scene's host), so the arrow
// runs one way: the game knows levels, a level knows only its host. A level without a host (a test
// scene of its own) plays silently and reports to no one.

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace game {

enum class LevelSound { Tap, Win };

class LevelHost {
public:
    // The scene's host, or nullptr.
    [[nodiscard]] static LevelHost* of(const engine::Scene& scene);

    // The level's first frame: its interface (hint and back buttons) comes up.
    virtual void levelStarted() = 0;
    // The level is solved: its interface goes while the check mark plays.
    virtual void levelSolved() = 0;
    // The completion sequence of `level` has ended: the host records the pass and shows the passed
    // screen, if `level` is still the live one.
    virtual void levelCompleted(const engine::SceneObject& level) = 0;
    virtual void playLevelSound(LevelSound sound) = 0;

protected:
    ~LevelHost() = default;
};

}  // namespace game
