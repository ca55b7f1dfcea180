// The vehicle catalogue: which cars exist, in garage order, at what price.
#pragma once

#include <string>
#include <vector>

#include "platform/content/DataAsset.h"

namespace cw {

class QV_PlayerManager;

class QV_PlayerVehicles : public DataAsset {
public:
    static constexpr int kMostVehicles = 64;  // the garage spawns every car of the catalogue at once

    struct SelectablePlayerVehicles {
        Ref<QV_PlayerManager> vehicle;  // on the car template's root
        int price = 0;
        bool unlocked = false;

        static void Reflect(TypeBuilder<SelectablePlayerVehicles>& t);
    };

    std::vector<SelectablePlayerVehicles> playerVehicles;

    // `index` when it names an entry; otherwise 0 with an error naming `who`: a stored index from
    // an older catalogue (or an edited store) must not read past the end.
    int IndexOrFirst(int index, const std::string& who) const;

    static inline Ref<QV_PlayerVehicles> instance;
    static QV_PlayerVehicles* Instance();
    static void Reflect(TypeBuilder<QV_PlayerVehicles>& t);
};

}  // namespace cw
