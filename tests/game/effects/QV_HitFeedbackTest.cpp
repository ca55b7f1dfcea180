// Hard hits and kills sound, shake the camera by how hard they were, and leave a splat.
#include <gtest/gtest.h>

#include "game/effects/QV_BloodSplat.h"
#include "game/effects/QV_CameraShake.h"
#include "game/effects/QV_CarImpacts.h"
#include "game/effects/QV_HitFeedback.h"
#include "game/enemies/EnemiesFixture.h"
#include "platform/physics/Collision.h"

namespace cw {
namespace {

// Feeds speeds, kill events and hand-made collisions to the feedback, then reads the one-shots
// recorded by its audio source and the trauma of its camera shake. Contacts sound and shake within
// the call, while a kill shakes and lays its splat at once but leaves its coin for the next frame.
// That is why the kill tests run a frame before they count sounds, and the contact tests do not.
class QV_HitFeedbackTest : public test::EnemiesTest {
protected:
    void SetUp() override {
        EnemiesTest::SetUp();
        // One second of sound each, 22050 samples at 22050 a second. The fixture keeps the clips,
        // so a test can tell by pointer which of them was played.
        for (auto* c : {&coin, &impact, &crunch}) *c = AudioClip::FromSamples("c", 22050, 1, std::vector<int16_t>(22050, 1));
        SceneObject* o = Create("Feedback");
        shake = o->AddComponent<QV_CameraShake>();
        feedback = o->AddComponent<QV_HitFeedback>();
        feedback->coinSound = Ref<AudioClip>(coin.get());
        feedback->impactSound = Ref<AudioClip>(impact.get());
        feedback->crunchSound = Ref<AudioClip>(crunch.get());
        feedback->shake = shake;
        // The splat to copy is made among the prototypes, not in the scene, so a splat found in
        // the scene is one that the feedback laid.
        splat = engine->prototypes().CreateObject("Splat");
        splat->AddComponent<QV_BloodSplat>();
        feedback->bloodSplat = splat;
    }
    std::unique_ptr<AudioClip> coin, impact, crunch;
    QV_CameraShake* shake = nullptr;
    QV_HitFeedback* feedback = nullptr;
    SceneObject* splat = nullptr;
};

TEST_F(QV_HitFeedbackTest, HardContactsAreHeardAndShakeByTheirSpeedSoftOnesAreNot) {
    feedback->CarHit(feedback->impactMinSpeed - 0.1f);
    EXPECT_EQ(feedback->source()->oneShotCount(), 0u);
    EXPECT_EQ(shake->trauma(), 0);
    feedback->CarHit(feedback->impactFullSpeed / 2);
    EXPECT_EQ(feedback->source()->oneShotCount(), 1u);
    EXPECT_FLOAT_EQ(shake->trauma(), feedback->impactShake / 2);
    feedback->CarHit(feedback->impactFullSpeed * 3);
    EXPECT_FLOAT_EQ(feedback->source()->shots().back().volumeScale, 1);
    // No frame has run, so nothing has drained: half of impactShake from the first hit plus one
    // whole. Three times the full speed counts as full speed; with an impactShake of 0.5 this is
    // 0.25 + 0.5 = 0.75.
    EXPECT_FLOAT_EQ(shake->trauma(), std::min(1.0f, feedback->impactShake * 1.5f));
}

TEST_F(QV_HitFeedbackTest, AKillPaysACoinSoundAndLeavesASplatWhereTheZombieFell) {
    QV_Enemy* e = MakeEnemy(Vec3(4, 0, 7));
    QV_WaveManager::OnEnemyKilled.Raise(e);
    EXPECT_FLOAT_EQ(shake->trauma(), feedback->killShake);
    // Looked up before any frame runs: the splat is laid while the event is being raised.
    const auto* laid = scene().FindFirstObjectOfType<QV_BloodSplat>();
    ASSERT_NE(laid, nullptr);
    EXPECT_NEAR(glm::length(laid->transform().position() - Vec3(4, 0, 7)), 0, 0.05f);
    Frame();
    ASSERT_EQ(feedback->source()->oneShotCount(), 1u);
    EXPECT_EQ(feedback->source()->shots()[0].clip.get(), coin.get());
    EXPECT_FLOAT_EQ(feedback->source()->shots()[0].volumeScale, feedback->coinVolume);
    feedback->RamKill(*e);
    Frame();
    EXPECT_EQ(feedback->source()->shots().back().clip.get(), crunch.get());
}

// Four kills in one frame ring one coin, twice as loud as one kill's, not four coins.
TEST_F(QV_HitFeedbackTest, KillsOfOneFrameRingOneCoin) {
    // The kill comes without an enemy here, and the coin is owed all the same.
    for (int i = 0; i < 4; ++i) QV_WaveManager::OnEnemyKilled.Raise(nullptr);
    Frame();
    ASSERT_EQ(feedback->source()->oneShotCount(), 1u);
    EXPECT_FLOAT_EQ(feedback->source()->shots()[0].volumeScale, std::min(1.0f, feedback->coinVolume * 2));
    // The count of kills starts afresh after each frame, so this one is not added to the four
    // before.
    QV_WaveManager::OnEnemyKilled.Raise(nullptr);
    Frame();
    EXPECT_EQ(feedback->source()->oneShotCount(), 2u) << "a kill in the next frame rings again";
}

TEST_F(QV_HitFeedbackTest, TheSpawnedCarReportsItsContactsButNotItsLandingsOrZombies) {
    SpawnCar(Vec3(0));
    QV_GamePlayManager::OnPlayerSpawned.Raise(car);
    // No frame has passed since the event, so the car must have its contact reporter by the time
    // the event returns.
    auto* impacts = car->GetComponent<QV_CarImpacts>();
    ASSERT_NE(impacts, nullptr);
    Collision wall;
    wall.gameObject = Ref<SceneObject>(Create("Wall"));
    // The velocity lies along the contact normal, so the whole 15 counts as speed into the wall,
    // enough to be heard.
    wall.relativeVelocity = Vec3(0, 0, -15);
    wall.contacts.push_back({Vec3(0), Vec3(0, 0, -1)});
    impacts->OnCollisionEnter(wall);
    EXPECT_EQ(feedback->source()->oneShotCount(), 1u);
    Collision landing = wall;
    // As fast as the wall hit, but with an upward normal: only the direction makes it a landing.
    landing.relativeVelocity = Vec3(0, 15, 0);
    landing.contacts[0].normal = Vec3(0, 1, 0);
    impacts->OnCollisionEnter(landing);
    // The same contact as the wall's; only the object struck differs, so speed cannot be why it
    // stays silent.
    Collision zombie = wall;
    zombie.gameObject = Ref<SceneObject>(&MakeEnemy(Vec3(0, 0, 2))->gameObject());
    impacts->OnCollisionEnter(zombie);
    EXPECT_EQ(feedback->source()->oneShotCount(), 1u);
}

}  // namespace
}  // namespace cw
