// The info toast: shows a title and a description for a fixed time of game time.
#pragma once

#include <string>

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace cw {

class Animator;
class CanvasGroup;
class Text;

class QV_UIInfo : public Component {
public:
    static inline Ref<QV_UIInfo> instance;
    static QV_UIInfo* Instance();

    Ref<CanvasGroup> root;
    Ref<Text> title;
    Ref<Text> description;
    float activeTime = 2;

    // Starts a toast and returns at once; each call runs its own timer.
    void Show(std::string titleText, std::string descriptionText);

    void Awake() override;
    void OnEnable() override;

    static void Reflect(TypeBuilder<QV_UIInfo>& t);

private:
    Routine ShowNum(std::string titleText, std::string descriptionText);
    Ref<Animator> animator;
};

}  // namespace cw
