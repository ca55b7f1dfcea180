// Clearing the catalogue's last wave, and only that, says on the result panel that every wave is
// cleared.
#include <gtest/gtest.h>

#include "game/gameplay/GameFixture.h"
#include "game/hud/QV_CampaignEnd.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Text.h"

namespace cw {
namespace {

// Plays a short run for each case and checks whether the campaign message appears once the run
// finishes. A case sets the wave through the preferences before the flow controller is created.
class QV_CampaignEndTest : public test::GameTest {};

TEST_F(QV_CampaignEndTest, OnlyAClearOfTheLastWaveEndsTheCampaign) {
    struct Case {
        int wave;
        bool success, shown;
    };
    // The last wave cleared, the last wave lost, and an earlier wave cleared: only the first may
    // show the message.
    for (const Case& c : {Case{4, true, true}, Case{4, false, false}, Case{2, true, false}}) {
        PrefStore& prefs = PrefStore::Of(*engine);
        prefs.SetInt("NextWaveIndex", 4);
        prefs.SetInt("SelectedWaveIndex", c.wave);
        QV_GamePlayManager* gm = AddGamePlay();
        SceneObject* o = Create("Records");
        SceneObject* message = Create("CampaignEnd", o);
        auto* end = o->AddComponent<QV_CampaignEnd>();
        end->message = message;
        end->label = message->AddComponent<Text>();
        end->text = "{waves} of {waves}";
        Frame();
        EXPECT_FALSE(message->activeSelf()) << "shown before the run";
        gm->StartGame();
        RunSeconds(3);  // the countdown
        RunSeconds(1);
        gm->FinishGame(c.success);
        Frame();
        EXPECT_EQ(message->activeSelf(), c.shown) << "wave " << c.wave << (c.success ? " cleared" : " lost");
        if (c.shown) {
            // Waves count from 0, so index 4 is the fifth and both placeholders become 5.
            EXPECT_EQ(end->label->text, "5 of 5");
        }
        // The next case builds its own objects, and the extra frame lets these go first.
        engine->Destroy(*o);
        engine->Destroy(gm->gameObject());
        Frame();
    }
}

}  // namespace
}  // namespace cw
