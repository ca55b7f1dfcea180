// CPU particles: emission, life, control and determinism, headless.
#include <gtest/gtest.h>

#include <limits>

#include "platform/render/ParticleSystem.h"
#include "support/EngineFixture.h"

namespace cw {
namespace {

// The systems made here emit 30 particles per second that live 1 s, in a 2 s cycle; the expected
// counts follow from that.
class ParticleSystemTest : public test::EngineTest {
protected:
    // The object sleeps while the fields are set, so the activation at the end is the first one
    // the system sees, and playOnAwake starts it with these values. Whatever a test sets
    // afterwards applies to a system that is already playing.
    ParticleSystem* Make(const std::string& name = "Fx", SceneObject* parent = nullptr) {
        SceneObject* o = Create(name, parent);
        o->SetActive(false);  // configure before it wakes
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->emission.rateOverTime = 30;
        ps->startLifetime = 1;
        ps->duration = 2;
        o->SetActive(true);
        return ps;
    }
};

TEST_F(ParticleSystemTest, RateEmitsOverTimeAndParticlesDieAtTheEndOfTheirLife) {
    ParticleSystem* ps = Make();
    EXPECT_TRUE(ps->isPlaying());  // playOnAwake
    Frames(30, 1.0f / 60);         // half a second at 30 per second
    EXPECT_EQ(ps->particleCount(), 15);
    Frames(60, 1.0f / 60);  // a life is 1 s: the count settles at rate x life
    // 90 frames make 1.5 s and 45 births; the 15 from the first half second are over 1 s old and
    // gone, which leaves 30.
    EXPECT_EQ(ps->particleCount(), 30);
}

TEST_F(ParticleSystemTest, StopEndsEmissionButParticlesFinishTheirLife) {
    ParticleSystem* ps = Make();
    Frames(30);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    const int n = ps->particleCount();
    Frames(20);
    EXPECT_GT(ps->particleCount(), 0);
    // The oldest particle is 50 frames old here, about 0.83 s, so none need have died yet: the
    // count may equal n but must not grow.
    EXPECT_LT(ps->particleCount(), n + 1);
    Frames(45);  // past every life
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
    ps->Play();
    Frames(6);
    // 0.1 s at 30 per second gives 3, so the 65 stopped frames are not made up for after Play.
    EXPECT_EQ(ps->particleCount(), 3);
}

TEST_F(ParticleSystemTest, EmissionOffKeepsPlayingWithoutEmittingAndEmitStillWorks) {
    ParticleSystem* ps = Make();
    ps->SetEmissionEnabled(false);
    Frames(30);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Emit(7);
    EXPECT_EQ(ps->particleCount(), 7);
    ps->emission.enabled = true;
    Frames(2);
    // Two frames add one particle to the 7. The half second without emission is not owed, or 15
    // more would appear at once.
    EXPECT_EQ(ps->particleCount(), 8);
}

TEST_F(ParticleSystemTest, BurstsRepeatEachCycleAndAOneShotEndsAfterItsParticles) {
    ParticleSystem* ps = Make();
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {{0, 5}, {0.5f, 3}};
    ps->startLifetime = 0.25f;
    ps->Clear();
    ps->Play();
    const float dt = 1.0f / 16;  // exact in binary, so the burst times fall on frame ends
    Frames(6, dt);               // 0.375 s: the first burst has died out
    EXPECT_EQ(ps->particleCount(), 0);
    Frames(2, dt);  // 0.5 s: the second one
    EXPECT_EQ(ps->particleCount(), 3);
    Frames(25, dt);  // the first step of the next cycle (2 s): the first burst again
    // Frame 33 ends at 2.0625 s. The burst of 3 died by 0.75 s, so these 5 belong to the second
    // cycle.
    EXPECT_EQ(ps->particleCount(), 5);

    // The change falls in the second cycle, due to end at 4 s; 40 frames lead to 4.5625 s, past
    // that end and past the last particles.
    ps->looping = false;
    Frames(40, dt);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();  // a finished one-shot plays again
    Frames(1, dt);
    EXPECT_EQ(ps->particleCount(), 5);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsTheCountAndTimeScaleZeroFreezes) {
    ParticleSystem* ps = Make();
    ps->maxParticles = 10;
    ps->Emit(25);
    EXPECT_EQ(ps->particleCount(), 10);
    const Vec3 before = ps->particles()[0].position;
    engine->timeState().SetTimeScale(0);
    Frames(30);
    // At the cap, and with half a second gone of a 1 s life, the count would stay at 10 in running
    // time too; the unchanged position is what shows the freeze.
    EXPECT_EQ(ps->particleCount(), 10);
    EXPECT_EQ(ps->particles()[0].position, before);
}

TEST_F(ParticleSystemTest, AHugeRateOrBurstFillsTheSystemAndNoMore) {
    ParticleSystem* ps = Make();
    ps->maxParticles = 50;
    // Times a frame's length this is still far beyond the range of int, and converting such a
    // float to int is undefined in C++, so the number due has to be limited before it becomes a
    // count.
    ps->emission.rateOverTime = std::numeric_limits<float>::max();  // what a content file can say
    Frame();
    EXPECT_EQ(ps->particleCount(), 50);
    ps->Clear(false);
    ps->emission.rateOverTime = 0;
    ps->Emit(std::numeric_limits<int>::max());
    EXPECT_EQ(ps->particleCount(), 50);
}

TEST_F(ParticleSystemTest, PlayOnAwakePlaysAgainWhenReactivated) {
    ParticleSystem* ps = Make();
    ps->Stop();
    ps->gameObject().SetActive(false);
    ps->gameObject().SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    ps->Stop();
    ps->playOnAwake = false;
    ps->gameObject().SetActive(false);
    ps->gameObject().SetActive(true);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildrenUnlessAskedNotTo) {
    ParticleSystem* parent = Make("Parent");
    parent->playOnAwake = false;
    ParticleSystem* child = Make("Child", &parent->gameObject());
    parent->Stop();
    EXPECT_FALSE(child->isPlaying());
    parent->Play(false);
    EXPECT_TRUE(parent->isPlaying());
    EXPECT_FALSE(child->isPlaying());
    parent->Stop(false);
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
}

TEST_F(ParticleSystemTest, GravityPullsDownAndWorldSpaceParticlesStayBehindAMovingEmitter) {
    ParticleSystem* ps = Make();
    ps->emission.enabled = false;
    ps->startSpeed = 0;
    ps->shape.radius = 0;
    ps->gravityModifier = 1;
    ps->simulationSpace = SimulationSpace::World;
    ps->Emit(1);
    Frames(30);
    EXPECT_LT(ps->particles()[0].position.y, -1.0f);  // about 0.5 g t^2 = 1.2 m
    ps->transform().SetPosition({10, 0, 0});
    std::vector<ParticleBatch> batches;
    ps->AppendDraw(batches);
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_NEAR(batches[0].particles[0].position.x, 0, 1e-4f);

    // No frame runs after the switch: the stored x of 0 is now read from the emitter at 10, giving
    // 10 where world space gave 0.
    ps->simulationSpace = SimulationSpace::Local;  // drawn relative to the emitter
    batches.clear();
    ps->AppendDraw(batches);
    EXPECT_NEAR(batches[0].particles[0].position.x, 10, 1e-4f);
}

TEST_F(ParticleSystemTest, ColourFadesOverLifetime) {
    ParticleSystem* ps = Make();
    ps->emission.enabled = false;
    ps->colorOverLifetime = true;
    ps->startColor = {1, 0, 0, 1};
    ps->endColor = {1, 1, 0, 0};
    ps->Emit(1);
    Frames(30);  // half a life
    std::vector<ParticleBatch> b;
    ps->AppendDraw(b);
    // Halfway from green 0 to 1 and from alpha 1 to 0 both give 0.5; the tolerance is a little
    // over one frame of a 1 s life, 1/60.
    EXPECT_NEAR(b[0].particles[0].color.g, 0.5f, 0.02f);
    EXPECT_NEAR(b[0].particles[0].color.a, 0.5f, 0.02f);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    auto run = [&](uint64_t seed) {
        StartEngine("", seed);
        ParticleSystem* ps = Make();
        ps->startSpeed = {1, 6};
        ps->shape.shape = EmitShape::Sphere;
        Frames(40);
        return ps->particles();
    };
    const auto a = run(7), b = run(7), c = run(8);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].position, b[i].position);
    EXPECT_NE(a[0].position, c[0].position);
}

TEST_F(ParticleSystemTest, AnOwnSeedGivesItsOwnParticlesAndLeavesTheEnginesNumbersAlone) {
    auto run = [&](uint64_t engineSeed, bool make) {
        StartEngine("", engineSeed);
        std::vector<ParticleSystem::Live> live;
        if (make) {
            SceneObject* o = Create("Fx");
            o->SetActive(false);
            auto* ps = o->AddComponent<ParticleSystem>();
            // Make would wake the object before the seed could be set, so the system is built by
            // hand here.
            ps->seed = 42;
            ps->startSpeed = {1, 6};
            ps->shape.shape = EmitShape::Sphere;
            o->SetActive(true);
            Frames(40);
            live = ps->particles();
        }
        // The number is drawn after the particles have run: had they taken one from the engine,
        // the sequence would have moved on.
        return std::pair(live, engine->random().Range(0, 1 << 30));
    };
    const auto [a, nextA] = run(7, true);
    const auto [b, nextB] = run(8, true);
    const auto [none, nextNone] = run(7, false);
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].position, b[i].position) << "whatever the engine's seed";
    EXPECT_EQ(nextA, nextNone) << "no number taken from the engine's";
}

}  // namespace
}  // namespace cw
