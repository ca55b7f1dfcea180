// The components that reach a frame, listed per kind while they are enabled on an object active
// in the hierarchy (between OnEnable and OnDisable), in the order they were enabled. The frame
// builder visits these lists instead of walking every object and testing every component.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"

namespace cw {

class Camera;
class Component;
class Light;
class MeshRenderer;
class ParticleSystem;
class RenderSettings;

class Renderables : public EngineSystem {
public:
    static Renderables& Of(Engine& engine) { return engine.Require<Renderables>(); }
    // The lists of the engine that runs `c`'s scene; none for a scene without an engine.
    static Renderables* For(const Component& c);

    template <class T>
    class List {
    public:
        void Add(T& c) {
            if (std::find(items_.begin(), items_.end(), &c) == items_.end()) items_.push_back(&c);
        }
        void Remove(T& c) { std::erase(items_, &c); }
        const std::vector<T*>& items() const { return items_; }

    private:
        std::vector<T*> items_;  // a disabled or destroyed component leaves in its OnDisable
    };

    List<MeshRenderer> meshes;
    List<ParticleSystem> particles;
    List<Light> lights;
    List<Camera> cameras;
    List<RenderSettings> settings;
};

}  // namespace cw
