/*
 * Checks how one call picks a random clip, sets volume and pitch and plays it as a one-shot. The
 * tests call PlayCurrentSound directly and read the source's recorded shots, so no frames need to
 * run.
 */
#include "game/world/QV_PlayAudio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace cw {
namespace {

class QV_PlayAudioTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // One second of mono sound. The fixture owns the clip, and the sound lists only refer to
        // it.
        clip = AudioClip::FromSamples("thud", 8000, 1, std::vector<int16_t>(8000, 1000));
    }
    QV_PlayAudio* Player(bool withSource = true) {
        SceneObject* o = Create("Speaker");
        // Keeps the source from starting by itself, so recorded shots come from the calls alone.
        if (withSource) o->AddComponent<AudioSource>()->playOnAwake = false;
        return o->AddComponent<QV_PlayAudio>();
    }
    std::unique_ptr<AudioClip> clip;
};

TEST_F(QV_PlayAudioTest, EmptyEntriesPlayNothingOnAboutTheirShareOfCalls) {
    QV_PlayAudio* p = Player();
    p->sounds = {Ref<AudioClip>(clip.get()), nullptr, Ref<AudioClip>(clip.get()), nullptr};
    p->volume = 0.7f;
    // Two of four entries are empty, so about 200 of 400 calls play; the wide bounds allow for
    // chance.
    for (int i = 0; i < 400; ++i) p->PlayCurrentSound();
    const auto& shots = p->source->shots();
    EXPECT_GT(shots.size(), 150u);
    EXPECT_LT(shots.size(), 250u);
    for (auto& s : shots) EXPECT_FLOAT_EQ(s.volumeScale, 0.7f);
    EXPECT_FLOAT_EQ(p->source->volume, 0.7f);
    EXPECT_GE(p->source->pitch, 0.9f);
    EXPECT_LE(p->source->pitch, 1.1f);
}

TEST_F(QV_PlayAudioTest, PitchFollowsTheTimeScale) {
    QV_PlayAudio* p = Player();
    p->sounds = {Ref<AudioClip>(clip.get())};
    // Equal ends remove the randomness, leaving 1.2 * 0.5 = 0.6.
    p->pitchRange = Vec2(1.2f, 1.2f);
    engine->timeState().SetTimeScale(0.5f);
    p->PlayCurrentSound();
    EXPECT_FLOAT_EQ(p->source->pitch, 0.6f);
    engine->timeState().SetTimeScale(0);
    p->PlayCurrentSound();
    EXPECT_EQ(p->source->pitch, 0);
}

TEST_F(QV_PlayAudioTest, WithoutASourceEachCallSaysSo) {
    QV_PlayAudio* p = Player(false);
    // With a clip present, the missing source is the only reason for silence.
    p->sounds = {Ref<AudioClip>(clip.get())};
    p->PlayCurrentSound();
    p->PlayCurrentSound();
    EXPECT_EQ(log.debugLines(), (std::vector<std::string>{"AudioSource not found!", "AudioSource not found!"}));
}

TEST_F(QV_PlayAudioTest, NoClipsAtAllPlaysNothing) {
    QV_PlayAudio* p = Player();
    p->PlayCurrentSound();
    EXPECT_TRUE(p->source->shots().empty());
}

}  // namespace
}  // namespace cw
