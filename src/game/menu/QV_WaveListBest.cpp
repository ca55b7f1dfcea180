/*
 * Writes each wave's stored best time on its button, retrying every frame after the panel is
 * enabled until the lines hold at least one button.
 */
#include "game/menu/QV_WaveListBest.h"

#include "game/hud/QV_WaveRecords.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Text.h"

namespace cw {

void QV_WaveListBest::OnEnable() { filled_ = Fill() > 0; }

// The list may be built after the panel is first enabled.
void QV_WaveListBest::LateUpdate() {
    if (!filled_) filled_ = Fill() > 0;
}

int QV_WaveListBest::Fill() {
    const PrefStore& prefs = PrefStore::Of(engine());
    int wave = 0;
    for (const Ref<Transform>& line : lines) {
        if (!line) continue;
        for (Transform* button : line->children()) {
            Transform* at = button->Find(labelPath);
            Text* label = at ? at->gameObject().GetComponent<Text>() : nullptr;
            if (label) {
                const float best = QV_WaveRecords::StoredBest(prefs, wave);
                label->text = best > 0 ? prefix + QV_WaveRecords::Format(best) : "";
            }
            // Counts buttons without a label too, so later ones keep their own record: after a
            // line of ten, the next line starts at wave 10.
            ++wave;
        }
    }
    return wave;
}

}  // namespace cw
