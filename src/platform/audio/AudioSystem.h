// AudioSystem: the engine's audio service, built by the host. At step 10 of the frame it
// advances every enabled AudioSource and hands the frame to the output backend: OpenAL Soft in a
// windowed run, none in a headless run or when no device opens (then sound is simply off).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace cw {

class AudioSource;
class AudioBackend;

class AudioSystem : public EngineSystem {
public:
    AudioSystem(Engine& engine, bool headless);  // headless: no output device at all
    ~AudioSystem() override;

    static AudioSystem& Of(Engine& engine) { return engine.Require<AudioSystem>(); }

    float listenerVolume() const { return listenerVolume_; }
    void SetListenerVolume(float v);
    bool paused() const { return paused_; }
    void SetPaused(bool p) { paused_ = p; }
    // Volume (0..1, default 1) of every source whose mixerGroup names this group; like the
    // listener volume it outlives scenes.
    float groupVolume(const std::string& group) const;
    void SetGroupVolume(const std::string& group, float v);
    // What a source's own sound is played at: its volume times its group's (before distance).
    float SourceGain(const AudioSource& s) const;
    bool hasOutput() const { return backend_ != nullptr; }

    uint64_t NewVoice() { return ++lastVoice_; }
    void Add(AudioSource& s);
    void Remove(AudioSource& s);
    const std::vector<AudioSource*>& sources() const { return sources_; }

    void Audio() override;

private:
    Engine& engine_;
    std::vector<AudioSource*> sources_;
    std::unique_ptr<AudioBackend> backend_;
    float listenerVolume_ = 1;
    std::map<std::string, float, std::less<>> groupVolumes_;
    bool paused_ = false;
    uint64_t lastVoice_ = 0;
};

}  // namespace cw
