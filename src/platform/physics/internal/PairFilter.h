// Which collision objects and compound children Bullet pairs up: something dynamic, or a trigger
// with a body on one side; never a trigger with the body it rides on, never two triggers; the
// layer matrix the filter was made with decides between layers.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>

namespace cw {

using LayerMatrix = std::array<uint32_t, 32>;  // [a] bit b: layers a and b touch

class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const LayerMatrix& layers) : layers_(layers) {}

    bool LayersCollide(int a, int b) const {
        if (a < 0 || b < 0 || a > 31 || b > 31) return true;
        return (layers_[a] >> b) & 1u;
    }
    bool PairWanted(const btCollisionObject* o0, const btCollisionObject* o1) const;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;

    // For Bullet's compound child callbacks (plain functions): the child shapes carry their
    // records, and the records the filter of their world.
    static bool ChildPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1);

private:
    LayerMatrix layers_;
};

}  // namespace cw
