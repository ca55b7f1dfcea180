/*
 * Checks the helper that hangs an AudioSource on a new child of an owner object, and how long that
 * child lives. The tests create a source, step the engine by fixed frames and watch the child
 * through a Ref, which turns false once the object is destroyed. Pausing the audio system must
 * stretch the child's life along with its sound.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/vehicle/VehicleAudio.h"
#include "support/EngineFixture.h"

namespace cw {
namespace {

// An eighth of a second is exact in binary, so four frames add up to the 0.5 s clip with no
// rounding error.
constexpr float kDt = 0.125f;

class VehicleAudioTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        clip = AudioClip::FromSamples("groan", 1000, 1, std::vector<int16_t>(500, 100));  // 0.5 s
        owner = Create("Zombie");
        owner->transform().SetPosition({3, 0, 4});
    }
    // TearDown stops the engine before the fixture's members are destroyed, so the clip outlives
    // the sources that play it.
    std::unique_ptr<AudioClip> clip;
    SceneObject* owner = nullptr;
};

TEST_F(VehicleAudioTest, CreatesAPositionalSourceOnANamedChild) {
    AudioSource* s = CreateAudioSource(*owner, "groan", 10, 100, 0.5f, clip.get(), true, false, false);
    ASSERT_NE(s, nullptr);
    SceneObject& child = s->gameObject();
    EXPECT_EQ(child.name, "groan");
    EXPECT_EQ(child.transform().parent(), &owner->transform());
    EXPECT_EQ(child.transform().position(), Vec3(3, 0, 4));
    EXPECT_FLOAT_EQ(s->minDistance, 10);
    EXPECT_FLOAT_EQ(s->maxDistance, 100);
    EXPECT_FLOAT_EQ(s->volume, 0.5f);
    EXPECT_FLOAT_EQ(s->spatialBlend, 1);
    EXPECT_EQ(s->clip.get(), clip.get());
    EXPECT_TRUE(s->loop);
    EXPECT_FALSE(s->isPlaying());  // not asked to play now
    s->Play();
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(VehicleAudioTest, DestroyWhenFinishedRemovesTheChildAfterTheClip) {
    AudioSource* s = CreateAudioSource(*owner, "groan", 10, 100, 0.5f, clip.get(), false, true, true);
    const Ref<SceneObject> child(s->gameObject());
    EXPECT_TRUE(s->isPlaying());
    // 3 * 0.125 = 0.375 s, still short of the clip's end.
    Frames(3, kDt);
    EXPECT_TRUE(child);
    AudioSystem::Of(*engine).SetPaused(true);  // a paused game keeps its sounds
    // A whole second passes, twice the clip's length, but none of it counts towards playback.
    Frames(8, kDt);
    EXPECT_TRUE(child);
    AudioSystem::Of(*engine).SetPaused(false);
    Frame(kDt);  // the clip ends
    EXPECT_TRUE(child);
    // Removal comes one frame after the sound has ended.
    Frame(kDt);
    EXPECT_FALSE(child);
    EXPECT_EQ(owner->transform().childCount(), 0);
}

TEST_F(VehicleAudioTest, WithoutAClipTheChildGoesAtOnce) {
    AudioSource* s = CreateAudioSource(*owner, "none", 10, 100, 0.5f, nullptr, false, true, true);
    const Ref<SceneObject> child(s->gameObject());
    EXPECT_FALSE(s->isPlaying());
    Frame(kDt);
    EXPECT_FALSE(child);
}

}  // namespace
}  // namespace cw
