/*
 * Simulates one burst of particles in a single buffer and draws the living ones as quads. play()
 * fills the buffer, update() moves it on through advance(), and draw() reads it. Dead particles
 * stay in place and are skipped by their age, while alive_ caches how many remain so that an idle
 * system returns early. Whatever changes the buffer has to keep alive_ in step.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Atlas.h"
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ParticleSystem::play() {
    size_t n = static_cast<size_t>(std::max(0, count));
    // A negative count gives an empty burst. Leftovers of the previous burst need no clearing,
    // because the loop below sets every field of each particle.
    particles_.resize(n);
    Vec2 origin = transform().position().xy();
    int pictureCount = static_cast<int>(pictures.size());
    for (Particle& p : particles_) {
        // Half the spread goes to either side: direction 90 with spread 60 gives headings from 60
        // to 120 degrees.
        float heading = (direction + Random::range(-spread * 0.5f, spread * 0.5f)) * kDegToRad;
        float speed = Random::range(minSpeed, maxSpeed);
        Vec2 offset;
        if (emitRadius > 0) {
            // The square root spreads the starts evenly over the disc instead of crowding its
            // centre: a draw of 0.25 lands at half the radius, which encloses a quarter of the
            // area.
            float a = Random::range(0, 2 * kPi), r = emitRadius * std::sqrt(Random::value());
            offset = {std::cos(a) * r, std::sin(a) * r};
        }
        p.position = origin + offset;
        p.velocity = Vec2{std::cos(heading), std::sin(heading)} * speed;
        p.angle = Random::range(0, 360);
        p.spin = Random::range(minSpin, maxSpin);
        p.age = 0;
        // The floor keeps the lifetime above zero, as draw() divides by it and a particle of age 0
        // must count as alive.
        p.lifetime = std::max(Random::range(minLifetime, maxLifetime), 1e-3f);
        p.picture = Random::rangeInt(0, pictureCount);
    }
    alive_ = static_cast<int>(n);
}

void ParticleSystem::stop() {
    particles_.clear();
    alive_ = 0;
}

void ParticleSystem::advance(float seconds) {
    if (alive_ == 0) return;
    int alive = 0;
    for (Particle& p : particles_) {
        if (!p.alive()) continue;
        p.age += seconds;
        // Exact for constant gravity, so a path does not depend on the frame rate.
        p.position += p.velocity * seconds + gravity * (0.5f * seconds * seconds);
        // Must follow the position step, which needs the velocity from the start of the interval.
        // From rest under -9.8, one step of 1 s and two of 0.5 s both fall 4.9 (1.225, then 2.45 +
        // 1.225).
        p.velocity += gravity * seconds;
        p.angle += p.spin * seconds;
        if (p.alive()) ++alive;
    }
    alive_ = alive;
}

void ParticleSystem::awake() {
    if (playOnAwake) play();
}

void ParticleSystem::update() { advance(scene().time().deltaTime); }

Rect ParticleSystem::worldBounds() const {
    Vec2 origin = transform().position().xy();
    // Starts from the object's position, so the bounds include it even when no particle is alive.
    Rect r{origin, origin};
    // Half the diagonal of a square at the larger of the two scales, which covers a particle at
    // any angle and age. Size 0.5 with scales 1 and 0.5 gives about 0.354; fabs lets a negative
    // scale count by its magnitude.
    float half = size * std::max(std::fabs(startScale), std::fabs(endScale)) * 0.5f * std::sqrt(2.0f);
    for (const Particle& p : particles_)
        if (p.alive()) r = r.merged(Rect::fromCenter(p.position, {2 * half, 2 * half}));
    return r;
}

void ParticleSystem::draw(DrawList& list, const RenderContext& context) {
    if (alive_ == 0 || !context.atlas || pictures.empty()) return;
    const Atlas& atlas = *context.atlas;
    for (const Particle& p : particles_) {
        if (!p.alive()) continue;
        float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        float alpha = fadeOut ? 1 - t : 1;
        if (alpha <= 0) continue;
        const AtlasPicture& picture = atlas.picture(pictures[static_cast<size_t>(p.picture)]);
        // Brings the longer side to 1 and keeps the proportions: 64 x 32 pixels becomes (1, 0.5).
        Vec2 aspect = picture.pixelSize / std::max(picture.pixelSize.x, picture.pixelSize.y);
        Vec2 half = aspect * (size * lerp(startScale, endScale, t) * 0.5f);
        // Applied right to left: the corner offsets are turned about the particle's centre, moved
        // to its world position, then mapped to pixels.
        Affine2 toPixels = context.worldToPixels * Affine2::translation(p.position) * Affine2::rotation(p.angle);
        Color tint = (picture.placeholder ? color * Atlas::kPlaceholderColor : color);
        tint.a *= alpha;
        list.addQuad(context.atlasTexture,
                     {toPixels.apply({-half.x, half.y}), toPixels.apply(half), toPixels.apply({half.x, -half.y}),
                      toPixels.apply(-half)},
                     picture.uv, tint);
    }
}

void ParticleSystem::reflect(Reflect<ParticleSystem>& r) {
    r.base<Renderer>();
    r.field("pictures", &ParticleSystem::pictures)
        .field("count", &ParticleSystem::count)
        .field("size", &ParticleSystem::size)
        .field("minSpeed", &ParticleSystem::minSpeed)
        .field("maxSpeed", &ParticleSystem::maxSpeed)
        .field("direction", &ParticleSystem::direction)
        .field("spread", &ParticleSystem::spread)
        .field("gravity", &ParticleSystem::gravity)
        .field("minSpin", &ParticleSystem::minSpin)
        .field("maxSpin", &ParticleSystem::maxSpin)
        .field("minLifetime", &ParticleSystem::minLifetime)
        .field("maxLifetime", &ParticleSystem::maxLifetime)
        .field("startScale", &ParticleSystem::startScale)
        .field("endScale", &ParticleSystem::endScale)
        .field("fadeOut", &ParticleSystem::fadeOut)
        .field("emitRadius", &ParticleSystem::emitRadius)
        .field("playOnAwake", &ParticleSystem::playOnAwake);
    r.operation("play", &ParticleSystem::play).operation("stop", &ParticleSystem::stop);
}

}  // namespace engine
