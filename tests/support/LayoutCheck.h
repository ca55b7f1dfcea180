// What a player sees of the live scene's screen UI at the current screen size, checked as a
// player would: every text fits its box and lies on the screen; within the panel on top no text
// is hidden under a later image and every button lies on the screen and the pointer reaches it;
// with touch controls shown, no text, bar or button lies under them. One readable line a fault.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/input/TouchControls.h"
#include "platform/render/Font.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UISystem.h"

namespace cw::test {

inline const Font& LayoutFont() {
    static std::unique_ptr<Font> font = [] {
        std::string error;
        auto f = Font::LoadDefault(error);
        if (!f) ADD_FAILURE() << error;
        return f;
    }();
    return *font;
}

inline std::string Describe(const DrawRect& r) {
    auto n = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
    // Appended, not "(" + ...: gcc 12 warns falsely on a literal before a string.
    return std::string("(").append(n(r.x)).append(", ").append(n(r.y)).append(", ").append(n(r.width)).append(" x ")
        .append(n(r.height)).append(")");
}

inline bool Overlap(const DrawRect& a, const DrawRect& b, float margin = 0.5f) {
    return a.x + margin < b.x + b.width && b.x + margin < a.x + a.width && a.y + margin < b.y + b.height &&
           b.y + margin < a.y + a.height;
}

inline bool IsUnder(const SceneObject& obj, const SceneObject* root) {
    for (const Transform* t = &obj.transform(); t; t = t->parent())
        if (&t->gameObject() == root) return true;
    return false;
}

struct LayoutCheck {
    int width = 0, height = 0;
    const SceneObject* buttonsRoot = nullptr;  // the panel on top: its buttons must be reachable
    const TouchControls* touch = nullptr;      // shown touch controls, if any

    std::vector<std::string> Faults(Engine& engine) const {
        std::vector<std::string> faults;
        UISystem& ui = UISystem::Of(engine);
        UILayout layout;
        layout.Build(ui.CanvasesOf(engine.scene()), width, height);
        auto onScreen = [&](const DrawRect& r) {
            return r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= width + 0.5f && r.y + r.height <= height + 0.5f;
        };
        // A full-screen image is a modal backdrop: what it hides is meant to be out of reach.
        auto fullScreen = [&](const DrawRect& r) {
            return r.x <= 0.5f && r.y <= 0.5f && r.x + r.width >= width - 0.5f && r.y + r.height >= height - 0.5f;
        };
        auto underTouch = [&](const DrawRect& r) {
            if (!touch) return false;
            for (int i = 0; i <= 4; ++i)
                for (int j = 0; j <= 4; ++j)
                    if (touch->ControlAt({r.x + r.width * i / 4, r.y + r.height * j / 4}, width, height) !=
                        TouchControls::Control::None)
                        return true;
            return false;
        };
        for (const UILayout::Pass& pass : layout.passes()) {
            if (pass.canvas->worldSpace()) continue;
            for (size_t k = 0; k < pass.nodes.size(); ++k) {
                const UILayout::Node& n = pass.nodes[k];
                const std::string path = n.object->Path();
                if (auto* t = dynamic_cast<Text*>(n.graphic); t && t->isActiveAndEnabled() && !t->text.empty() &&
                                                               n.alpha > 0 && t->color.a > 0) {
                    const float size = t->fontSize * n.unit.y, edge = t->outline * n.unit.y;
                    const Vec2 m = LayoutFont().Measure(t->text, size, t->bold, t->wrap ? n.rect.width : 0) +
                                   Vec2(2 * edge);
                    const TextHAlign h = t->hAlign();
                    const TextVAlign v = t->vAlign();
                    DrawRect drawn{n.rect.x, n.rect.y, m.x, m.y};
                    if (h == TextHAlign::Center) drawn.x += (n.rect.width - m.x) / 2;
                    if (h == TextHAlign::Right) drawn.x += n.rect.width - m.x;
                    if (v == TextVAlign::Middle) drawn.y += (n.rect.height - m.y) / 2;
                    if (v == TextVAlign::Bottom) drawn.y += n.rect.height - m.y;
                    const std::string what = path + " \"" + t->text + "\" " + Describe(drawn);
                    if (m.x > n.rect.width + 1 || m.y > n.rect.height + 1)
                        faults.push_back(what + " does not fit its box " + Describe(n.rect));
                    if (!onScreen(drawn)) faults.push_back(what + " runs off the screen");
                    if (underTouch(drawn)) faults.push_back(what + " lies under the touch controls");
                    // A dialog may hide what lies behind it; within the panel on top nothing hides a text.
                    const bool onTop = !buttonsRoot || IsUnder(*n.object, buttonsRoot);
                    for (size_t later = k + 1; onTop && later < pass.nodes.size(); ++later) {
                        const UILayout::Node& o = pass.nodes[later];
                        auto* img = dynamic_cast<UIImage*>(o.graphic);
                        if (!img || !img->isActiveAndEnabled() || o.alpha * img->color.a < 0.5f) continue;
                        if (fullScreen(o.rect) || IsUnder(*n.object, o.object)) continue;
                        if (Overlap(drawn, o.rect, 2)) {
                            faults.push_back(what + " is hidden under " + o.object->Path());
                            break;
                        }
                    }
                }
                if (auto* s = dynamic_cast<Slider*>(n.selectable); s && s->isActiveAndEnabled() && underTouch(n.rect))
                    faults.push_back(path + " " + Describe(n.rect) + " lies under the touch controls");
                auto* b = dynamic_cast<Button*>(n.selectable);
                if (!b || !b->isActiveAndEnabled() || (buttonsRoot && !IsUnder(*n.object, buttonsRoot))) continue;
                const DrawRect& r = n.rect;
                const std::string what = path + " " + Describe(r);
                if (!onScreen(r)) faults.push_back(what + " is not fully on the screen");
                if (underTouch(r)) faults.push_back(what + " lies under the touch controls");
                // The centre and points near the corners all reach the button.
                for (Vec2 f : {Vec2(0.5f, 0.5f), Vec2(0.1f, 0.1f), Vec2(0.9f, 0.1f), Vec2(0.1f, 0.9f), Vec2(0.9f, 0.9f)}) {
                    const Vec2 p{r.x + r.width * f.x, r.y + r.height * f.y};
                    if (p.x < 0 || p.y < 0 || p.x >= width || p.y >= height) continue;
                    const UISystem::Hit hit = ui.HitTest(p);
                    if (hit.receiver != b) {
                        faults.push_back(what + " is covered by " + (hit.object ? hit.object->Path() : "nothing"));
                        break;
                    }
                }
            }
        }
        return faults;
    }
};

// All faults, one per line, for a readable failure message.
inline std::string Lines(const std::vector<std::string>& faults) {
    std::string out;
    for (const std::string& f : faults) out += "\n  " + f;
    return out;
}

}  // namespace cw::test
