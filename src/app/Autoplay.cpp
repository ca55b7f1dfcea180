#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/data/QV_API.h"
#include "game/data/QV_Waves.h"
#include "game/enemies/QV_Enemy.h"
#include "game/gameplay/QV_GamePlayManager.h"
#include "game/gameplay/QV_PlayerManager.h"
#include "game/hud/QV_UIManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Button.h"
#include "platform/ui/UISystem.h"

namespace cw::app {

namespace {

constexpr double kClickPause = 1.0;  // seconds between presses: each one lands a frame later

bool Visible(const Ref<SceneObject>& panel) { return panel && panel->activeInHierarchy(); }

Button* ButtonFor(SceneObject& panel, const std::string& operation) {
    for (Button* b : panel.GetComponentsInChildren<Button>())
        for (const PersistentCall& call : b->onClick.persistent().calls)
            if (call.operation == operation) return b;
    return nullptr;
}

// The living zombie to run at: near and ahead, so the car meets it at speed instead of circling
// the one it has just passed; one that is knocked down cannot strike and is finished off first.
QV_Enemy* PickTarget(const Scene& scene, const Transform& car) {
    QV_Enemy* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    const Quat toLocal = glm::inverse(car.rotation());
    for (SceneObject* root : scene.roots()) {
        if (!root->activeInHierarchy()) continue;
        QV_Enemy* e = root->GetComponent<QV_Enemy>();  // clones stand at the top of the scene
        if (!e || e->died) continue;
        const Vec3 local = toLocal * (e->transform().position() - car.position());
        const float distance = glm::length(Vec3(local.x, 0, local.z));
        const float angle = std::fabs(glm::degrees(std::atan2(local.x, local.z)));
        const float score = distance * (1 + angle / 30) * (e->onHitNow ? 0.5f : 1.0f);
        if (score < bestScore) {
            bestScore = score;
            best = e;
        }
    }
    return best;
}

}  // namespace

bool LevelAutoplay::Tick(Engine& engine, double time) {
    QV_UIManager* hud = engine.scene().FindFirstObjectOfType<QV_UIManager>();
    if (!hud) {
        Release(engine);
        return false;
    }
    if (Visible(hud->options)) {
        Release(engine);
        Press(engine, hud->options, "PauseGame", time);
    } else if (Visible(hud->waveOver)) {
        Release(engine);
        // After the last wave there is no next one: play the current (last) wave again.
        QV_Waves* waves = QV_Waves::Instance();
        const bool hasNext = waves && QV_API::GetLatestWave() < static_cast<int>(waves->wave.size()) - 1;
        Press(engine, hud->waveOver, hasNext ? "NextGame" : "RestartGame", time);
    } else if (Visible(hud->gameOver)) {
        Release(engine);
        Press(engine, hud->gameOver, "RestartGame", time);
    } else if (Visible(hud->entrance)) {
        Release(engine);
        // Only once the level has spawned the car: a press in the scene's first frame would come
        // before the HUD and the flow controller have started.
        QV_GamePlayManager* gm = QV_GamePlayManager::Instance();
        if (gm && gm->playerVehicle) Press(engine, hud->entrance, "StartGame", time);
    } else if (Visible(hud->gamePlay)) {
        Drive(engine, time);
    }
    return true;
}

bool LevelAutoplay::Press(Engine& engine, const Ref<SceneObject>& panel, const std::string& operation, double time) {
    if (time < nextClickAt_) return false;
    nextClickAt_ = time + kClickPause;
    Button* button = ButtonFor(*panel, operation);
    if (!button) {
        Log::Error("autoplay: " + panel->Path() + " has no button calling " + operation);
        return false;
    }
    std::string why;
    if (!ClickPath(engine, button->gameObject().Path(), why)) {
        Log::Error("autoplay: " + why);
        return false;
    }
    return true;
}

void LevelAutoplay::Drive(Engine& engine, double time) {
    QV_GamePlayManager* gm = QV_GamePlayManager::Instance();
    QV_PlayerManager* car = gm ? gm->playerVehicle.get() : nullptr;
    if (!car) return;
    Input& input = engine.input();
    const Transform& t = car->transform();
    QV_Enemy* target = PickTarget(engine.scene(), t);
    if (!target) {  // counting down, or the wave is not spawned yet
        Release(engine);
        return;
    }
    driving_ = true;

    // Runs at speed: ramming hurts a zombie by the car's speed, and a car standing among them is
    // struck from every side. After each pass the car drives on before it turns for the next one.
    const Vec3 position = t.position();
    const Vec3 local = glm::inverse(t.rotation()) * (target->transform().position() - position);
    const float angle = glm::degrees(std::atan2(local.x, local.z));  // positive: the target is to the right
    const float distance = glm::length(Vec3(local.x, 0, local.z));
    if (distance < 3.5f && extendUntil_ < time) extendUntil_ = time + 2.2;
    // A zombie carried on the bumper takes no more ramming damage but keeps striking: swerve it off.
    if (distance < 3.5f && std::fabs(angle) < 60) {
        if (gluedSince_ < 0) gluedSince_ = time;
        if (time - gluedSince_ > 0.6 && time > shedUntil_) {
            shedUntil_ = time + 0.9;
            shedSteer_ = -shedSteer_;
        }
    } else {
        gluedSince_ = -1;
    }

    // Whiskers: rays fanned out across the front of the car find props and walls on the way; the
    // bot steers along the free ray that turns least away from where it wants to go.
    const float desired = time < extendUntil_ ? 0.0f : std::clamp(angle, -80.0f, 80.0f);
    const float look = std::clamp(8.0f + car->speed / 3.6f, 10.0f, 30.0f);
    const uint32_t obstacles = LayerMask::GetMask({"Default", "Prop"});
    auto freeDistance = [&](float offset) {
        const Vec3 dir = math::AngleAxis(offset, math::Up) * t.forward();
        float free = look;
        for (float side : {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f}) {  // close enough to catch a tree trunk
            RaycastHit hit;
            const Vec3 origin = position + t.up() * 0.45f + t.forward() * 2.2f + t.right() * side;
            if (Physics::Raycast(origin, dir, look, obstacles, hit)) free = std::min(free, hit.distance);
        }
        return free;
    };
    float best = desired, bestScore = -1e9f, bestFree = look;
    const float straightFree = freeDistance(desired);
    if (straightFree >= std::min(distance, look) - 0.01f) {
        bestFree = straightFree;
    } else {
        for (float offset : {-80.0f, -60.0f, -40.0f, -25.0f, -12.0f, 0.0f, 12.0f, 25.0f, 40.0f, 60.0f, 80.0f}) {
            const float free = freeDistance(offset);
            const float score = 2 * free / look - std::fabs(offset - desired) / 90.0f;
            if (score > bestScore) {
                bestScore = score;
                best = offset;
                bestFree = free;
            }
        }
    }
    float steer = std::clamp(best / 25.0f, -1.0f, 1.0f);
    float throttle = 1, brake = 0;
    // A sharp turn at speed slides wide of the target: ease off.
    if (std::fabs(steer) > 0.9f && car->speed > 55) throttle = 0.4f;
    // Whatever the wheels point at, the car goes on along its nose: brake before what is there.
    const float metresPerSecond = car->speed / 3.6f;
    const float stopping = 3 + metresPerSecond * metresPerSecond / 12;
    if (car->speed > 20 && std::min(freeDistance(0), bestFree) < stopping) {
        throttle = 0;
        brake = 1;
    }

    // Crawling under throttle means a wall or a pile of bodies: back out, wheels turned the other way.
    if (car->speed < 4 && throttle > 0) {
        if (slowSince_ < 0) slowSince_ = time;
        if (time - slowSince_ > 1.2 && time > reverseUntil_) {
            reverseUntil_ = time + 1.2;
            reverseSteer_ = steer >= 0 ? -1.0f : 1.0f;
        }
    } else {
        slowSince_ = -1;
    }
    if (time < shedUntil_) {
        steer = shedSteer_;
        throttle = 1;
    }
    if (time < reverseUntil_) {
        throttle = -1;
        steer = reverseSteer_;
        slowSince_ = -1;
    }
    input.SetAxisOverride("Vertical", throttle);
    input.SetAxisOverride("Horizontal", steer);
    input.SetAxisOverride("Brake", brake);
}

void LevelAutoplay::Release(Engine& engine) {
    if (!driving_) return;
    driving_ = false;
    engine.input().ClearAxisOverride("Vertical");
    engine.input().ClearAxisOverride("Horizontal");
    engine.input().ClearAxisOverride("Brake");
    slowSince_ = reverseUntil_ = extendUntil_ = gluedSince_ = shedUntil_ = -1;
}

}  // namespace cw::app
