// What the wave about to be played holds, on the level's entrance panel: its zombies by kind
// ("32 Walkers • 11 Runners • 6 Brutes", in the catalogue's order, groups of one kind added up)
// and what clearing it pays ("Wave bonus $1200").
#pragma once

#include <string>

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"

namespace cw {

class Text;

class QV_WavePreview : public Component {
public:
    Ref<Text> roster;
    Ref<Text> bonus;
    std::string bonusPrefix = "Wave bonus $";

    // The roster line of catalogue wave `wave` (from 0); empty for a wave the catalogue lacks.
    static std::string Roster(int wave);

    void Start() override;

    static void Reflect(TypeBuilder<QV_WavePreview>& t);
};

}  // namespace cw
