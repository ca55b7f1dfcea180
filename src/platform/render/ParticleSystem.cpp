/*
 * Runs a particle emitter on the CPU and hands its live particles over as draw batches. Each
 * update ages and moves the particles already out, then advances the emission cycle and spawns new
 * ones from the rate and the bursts. Play, Stop and Clear steer this through the playing flag and
 * cycle clock they share with the simulation step, while the particle list is what drawing reads.
 * Positions are kept either in world space or in the object's own space, and the latter are
 * transformed only when drawn.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/render/Renderables.h"

namespace cw {

void ParticleSystem::Awake() {
    // A nonzero seed makes the effect repeatable; zero draws one from the engine's generator.
    random_.Seed(static_cast<uint64_t>(seed != 0 ? seed : engine().random().Range(0, 0x7fffffff)));
}

// Every activation plays a playOnAwake system, so pooled effects fire again when re-shown.
void ParticleSystem::OnEnable() {
    if (Renderables* r = Renderables::For(*this)) r->particles.Add(*this);
    if (playOnAwake) Play(false);
}
void ParticleSystem::OnDisable() {
    if (Renderables* r = Renderables::For(*this)) r->particles.Remove(*this);
}

void ParticleSystem::Update() { Simulate(engine().timeState().deltaTime); }

void ParticleSystem::Play(bool withChildren) {
    if (withChildren) {
        // Passing false keeps each system found from walking its own children again.
        for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>(true)) p->Play(false);
        return;
    }
    // A finished one-shot cycle starts again; a running one goes on.
    if (!playing_ || (!looping && cycleTime_ >= duration)) {
        cycleTime_ = 0;
        rateCarry_ = 0;
        nextBurst_ = 0;
    }
    playing_ = true;
}

void ParticleSystem::Stop(bool withChildren) {
    if (withChildren) {
        for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>(true)) p->Stop(false);
        return;
    }
    // Only emission ends here: Simulate moves and ages particles before it checks this flag, so
    // those already out live on.
    playing_ = false;
}

void ParticleSystem::Clear(bool withChildren) {
    if (withChildren) {
        for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>(true)) p->Clear(false);
        return;
    }
    playing_ = false;
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    // When the list is full or count is negative, n is not positive and nothing is emitted.
    const int n = std::min(count, maxParticles - static_cast<int>(particles_.size()));
    for (int i = 0; i < n; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Random& r = random_;
    Vec3 pos{0}, dir{0, 0, 1};
    switch (shape.shape) {
        case EmitShape::Sphere: {
            // A direction uniform on the sphere, a start point inside it.
            const float z = r.Range(-1.0f, 1.0f), a = r.Range(0.0f, 6.2831853f);
            const float s = std::sqrt(std::max(0.0f, 1 - z * z));
            dir = {s * std::cos(a), s * std::sin(a), z};
            // The cube root spreads start points evenly through the volume; a plain random radius
            // would crowd them at the centre.
            pos = dir * (shape.radius * std::cbrt(r.value()));
            break;
        }
        case EmitShape::Cone: {
            const float a = r.Range(0.0f, 6.2831853f), d = std::sqrt(r.value());
            const Vec3 radial{std::cos(a), std::sin(a), 0};
            pos = radial * (shape.radius * d);
            // The same d sets offset and tilt, so the centre shoots straight and the rim leans
            // most: with angle 30, d = 0.5 tilts by 15 degrees.
            const float tilt = glm::radians(std::clamp(shape.angle, 0.0f, 90.0f)) * d;
            dir = Vec3(0, 0, std::cos(tilt)) + radial * std::sin(tilt);
            break;
        }
        case EmitShape::Box:
            pos = {r.Range(-0.5f, 0.5f) * shape.box.x, r.Range(-0.5f, 0.5f) * shape.box.y,
                   r.Range(-0.5f, 0.5f) * shape.box.z};
            break;
    }
    Live p;
    // The floor keeps the lifetime above zero, because AppendDraw divides by it.
    p.lifetime = std::max(1e-3f, r.Range(startLifetime.min, startLifetime.max));
    p.size = r.Range(startSize.min, startSize.max);
    const float speed = r.Range(startSpeed.min, startSpeed.max);
    p.age = 0;
    p.position = pos;
    p.velocity = dir * speed;
    if (simulationSpace == SimulationSpace::World) {
        const Transform& t = transform();
        p.position = t.TransformPoint(pos);
        // Velocity is only rotated, so the object's scale does not change the speed.
        p.velocity = t.rotation() * p.velocity;
    }
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    // Age and move what is out first, so particles emitted this step start at their origin.
    Vec3 gravity{0, -9.81f * gravityModifier, 0};
    // AppendDraw applies the object's rotation to local particles, so gravity is turned back first
    // to pull down in the world.
    if (simulationSpace == SimulationSpace::Local) gravity = glm::inverse(transform().rotation()) * gravity;
    // Floored at zero, so a long step with strong drag stops a particle instead of reversing it.
    const float keep = std::max(0.0f, 1 - drag * dt);
    size_t w = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Live p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime - 1e-5f) continue;
        p.velocity = p.velocity * keep + gravity * dt;
        p.position += p.velocity * dt;
        // Survivors are packed forward in order; w never passes i, so no unread particle is
        // overwritten.
        particles_[w++] = p;
    }
    particles_.resize(w);

    if (!playing_) return;
    float remaining = dt;
    while (remaining > 0) {
        // Up to the end of the cycle at most, so bursts and the rate restart with each loop.
        const float step = duration > 0 ? std::min(remaining, std::max(0.0f, duration - cycleTime_)) : remaining;
        const float from = cycleTime_;
        cycleTime_ += step;
        remaining -= step;
        if (emission.enabled) {
            // The fraction carries over between steps: rate 10 at 0.016 s adds 0.16, so the
            // seventh step reaches 1.12, emits one and keeps 0.12.
            rateCarry_ += emission.rateOverTime * step;
            // Never more at once than the system holds (bounded where a float still counts exactly):
            // a huge rate must not overflow the count.
            rateCarry_ = std::clamp(rateCarry_, 0.0f, static_cast<float>(std::clamp(maxParticles, 0, 1 << 24)));
            const int n = static_cast<int>(rateCarry_);
            rateCarry_ -= static_cast<float>(n);
            Emit(n);
            // The window excludes its start and includes its end, so adjoining steps do not fire a
            // burst twice; a burst at time 0 needs its own test.
            for (const ParticleBurst& b : emission.bursts)
                if ((b.time > from || (b.time == 0 && from == 0)) && b.time <= cycleTime_) Emit(b.count);
        }
        if (cycleTime_ >= duration - 1e-6f) {
            if (!looping) {
                // One cycle done: nothing more comes out, and the system ends when its particles have.
                if (particles_.empty()) playing_ = false;
                // Holding the clock at the end lets Play recognise a finished cycle while the last
                // particles are still out.
                cycleTime_ = duration;
                return;
            }
            cycleTime_ = 0;
        }
    }
}

void ParticleSystem::AppendDraw(std::vector<ParticleBatch>& out) const {
    if (particles_.empty()) return;
    ParticleBatch& b = out.emplace_back();
    b.blend = blend;
    b.shape = sprite;
    b.particles.reserve(particles_.size());
    const bool local = simulationSpace == SimulationSpace::Local;
    const Mat4& m = transform().localToWorld();
    for (const Live& p : particles_) {
        const float t = p.age / p.lifetime;
        Particle& q = b.particles.emplace_back();
        q.position = local ? Vec3(m * Vec4(p.position, 1)) : p.position;
        // The size factor runs from 1 at birth towards endSize: size 2 with endSize 0.5 is 1.5 at
        // half its life.
        q.size = p.size * (1 + (endSize - 1) * t);
        q.color = colorOverLifetime ? Color::Lerp(startColor, endColor, t) : startColor;
    }
}

}  // namespace cw
