#pragma once
// ParticleSystem: a burst of pictures thrown from the object's position. play() emits `count`
// particles at once; each flies in world space with a random speed and direction inside the spread,
// falls with gravity, spins, grows or shrinks from startScale to endScale and fades out over its
// lifetime. Random draws come from engine::Random, so seeded runs repeat exactly. The particle
// buffer is kept between bursts: steady play allocates nothing.

#include "engine/render/Renderer.h"

#include <span>
#include <string>
#include <vector>

namespace engine {

struct Particle {
    Vec2 position;   // world
    Vec2 velocity;   // world units per second
    float angle = 0;  // degrees
    float spin = 0;   // degrees per second
    float age = 0;
    float lifetime = 1;
    int picture = 0;  // index into ParticleSystem::pictures
    [[nodiscard]] bool alive() const { return age < lifetime; }
};

class ParticleSystem : public Renderer {
public:
    std::vector<std::string> pictures{"sparkles"};  // each particle takes one at random
    int count = 20;
    float size = 0.5f;            // world units of a particle at scale 1 (its longer side)
    float minSpeed = 2, maxSpeed = 5;
    float direction = 90;         // degrees: 0 is +x, 90 is up
    float spread = 360;           // width of the cone of directions, degrees
    Vec2 gravity{0, -9.8f};       // world units per second squared
    float minSpin = -180, maxSpin = 180;
    float minLifetime = 0.8f, maxLifetime = 1.2f;
    float startScale = 1, endScale = 0.5f;
    bool fadeOut = true;          // alpha falls from 1 to 0 over each lifetime
    float emitRadius = 0;         // particles start within this distance of the object
    bool playOnAwake = false;

    // Emits a new burst (replacing any particles still flying).
    void play();
    // Removes every particle at once.
    void stop();
    // True while any particle is alive.
    [[nodiscard]] bool isPlaying() const { return alive_ > 0; }
    [[nodiscard]] int aliveCount() const { return alive_; }
    // The particles of the current burst, dead ones included.
    [[nodiscard]] std::span<const Particle> particles() const { return particles_; }
    // Moves the burst on by `seconds` (update() does this with the frame's delta time).
    void advance(float seconds);

    void awake() override;
    void update() override;
    [[nodiscard]] Rect worldBounds() const override;
    void draw(DrawList& list, const RenderContext& context) override;

    static void reflect(Reflect<ParticleSystem>& r);

private:
    std::vector<Particle> particles_;
    int alive_ = 0;
};

}  // namespace engine
