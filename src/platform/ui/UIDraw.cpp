/*
 * Turns laid-out UI nodes into draw commands. Screen-space passes append to one shared list in
 * layout order, while each world-space pass gets a list of its own with its transform and camera
 * settings. Within a pass, tints are first written to the graphics, then commands are made from
 * colour, tint and the node's alpha, so drawing also updates state on the components.
 */
#include "platform/ui/UIDraw.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/NavigationScope.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UISystem.h"

namespace cw {

namespace {

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

void AppendPass(const UILayout::Pass& pass, const NavigationScope* top, UIDrawList& list) {
    // Tints first: a control's target graphic may come before the control in drawing order.
    for (const UILayout::Node& n : pass.nodes)
        if (n.graphic) n.graphic->SetTint({1, 1, 1, 1});
    // Runs after the reset above, so a graphic whose control was disabled or now targets another
    // image loses its old tint.
    for (const UILayout::Node& n : pass.nodes)
        if (n.selectable && n.selectable->isActiveAndEnabled())
            if (UIImage* g = n.selectable->graphic()) g->SetTint(n.selectable->currentTint());

    for (const UILayout::Node& n : pass.nodes) {
        // Added just before the panel's own graphic, so the backdrop covers what this list already
        // holds and lies beneath the panel.
        if (top && n.object == &top->gameObject() && top->backdrop.a > 0)
            list.AddRect(pass.nodes.front().rect, top->backdrop, 0);  // the canvas's whole screen
        Graphic* g = n.graphic;
        if (!g || !g->isActiveAndEnabled()) continue;
        Color c = Multiply(g->color, g->tint());
        c.a *= n.alpha;
        if (auto* img = dynamic_cast<UIImage*>(g)) {
            Color far = Multiply(img->gradientColor, g->tint());
            far.a *= n.alpha;
            const bool blend = img->gradient != RectGradient::None;
            // A gradient with one clear end still has to be drawn, so both ends must be invisible
            // to skip it.
            if (c.a <= 0 && (!blend || far.a <= 0)) continue;
            // The smaller unit scales the radius: 10 with units of 2 and 1.5 gives 15.
            UIDrawCommand& cmd = list.AddRect(n.rect, c, img->cornerRadius * std::min(n.unit.x, n.unit.y));
            if (blend) {
                cmd.gradient = img->gradient;
                cmd.gradientColor = far;
            }
        } else if (c.a <= 0) {
            continue;
        } else if (auto* t = dynamic_cast<Text*>(g)) {
            if (t->text.empty()) continue;
            UIDrawCommand& cmd =
                list.AddText(t->text, n.rect, t->fontSize * n.unit.y, c, t->hAlign(), t->vAlign(), t->bold);
            cmd.wrap = t->wrap;
            if (t->outline > 0) {
                cmd.outlineWidth = t->outline * n.unit.y;
                cmd.outlineColor = t->outlineColor;
                // The outline follows the fades but not the tint's hue: alpha 1 with node alpha
                // 0.5 and tint alpha 0.5 gives 0.25.
                cmd.outlineColor.a *= n.alpha * g->tint().a;
            }
        }
    }
}

}  // namespace

void AppendCanvasDraws(Scene& scene, int width, int height, UIDrawList& screen, std::vector<WorldUIDraw>& world) {
    Engine* engine = scene.engine();
    UISystem* ui = engine ? engine->system<UISystem>() : nullptr;
    if (!ui) return;  // no canvas was ever enabled
    UILayout layout;
    layout.Build(ui->CanvasesOf(scene), width, height);
    AppendLayoutDraws(layout, screen, world);
}

void AppendLayoutDraws(const UILayout& layout, UIDrawList& screen, std::vector<WorldUIDraw>& world) {
    for (const UILayout::Pass& pass : layout.passes()) {
        if (!pass.canvas->worldSpace()) {
            AppendPass(pass, layout.topScope(), screen);
            continue;
        }
        // The reference holds only while world does not grow, so the pass is finished, and dropped
        // if empty, before the next entry is added.
        WorldUIDraw& w = world.emplace_back();
        w.model = pass.canvas->transform().localToWorld();
        w.faceCamera = pass.canvas->faceCamera;
        w.depthTest = pass.canvas->depthTest;
        AppendPass(pass, nullptr, w.list);
        if (w.list.commands.empty()) world.pop_back();
    }
}

}  // namespace cw
