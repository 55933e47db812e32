#include "battle/cinematics/battle_cinematic_view_flags.h"

#include "engine/core/lists.h"
#include "engine/core/strings.h"
#include "framework/prefs/shared_prefs.h"

namespace Taviolo {

namespace {

constexpr std::string_view SEPARATOR = ",";

std::string SanitizeSceneObjectName(std::string_view name) {
    return Strings::Replace(name, "(Clone)", "");
}

}  // namespace

void BattleCinematicViewFlags::SetViewed(std::string_view battleId, std::string_view cinematicName) {
    std::vector<std::string> viewed = GetViewedCinematicsList(battleId);
    if (Lists::AddUnique(viewed, SanitizeSceneObjectName(cinematicName))) {
        _sharedPrefs->SetString(battleId, Strings::Join(viewed, SEPARATOR));
        _sharedPrefs->Save();
    }
}

void BattleCinematicViewFlags::ClearViews(std::string_view battleId) {
    _sharedPrefs->DeleteKey(battleId);
}

bool BattleCinematicViewFlags::GetHasCinematicAssetBeenViewed(std::string_view battleId,
                                                              std::string_view assetId) const {
    return Lists::Contains(GetViewedCinematicsList(battleId), assetId.substr(assetId.rfind('/') + 1));
}

bool BattleCinematicViewFlags::GetHasCinematicTemplateBeenViewed(std::string_view battleId,
                                                                 std::string_view sceneObjectName) const {
    return Lists::Contains(GetViewedCinematicsList(battleId), SanitizeSceneObjectName(sceneObjectName));
}

std::vector<std::string> BattleCinematicViewFlags::GetViewedCinematicsList(std::string_view battleId) const {
    return Strings::Split(_sharedPrefs->GetString(battleId), SEPARATOR, Strings::EmptyPieces::Drop);
}

}  // namespace Taviolo
