/*
 * Checks WAV decoding from memory and from disk, clip lookup through the engine's content, and the
 * sounds the build produces. Most cases build a WAV image with one helper, then either decode the
 * bytes directly or write them to a temporary folder and load them by path. Loading a file checks
 * its structure at once but leaves the samples until they are asked for, so several tests depend
 * on what happens between those two steps. The engine tests write their content folder first and
 * then start the engine on it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ContentError.h"
#include "support/EngineFixture.h"

namespace cw {
namespace {

// A little-endian WAV image: "fmt " with the given fields, then `frames` samples.
std::vector<uint8_t> Wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits, size_t frames) {
    // With this layout the format field lands at byte 32, channels at 34, bits at 46, the "data"
    // tag at 48 and the first sample at 56. The error cases below quote these offsets, so adding
    // or resizing a chunk here changes their expected messages.
    std::vector<uint8_t> b;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        b.push_back(static_cast<uint8_t>(v));
        b.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    // Samples take two bytes whatever `bits` says. The 8 and 32 bit cases are meant to be refused
    // on their header fields, so their sample data is never compared.
    const uint32_t data = static_cast<uint32_t>(frames * channels * 2);
    tag("RIFF");
    u32(36 + data);
    tag("WAVE");
    tag("LIST");  // a chunk a loader must skip
    u32(3);
    // The chunk declares 3 bytes but occupies 4, as RIFF pads chunks to an even length. A loader
    // that skipped just 3 would look for "fmt " one byte early.
    b.insert(b.end(), {'a', 'b', 'c', 0});  // odd size, padded
    tag("fmt ");
    u32(16);
    u16(format);
    u16(channels);
    u32(rate);
    u32(rate * channels * 2);
    u16(static_cast<uint16_t>(channels * 2));
    u16(bits);
    tag("data");
    u32(data);
    // A ramp across all channels: value 0 is -500 and value 3 is -470, so a shifted or
    // byte-swapped read shows up.
    for (size_t i = 0; i < frames * channels; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(i * 10 - 500)));
    return b;
}

TEST(AudioClipWav, ReadsMonoAndStereoPcm16) {
    auto mono = AudioClip::FromWavBytes(Wav(1, 1, 8000, 16, 400), "m.wav");
    EXPECT_EQ(mono->channels(), 1);
    EXPECT_EQ(mono->sampleRate(), 8000);
    EXPECT_EQ(mono->frames(), 400u);
    // 400 frames / 8000 Hz = 0.05 s. Length counts frames, so the stereo clip's 882 values still
    // last 441 / 44100 = 0.01 s.
    EXPECT_FLOAT_EQ(mono->length(), 0.05f);
    EXPECT_EQ(mono->samples()[0], -500);
    EXPECT_EQ(mono->samples()[3], -470);
    auto stereo = AudioClip::FromWavBytes(Wav(1, 2, 44100, 16, 441), "s.wav");
    EXPECT_EQ(stereo->channels(), 2);
    EXPECT_EQ(stereo->frames(), 441u);
    EXPECT_FLOAT_EQ(stereo->length(), 0.01f);
}

TEST(AudioClipWav, MalformedFilesAreErrorsNamingFilePlaceAndProblem) {
    auto truncated = Wav(1, 1, 8000, 16, 100);
    // The header still declares 200 data bytes while 190 remain. The error points at the chunk's
    // tag, byte 48, not at the end of the file.
    truncated.resize(truncated.size() - 10);
    auto notWave = Wav(1, 1, 8000, 16, 10);
    std::memcpy(notWave.data() + 8, "AVI ", 4);
    auto noData = Wav(1, 1, 8000, 16, 0);
    // With no frames the image is 56 bytes. Dropping the data chunk's tag and size leaves 48,
    // which is the position the error reports.
    noData.resize(noData.size() - 8);
    // The format 3 case also has a wrong bit depth, so it fixes the order of checks: format is
    // reported before bits.
    const struct {
        std::vector<uint8_t> bytes;
        const char* expect;
    } cases[] = {
        {{}, "bad.wav: byte 0: not a RIFF WAVE file"},
        {notWave, "bad.wav: byte 0: not a RIFF WAVE file"},
        {Wav(3, 1, 8000, 32, 10), "bad.wav: byte 32: format 3 is not PCM"},
        {Wav(1, 1, 8000, 8, 10), "bad.wav: byte 46: 8 bits per sample, expected 16"},
        {Wav(1, 6, 8000, 16, 10), "bad.wav: byte 34: 6 channels, expected 1 or 2"},
        {truncated, "bad.wav: byte 48: chunk \"data\" runs past the end of the file"},
        {noData, "bad.wav: byte 48: no data chunk"},
    };
    test::TempContent dir;
    for (const auto& c : cases) {
        try {
            AudioClip::FromWavBytes(c.bytes, "bad.wav");
            ADD_FAILURE() << "loaded: " << c.expect;
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()), c.expect);
        }
        // A file is checked as it is opened, before its samples are read.
        dir.Write("bad.wav", std::string(c.bytes.begin(), c.bytes.end()));
        try {
            AudioClip::LoadWav(dir.path() + "/bad.wav");
            ADD_FAILURE() << "loaded file: " << c.expect;
        } catch (const ContentError& e) {
            // The expected text starts with "bad.wav", so putting the folder in front gives the
            // full path that was loaded.
            EXPECT_EQ(std::string(e.what()), dir.path() + "/" + c.expect);
        }
    }
}

TEST(AudioClipWav, FileSamplesAreReadWhenAskedForAndSilentOnceTheFileIsGone) {
    test::TempContent dir;
    const auto bytes = Wav(1, 2, 8000, 16, 300);
    dir.Write("a.wav", std::string(bytes.begin(), bytes.end()));
    dir.Write("b.wav", std::string(bytes.begin(), bytes.end()));
    auto a = AudioClip::LoadWav(dir.path() + "/a.wav");
    auto gone = AudioClip::LoadWav(dir.path() + "/b.wav");
    // The removal must come after LoadWav, which needs the file, and before samples() is first
    // called, which would read it. The frame count survives from loading, and the samples become
    // 300 * 2 = 600 zeros instead of an error.
    std::filesystem::remove(dir.path() + "/b.wav");
    EXPECT_EQ(a->frames(), 300u);
    EXPECT_EQ(a->samples(), AudioClip::FromWavBytes(bytes, "a.wav")->samples());
    EXPECT_EQ(gone->frames(), 300u);
    EXPECT_EQ(gone->samples(), std::vector<int16_t>(600, 0));
}

TEST(AudioClipWav, MissingFileIsAnError) { EXPECT_THROW(AudioClip::LoadWav("/nonexistent/x.wav"), ContentError); }

class AudioClipAssetTest : public test::EngineTest {};

TEST_F(AudioClipAssetTest, ClipAssetsLoadOnceFromTheAudioFolder) {
    test::TempContent content;
    const auto bytes = Wav(1, 1, 8000, 16, 800);
    content.Write("audio/beep.wav", std::string(bytes.begin(), bytes.end()));
    StartEngine(content.path());
    auto* a = dynamic_cast<AudioClip*>(Content::Of(*engine).LoadAsset("clip/beep"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name, "beep");
    EXPECT_FLOAT_EQ(a->length(), 0.1f);
    // The same pointer shows that the second request reuses the loaded clip. An unknown name gives
    // null rather than an exception.
    EXPECT_EQ(Content::Of(*engine).LoadAsset("clip/beep"), a);
    EXPECT_EQ(Content::Of(*engine).LoadAsset("clip/none"), nullptr);
}

TEST_F(AudioClipAssetTest, TemplateSourcePlaysItsClipOnAwake) {
    test::TempContent content;
    const auto bytes = Wav(1, 1, 8000, 16, 800);
    content.Write("audio/beep.wav", std::string(bytes.begin(), bytes.end()));
    content.Write("templates/Radio.json", R"({"name": "Radio", "components": [{"type": "AudioSource",
        "clip": {"asset": "clip/beep"}, "loop": true, "volume": 0.5, "spatialBlend": 1, "maxDistance": 40}]})");
    StartEngine(content.path());
    SceneObject* radio = Instantiate(*Content::Of(*engine).Template("Radio"));
    auto* s = radio->GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->clip.get(), Content::Of(*engine).LoadAsset("clip/beep"));
    EXPECT_FLOAT_EQ(s->volume, 0.5f);
    EXPECT_FLOAT_EQ(s->maxDistance, 40);
    // Nothing here calls Play, so instantiating the template must have started the source. Looping
    // keeps the 0.1 s clip playing through the frames that follow.
    EXPECT_TRUE(s->isPlaying());
    Frames(30);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioClipAssetTest, BadClipFileInATemplateNamesTheWavFile) {
    test::TempContent content;
    // The RIFF and WAVE tags are in place, so this gets past the first check and fails on the four
    // stray bytes where a chunk header belongs.
    content.Write("audio/broken.wav", "RIFF....WAVEjunk");
    content.Write("templates/Radio.json", R"({"name": "Radio", "components": [{"type": "AudioSource",
        "clip": {"asset": "clip/broken"}}]})");
    StartEngine(content.path());
    try {
        Content::Of(*engine).Template("Radio");
        ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("audio/broken.wav: byte"), std::string::npos) << e.what();
    }
}

// The clips the build synthesises: present, sounding, not clipping, and the engine loop seamless.
TEST(GeneratedClips, AreUsableSounds) {
    // Lengths are in seconds, bounds included. The engine loop has equal bounds, so it must last
    // exactly 1 s.
    const struct {
        const char* name;
        float minLength, maxLength;
    } clips[] = {{"engine_loop", 1, 1},     {"impact", 0.2f, 1}, {"zombie_groan", 0.8f, 2}, {"zombie_hit", 0.2f, 1},
                 {"zombie_death", 0.8f, 2}, {"explosion", 1, 3}, {"coin", 0.2f, 1},         {"ui_click", 0.02f, 0.2f},
                 {"ui_move", 0.02f, 0.1f},  {"weapon_worn", 0.3f, 1}};
    for (const auto& c : clips) {
        SCOPED_TRACE(c.name);
        auto clip = AudioClip::LoadWav(std::string(CRASHWAVE_BUILT_AUDIO_DIR) + "/" + c.name + ".wav");
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_GE(clip->length(), c.minLength);
        EXPECT_LE(clip->length(), c.maxLength);
        double sum = 0;
        int peak = 0;
        for (int16_t s : clip->samples()) {
            sum += double(s) * s;
            // Widening to int first lets -32768 become 32768, which then counts as clipped like
            // 32767.
            peak = std::max(peak, std::abs(int(s)));
        }
        const double rms = std::sqrt(sum / clip->samples().size());
        EXPECT_GT(rms, 1000) << "too quiet";
        EXPECT_LT(peak, 32767) << "clipped";
    }
    auto loop = AudioClip::LoadWav(std::string(CRASHWAVE_BUILT_AUDIO_DIR) + "/engine_loop.wav");
    const auto& s = loop->samples();
    // The step from the last sample back to the first is no bigger than steps inside the clip.
    int maxStep = 0;
    // The clip is mono, as checked above, so neighbouring values are successive moments.
    // Subtraction happens in int, so a full-range swing cannot overflow.
    for (size_t i = 1; i < s.size(); ++i) maxStep = std::max(maxStep, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), maxStep);
}

}  // namespace
}  // namespace cw
