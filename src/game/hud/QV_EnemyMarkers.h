// Markers at the screen edge pointing at the zombies the main camera does not see: a clone of
// `marker` (kept inactive as the pattern) per off-screen zombie, or per group of them in about the
// same direction, nearest first up to `maxMarkers`, placed where the line from the screen centre
// toward the zombie leaves the screen, `margin` layout units inside, moved along the edge where
// markers would cover one another or one of the HUD elements in `keepClearOf` (into a row further
// in where the edge is full there); on an upright screen they keep above the band of the touch
// controls (which the game cannot tell shown or hidden). Which zombies are marked, and the
// distances, are kept every frame; where the markers sit only matters when drawn, so they are
// placed just before a drawn frame. The component sits on a UI object that fills the screen; each
// marker's first text shows the distance in metres.
#pragma once

#include <vector>

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace cw {

class Camera;
class QV_Enemy;
class Scene;
class UIRect;

class QV_EnemyMarkers : public Component {
public:
    Ref<UIRect> marker;
    int maxMarkers = 8;
    float margin = 40;  // layout units between a marker's centre and the screen edge
    float spacing = 6;  // layout units left between a marker and the markers or elements it moves past
    // Zombies whose markers would sit within this many layout units of a nearer one's share its
    // marker, which shows their count after the nearest one's distance ("24m ×5"); 0: a marker each.
    float groupWithin = 0;
    std::vector<Ref<UIRect>> keepClearOf;  // shown HUD elements the markers step past, where the edge has room

    // The camera's view as the markers read it, worked out once for the many points looked at.
    class View {
    public:
        View(const Camera& cam, float aspect);
        // Where the marker for `world` goes, as an offset from the screen centre in units of the
        // half screen ((1, 0) = middle of the right edge); false when the point is on screen.
        bool EdgeDirection(const Vec3& world, Vec2& out) const;

    private:
        Quat toCamera_;
        Vec3 eye_;
        float tanY_, tanX_;  // the half view's slopes
    };

    struct Marked {
        const QV_Enemy* enemy;
        Vec2 edge;  // as View::EdgeDirection gives it
        float distance;
    };
    // The zombies that get a marker: living ones off the camera's view, nearest to `from` first,
    // at most `count` (the bot sees what a player sees through this too).
    static std::vector<Marked> Select(const Scene& scene, const View& view, const Vec3& from, int count);

    size_t shown() const;
    const std::vector<Ref<UIRect>>& markers() const { return markers_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnBeforeDraw() override;

    static void Reflect(TypeBuilder<QV_EnemyMarkers>& t);

private:
    // Where markers may sit, in layout units from the screen centre (y up).
    struct Area {
        Vec2 lo, hi;
        float scale = 1;  // screen pixels per layout unit
        Vec2 At(Vec2 edge) const { return glm::max(edge * hi, lo); }
    };
    struct Group {
        Marked lead;  // the nearest of them
        Vec2 at;      // where the lead's marker would sit before unstacking
        int count;
    };
    Area AreaNow() const;
    std::vector<Group> GroupOf(const std::vector<Marked>& marked, const Area& area) const;
    struct Box {
        Vec2 centre, half;  // layout units from the screen centre, y up
    };
    Vec2 Unstack(Vec2 p, Vec2 edge, Vec2 size, Vec2 lo, Vec2 hi, size_t count, const std::vector<Box>& blocked) const;
    std::vector<Ref<UIRect>> markers_;
    std::vector<Vec2> edges_;  // this frame's shown markers' directions, placed before a drawn frame
};

}  // namespace cw
