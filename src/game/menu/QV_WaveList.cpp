/*
 * Builds the wave buttons by rewriting one template object and cloning it once per wave, and
 * labels the next-wave button. The template carries each wave's name and lock state at the moment
 * it is copied, so it has to be set up before each clone and hidden only after the last one.
 */
#include "game/menu/QV_WaveList.h"

#include "game/data/QV_API.h"
#include "game/data/QV_Waves.h"
#include "game/menu/QV_MenuLookup.h"
#include "platform/content/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace cw {

void QV_WaveList::Build(const std::function<void(int)>& select) {
    if (built_) return;
    // Set before the template is checked, so a list without a template is not tried again either.
    built_ = true;
    SceneObject* templ = buttons_.content.get();
    if (!templ) return;
    QV_Waves* waves = QV_Waves::Instance();
    const int count = waves ? static_cast<int>(waves->wave.size()) : 0;
    size_t line = 0;
    for (int w = 0; w < count; ++w) {
        const int next = QV_API::GetNextWave();
        if (buttons_.name) buttons_.name->text = "Wave " + std::to_string(w + 1);
        // Both numbers count from zero: with next = 3, "Wave 1" to "Wave 4" are open and "Wave 5"
        // is the first locked one.
        if (buttons_.locked) buttons_.locked->SetActive(w > next);
        if (buttons_.selectButton) buttons_.selectButton->gameObject().SetActive(w <= next);

        Transform* parent = nullptr;
        if (!buttons_.lines.empty()) {
            if (line >= buttons_.lines.size()) {
                Log::Error("QV_MainMenuManager: the wave list has " + std::to_string(buttons_.lines.size()) +
                           " lines, too few for " + std::to_string(count) + " waves");
                line = buttons_.lines.size() - 1;
            }
            parent = buttons_.lines[line].get();
        }
        SceneObject* copy = Instantiate(*templ, templ->transform().position(), templ->transform().rotation(), parent);
        if (Button* button = FirstActiveIn<Button>(*copy)) button->onClick.AddListener([select, w] { select(w); });
        if ((w + 1) % WavesPerLine == 0) ++line;
    }
    templ->SetActive(false);
}

void QV_WaveList::LabelNextWave(Button* nextWaveButton) {
    if (!nextWaveButton || !nextWaveButton->gameObject().activeSelf()) return;
    if (Text* label = FirstActiveIn<Text>(nextWaveButton->gameObject()))
        label->text = "Play\nWave " + std::to_string(QV_API::GetNextWave() + 1);
}

}  // namespace cw
