// Canvas: the root of a UI tree. A screen-space canvas covers the screen and is scaled from its
// reference resolution; a world-space canvas is placed by its object's transform, one UI unit
// being one unit of that transform (scale the object, for example by 0.01, for pixel-like units).
#pragma once

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"

namespace cw {

enum class CanvasRenderMode { ScreenSpace, WorldSpace };
template <>
struct EnumNames<CanvasRenderMode> {
    static inline const std::pair<const char*, CanvasRenderMode> values[] = {
        {"ScreenSpace", CanvasRenderMode::ScreenSpace}, {"WorldSpace", CanvasRenderMode::WorldSpace}};
};

// How a screen-space canvas scales its reference resolution to the screen.
//   MatchWidthOrHeight: blends (in log space) between matching its width (0) and its height (1).
//   Expand: the largest scale at which the whole reference area fits, read in the screen's
//     orientation (on a screen taller than wide a wide reference counts as tall), so one menu
//     keeps its layout room on wide, tall and upright screens alike.
enum class CanvasScaleMode { MatchWidthOrHeight, Expand };
template <>
struct EnumNames<CanvasScaleMode> {
    static inline const std::pair<const char*, CanvasScaleMode> values[] = {
        {"MatchWidthOrHeight", CanvasScaleMode::MatchWidthOrHeight}, {"Expand", CanvasScaleMode::Expand}};
};

class Canvas : public Component {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpace;
    // Screen space: layout units are pixels of this resolution, scaled to the real screen.
    Vec2 referenceResolution{1280, 720};
    CanvasScaleMode scaleMode = CanvasScaleMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;
    // Canvases draw in ascending order (later ones on top and first to receive the pointer); equal
    // orders go by their order in the scene tree.
    int sortingOrder = 0;
    // World space: turn the plane to the camera, and whether the scene may hide it.
    bool faceCamera = false;
    bool depthTest = true;

    // Pixels per layout unit on the current screen (1 in world space).
    float scaleFactor() const;
    float ScaleFactorFor(int screenWidth, int screenHeight) const;
    bool worldSpace() const { return renderMode == CanvasRenderMode::WorldSpace; }

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Canvas>& t);
};

}  // namespace cw
