// The player's best time of each wave on its button in the wave list ("best 0:48"; empty while the
// wave has none). The copies of the wave button stand under `lines` in wave order, ten to a line;
// each carries a text at `labelPath` below it. Filled when the list is shown: the store changes
// only in levels and through commands that reload the menu.
#pragma once

#include <string>
#include <vector>

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"

namespace cw {

class QV_WaveListBest : public Component {
public:
    std::vector<Ref<Transform>> lines;
    std::string labelPath = "Best";
    std::string prefix = "best ";

    void OnEnable() override;
    void LateUpdate() override;

    static void Reflect(TypeBuilder<QV_WaveListBest>& t);

private:
    // The labels set, in wave order; 0 while the list is not built yet.
    int Fill();
    bool filled_ = false;
};

}  // namespace cw
