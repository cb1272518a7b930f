// Particle effects: presets, repeatable draws, lifetimes, and the frame's game time.
#include "platform/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/render/GlEffectPass.h"
#include "platform/render/RenderTestSupport.h"

namespace enginetest {
namespace {

using engine::ParticleEffect;
using engine::ParticlePreset;

// Exercises particle effects in a test world on the null back-end, from the JSON that creates them
// to the sprites and quads drawn. Tests build an object through Effect, advance whole frames of
// 1/60 s, then read the effect's live particles, the Renderer's last frame or its counted stats.
// Expected counts and sizes are mostly read from the preset table, so retuning a preset seldom
// breaks a test. Positions checked against (1, 2, 3) depend on where Effect puts its object.
class ParticleEffectTest : public RenderWorldTest {
protected:
    // `extra` is pasted straight after the preset's closing quote, so it must be empty or begin
    // with a comma, as in `, "seed": 7`.
    ParticleEffect& Effect(const std::string& preset, const std::string& extra = "") {
        return *Make(R"({"name": "Fx", "position": [1, 2, 3], "components": [{"type": "ParticleEffect", "preset": ")" + preset +
                     "\"" + extra + "}]}")
                    .GetComponent<ParticleEffect>();
    }
};

TEST_F(ParticleEffectTest, AnExplosionBurstsOnceAndIsGoneAfterItsLongestLife) {
    ParticleEffect& fx = Effect("Explosion");
    auto burst = static_cast<size_t>(engine::ParticlePresetSettings::For(ParticlePreset::Explosion).burst);
    // No frame has run yet: the burst comes out while the object is being created, which is why
    // every particle still sits at the object's position.
    EXPECT_EQ(fx.Particles().size(), burst);
    EXPECT_FALSE(fx.IsEmitting());
    for (const auto& p : fx.Particles()) EXPECT_EQ(p.position, (engine::Vector3{1, 2, 3}));
    World().RunFrames(10);
    EXPECT_EQ(fx.Particles().size(), burst);  // 1/6 s: shorter than the shortest life
    // With the ten frames above this makes 50 frames, or about 0.83 s.
    World().RunFrames(40);                    // past the longest life (0.7 s)
    EXPECT_TRUE(fx.Particles().empty());
    EXPECT_FALSE(fx.IsAlive());
}

TEST_F(ParticleEffectTest, LoopingPresetsEmitAtTheirRateUntilStopped) {
    ParticleEffect& fx = Effect("FanStream");
    EXPECT_TRUE(fx.Particles().empty());
    World().RunFrames(15);  // 0.25 s at the preset's rate, all still alive
    float rate = engine::ParticlePresetSettings::For(ParticlePreset::FanStream).ratePerSecond;
    // The small addition keeps the cast from losing a particle to rounding: a product of 9.9999
    // would be cut to 9, but with 0.001 added it becomes 10.
    EXPECT_EQ(fx.Particles().size(), static_cast<size_t>(rate * 0.25f + 1e-3f));
    fx.Stop();
    World().RunFrames(60);
    EXPECT_TRUE(fx.Particles().empty());
    EXPECT_FALSE(fx.IsAlive());
}

TEST_F(ParticleEffectTest, TheSameSeedAndPlaceGiveTheSameParticlesWithoutTouchingTheSharedRandomSource) {
    uint32_t before = World().GetRandom().Seed();
    // Started from the world's seed before any effect exists, so its first value matches the
    // world's next one only if the effects drew nothing from the shared source.
    engine::Random reference(before);
    ParticleEffect& a = Effect("FuseSparks", R"(, "seed": 7)");
    ParticleEffect& b = Effect("FuseSparks", R"(, "seed": 7)");
    ParticleEffect& c = Effect("FuseSparks", R"(, "seed": 8)");
    World().RunFrames(20);
    // Equal sizes must hold before the loop, which uses a's index on b's list.
    ASSERT_EQ(a.Particles().size(), b.Particles().size());
    ASSERT_FALSE(a.Particles().empty());
    for (size_t i = 0; i < a.Particles().size(); ++i) EXPECT_EQ(a.Particles()[i].position, b.Particles()[i].position);
    EXPECT_NE(a.Particles().front().velocity, c.Particles().front().velocity);
    EXPECT_EQ(World().GetRandom().Value(), reference.Value());
}

TEST_F(ParticleEffectTest, OneEffectEmitsAtAnyPointWithoutPlaying) {
    ParticleEffect& fx = Effect("Embers", R"(, "playOnEnable": false)");
    EXPECT_TRUE(fx.Particles().empty());
    fx.EmitAt({5, 0, -1}, 3);
    fx.EmitAt({-2, 0, 4}, 2);
    // New particles are appended in call order: indices 0 to 2 come from the first call, 3 and 4
    // from the second.
    ASSERT_EQ(fx.Particles().size(), 5u);
    EXPECT_EQ(fx.Particles()[0].position, (engine::Vector3{5, 0, -1}));
    EXPECT_EQ(fx.Particles()[4].position, (engine::Vector3{-2, 0, 4}));
    EXPECT_FALSE(fx.IsEmitting());
    for (const auto& p : fx.Particles()) EXPECT_GT(p.velocity.y, 0.0f);  // tossed up
    // Five particles are already live and the request alone exceeds the limit, so the surplus must
    // be dropped rather than grow the list.
    fx.EmitAt({0, 0, 0}, static_cast<int>(ParticleEffect::MAX_PARTICLES) + 10);
    EXPECT_EQ(fx.Particles().size(), ParticleEffect::MAX_PARTICLES);
}

TEST_F(ParticleEffectTest, AShockRingSpreadsAlongTheGroundAndAFlashIsOneBigSprite) {
    ParticleEffect& ring = Effect("ShockRing");
    ASSERT_FALSE(ring.Particles().empty());
    for (const auto& p : ring.Particles()) {
        float across = std::hypot(p.velocity.x, p.velocity.z);
        EXPECT_GT(across, 6.0f);
        // A fifth of the ground speed allows a slope of about 11 degrees.
        EXPECT_LT(std::fabs(p.velocity.y), across * 0.2f);
    }
    ParticleEffect& flash = Effect("Flash");
    EXPECT_EQ(flash.Particles().size(), 1u);
    World().Tick(1.0f / 60.0f);
    float biggest = 0;
    // The ring's sprites are in the same frame, so the largest size is searched for instead of
    // relying on an index. There is no camera here: sprites are gathered without one.
    for (const auto& sprite : Renderer().LastFrame().particles) biggest = std::max(biggest, sprite.size);
    EXPECT_GT(biggest, 2.0f);
}

// A blast's light on the floor is a level disc at the effect's height, which nothing fades; a
// flash faces the eye and fades into what lies within half its size behind it.
TEST_F(ParticleEffectTest, AGroundGlowLiesLevelWhileAFlashFacesTheEyeAndFadesIntoTheScene) {
    // BuildParticles below needs a camera view, and cameras.at(0) would throw without this one.
    AddCamera();
    Effect("GroundGlow");
    World().Tick(1.0f / 60.0f);
    ASSERT_EQ(Renderer().LastFrame().particles.size(), 1u);
    engine::ParticleSprite glow = Renderer().LastFrame().particles.front();
    EXPECT_TRUE(glow.flat);
    EXPECT_GT(glow.size, 5.0f);
    EXPECT_FLOAT_EQ(glow.softness, 1.0f) << "soft all the way to its rim";

    engine::RenderFrame frame = Renderer().LastFrame();
    // The flash is the glow with only `flat` changed, so any difference between the two quads
    // comes from that flag.
    engine::ParticleSprite flash = glow;
    flash.flat = false;
    frame.particles.push_back(flash);
    std::vector<engine::GlEffectPass::Vertex> quads;
    engine::GlEffectPass::BuildParticles(frame, frame.cameras.at(0), quads);
    // Each sprite becomes two triangles of three vertices: 0 to 5 are the glow, 6 to 11 the flash.
    ASSERT_EQ(quads.size(), 12u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(quads[i].position[1], 2.0f) << "level, at the effect's height";
        EXPECT_FLOAT_EQ(quads[i].fade, 0.0f);
    }
    for (size_t i = 6; i < 12; ++i)
        EXPECT_FLOAT_EQ(quads[i].fade, flash.size * engine::GlEffectPass::PARTICLE_FADE_PER_SIZE);
}

TEST_F(ParticleEffectTest, StandsStillWhileTheGameIsPaused) {
    ParticleEffect& fx = Effect("SmokePuff");
    World().RunFrames(5);
    // This is a copy, because `auto` drops any reference. Bound to the live list, the loop below
    // would compare the particles with themselves.
    auto snapshot = fx.Particles();
    World().GetTime().SetTimeScale(0);
    World().RunFrames(120);
    ASSERT_EQ(fx.Particles().size(), snapshot.size());
    for (size_t i = 0; i < snapshot.size(); ++i) EXPECT_EQ(fx.Particles()[i].position, snapshot[i].position);
}

TEST_F(ParticleEffectTest, SmokeRisesAndSparksFall) {
    ParticleEffect& smoke = Effect("SmokePuff");
    ParticleEffect& sparks = Effect("FuseSparks");
    World().RunFrames(12);
    // Averages vertical velocity, not position. With no particles it divides zero by zero, and the
    // resulting NaN fails both comparisons below instead of passing unnoticed.
    auto meanHeight = [](const ParticleEffect& fx) {
        float sum = 0;
        for (const auto& p : fx.Particles()) sum += p.velocity.y;
        return sum / static_cast<float>(fx.Particles().size());
    };
    EXPECT_GT(meanHeight(smoke), 0.0f);
    // Without this, freshly emitted sparks that gravity has hardly slowed would keep raising the
    // average.
    sparks.Stop();
    World().RunFrames(6);  // 0.1 s of gravity turns most young sparks downward
    EXPECT_LT(meanHeight(sparks), meanHeight(smoke));
}

TEST_F(ParticleEffectTest, PlayOnEnableOffWaitsForPlayAndEveryLiveParticleIsDrawn) {
    AddCamera();
    ParticleEffect& fx = Effect("Explosion", R"(, "playOnEnable": false, "sizeScale": 2)");
    EXPECT_EQ(Frame().particles, 0);
    fx.Play();
    const engine::RenderStats& stats = Frame();
    EXPECT_EQ(stats.particles, static_cast<int>(fx.Particles().size()));
    EXPECT_EQ(stats.drawCalls, 1);
    float startSize = engine::ParticlePresetSettings::For(ParticlePreset::Explosion).sizeStart;
    // The bounds leave room for the size to change with age during the first frame: a start size
    // of 0.5 at scale 2 must give more than 0.5 and at most 1.
    EXPECT_LE(Renderer().LastFrame().particles.front().size, 2 * startSize);
    EXPECT_GT(Renderer().LastFrame().particles.front().size, startSize);
}

TEST_F(ParticleEffectTest, AnUnknownPresetIsRefusedByName) {
    try {
        Effect("Fireworks");
        // Reached only if the bad preset is accepted. An exception of another type passes the
        // catch below and fails the test as well.
        FAIL();
    } catch (const engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("Fireworks"), std::string::npos);
        // The message must also name a valid preset, so that whoever wrote the JSON can see what
        // is accepted.
        EXPECT_NE(std::string(e.what()).find("Explosion"), std::string::npos);
    }
}

}  // namespace
}  // namespace enginetest
