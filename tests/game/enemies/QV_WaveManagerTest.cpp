/*
 * Starts waves from hand-made units and checks what is spawned, how it is tallied and when the
 * wave ends. SetUp builds a spawner with two trigger boxes as spawn areas, and each test appends
 * units to the first wave before raising OnGameStarted, which makes the manager clone the
 * templates at once. Kills are then dealt directly to the enemies, and the recorder's order list
 * shows which events followed. No frames are run, so every effect checked here happens inside the
 * raise or the damage call.
 */
#include <gtest/gtest.h>

#include "game/enemies/EnemiesFixture.h"
#include "platform/content/Instantiate.h"
#include "platform/physics/BoxCollider.h"

namespace cw {
namespace {

class QV_WaveManagerTest : public test::EnemiesTest {
protected:
    void SetUp() override {
        EnemiesTest::SetUp();
        SceneObject* spawner = Create("WaveSpawner");
        // The boxes cover x from -35 to -25 and x from 30 to 40, so no clone can be counted in
        // both. The first is raised to y = 2, which lets the ground-level check tell a clone
        // placed at height 0 from one placed at the height of its area.
        for (Vec3 at : {Vec3(-30, 2, 40), Vec3(35, 0, 20)}) {
            SceneObject* area = Create("Area", spawner);
            area->transform().SetPosition(at);
            auto* box = area->AddComponent<BoxCollider>();
            box->isTrigger = true;
            box->size = Vec3(10, 4, 6);
            areas.push_back(box);
        }
        waveManager = spawner->AddComponent<QV_WaveManager>();
        for (BoxCollider* a : areas) waveManager->spawnableAreas.emplace_back(a);
    }
    // Units must be added before OnGameStarted is raised, since the wave is read at that moment.
    // The name given here is the one the tally uses; it is separate from the enemyName on the
    // template.
    void AddUnit(const std::string& name, SceneObject* templ, int amount) {
        QV_WaveUnit u;
        u.name = name;
        u.enemy = Ref<SceneObject>(templ);
        u.amount = amount;
        waves->wave[0].waveUnit.push_back(u);
    }
    // Looks at root objects only, so a clone placed under a parent would be missed. Dead enemies
    // are left out by their died flag, because they can still be in the scene after the killing
    // blow.
    std::vector<QV_Enemy*> Alive() const {
        std::vector<QV_Enemy*> out;
        for (SceneObject* r : engine->scene().roots())
            if (auto* e = r->GetComponent<QV_Enemy>(); e && !e->died) out.push_back(e);
        return out;
    }
    std::vector<BoxCollider*> areas;
    QV_WaveManager* waveManager = nullptr;
};

// One wave and the result expected from it. Each unit has both its own name and the enemyName of
// its template, so that a case can make the two differ. The tally is compared in order, with one
// row for each distinct unit name.
struct TallyCase {
    const char* label;
    struct Unit {
        const char* name;
        const char* templateEnemyName;
        int amount;
    };
    std::vector<Unit> units;
    int total;
    std::vector<std::pair<std::string, int>> tally;
};
// GoogleTest finds this overload by argument type and prints the label in place of the raw bytes
// of the struct.
void PrintTo(const TallyCase& c, std::ostream* os) { *os << c.label; }

class QV_WaveManagerTallyTest : public QV_WaveManagerTest, public ::testing::WithParamInterface<TallyCase> {};

TEST_P(QV_WaveManagerTallyTest, SpawnCountsEveryCloneAndTalliesByName) {
    const TallyCase& c = GetParam();
    int n = 0;
    // Every unit gets a template object of its own, named T0, T1 and so on, even when two units
    // share a name. Merging in the tally therefore has to come from the names and not from a
    // shared template.
    for (const auto& u : c.units)
        AddUnit(u.name, EnemyTemplate("T" + std::to_string(n++), u.templateEnemyName), u.amount);

    QV_GamePlayManager::OnGameStarted.Raise();

    EXPECT_EQ(waveManager->totalEnemies, c.total);
    EXPECT_EQ(static_cast<int>(Alive().size()), c.total);
    std::vector<std::pair<std::string, int>> tally;
    for (const QV_EnemyData& d : waveManager->data) tally.emplace_back(d.enemyName, d.enemyAmount);
    EXPECT_EQ(tally, c.tally);
    // The spawned event is raised once for the whole wave, not once per clone, and carries one of
    // the living enemies.
    ASSERT_EQ(recorder.spawned.size(), 1u);
    const std::vector<QV_Enemy*> alive = Alive();
    EXPECT_NE(std::find(alive.begin(), alive.end(), recorder.spawned[0]), alive.end());
}

// Rows come in the order in which names first appear: Walker 2, Runner 1, Walker 3 gives Walker 5,
// then Runner 1. A unit of amount 0 still creates its row. Counting goes by the clone's enemyName,
// so two Walkers under a unit called Zombie leave that row at 0 while the total is still 2.
INSTANTIATE_TEST_SUITE_P(
    Waves, QV_WaveManagerTallyTest,
    ::testing::Values(
        TallyCase{"TwoUnits", {{"Walker", "Walker", 3}, {"Runner", "Runner", 4}}, 7, {{"Walker", 3}, {"Runner", 4}}},
        TallyCase{"SharedName",
                  {{"Walker", "Walker", 2}, {"Runner", "Runner", 1}, {"Walker", "Walker", 3}},
                  6,
                  {{"Walker", 5}, {"Runner", 1}}},
        TallyCase{"ZeroAmount", {{"Brute", "Brute", 0}, {"Runner", "Runner", 2}}, 2, {{"Brute", 0}, {"Runner", 2}}},
        TallyCase{"ZeroAmountSharingAName",
                  {{"Walker", "Walker", 0}, {"Runner", "Runner", 1}, {"Walker", "Walker", 2}},
                  3,
                  {{"Walker", 2}, {"Runner", 1}}},
        TallyCase{"NameDiffersFromTemplate", {{"Zombie", "Walker", 2}}, 2, {{"Zombie", 0}}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(QV_WaveManagerTest, ClonesStandAtGroundLevelTurnedAroundInsideAnAreaWhichIsThenDeactivated) {
    // With 40 clones about 20 are expected in each area, so the lower limit of 5 below leaves
    // ample room for chance.
    AddUnit("Walker", EnemyTemplate("Walker", "Walker"), 40);
    QV_GamePlayManager::OnGameStarted.Raise();

    const Quat turned = math::AngleAxis(180, math::Up);
    int inArea[2] = {0, 0};
    for (QV_Enemy* e : Alive()) {
        const Vec3 p = e->transform().position();
        EXPECT_FLOAT_EQ(p.y, 0);
        // A quaternion and its negative describe the same rotation, so the absolute value of the
        // dot product is compared with 1.
        EXPECT_NEAR(std::abs(glm::dot(e->transform().rotation(), turned)), 1, 1e-5);
        bool inside = false;
        for (int i = 0; i < 2; ++i) {
            // The areas are already inactive here, so this check relies on bounds() still giving
            // the box of a deactivated collider.
            const Bounds b = areas[i]->bounds();
            if (p.x >= b.min().x && p.x <= b.max().x && p.z >= b.min().z && p.z <= b.max().z) {
                ++inArea[i];
                inside = true;
            }
        }
        EXPECT_TRUE(inside) << p.x << ", " << p.z;
    }
    EXPECT_GT(inArea[0], 5);  // both areas are used, whatever their size
    EXPECT_GT(inArea[1], 5);
    for (BoxCollider* a : areas) EXPECT_FALSE(a->gameObject().activeSelf());
}

TEST_F(QV_WaveManagerTest, AreasOfDifferentSizesArePickedEquallyOften) {
    areas[0]->size = Vec3(1, 1, 1);
    // Centred on x = 35, this box starts at x = 5 and stays clear of the small one around x = -30.
    // If areas were picked by floor size, the small one would get about 400 / 3601 clones, or none
    // to speak of, instead of 200.
    areas[1]->size = Vec3(60, 1, 60);  // 3600 times the floor of the first
    AddUnit("Walker", EnemyTemplate("Walker", "Walker"), 400);
    QV_GamePlayManager::OnGameStarted.Raise();
    int inSmall = 0;
    const Bounds b = areas[0]->bounds();
    for (QV_Enemy* e : Alive()) {
        const Vec3 p = e->transform().position();
        inSmall += p.x >= b.min().x && p.x <= b.max().x && p.z >= b.min().z && p.z <= b.max().z;
    }
    EXPECT_NEAR(inSmall, 200, 40);  // binomial(400, 0.5): 4 standard deviations
}

TEST_F(QV_WaveManagerTest, LastKillRaisesTheKillAndThenFinishesWithSuccessOnce) {
    AddUnit("Walker", EnemyTemplate("Walker", "Walker", 10), 3);
    AddUnit("Runner", EnemyTemplate("Runner", "Runner", 15), 4);
    SpawnCar(Vec3(0, 0, -60));
    QV_GamePlayManager::OnGameStarted.Raise();
    ASSERT_EQ(waveManager->totalEnemies, 7);

    // Taken once before the killing starts, because Alive() leaves out the dead and a fresh list
    // would shift under the index.
    std::vector<QV_Enemy*> alive = Alive();
    for (size_t i = 0; i < alive.size(); ++i) {
        alive[i]->Damage(1000);
        EXPECT_EQ(waveManager->killedEnemies, static_cast<int>(i + 1));
    }
    EXPECT_EQ(waveManager->score, 3 * 10 + 4 * 15);
    EXPECT_EQ(waveManager->data[0].enemyAmount, 0);
    EXPECT_EQ(waveManager->data[1].enemyAmount, 0);
    // The whole sequence is compared, so the seventh kill must be announced before the finish, and
    // a second finish would fail the test.
    std::vector<std::string> expected = {"spawned"};
    for (int i = 0; i < 7; ++i) expected.push_back("killed");
    expected.push_back("finished success");
    EXPECT_EQ(recorder.order, expected);
}

TEST_F(QV_WaveManagerTest, KillOfAnUnknownTypeStillCountsTowardCompletion) {
    AddUnit("Walker", EnemyTemplate("Walker", "Walker", 10), 1);
    QV_GamePlayManager::OnGameStarted.Raise();
    // This enemy was not spawned by the manager, and its type has no row in the tally. Its death
    // still brings the kills to 1 of 1 and ends the wave, although the spawned Walker is alive and
    // its row stays at 1.
    QV_Enemy* stranger = MakeEnemy(Vec3(0), "Stranger");
    stranger->enemyName = "Ghoul";
    stranger->points = 25;

    stranger->Damage(1000);

    EXPECT_EQ(waveManager->killedEnemies, 1);
    EXPECT_EQ(waveManager->score, 25);
    EXPECT_EQ(waveManager->data[0].enemyAmount, 1);
    EXPECT_EQ(recorder.order, (std::vector<std::string>{"spawned", "killed", "finished success"}));
}

TEST_F(QV_WaveManagerTest, WaveWithoutEnemiesBuildsItsTallyAndIsClearedAtOnce) {
    AddUnit("Walker", EnemyTemplate("Walker", "Walker"), 0);
    QV_GamePlayManager::OnGameStarted.Raise();

    EXPECT_EQ(waveManager->totalEnemies, 0);
    ASSERT_EQ(waveManager->data.size(), 1u);
    EXPECT_EQ(waveManager->data[0].enemyAmount, 0);
    // Listeners of the spawned event must accept null: with nothing to spawn it is still raised,
    // and the finish follows directly because 0 kills already meet a total of 0.
    ASSERT_EQ(recorder.spawned.size(), 1u);
    EXPECT_EQ(recorder.spawned[0], nullptr);
    EXPECT_EQ(recorder.order, (std::vector<std::string>{"spawned", "finished success"}));
}

TEST_F(QV_WaveManagerTest, TemplateWithoutAnEnemyIsReportedAndLeftOutOfTheCount) {
    AddUnit("Walker", EnemyTemplate("Walker", "Walker"), 2);
    AddUnit("Crate", engine->prototypes().CreateObject("Crate"), 3);
    QV_GamePlayManager::OnGameStarted.Raise();
    EXPECT_EQ(waveManager->totalEnemies, 2);  // the crates could never die and end the wave
    // One error is logged for each failed clone, so an amount of 3 gives three lines.
    EXPECT_EQ(log.errorLines().size(), 3u);
    EXPECT_NE(log.errorLines()[0].find("\"Crate\""), std::string::npos) << log.errorLines()[0];
}

TEST_F(QV_WaveManagerTest, WithoutSpawnAreasEnemiesAppearAtTheSpawnerAndItSaysSo) {
    waveManager->spawnableAreas.clear();
    waveManager->transform().SetPosition(Vec3(4, 3, 9));
    AddUnit("Walker", EnemyTemplate("Walker", "Walker"), 2);
    QV_GamePlayManager::OnGameStarted.Raise();
    ASSERT_EQ(Alive().size(), 2u);
    // Only x and z are taken from the spawner. Its height of 3 is dropped, as it is for clones
    // placed in areas.
    for (QV_Enemy* e : Alive()) EXPECT_EQ(e->transform().position(), Vec3(4, 0, 9));
    ASSERT_EQ(log.errorLines().size(), 1u);
    EXPECT_NE(log.errorLines()[0].find("no spawnable areas"), std::string::npos);
}

TEST_F(QV_WaveManagerTest, SpawnsOnlyWhileEnabled) {
    AddUnit("Walker", EnemyTemplate("Walker", "Walker"), 2);
    waveManager->SetEnabled(false);
    QV_GamePlayManager::OnGameStarted.Raise();
    EXPECT_EQ(waveManager->totalEnemies, 0);
    // Enabling does not make up for the start that was missed. The second raise spawns the wave,
    // and a total of exactly 2 shows that the first one left nothing behind.
    waveManager->SetEnabled(true);
    QV_GamePlayManager::OnGameStarted.Raise();
    EXPECT_EQ(waveManager->totalEnemies, 2);
}

TEST_F(QV_WaveManagerTest, InstanceFindsTheSceneSpawnerAndReadsTheCurrentWave) {
    EXPECT_EQ(QV_WaveManager::Instance(), waveManager);
    // Index 0 is the wave that AddUnit fills, so the other tests depend on this being the current
    // one.
    EXPECT_EQ(waveManager->currentWave(), 0);
}

}  // namespace
}  // namespace cw
