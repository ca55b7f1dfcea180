// OpenAL Soft output. Every voice of a frame gets an AL source from a pool; a voice id seen for
// the first time starts its clip at the model's offset, a voice that is no longer described
// stops. Our world is left-handed (+z forward), OpenAL's right-handed, so z is mirrored.
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/audio/internal/AudioBackend.h"
#include "platform/audio/internal/OpenALLibrary.h"

namespace cw {
namespace {

// Upper limit on AL sources created. Released sources go back to the pool instead of being
// deleted, so `created_` never falls.
constexpr size_t kMaxVoices = 64;

// Between frames each AL source made here is either in `playing_`, keyed by voice id, or in
// `free_`. Submit moves sources between the two and the destructor empties both, so a source
// missing from both would never be deleted.
class OpenALBackend final : public AudioBackend {
public:
    OpenALBackend(std::shared_ptr<const OpenALLibrary> al, ALCdevice* device, ALCcontext* context)
        : al_(std::move(al)), device_(device), context_(context) {
        // Gain falls in a straight line between reference and maximum distance and is clamped
        // outside them: with 1 and 500, a listener 250.5 away hears half volume.
        al_->DistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
    }
    ~OpenALBackend() override {
        // AL calls act on the current context, so it is set first. Sources then let go of their
        // buffers before those are deleted, because OpenAL refuses to delete a buffer that is
        // still attached, and the context goes before its device.
        al_->MakeContextCurrent(context_);
        for (auto& [id, src] : playing_) al_->SourceStop(src);
        for (auto& [id, src] : playing_) free_.push_back(src);
        for (ALuint s : free_) {
            al_->Sourcei(s, AL_BUFFER, 0);
            al_->DeleteSources(1, &s);
        }
        for (auto& [key, b] : buffers_) al_->DeleteBuffers(1, &b.buffer);
        al_->MakeContextCurrent(nullptr);
        al_->DestroyContext(context_);
        al_->CloseDevice(device_);
    }

    void Submit(const AudioFrame& frame) override {
        al_->MakeContextCurrent(context_);
        al_->Listenerf(AL_GAIN, frame.listenerGain);
        al_->Listener3f(AL_POSITION, frame.listenerPosition.x, frame.listenerPosition.y, -frame.listenerPosition.z);
        const ALfloat orientation[6] = {frame.listenerForward.x, frame.listenerForward.y, -frame.listenerForward.z,
                                        frame.listenerUp.x,      frame.listenerUp.y,      -frame.listenerUp.z};
        al_->Listenerfv(AL_ORIENTATION, orientation);

        // Voices still described move from `playing_` to `next`, so whatever is left in `playing_`
        // after the loop is no longer wanted.
        std::unordered_map<uint64_t, ALuint> next;
        for (const AudioVoice& v : frame.voices) {
            const AudioClip* clip = v.clip.get();
            // An empty voice is skipped before the lookup, so if its id was playing, the source
            // stays in `playing_` and is released below.
            if (!clip || clip->frames() == 0) continue;
            ALuint src = 0;
            auto it = playing_.find(v.id);
            const bool fresh = it == playing_.end();
            if (fresh) {
                // The id is not recorded, so the voice counts as fresh again next frame and can
                // still start, at the offset the model has reached by then.
                if (!Acquire(src)) continue;  // every voice busy: this one stays silent
                al_->Sourcei(src, AL_BUFFER, static_cast<ALint>(Buffer(v.clip)));
            } else {
                src = it->second;
                playing_.erase(it);
            }
            next[v.id] = src;
            al_->Sourcef(src, AL_GAIN, v.gain);
            // OpenAL accepts only pitches above zero.
            al_->Sourcef(src, AL_PITCH, std::max(v.pitch, 0.01f));
            al_->Sourcei(src, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
            if (v.positional) {
                al_->Sourcei(src, AL_SOURCE_RELATIVE, AL_FALSE);
                al_->Source3f(src, AL_POSITION, v.position.x, v.position.y, -v.position.z);
                al_->Sourcef(src, AL_REFERENCE_DISTANCE, std::max(v.minDistance, 0.0f));
                // Keeps the range from turning inside out: minimum 10 with maximum 5 gives a
                // maximum of 10.
                al_->Sourcef(src, AL_MAX_DISTANCE, std::max(v.maxDistance, v.minDistance));
                al_->Sourcef(src, AL_ROLLOFF_FACTOR, 1);
            } else {
                // A position of zero relative to the listener, with no rolloff, keeps the sound at
                // the same level wherever the listener goes.
                al_->Sourcei(src, AL_SOURCE_RELATIVE, AL_TRUE);
                al_->Source3f(src, AL_POSITION, 0, 0, 0);
                al_->Sourcef(src, AL_ROLLOFF_FACTOR, 0);
            }
            ALint state = AL_INITIAL;
            al_->GetSourcei(src, AL_SOURCE_STATE, &state);
            if (fresh) {
                // The offset is set before playing so that the sound begins there, for example 1.5
                // seconds in when the model is already that far.
                al_->Sourcef(src, AL_SEC_OFFSET, v.offset);
                if (!v.paused) al_->SourcePlay(src);
            } else if (v.paused && state == AL_PLAYING) {
                al_->SourcePause(src);
            } else if (!v.paused && (state == AL_PAUSED || state == AL_INITIAL)) {
                al_->SourcePlay(src);
            }
        }
        for (auto& [id, src] : playing_) Release(src);  // voices that ended or stopped
        playing_ = std::move(next);
        // Runs after the releases above, which detach buffers, so a dead clip's buffer is no
        // longer held by a voice that just ended.
        if (++frames_ % 300 == 0) SweepBuffers();
    }

private:
    struct BufferEntry {
        Ref<AudioClip> clip;
        ALuint buffer = 0;
    };

    bool Acquire(ALuint& src) {
        if (!free_.empty()) {
            src = free_.back();
            free_.pop_back();
            return true;
        }
        if (created_ >= kMaxVoices) return false;
        // Clears any earlier error, so that the check after GenSources sees only that call's
        // result.
        al_->GetError();
        al_->GenSources(1, &src);
        if (al_->GetError() != AL_NO_ERROR) return false;
        ++created_;
        return true;
    }

    // Detaching the buffer matters as much as stopping: a pooled source that kept it would block
    // its deletion in SweepBuffers.
    void Release(ALuint src) {
        al_->SourceStop(src);
        al_->Sourcei(src, AL_BUFFER, 0);
        free_.push_back(src);
    }

    // Each clip is uploaded once and its buffer shared by all voices playing it. BufferData copies
    // the samples and takes their size in bytes, hence the sizeof. OpenAL positions mono buffers
    // only; stereo ones play unpositioned.
    ALuint Buffer(const Ref<AudioClip>& clip) {
        auto it = buffers_.find(clip.key());
        if (it != buffers_.end()) return it->second.buffer;
        BufferEntry e{clip, 0};
        al_->GenBuffers(1, &e.buffer);
        const AudioClip& c = *clip;
        al_->BufferData(e.buffer, c.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, c.samples().data(),
                     static_cast<ALsizei>(c.samples().size() * sizeof(int16_t)), c.sampleRate());
        buffers_[clip.key()] = e;
        return e.buffer;
    }

    // Buffers of clips that died (clips made in code) go; no source holds them any more, since
    // a voice whose clip died is no longer described.
    void SweepBuffers() {
        for (auto it = buffers_.begin(); it != buffers_.end();) {
            // The entry's Ref does not keep the clip alive; it tests false once the clip is gone,
            // which marks the buffer for deletion.
            if (!it->second.clip) {
                al_->DeleteBuffers(1, &it->second.buffer);
                it = buffers_.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Shared ownership keeps the library mapped until the destructor has made its last call
    // through it.
    std::shared_ptr<const OpenALLibrary> al_;
    ALCdevice* device_;
    ALCcontext* context_;
    std::unordered_map<uint64_t, ALuint> playing_;
    std::vector<ALuint> free_;
    size_t created_ = 0;
    std::map<const void*, BufferEntry> buffers_;
    long frames_ = 0;
};

}  // namespace

// Each failure undoes the steps before it, context first, then device. The context must be current
// before the backend is constructed, since its constructor already makes an AL call; from then on
// the backend owns both handles.
std::unique_ptr<AudioBackend> CreateOpenALBackend(std::string& error) {
    auto al = OpenALLibrary::Open(error);
    if (!al) return nullptr;
    ALCdevice* device = al->OpenDevice(nullptr);
    if (!device) {
        error = "no audio output device could be opened";
        return nullptr;
    }
    ALCcontext* context = al->CreateContext(device, nullptr);
    if (!context || !al->MakeContextCurrent(context)) {
        if (context) al->DestroyContext(context);
        al->CloseDevice(device);
        error = "the audio device refused a context";
        return nullptr;
    }
    return std::make_unique<OpenALBackend>(std::move(al), device, context);
}

}  // namespace cw
