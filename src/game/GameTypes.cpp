/*
 * Fills the TypeRegistry passed in by the caller, pairing each game class with a name given as a
 * string. main hands the function to EngineHost's constructor and validates the content
 * afterwards, so the names are in place before any content is checked. The compiler does not
 * compare a string with its class: renaming one leaves the other as it was, and a misspelt name
 * still builds.
 */
#include "game/GameTypes.h"

#include "game/data/QV_PlayerVehicles.h"
#include "game/data/QV_Settings.h"
#include "game/data/QV_Waves.h"
#include "game/enemies/QV_Enemy.h"
#include "game/enemies/QV_ThrowedObject.h"
#include "game/enemies/QV_WaveManager.h"
#include "game/enemies/QV_ZombieAnimator.h"
#include "game/gameplay/QV_Camera.h"
#include "game/gameplay/QV_GamePlayManager.h"
#include "game/gameplay/QV_PlayerManager.h"
#include "game/hud/QV_SliderTextReader.h"
#include "game/hud/QV_UIHealth.h"
#include "game/hud/QV_UIInfo.h"
#include "game/hud/QV_UIKeyInvoker.h"
#include "game/hud/QV_UIManager.h"
#include "game/hud/QV_UIPoints.h"
#include "game/menu/QV_MainMenuManager.h"
#include "game/menu/QV_Options.h"
#include "game/weapons/QV_Weapon.h"
#include "game/weapons/QV_Weapons.h"
#include "game/world/QV_ExplosionPhysicsForce.h"
#include "game/world/QV_FireLight.h"
#include "game/world/QV_Fragments.h"
#include "game/world/QV_PlayAudio.h"
#include "game/world/QV_Prop.h"
#include "game/world/QV_PropsManager.h"
#include "platform/content/DataAsset.h"

namespace cw {

void RegisterGameTypes(TypeRegistry& types) {
    // Data assets go through their own template, apart from components. The records inside them,
    // such as QV_WaveUnit, have a Reflect too but are not registered here, since they are read as
    // part of the asset that holds them.
    RegisterDataAssetType<QV_PlayerVehicles>(types, "QV_PlayerVehicles");
    RegisterDataAssetType<QV_Settings>(types, "QV_Settings");
    RegisterDataAssetType<QV_Waves>(types, "QV_Waves");
    // Components follow the order of the includes above, folder by folder from enemies to world,
    // so a missing entry shows when the two lists are compared. A new component needs both its
    // include and its line here.
    RegisterComponentType<QV_Enemy>(types, "QV_Enemy");
    RegisterComponentType<QV_ThrowedObject>(types, "QV_ThrowedObject");
    RegisterComponentType<QV_WaveManager>(types, "QV_WaveManager");
    RegisterComponentType<QV_ZombieAnimator>(types, "QV_ZombieAnimator");
    RegisterComponentType<QV_Camera>(types, "QV_Camera");
    RegisterComponentType<QV_GamePlayManager>(types, "QV_GamePlayManager");
    RegisterComponentType<QV_PlayerManager>(types, "QV_PlayerManager");
    RegisterComponentType<QV_SliderTextReader>(types, "QV_SliderTextReader");
    RegisterComponentType<QV_UIHealth>(types, "QV_UIHealth");
    RegisterComponentType<QV_UIInfo>(types, "QV_UIInfo");
    RegisterComponentType<QV_UIKeyInvoker>(types, "QV_UIKeyInvoker");
    RegisterComponentType<QV_UIManager>(types, "QV_UIManager");
    RegisterComponentType<QV_UIPoints>(types, "QV_UIPoints");
    RegisterComponentType<QV_MainMenuManager>(types, "QV_MainMenuManager");
    RegisterComponentType<QV_Options>(types, "QV_Options");
    RegisterComponentType<QV_Weapon>(types, "QV_Weapon");
    RegisterComponentType<QV_Weapons>(types, "QV_Weapons");
    RegisterComponentType<QV_ExplosionPhysicsForce>(types, "QV_ExplosionPhysicsForce");
    RegisterComponentType<QV_FireLight>(types, "QV_FireLight");
    RegisterComponentType<QV_Fragments>(types, "QV_Fragments");
    RegisterComponentType<QV_PlayAudio>(types, "QV_PlayAudio");
    RegisterComponentType<QV_Prop>(types, "QV_Prop");
    RegisterComponentType<QV_PropsManager>(types, "QV_PropsManager");
}

}  // namespace cw
