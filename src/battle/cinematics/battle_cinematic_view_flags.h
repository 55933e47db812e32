#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/tessark.h"

namespace Tessark {
class SharedPrefs;
}

namespace Taviolo {

/// The cinematics that this device has shown: for each battle, one preference that lists their names.
class BattleCinematicViewFlags final : public Object {
public:
    explicit BattleCinematicViewFlags(Ref<SharedPrefs> sharedPrefs) : _sharedPrefs(std::move(sharedPrefs)) {}

    /// Takes the name of the cinematic's scene object, and saves at once.
    void SetViewed(std::string_view battleId, std::string_view cinematicName);
    void ClearViews(std::string_view battleId);

    bool GetHasCinematicAssetBeenViewed(std::string_view battleId, std::string_view assetId) const;
    bool GetHasCinematicTemplateBeenViewed(std::string_view battleId, std::string_view sceneObjectName) const;
    /// The name as it is stored.
    bool GetHasCinematicBeenViewed(std::string_view battleId, std::string_view name) const;

private:
    std::vector<std::string> GetViewedCinematicsList(std::string_view battleId) const;

    Ref<SharedPrefs> _sharedPrefs;
};

}  // namespace Taviolo
