// Presentation model costs per frame: a wave of 150 animated zombies, and 200 sounding sources.
#include <benchmark/benchmark.h>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/engine/EngineHost.h"

using namespace cw;

namespace {

EngineConfig Config() {
    EngineConfig c;
    c.contentDir = CRASHWAVE_CONTENT_DIR;
    return c;
}

// All 150 zombies share one controller, while each gets its own seven-object hierarchy: root,
// Model, then Body with two arms, and two legs beside Body. The Animator sits on Model, not on the
// root.
void BM_ZombieAnimators150(benchmark::State& state) {
    EngineHost engineHost(Config());
    Engine& engine = engineHost.engine();
    auto* controller = dynamic_cast<AnimatorController*>(Content::Of(engine).LoadAsset("animator/zombie"));
    const char* states[] = {"Walking", "Attacking", "Idle", "Hit"};
    for (int i = 0; i < 150; ++i) {
        SceneObject* root = engine.scene().CreateObject("Zombie");
        SceneObject* model = engine.scene().CreateObject("Model", &root->transform());
        SceneObject* body = engine.scene().CreateObject("Body", &model->transform());
        engine.scene().CreateObject("ArmL", &body->transform());
        engine.scene().CreateObject("ArmR", &body->transform());
        engine.scene().CreateObject("LegL", &model->transform());
        engine.scene().CreateObject("LegR", &model->transform());
        auto* a = model->AddComponent<Animator>();
        a->controller = Ref<AnimatorController>(controller);
        // The four states are dealt out in turn, so the load is mixed: 38 zombies each start in
        // Walking and Attacking, 37 each in Idle and Hit.
        a->Play(states[i % 4]);
    }
    // One frame ahead of the timed loop keeps first-frame work out of the figure.
    engine.Frame(1.0f / 60);
    for (auto _ : state) engine.Frame(1.0f / 60);
}
BENCHMARK(BM_ZombieAnimators150)->Unit(benchmark::kMicrosecond);

void BM_AudioSources200(benchmark::State& state) {
    EngineHost engineHost(Config());
    Engine& engine = engineHost.engine();
    // One clip of 22050 samples at 22050 Hz, a second of sound, is shared by every source.
    auto clip = AudioClip::FromSamples("tone", 22050, 1, std::vector<int16_t>(22050, 100));
    for (int i = 0; i < 200; ++i) {
        auto* s = engine.scene().CreateObject("Speaker")->AddComponent<AudioSource>();
        s->clip = Ref<AudioClip>(clip.get());
        // Looping keeps the source sounding past the clip's single second, about 60 of these
        // frames.
        s->loop = true;
        s->Play();
        s->PlayOneShot(clip.get());
    }
    for (auto _ : state) engine.Frame(1.0f / 60);
}
BENCHMARK(BM_AudioSources200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
