// The wave list: one numbered button per catalogue wave, ten to a line, the waves beyond the
// highest unlocked one locked; and the next-wave button's label.
#pragma once

#include <functional>
#include <vector>

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Ref.h"

namespace cw {

class Button;
class SceneObject;
class Text;
class Transform;

class QV_WaveList {
public:
    static constexpr int WavesPerLine = 10;

    // The template of one wave button and the lines its copies go under.
    struct WaveButton {
        Ref<SceneObject> content;
        Ref<Button> selectButton;
        Ref<SceneObject> locked;
        Ref<SceneObject> star1;
        Ref<SceneObject> star2;
        Ref<SceneObject> star3;
        Ref<Text> name;
        std::vector<Ref<Transform>> lines;

        static void Reflect(TypeBuilder<WaveButton>& t);
    };

    explicit QV_WaveList(WaveButton& buttons) : buttons_(buttons) {}

    // Builds the list at the first call of a menu load; wave w's button calls select(w).
    // Progress changes only in levels and through commands that reload the menu, so the list
    // stays right for the life of the menu.
    void Build(const std::function<void(int)>& select);
    // "Play\nWave n" on a shown next-wave button.
    static void LabelNextWave(Button* nextWaveButton);

private:
    WaveButton& buttons_;
    bool built_ = false;
};

}  // namespace cw
