#include "game/hud/QV_EnemyMarkers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "game/enemies/QV_Enemy.h"
#include "game/gameplay/QV_GamePlayManager.h"
#include "game/gameplay/QV_PlayerManager.h"
#include "platform/content/Instantiate.h"
#include "platform/core/DrawnWork.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/input/TouchControls.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"

namespace cw {

void QV_EnemyMarkers::Awake() {
    if (marker) marker->gameObject().SetActive(false);
}

QV_EnemyMarkers::View::View(const Camera& cam, float aspect)
    : toCamera_(glm::inverse(cam.transform().rotation())),
      eye_(cam.transform().position()),
      tanY_(std::tan(glm::radians(cam.fieldOfView) * 0.5f)),
      tanX_(tanY_ * aspect) {}

bool QV_EnemyMarkers::View::EdgeDirection(const Vec3& world, Vec2& out) const {
    const Vec3 p = toCamera_ * (world - eye_);
    if (p.z > 0) {
        const Vec2 ndc(p.x / (p.z * tanX_), p.y / (p.z * tanY_));
        if (std::abs(ndc.x) <= 1 && std::abs(ndc.y) <= 1) return false;
    }
    // Off screen or behind: the direction across the view, stretched to the edge.
    Vec2 d(p.x / tanX_, p.y / tanY_);
    if (glm::length(d) < 1e-4f) d = Vec2(0, -1);  // straight behind: at the bottom
    out = d / std::max(std::abs(d.x), std::abs(d.y));
    return true;
}

// Markers of zombies in about the same direction would cover one another: each moves along its
// edge to the nearest place clear of those already placed and of the HUD's own elements (away
// from the centre line where two places are as near), so it points as closely as room allows.
// Where the edge is full there, it takes the nearest such place on a line further in, as a second
// row; with no room anywhere on its side of the screen it keeps off the other markers on the edge.
Vec2 QV_EnemyMarkers::Unstack(Vec2 p, Vec2 edge, Vec2 size, Vec2 lo, Vec2 hi, size_t count,
                              const std::vector<Box>& blocked) const {
    const int along = std::abs(edge.x) >= std::abs(edge.y) ? 1 : 0;  // y on a side edge, x on the top or bottom
    const int across = 1 - along;
    std::vector<Box> boxes;  // the markers placed so far, then the HUD's elements
    for (size_t j = 0; j < count; ++j)
        if (const UIRect* o = markers_[j].get()) boxes.push_back({o->anchoredPosition, size * 0.5f});
    const size_t placed = boxes.size();
    boxes.insert(boxes.end(), blocked.begin(), blocked.end());
    constexpr float kTouch = 1e-3f;  // a marker may touch a box: the ends of the stretch it rules out are clear
    const float away = p[along] >= 0 ? 1.0f : -1.0f;
    // The clear place on the line at `line` nearest p, among the first n boxes. A box across the
    // line rules out an open stretch of centres along it, with room to spare.
    auto nearest = [&](float line, size_t n) -> std::optional<float> {
        auto inLine = [&](const Box& b) { return std::abs(b.centre[across] - line) < b.half[across] + size[across] * 0.5f; };
        auto reach = [&](const Box& b) { return b.half[along] + size[along] * 0.5f + spacing; };
        auto clear = [&](float x) {
            for (size_t j = 0; j < n; ++j)
                if (inLine(boxes[j]) && std::abs(x - boxes[j].centre[along]) < reach(boxes[j]) - kTouch) return false;
            return true;
        };
        std::vector<float> places{p[along], lo[along], hi[along]};
        for (size_t j = 0; j < n; ++j)
            if (inLine(boxes[j])) {
                places.push_back(boxes[j].centre[along] - reach(boxes[j]));
                places.push_back(boxes[j].centre[along] + reach(boxes[j]));
            }
        std::optional<float> best;
        for (const float x : places) {
            if (x < lo[along] || x > hi[along] || !clear(x)) continue;
            const float d = std::abs(x - p[along]), bestD = best ? std::abs(*best - p[along]) : 0;
            if (!best || d < bestD - kTouch || (d < bestD + kTouch && (x - *best) * away > 0)) best = x;
        }
        return best;
    };
    auto at = [&](float line, float x) {
        Vec2 q = p;
        q[across] = line;
        q[along] = x;
        return q;
    };
    // Rows up to the middle of the screen (the edge's own line only, for markers of no size).
    const float inward = p[across] >= 0 ? -1.0f : 1.0f, row = size[across] + spacing;
    const int rows = row > 0 ? static_cast<int>(std::min(std::abs(p[across]) / row + 0.5f, 1000.0f)) : 1;
    for (int k = 0; k < std::max(rows, 1); ++k) {
        const float line = p[across] + inward * row * static_cast<float>(k);
        if (const auto x = nearest(line, boxes.size())) return at(line, *x);
    }
    if (const auto x = nearest(p[across], placed)) return at(p[across], *x);
    return p;
}

size_t QV_EnemyMarkers::shown() const {
    return std::count_if(markers_.begin(), markers_.end(),
                         [](const Ref<UIRect>& m) { return m && m->gameObject().activeSelf(); });
}

std::vector<QV_EnemyMarkers::Marked> QV_EnemyMarkers::Select(const Scene& scene, const View& view, const Vec3& from,
                                                           int count) {
    std::vector<Marked> marked;
    for (const QV_Enemy* e : scene.RootComponents<QV_Enemy>()) {  // clones stand at the top of the scene
        if (e->died || !e->gameObject().activeInHierarchy()) continue;
        const Vec3 at = e->transform().position();
        Marked m{e, {}, glm::length(at - from)};
        if (view.EdgeDirection(at, m.edge)) marked.push_back(m);
    }
    std::sort(marked.begin(), marked.end(), [](const Marked& a, const Marked& b) { return a.distance < b.distance; });
    if (marked.size() > static_cast<size_t>(std::max(count, 0))) marked.resize(std::max(count, 0));
    return marked;
}

void QV_EnemyMarkers::OnEnable() { DrawnWork::Of(engine()).Join(*this); }
void QV_EnemyMarkers::OnDisable() { DrawnWork::Of(engine()).Leave(*this); }

// Zombies are taken nearest first: each joins the first group whose leader's marker would sit
// within `groupWithin` of its own, or leads a new one while there is a marker left for it.
std::vector<QV_EnemyMarkers::Group> QV_EnemyMarkers::GroupOf(const std::vector<Marked>& marked, const Area& area) const {
    std::vector<Group> groups;
    for (const Marked& m : marked) {
        const Vec2 at = area.At(m.edge);
        auto joined = std::find_if(groups.begin(), groups.end(), [&](const Group& g) {
            return groupWithin > 0 && glm::length(g.at - at) <= groupWithin;
        });
        if (joined != groups.end())
            ++joined->count;
        else if (groups.size() < static_cast<size_t>(std::max(maxMarkers, 0)))
            groups.push_back({m, at, 1});
    }
    return groups;
}

void QV_EnemyMarkers::LateUpdate() {
    std::vector<Group> groups;
    Camera* cam = Camera::MainOf(engine());
    QV_GamePlayManager* gm = QV_GamePlayManager::Instance();
    const QV_PlayerManager* car = gm ? gm->playerVehicle.get() : nullptr;
    const Engine& engine = this->engine();
    const int w = engine.screenWidth(), h = engine.screenHeight();
    const float aspect = h > 0 ? float(w) / h : 1.0f;
    if (cam && car && marker) {
        // Grouping counts every zombie off the view, not only the nearest few.
        const int count = groupWithin > 0 ? std::numeric_limits<int>::max() : maxMarkers;
        groups = GroupOf(Select(gameObject().scene(), View(*cam, aspect), car->transform().position(), count), AreaNow());
    }

    while (markers_.size() < groups.size()) {
        SceneObject* m = Instantiate(marker->gameObject(), &transform());
        markers_.emplace_back(m->GetComponent<UIRect>());
    }
    edges_.resize(groups.size());
    for (size_t i = 0; i < markers_.size(); ++i) {
        UIRect* m = markers_[i].get();
        if (!m) continue;
        const bool on = i < groups.size();
        if (m->gameObject().activeSelf() != on) m->gameObject().SetActive(on);
        if (!on) continue;
        const Group& g = groups[i];
        edges_[i] = g.lead.edge;
        if (Text* label = m->GetComponentInChildren<Text>()) {
            std::string text = std::to_string(int(g.lead.distance)) + "m";
            if (g.count > 1) text += " \u00D7" + std::to_string(g.count);
            label->text = std::move(text);
        }
    }
}

QV_EnemyMarkers::Area QV_EnemyMarkers::AreaNow() const {
    const Engine& engine = this->engine();
    const int w = engine.screenWidth(), h = engine.screenHeight();
    const Canvas* canvas = RootCanvasOf(gameObject());
    Area a;
    a.scale = canvas ? canvas->scaleFactor() : 1.0f;
    a.hi = glm::max(Vec2(w / a.scale * 0.5f - margin, h / a.scale * 0.5f - margin), Vec2(0));
    a.lo = -a.hi;
    if (h > w) {  // above the touch controls' band: those that would sit in it move up onto it
        float top = float(h);
        for (auto c : {TouchControls::Control::SteerLeft, TouchControls::Control::SteerRight, TouchControls::Control::Gas,
                       TouchControls::Control::Brake, TouchControls::Control::Reverse})
            top = std::min(top, TouchControls::RectOf(c, w, h).y);
        a.lo.y = std::min((h * 0.5f - top) / a.scale + margin, a.hi.y);
    }
    return a;
}

void QV_EnemyMarkers::OnBeforeDraw() {
    const Engine& engine = this->engine();
    const int w = engine.screenWidth(), h = engine.screenHeight();
    const Area area = AreaNow();
    std::vector<Box> blocked;
    for (const Ref<UIRect>& r : keepClearOf) {
        if (!r || !r->gameObject().activeInHierarchy()) continue;
        const DrawRect s = r->screenRect();
        blocked.push_back({Vec2(s.x + s.width * 0.5f - w * 0.5f, h * 0.5f - s.y - s.height * 0.5f) / area.scale,
                           Vec2(s.width, s.height) * 0.5f / area.scale});
    }
    for (size_t i = 0; i < edges_.size() && i < markers_.size(); ++i) {
        UIRect* m = markers_[i].get();
        if (!m) continue;
        m->anchorMin = m->anchorMax = Vec2(0.5f);
        m->anchoredPosition = Unstack(area.At(edges_[i]), edges_[i], m->sizeDelta, area.lo, area.hi, i, blocked);
    }
}

}  // namespace cw
