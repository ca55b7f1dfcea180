/*
 * Steps a sound source through whole engine frames with no audio device and checks what the model
 * itself counts: play state, cursor, running one-shots and computed gains. The fixture makes a
 * speaker with a 0.5 s clip for each of its tests, plus a 0.25 s clip to fire as a one-shot. A
 * test sets fields, calls Play or PlayOneShot, advances time with Frame or Frames, then reads the
 * state back. Listener pause, listener volume and group volume belong to the engine's AudioSystem,
 * so those tests go through it. The roll-off test needs no engine and uses a bare source.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace cw {
namespace {

// An eighth of a second is exact in binary, so steps add up without rounding and a clip ends
// exactly on a frame: 0.5 s is four steps, 0.25 s is two.
constexpr float kDt = 0.125f;

// A clip of `seconds` at 1000 frames per second (the model only counts frames).
std::unique_ptr<AudioClip> Clip(float seconds, const char* name = "tone") {
    // The length comes from the sample count alone: 0.5 s gives 500 samples, 0.25 s gives 250.
    return AudioClip::FromSamples(name, 1000, 1, std::vector<int16_t>(static_cast<size_t>(seconds * 1000), 1000));
}

class AudioSourceTest : public test::EngineTest {
protected:
    // The source gets its clip after AddComponent, so nothing is playing when a test begins and
    // each test starts the sound itself.
    void SetUp() override {
        EngineTest::SetUp();
        clip = Clip(0.5f);
        shot = Clip(0.25f, "shot");
        obj = Create("Speaker");
        source = obj->AddComponent<AudioSource>();
        source->clip = Ref<AudioClip>(clip.get());
    }
    // The fixture owns the clips. A source is only handed a Ref or a raw pointer, so the clips
    // have to outlive the frames that play them.
    std::unique_ptr<AudioClip> clip, shot;
    // Borrowed from the scene: once the object is destroyed both pointers dangle.
    SceneObject* obj = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, NonLoopingClipEndsAfterItsLength) {
    EXPECT_FALSE(source->isPlaying());  // playOnAwake ran before a clip was set
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Frames(3, kDt);
    EXPECT_TRUE(source->isPlaying());
    // Three steps of 0.125 s stop one short of the 0.5 s end; the next frame reaches it and clears
    // the play state in that same frame.
    EXPECT_FLOAT_EQ(source->time(), 0.375f);
    Frame(kDt);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopingClipWrapsAndStopEndsIt) {
    source->loop = true;
    source->Play();
    Frames(5, kDt);
    EXPECT_TRUE(source->isPlaying());
    // Five steps make 0.625 s; taking off one clip length of 0.5 s leaves 0.125 s.
    EXPECT_FLOAT_EQ(source->time(), 0.125f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    Frame(kDt);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsPlayOnTopAndAreTracked) {
    source->PlayOneShot(shot.get(), 0.5f);
    source->PlayOneShot(nullptr);  // nothing to play
    // A running one-shot alone counts as playing, though Play was not called; the null shot adds
    // no entry to the list.
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->oneShotCount(), 1u);
    EXPECT_FLOAT_EQ(source->shots()[0].volumeScale, 0.5f);
    source->Play();
    Frames(2, kDt);  // the shot (0.25 s) ends, the clip (0.5 s) goes on
    EXPECT_EQ(source->oneShotCount(), 0u);
    EXPECT_TRUE(source->isPlaying());
    source->PlayOneShot(shot.get());
    source->Stop();  // stops the shots too
    EXPECT_EQ(source->oneShotCount(), 0u);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PitchChangesThePlaybackRate) {
    // At double pitch a frame moves the cursor 0.25 s, so two frames use up the 0.5 s clip.
    source->pitch = 2;
    source->Play();
    Frames(2, kDt);
    EXPECT_FALSE(source->isPlaying());
    source->pitch = 0;  // held where it is
    // Play after the end starts over at 0. With a pitch of 0 the cursor cannot reach the end, so
    // the source goes on counting as playing.
    source->Play();
    Frames(8, kDt);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0);
}

TEST_F(AudioSourceTest, PauseHoldsTheCursor) {
    source->Play();
    Frame(kDt);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    Frames(8, kDt);
    // The cursor stays at the one step taken before the pause, which leaves 0.375 s, the three
    // frames run after UnPause.
    EXPECT_FLOAT_EQ(source->time(), kDt);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    Frames(3, kDt);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ListenerPauseHoldsEverySourceThatDoesNotIgnoreIt) {
    auto* menu = Create("Menu")->AddComponent<AudioSource>();
    menu->clip = Ref<AudioClip>(clip.get());
    menu->ignoreListenerPause = true;
    source->Play();
    menu->Play();
    source->PlayOneShot(shot.get());
    AudioSystem::Of(*engine).SetPaused(true);
    EXPECT_TRUE(AudioSystem::Of(*engine).paused());
    // Eight frames are 1 s, twice the clip, so a source that was not held would have ended by now,
    // as the menu source does.
    Frames(8, kDt);
    EXPECT_TRUE(source->isPlaying());  // paused as a whole, not ended
    EXPECT_FLOAT_EQ(source->time(), 0);
    EXPECT_EQ(source->oneShotCount(), 1u);
    EXPECT_FALSE(menu->isPlaying());  // ran on and ended
    AudioSystem::Of(*engine).SetPaused(false);
    // The held source has its whole 0.5 s still to play, hence four frames.
    Frames(4, kDt);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, AudioRunsInUnscaledTime) {
    // At scale 0 scaled time stands still, so only unscaled time can carry the clip to its end.
    engine->timeState().SetTimeScale(0);
    source->Play();
    Frames(4, kDt);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ListenerVolumeIsKeptInRangeAndOutlivesScenes) {
    EXPECT_FLOAT_EQ(AudioSystem::Of(*engine).listenerVolume(), 1);
    AudioSystem::Of(*engine).SetListenerVolume(0.25f);
    EXPECT_FLOAT_EQ(AudioSystem::Of(*engine).listenerVolume(), 0.25f);
    AudioSystem::Of(*engine).SetListenerVolume(3);
    EXPECT_FLOAT_EQ(AudioSystem::Of(*engine).listenerVolume(), 1);
    AudioSystem::Of(*engine).SetListenerVolume(-1);
    EXPECT_FLOAT_EQ(AudioSystem::Of(*engine).listenerVolume(), 0);
    // The volume stands at 0 here, not at its default of 1, so a reset by the scene change would
    // show.
    engine->ReplaceScene(std::make_unique<Scene>(engine, "Next", 1, true));
    EXPECT_FLOAT_EQ(AudioSystem::Of(*engine).listenerVolume(), 0);
}

TEST_F(AudioSourceTest, PlayOnAwakeAndDisable) {
    SceneObject* o = Create("Loop");
    // The object is inactive before the component is added, so clip and loop are in place when
    // activation triggers the play on awake.
    o->SetActive(false);
    auto* s = o->AddComponent<AudioSource>();
    s->clip = Ref<AudioClip>(clip.get());
    s->loop = true;
    s->Play();  // not active: nothing
    EXPECT_FALSE(s->isPlaying());
    o->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    s->SetEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    Frames(2, kDt);
    s->SetEnabled(true);
    EXPECT_TRUE(s->isPlaying());
    // Enabling again starts the clip from the beginning instead of resuming where it was disabled.
    EXPECT_FLOAT_EQ(s->time(), 0);
}

TEST_F(AudioSourceTest, DestroyWhenFinishedRemovesTheObjectAfterEverythingEnded) {
    source->destroyWhenFinished = true;
    source->Play();
    // The one-shot uses the 0.5 s clip as well, so that both sounds finish on the same frame.
    source->PlayOneShot(clip.get());
    // A Ref turns false once its object is gone, which the raw pointer could not tell.
    const Ref<SceneObject> ref(obj);
    Frames(3, kDt);
    source->Pause();
    Frames(10, kDt);  // paused is not finished
    EXPECT_TRUE(ref);
    source->UnPause();
    Frame(kDt);  // both end at 0.5 s; the object goes at step 8 of the next frame
    EXPECT_TRUE(ref);
    Frame(kDt);
    EXPECT_FALSE(ref);
}

TEST(AudioSourceRollOff, LinearBetweenMinAndMaxDistance) {
    AudioSource s;
    s.spatialBlend = 1;
    s.minDistance = 10;
    s.maxDistance = 100;
    // Between the two distances the gain is (100 - d) / 90: at 55 that is 45 / 90 = 0.5, at 91 it
    // is 9 / 90 = 0.1. Nearer than 10 it stays 1, beyond 100 it stays 0.
    const struct { float distance, gain; } cases[] = {{0, 1}, {10, 1}, {55, 0.5f}, {91, 0.1f}, {100, 0}, {500, 0}};
    for (auto c : cases) EXPECT_NEAR(s.DistanceGain(c.distance), c.gain, 1e-5f) << c.distance;
    // With no spatial blend the distance has no effect.
    s.spatialBlend = 0;
    EXPECT_FLOAT_EQ(s.DistanceGain(500), 1);
}

TEST_F(AudioSourceTest, HeadlessRunHasNoOutput) { EXPECT_FALSE(AudioSystem::Of(*engine).hasOutput()); }

TEST_F(AudioSourceTest, AGroupsVolumeScalesOnlyTheSourcesOfThatGroup) {
    AudioSystem& audio = AudioSystem::Of(*engine);
    source->volume = 0.8f;
    auto* music = Create("Music")->AddComponent<AudioSource>();
    music->mixerGroup = "Music";
    EXPECT_EQ(source->mixerGroup, "Effects") << "what nobody sorts is an effect";
    EXPECT_FLOAT_EQ(audio.SourceGain(*source), 0.8f) << "an unset group is at full volume";
    audio.SetGroupVolume("Music", 0.25f);
    // The gain is the source's own volume times its group's: 1 x 0.25 here, while the other source
    // keeps 0.8 x 1.
    EXPECT_FLOAT_EQ(audio.SourceGain(*music), 0.25f);
    EXPECT_FLOAT_EQ(audio.SourceGain(*source), 0.8f);
    audio.SetGroupVolume("Effects", 3);
    EXPECT_FLOAT_EQ(audio.groupVolume("Effects"), 1) << "kept in 0..1";
    audio.SetGroupVolume("Effects", -1);
    EXPECT_FLOAT_EQ(audio.SourceGain(*source), 0);
}

}  // namespace
}  // namespace cw
