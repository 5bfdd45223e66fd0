/*
 * Plays bursts of particles and checks their lifetimes, motion, randomness, drawing and start. The
 * fixture builds a component with 40 particles, and a test sets the remaining fields before it
 * calls play. Time then passes in one of two ways: through whole scene frames, which go by the
 * scene's clock, or through direct calls of advance with a chosen step. The drawing test renders
 * the scene and reads both the draw list and the pixels.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Random.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine {
namespace {

// Based on the scene with the built atlas, because burst names pictures that the plain atlas, with
// only its white block, does not have.
class Particles : public test::PictureScene {
protected:
    // Does not start the burst; the caller sets its fields and then calls play. The scene holds
    // the object, so the reference ends when the object is destroyed.
    ParticleSystem& burst(Vec3 position = {}) {
        SceneObject& o = scene.createObject("burst");
        o.transform().setLocalPosition(position);
        auto& p = o.addComponent<ParticleSystem>();
        p.pictures = {"star", "sparkles"};
        p.count = 40;
        return p;
    }
    // One frame of the scene at the fixed step.
    void frame() {
        // The clock moves first, so that starts and updates run with this frame's time.
        scene.time().advance(scene.time().fixedDeltaTime);
        scene.runStarts();
        scene.runUpdates();
    }
};

TEST_F(Particles, EveryParticleDiesWithinTheLongestLifetime) {
    auto& p = burst();
    p.minLifetime = 0.5f;
    p.maxLifetime = 1.0f;
    EXPECT_FALSE(p.isPlaying());
    p.play();
    EXPECT_TRUE(p.isPlaying());
    EXPECT_EQ(p.aliveCount(), 40);
    int frames = 0, previous = p.aliveCount();
    // The limit of 600 frames ends the loop even if particles never die; the checks below then
    // fail instead of the test hanging.
    while (p.isPlaying() && frames < 600) {
        frame();
        EXPECT_LE(p.aliveCount(), previous) << "no particle comes back";
        previous = p.aliveCount();
        ++frames;
    }
    EXPECT_FALSE(p.isPlaying());
    // Half a second is 30 frames and one second is 60; the extra frame in the upper limit leaves
    // room for rounding in the summed steps.
    EXPECT_GE(frames, 30) << "the shortest lifetime is half a second";
    EXPECT_LE(frames, 61) << "all are dead after the longest lifetime (one second at 60 frames)";
    for (const Particle& particle : p.particles()) {
        EXPECT_GE(particle.lifetime, 0.5f);
        EXPECT_LE(particle.lifetime, 1.0f);
    }
}

TEST_F(Particles, GravityBendsThePathItsWay) {
    struct Case {
        const char* what;
        Vec2 gravity;
    };
    const Case cases[] = {{"down", {0, -10}}, {"sideways", {6, 0}}, {"none", {0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& p = burst({1, 2, 0});
        // Straight up, without spread and at one speed, so every particle starts with velocity (0,
        // 4). The lifetime of 10 outlasts the half second that is simulated.
        p.direction = 90;
        p.spread = 0;
        p.minSpeed = p.maxSpeed = 4;
        p.minLifetime = p.maxLifetime = 10;
        p.gravity = c.gravity;
        p.play();
        for (int step = 0; step < 5; ++step) p.advance(0.1f);
        // With gravity (0, -10) after 0.5 seconds the velocity is 4 - 5 = -1 and the height 2 + 2
        // - 1.25 = 2.75. Plain Euler steps of 0.1 would move by 0.10 or 0.15 times gravity instead
        // of 0.125, far outside the tolerance.
        for (const Particle& particle : p.particles()) {
            EXPECT_NEAR(particle.velocity.x, c.gravity.x * 0.5f, 1e-3f);
            EXPECT_NEAR(particle.velocity.y, 4 + c.gravity.y * 0.5f, 1e-3f);
            // On the parabola p0 + v0 t + g t^2 / 2, whatever the steps.
            EXPECT_NEAR(particle.position.x, 1 + c.gravity.x * 0.125f, 1e-3f);
            EXPECT_NEAR(particle.position.y, 2 + 4 * 0.5f + c.gravity.y * 0.125f, 1e-3f);
        }
        // Each case removes its burst before the next one makes its own; p must not be used after
        // the flush.
        p.object().destroy();
        scene.flushDestroyed();
    }
}

TEST_F(Particles, DirectionsStayInsideTheSpread) {
    auto& p = burst();
    p.direction = 0;
    p.spread = 90;
    p.gravity = {0, 0};
    p.play();
    for (const Particle& particle : p.particles()) {
        float heading = std::atan2(particle.velocity.y, particle.velocity.x) * kRadToDeg;
        // The spread is the full angle, so 90 degrees allows 45 to either side. Around direction 0
        // the result of atan2 does not wrap.
        EXPECT_LE(std::fabs(heading), 45.0f + 1e-3f);
        float speed = particle.velocity.length();
        EXPECT_GE(speed, p.minSpeed - 1e-3f);
        EXPECT_LE(speed, p.maxSpeed + 1e-3f);
    }
}

TEST_F(Particles, SeededBurstsRepeatAndReuseTheirBuffer) {
    auto& p = burst();
    Random::seed(7);
    p.play();
    // A copy, because the second play writes into the same buffer.
    std::vector<Particle> first(p.particles().begin(), p.particles().end());
    const Particle* storage = p.particles().data();
    p.advance(0.3f);
    // Seeding again just before play gives the second burst the same random numbers, whatever was
    // drawn in between.
    Random::seed(7);
    p.play();
    ASSERT_EQ(p.particles().size(), first.size());
    EXPECT_EQ(p.particles().data(), storage) << "a replay of the same size keeps the buffer";
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(p.particles()[i].velocity, first[i].velocity);
        EXPECT_EQ(p.particles()[i].lifetime, first[i].lifetime);
        EXPECT_EQ(p.particles()[i].picture, first[i].picture);
    }
}

TEST_F(Particles, DrawFadesAndStopClears) {
    auto& p = burst();
    // One particle that stands still at the origin for one second, so its age alone changes the
    // drawing.
    p.count = 1;
    p.minSpeed = p.maxSpeed = 0;
    p.gravity = {0, 0};
    p.minLifetime = p.maxLifetime = 1;
    p.size = 2;
    p.play();
    render();
    ASSERT_EQ(renderer.drawList().vertices().size(), 4u);
    EXPECT_FLOAT_EQ(renderer.drawList().vertices()[0].color.a, 1);
    EXPECT_NE(atWorld({0, 0}), test::kBlue);
    p.advance(0.75f);
    render();
    // Three quarters of the lifetime are over, which leaves an alpha of 1 - 0.75 = 0.25.
    EXPECT_NEAR(renderer.drawList().vertices()[0].color.a, 0.25f, 1e-4f);
    Rect b = p.worldBounds();
    EXPECT_TRUE(b.contains({0.5f, 0.5f}));
    p.stop();
    EXPECT_FALSE(p.isPlaying());
    // The draw list still holds the previous frame until the scene is rendered again.
    render();
    EXPECT_TRUE(renderer.drawList().vertices().empty());
}

TEST_F(Particles, PlayOnAwakeStartsWhenTheLoaderWakesIt) {
    // The content loader attaches a component, fills its authored fields, then runs awake().
    SceneObject& holder = scene.createObject("holder");
    auto& p = static_cast<ParticleSystem&>(holder.attach(std::make_unique<ParticleSystem>(), false));
    // Set after attaching and read when awake runs, so setting it does not start the burst by
    // itself.
    p.playOnAwake = true;
    EXPECT_FALSE(p.isPlaying());
    p.awake();
    EXPECT_TRUE(p.isPlaying());
}

}  // namespace
}  // namespace engine
