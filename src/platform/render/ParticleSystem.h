// ParticleSystem: CPU particles emitted from a shape around the object, simulated in scaled time
// in Update (headless too, so the game can rely on counts and lifetimes); the renderer draws them
// as camera-facing quads. Each system has its own generator, seeded from the engine's Random when
// it wakes, so a run with the same seed gives the same particles.
#pragma once

#include <vector>

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/render/RenderFrame.h"

namespace cw {

// A value picked uniformly between min and max per particle. Data: a number or [min, max].
struct FloatRange {
    float min = 0, max = 0;
    FloatRange() = default;
    FloatRange(float v) : min(v), max(v) {}  // NOLINT: a single number is a constant range
    FloatRange(float a, float b) : min(a), max(b) {}
};

template <>
struct FieldTraits<FloatRange> {
    static void Load(FloatRange& v, const Json& j, LoadContext& c, const std::string& p);
    static void Copy(const FloatRange& s, FloatRange& d, CloneContext&) { d = s; }
    static std::string Print(const FloatRange& v);
};

enum class EmitShape { Sphere, Cone, Box };
enum class SimulationSpace { Local, World };

template <>
struct EnumNames<EmitShape> {
    static constexpr std::pair<const char*, EmitShape> values[] = {
        {"sphere", EmitShape::Sphere}, {"cone", EmitShape::Cone}, {"box", EmitShape::Box}};
};
template <>
struct EnumNames<SimulationSpace> {
    static constexpr std::pair<const char*, SimulationSpace> values[] = {{"local", SimulationSpace::Local},
                                                                         {"world", SimulationSpace::World}};
};
template <>
struct EnumNames<ParticleBlend> {
    static constexpr std::pair<const char*, ParticleBlend> values[] = {{"alpha", ParticleBlend::Alpha},
                                                                       {"additive", ParticleBlend::Additive}};
};
template <>
struct EnumNames<ParticleShape> {
    static constexpr std::pair<const char*, ParticleShape> values[] = {
        {"soft", ParticleShape::SoftCircle}, {"circle", ParticleShape::Circle}, {"square", ParticleShape::Square}};
};

struct ParticleBurst {
    float time = 0;  // seconds into each cycle
    int count = 10;
    static void Reflect(TypeBuilder<ParticleBurst>& t);
};

struct ParticleEmission {
    bool enabled = true;
    float rateOverTime = 10;  // particles per second
    std::vector<ParticleBurst> bursts;
    static void Reflect(TypeBuilder<ParticleEmission>& t);
};

// Sphere: from inside the radius, outwards. Cone: from a disc of the radius, along the object's
// +z spreading by up to `angle` degrees. Box: from inside `box` (size), along +z.
struct ParticleEmitterShape {
    EmitShape shape = EmitShape::Cone;
    float radius = 0.5f;
    float angle = 25;
    Vec3 box{1, 1, 1};
    static void Reflect(TypeBuilder<ParticleEmitterShape>& t);
};

class ParticleSystem : public Component {
public:
    // ---- designer fields ----
    bool playOnAwake = true;  // plays whenever the component becomes active and enabled
    bool looping = true;
    float duration = 5;  // one cycle, s: bursts repeat per cycle; a non-looping system emits for one
    ParticleEmission emission;
    FloatRange startLifetime{1.5f};
    FloatRange startSpeed{3};
    FloatRange startSize{0.3f};
    Color startColor{1, 1, 1, 1};
    bool colorOverLifetime = false;  // fade from startColor to endColor over each particle's life
    Color endColor{1, 1, 1, 0};
    float endSize = 1;          // size multiplier reached at the end of a life
    float gravityModifier = 0;  // times 9.81 m/s2 downwards
    float drag = 0;             // fraction of speed lost per second
    ParticleEmitterShape shape;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 500;
    ParticleBlend blend = ParticleBlend::Alpha;
    ParticleShape sprite = ParticleShape::SoftCircle;
    // 0: its random numbers are seeded from the engine's when it wakes. Any other: its own
    // sequence from this seed, so that an effect that only decorates leaves the game's numbers
    // (and so the game a seed plays) as they were.
    int seed = 0;

    // ---- control ----
    // Starts (or restarts the cycle of) this system, and of the systems below it.
    void Play(bool withChildren = true);
    // Stops emitting; particles already out live their life. Children too.
    void Stop(bool withChildren = true);
    // Stops and removes every particle at once.
    void Clear(bool withChildren = true);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emission.enabled && (looping || cycleTime_ < duration); }
    bool IsAlive() const { return playing_ || !particles_.empty(); }  // still has something to show
    void SetEmissionEnabled(bool on) { emission.enabled = on; }
    // Emits `count` particles now, playing or not.
    void Emit(int count);
    int particleCount() const { return static_cast<int>(particles_.size()); }

    // Advances by `dt` seconds of scaled time (Update does this every frame).
    void Simulate(float dt);

    // What the renderer draws: particles in world space with their current size and colour.
    void AppendDraw(std::vector<ParticleBatch>& out) const;

    struct Live {
        Vec3 position;  // in the simulation space
        Vec3 velocity;
        float age, lifetime, size;
    };
    const std::vector<Live>& particles() const { return particles_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Reflect(TypeBuilder<ParticleSystem>& t);

private:
    void EmitOne();
    std::vector<Live> particles_;
    Random random_{1};
    bool playing_ = false;
    float cycleTime_ = 0;
    float rateCarry_ = 0;
    size_t nextBurst_ = 0;
};

}  // namespace cw
