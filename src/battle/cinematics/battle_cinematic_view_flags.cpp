/*
 * Remembers viewed cinematics as a comma-separated list of names, under a preference whose key is
 * the battle id. Writing, and the lookups by asset or scene object, first reduce their argument to
 * the bare name so that the forms match. Names have to be free of commas, since the list is split
 * at them.
 */
#include "battle/cinematics/battle_cinematic_view_flags.h"

#include "engine/core/lists.h"
#include "engine/core/strings.h"
#include "framework/prefs/shared_prefs.h"

namespace Taviolo {

namespace {

constexpr std::string_view SEPARATOR = ",";

std::string SanitizeSceneObjectName(std::string_view name) {
    // `Intro(Clone)` becomes `Intro`, so an instance matches its template.
    return Strings::Replace(name, "(Clone)", "");
}

}  // namespace

void BattleCinematicViewFlags::SetViewed(std::string_view battleId, std::string_view cinematicName) {
    const std::string name = SanitizeSceneObjectName(cinematicName);
    // Keeps a name from being listed twice, and spares a save.
    if (GetHasCinematicBeenViewed(battleId, name)) {
        return;
    }
    const std::string stored = _sharedPrefs->GetString(battleId);
    _sharedPrefs->SetString(battleId, stored.empty() ? name : stored + std::string(SEPARATOR) + name);
    _sharedPrefs->Save();
}

void BattleCinematicViewFlags::ClearViews(std::string_view battleId) {
    _sharedPrefs->DeleteKey(battleId);
}

bool BattleCinematicViewFlags::GetHasCinematicAssetBeenViewed(std::string_view battleId,
                                                              std::string_view assetId) const {
    // `a/b/Intro` gives `Intro`. Without a slash `rfind` returns `npos`, and adding 1 wraps it to
    // 0, so the whole id is used.
    return GetHasCinematicBeenViewed(battleId, assetId.substr(assetId.rfind('/') + 1));
}

bool BattleCinematicViewFlags::GetHasCinematicTemplateBeenViewed(std::string_view battleId,
                                                                 std::string_view sceneObjectName) const {
    return GetHasCinematicBeenViewed(battleId, SanitizeSceneObjectName(sceneObjectName));
}

bool BattleCinematicViewFlags::GetHasCinematicBeenViewed(std::string_view battleId,
                                                         std::string_view name) const {
    return Lists::Contains(GetViewedCinematicsList(battleId), name);
}

std::vector<std::string> BattleCinematicViewFlags::GetViewedCinematicsList(std::string_view battleId) const {
    // Dropping empty pieces turns an empty preference into an empty list, not one blank name.
    return Strings::Split(_sharedPrefs->GetString(battleId), SEPARATOR, Strings::EmptyPieces::Drop);
}

}  // namespace Taviolo
