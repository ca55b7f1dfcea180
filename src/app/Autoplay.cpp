#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "game/data/QV_API.h"
#include "game/data/QV_Waves.h"
#include "game/enemies/QV_Enemy.h"
#include "game/gameplay/QV_GamePlayManager.h"
#include "game/gameplay/QV_PlayerManager.h"
#include "game/hud/QV_EnemyMarkers.h"
#include "game/hud/QV_UIManager.h"
#include "platform/content/ProjectSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastRegion.h"
#include "platform/render/Camera.h"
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

constexpr float kSideGrip = 14;         // m/s² the Scrapper holds at full lock (measured: 32 km/h on a 6 m circle)
constexpr float kMinTurnRadius = 4.5f;  // m at walking pace
constexpr float kBrakeDecel = 8;        // m/s²; full brakes give about 9.5
constexpr float kRunUp = 24;            // m of straight needed to come back at ramming speed
constexpr float kRamFullSpeed = 50;     // km/h at which a ram deals the car's whole damage
constexpr float kNose = 1.9f;           // m from the car's centre to its front bumper

Vec3 Flat(Vec3 v) {
    v.y = 0;
    return v;
}

struct Foe {
    QV_Enemy* enemy;
    Vec3 position;  // on the ground
    Vec3 velocity;
};

std::vector<Foe> LivingFoes(const Scene& scene) {
    std::vector<Foe> foes;
    for (QV_Enemy* e : scene.RootComponents<QV_Enemy>()) {  // clones stand at the top of the scene
        if (!e->gameObject().activeInHierarchy() || e->died) continue;
        const Transform& t = e->transform();
        // A walking zombie keeps to its heading; one striking or knocked down stands.
        const bool walking = !e->onHitNow && !e->onAttackNow;
        foes.push_back({e, Flat(t.position()), walking ? Flat(t.forward()) * e->moveSpeed : Vec3(0)});
    }
    return foes;
}

// What a player sees of them: the ones in the main camera's view and the ones the HUD's edge
// markers point at. The view is taken on a fixed screen so that one seed plays one game at any
// window size, headless too.
constexpr float kReferenceAspect = 1280.0f / 720.0f;

std::vector<Foe> SeenFoes(Engine& engine, std::vector<Foe> foes, const Vec3& car) {
    const Scene& scene = engine.scene();
    const Camera* cam = Camera::MainOf(engine);
    const QV_EnemyMarkers* markers = scene.FindFirstObjectOfType<QV_EnemyMarkers>();
    if (!cam) return {};
    const QV_EnemyMarkers::View view(*cam, kReferenceAspect);
    const std::vector<QV_EnemyMarkers::Marked> marked =
        QV_EnemyMarkers::Select(scene, view, car, markers ? markers->maxMarkers : 0);
    std::erase_if(foes, [&](const Foe& f) {
        Vec2 edge;
        if (!view.EdgeDirection(f.enemy->transform().position(), edge)) return false;
        return std::none_of(marked.begin(), marked.end(), [&](const auto& m) { return m.enemy == f.enemy; });
    });
    return foes;
}

// What stops the car along a line: walls and props. Breakables give way and do not count.
struct Probe {
    PhysicsWorld& world;
    uint32_t mask;
    // Lanes already cast this frame (the nose's is often one of the fan's), by direction and range.
    std::vector<std::pair<Vec4, float>> cast;

    // Free distance of a car-wide lane from the nose along `dir`, rays close enough to catch a
    // tree trunk and low enough for a fence rail.
    float Lane(const Transform& car, const Vec3& dir, float range) {
        const Vec4 key(dir, range);
        for (const auto& [k, free] : cast)
            if (k == key) return free;
        const float free = CastLane(car, dir, range);
        cast.emplace_back(key, free);
        return free;
    }

    float CastLane(const Transform& car, const Vec3& dir, float range) const {
        // From inside the bonnet, so that a rock already touching the bumper is found too.
        constexpr float kBehindBumper = 1.1f;
        constexpr float kLaterals[] = {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f}, kHeights[] = {0.4f, 0.85f};
        const Vec3 side = glm::normalize(glm::cross(math::Up, dir));
        const Vec3 from = Flat(car.position() + car.forward() * (kNose - kBehindBumper));
        float free = range + kBehindBumper;
        // The lane's rays are cast against what lies in the box around them, gathered once.
        Bounds box(from + Vec3(0, kHeights[0], 0) + side * kLaterals[0], Vec3(0));
        for (float lateral : {kLaterals[0], kLaterals[4]})
            for (float height : kHeights)
                for (float along : {0.0f, free})
                    box.Encapsulate(from + Vec3(0, height, 0) + side * lateral + dir * along);
        const RaycastRegion region(world, box, mask, false);
        for (float lateral : kLaterals)
            for (float height : kHeights) {
                RaycastHit hit;
                if (region.Raycast(from + Vec3(0, height, 0) + side * lateral, dir, free, hit))
                    free = std::min(free, hit.distance);
            }
        return std::max(0.0f, free - kBehindBumper);
    }
};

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
        Report(true, time);
        Release(engine);
        // After the last wave there is no next one: play the current (last) wave again.
        QV_Waves* waves = QV_Waves::Instance();
        const bool hasNext = waves && QV_API::GetLatestWave() < static_cast<int>(waves->wave.size()) - 1;
        Press(engine, hud->waveOver, hasNext ? "NextGame" : "RestartGame", time);
    } else if (Visible(hud->gameOver)) {
        Report(false, time);
        Release(engine);
        Press(engine, hud->gameOver, "RestartGame", time);
    } else if (Visible(hud->entrance)) {
        reported_ = false;
        runStartedAt_ = stallSince_ = -1;
        longestStall_ = 0;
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
    const std::vector<Foe> foes = LivingFoes(engine.scene());
    if (foes.empty()) {  // counting down, or the wave is not spawned yet
        Release(engine);
        return;
    }
    driving_ = true;
    Input& input = Input::Of(engine);
    if (runStartedAt_ < 0) {
        runStartedAt_ = time;
        runWave_ = QV_API::GetLatestWave();
    }
    if (car->speed < 5) {
        if (stallSince_ < 0) stallSince_ = time;
        const double stall = time - stallSince_;
        if (stall > 5 && longestStall_ <= 5) {  // once per run: where and how the bot got stuck
            const Vec3 at = car->transform().position();
            int close = 0;
            for (const Foe& f : foes) close += glm::length(f.position - Flat(at)) < 5;
            char line[160];
            std::snprintf(line, sizeof line,
                          "autoplay: stalled at (%.1f, %.1f) at %.1f s, upright %.2f, %d zombies within 5 m", at.x,
                          at.z, time, car->transform().up().y, close);
            Log::Debug(line);
        }
        longestStall_ = std::max(longestStall_, stall);
    } else {
        stallSince_ = -1;
    }

    const Transform& t = car->transform();
    const Vec3 position = Flat(t.position());
    // Every decision below goes by what a player could see.
    const std::vector<Foe> seen = SeenFoes(engine, foes, t.position());
    if (seen.empty()) {
        Release(engine);
        return;
    }
    const Quat toLocal = glm::inverse(t.rotation());
    auto local = [&](const Vec3& world) { return Flat(toLocal * (world - position)); };
    auto bearing = [](const Vec3& l) { return glm::degrees(std::atan2(l.x, l.z)); };  // positive: to the right
    const float speed = car->speed / 3.6f;                                            // m/s
    // At speed the car cannot turn tighter than its grip allows: a zombie inside that circle is
    // circled forever, never hit.
    const float radius = std::max(kMinTurnRadius, speed * speed / kSideGrip);
    auto inTurn = [&](const Vec3& l) {
        return glm::length(l - Vec3(l.x >= 0 ? radius : -radius, 0, 0)) < radius * 0.95f;
    };
    // Where a zombie will be when the car gets there.
    auto lead = [&](const Foe& f) {
        Vec3 aim = f.position;
        for (int i = 0; i < 2; ++i)
            aim = f.position + f.velocity * std::min(2.0f, glm::length(aim - position) / std::max(speed, 10.0f));
        return aim;
    };

    // The target: the zombie the car reaches soonest, turning counted; one knocked down is
    // harmless while it lies and is finished off first when this ram would kill it.
    QV_Enemy* current = target_.get();
    const Foe* chosen = nullptr;
    float bestCost = std::numeric_limits<float>::max();
    const float ram = car->damage * std::max(car->speed, 55.0f) / kRamFullSpeed;
    for (const Foe& f : seen) {
        const Vec3 l = local(lead(f));
        float cost = glm::length(l) / std::max(speed, 12.0f) + std::fabs(bearing(l)) / 60.0f;
        if (inTurn(l)) cost += 2;
        if (f.enemy->onHitNow) cost *= f.enemy->hp <= ram ? 0.6f : 0.85f;
        if (f.enemy == current) cost *= 0.75f;
        if (cost < bestCost) {
            bestCost = cost;
            chosen = &f;
        }
    }
    if (!chosen) {  // positions gone to NaN (absurd content): every cost compares false
        Release(engine);
        return;
    }
    target_ = Ref<QV_Enemy>(chosen->enemy);
    const Vec3 aim = local(lead(*chosen));
    const float angle = bearing(aim);
    const float distance = glm::length(local(chosen->position));

    // After a hit, run on out of the crowd before turning back for the next one.
    float nearest = std::numeric_limits<float>::max();
    int striking = 0;  // standing zombies close enough to strike
    for (const Foe& f : seen) {
        const float d = glm::length(f.position - position);
        nearest = std::min(nearest, d);
        if (d < 3.5f && !f.enemy->onHitNow) ++striking;
    }
    if (nearest < 3.5f && speed > 5) extendUntil_ = std::max(extendUntil_, time + 0.6);
    const bool extending =
        time < extendUntil_ || (extendUntil_ > 0 && time < extendUntil_ + 2.5 && nearest < kRunUp * 0.6f);
    if (!extending) extendUntil_ = -1;

    float desired = std::clamp(angle, -90.0f, 90.0f);
    if (extending)
        desired = 0;
    else if (car->speed > 20 && distance < kRunUp && ((car->speed > 35 && std::fabs(angle) > 75) || inTurn(aim)))
        desired = 0;  // too close to turn for: get room first

    // A zombie carried on the bumper takes no more ramming damage: weave to throw it off, the
    // whiskers still choosing the way.
    if (distance < 3.5f && std::fabs(bearing(local(chosen->position))) < 60 && car->speed > 25) {
        if (gluedSince_ < 0) gluedSince_ = time;
        if (time - gluedSince_ > 0.5 && time > shedUntil_) {
            shedUntil_ = time + 0.7;
            shedSteer_ = -shedSteer_;
        }
    } else {
        gluedSince_ = -1;
    }
    if (time < shedUntil_) desired = 35 * shedSteer_;
    if (time < breakoutUntil_) desired = 70 * breakoutSide_;  // out of the crowd before turning on it

    // Whiskers: car-wide lanes fanned out from the nose find what is on the way; the bot steers
    // along the free lane that turns least away from where it wants to go.
    Probe probe{PhysicsWorld::Of(engine), LayerMask::GetMask(engine, {"Default", "Prop"}), {}};
    const float stopping = 2 + speed * speed / (2 * kBrakeDecel);
    const float look = std::clamp(stopping + 8, 12.0f, 45.0f);
    auto dir = [&](float offset) { return math::AngleAxis(offset, math::Up) * Flat(t.forward()); };
    const Vec3 forward = glm::normalize(Flat(t.forward()));
    float best = desired, bestFree = probe.Lane(t, glm::normalize(dir(desired)), look);
    if (bestFree < std::min(std::max(distance, 6.0f), look) - 0.01f) {
        float bestScore = -1e9f;
        for (float offset :
             {-90.0f, -70.0f, -50.0f, -35.0f, -20.0f, -10.0f, 0.0f, 10.0f, 20.0f, 35.0f, 50.0f, 70.0f, 90.0f}) {
            const float free = probe.Lane(t, glm::normalize(dir(offset)), look);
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
    // Whatever the wheels point at, the car goes on along its nose: brake when what is there is
    // too close to steer around (the car shifts d²/2r sideways over d metres) or the way out is
    // blocked as well. A zombie before the obstacle is hit at full speed first, when there is room
    // to stop after it.
    const float noseFree = probe.Lane(t, forward, look);
    const float swerve = std::sqrt(2 * radius * 2.5f) + 1;
    const bool targetFirst = distance + stopping < noseFree && std::fabs(angle) < 20;
    if (car->speed > 20 && !targetFirst && (noseFree < std::min(swerve, stopping) || bestFree < stopping * 0.7f)) {
        throttle = 0;
        brake = 1;
    }

    // Crawling under throttle means a wall, a breakable or a pile of bodies; standing among
    // zombies means strikes. Back out when the way ahead is the worse one, the wheels turned so
    // that the nose swings toward where the bot wants to go; else push on.
    const bool escaping = time < reverseUntil_ || time < pushUntil_;
    if (!escaping && car->speed < 5 && throttle > 0) {
        if (slowSince_ < 0) slowSince_ = time;
    } else {
        slowSince_ = -1;
    }
    const bool stuck = slowSince_ >= 0 && time - slowSince_ > (striking > 0 ? 0.3 : 0.9);
    const bool mobbed = striking > 0 && car->speed < 10;
    if (!escaping && (stuck || mobbed)) {
        int ahead = 0, behind = 0;
        for (const Foe& f : seen) {
            const Vec3 l = local(f.position);
            if (std::fabs(l.x) > 2.2f || std::fabs(l.z) > 7) continue;
            (l.z > 0 ? ahead : behind) += 1;
        }
        const float backFree = probe.Lane(t, -forward, 8);  // measured from the front: 3.8 m of car first
        const bool frontBlocked = noseFree < 1.5f || stuck;
        // A push that got nowhere is not tried twice: then the car backs out whatever is behind.
        if ((frontBlocked || ahead > behind) && (backFree > 3.8f + 1.0f || pushedInVain_)) {
            // The nose swings toward the emptier side, and the car drives out that way after.
            int left = 0, right = 0;
            for (const Foe& f : seen) {
                const Vec3 l = local(f.position);
                if (glm::length(l) < 12) (l.x < 0 ? left : right) += 1;
            }
            float side = right < left ? 1.0f : left < right ? -1.0f : (desired >= 0 ? 1.0f : -1.0f);
            if (probe.Lane(t, glm::normalize(dir(70 * side)), 8) < probe.Lane(t, glm::normalize(dir(-70 * side)), 8))
                side = -side;
            reverseUntil_ = time + 1.2;
            reverseSteer_ = -side;
            breakoutUntil_ = reverseUntil_ + 1.5;
            breakoutSide_ = side;
        } else {
            pushUntil_ = time + 1.2;
        }
        pushedInVain_ = time < pushUntil_;
    }
    if (car->speed > 10) pushedInVain_ = false;
    if (time < reverseUntil_) {
        throttle = -1;
        brake = 0;
        steer = reverseSteer_;
    } else if (time < pushUntil_) {
        throttle = 1;
        brake = 0;
    }
    input.SetAxisOverride("Vertical", throttle);
    input.SetAxisOverride("Horizontal", steer);
    input.SetAxisOverride("Brake", brake);
}

void LevelAutoplay::Report(bool won, double time) {
    if (reported_ || runStartedAt_ < 0) return;
    reported_ = true;
    QV_GamePlayManager* gm = QV_GamePlayManager::Instance();
    const std::string car = gm && gm->playerVehicle ? gm->playerVehicle->gameObject().name : "?";
    char line[256];
    std::snprintf(line, sizeof line,
                  "autoplay: wave %d %s after %.1f s at %.1f s, longest stall %.1f s, coins %d, car %s", runWave_ + 1,
                  won ? "won" : "lost", time - runStartedAt_, time, longestStall_, QV_API::GetCurrency(), car.c_str());
    Log::Debug(line);
}

void LevelAutoplay::Release(Engine& engine) {
    if (!driving_) return;
    driving_ = false;
    Input::Of(engine).ClearAxisOverride("Vertical");
    Input::Of(engine).ClearAxisOverride("Horizontal");
    Input::Of(engine).ClearAxisOverride("Brake");
    slowSince_ = reverseUntil_ = pushUntil_ = breakoutUntil_ = extendUntil_ = gluedSince_ = shedUntil_ = -1;
    pushedInVain_ = false;
    target_ = nullptr;
}

}  // namespace cw::app
