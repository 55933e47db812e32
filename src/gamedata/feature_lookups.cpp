// The lookups of feature switches, guidance, links and display values.

#include "engine/core/lists.h"
#include "framework/localization/game_language.h"
#include "gamedata/aadc_status.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/gamedata_extensions.h"
#include "gamedata/gamedata_indexes.h"

namespace Taviolo {

using GamedataExtensions::ToEngineColor;

// Filled by IndexLockableFeatures, from the set that the constants refer to or from their legacy
// list.
const std::vector<const Gamedata::LockableFeatureEntry*>& GamedataDomainController::GetLockableFeatures()
    const {
    return _indexes->lockableFeatures;
}

const Gamedata::LockableFeatureEntry* GamedataDomainController::GetLockableFeatureEntry(
    Gamedata::LockableFeature feature) const {
    return Lists::FindOrDefault(_indexes->lockableFeatures,
                                [&](const auto* entry) { return entry->Feature() == feature; });
}

std::string_view GamedataDomainController::GetLockableFeatureShortDescriptionKey(
    Gamedata::LockableFeature feature) const {
    // Answered before the search, so that an entry whose feature is INVALID cannot lend its text.
    if (feature == Gamedata::LockableFeature::INVALID) {
        return "";
    }
    return Str(OrEmpty(GetLockableFeatureEntry(feature)).LockedShortDescriptionKey());
}

// Without a Stamps row the feature counts as killed, and in the next method as age gated too.
bool GamedataDomainController::IsStampsFeatureKilled() const {
    return _indexes->stamps == nullptr || _indexes->stamps->KillSwitch();
}

bool GamedataDomainController::IsStampsFeatureAgeGated() const {
    return _indexes->stamps == nullptr || _indexes->stamps->IsFeatureAgeGated();
}

// The kill switch comes first, and so rules out the missing row before the age gate is read. After
// that the feature is hidden only if it is gated and the rules apply to the player; without a gate
// the controller is not asked.
bool GamedataDomainController::IsShowStampsFeature() const {
    if (IsStampsFeatureKilled()) {
        return false;
    }
    return !IsStampsFeatureAgeGated() || !_kelvoSdkController->DoesAadcApply();
}

// The same age rule as for stamps, without a kill switch.
bool GamedataDomainController::IsShowAutoJoin() const {
    return !Constants().AgeGateClubAutoJoin() || !_kelvoSdkController->DoesAadcApply();
}

bool GamedataDomainController::IsShowSocialPvpFeature() const {
    return !Constants().SocialPvpKillSwitch();
}

const Gamedata::ContextualMessageGroup* GamedataDomainController::GetContextualMessageGroup(
    uint64_t contentId) const {
    return _indexes->contextualMessageGroupMapping.GetData(contentId);
}

const std::vector<const Gamedata::ContextualMessageGroup*>&
GamedataDomainController::GetAllContextualMessageGroups() const {
    return _indexes->contextualMessageGroupMapping.All();
}

const Gamedata::IdfaExp* GamedataDomainController::GetIdfaExp() const {
    return _indexes->idfaExpMapping.GetData(Constants().IdfaExpRef());
}

std::string GamedataDomainController::GetNewsletterUrl(GameLanguage language) const {
    // The helper gets a pointer to an empty record rather than null when the constants have no
    // newsletter links.
    return GameLanguageUtility::GetNewsletterUrl(language, &OrEmpty(Constants().NewsletterUrls()));
}

// The map holds the colours of the constants in force: a variant with constants of its own
// replaces all the base's colours.
const Gamedata::Color* GamedataDomainController::GetColorId(uint64_t id) const {
    return Lists::ValueOr(_indexes->colorIds, id);
}

Color GamedataDomainController::GetGearTierColorAt(uint64_t index) const {
    // An index past the end takes the last colour: with five colours, index 9 gives the fifth.
    // White remains for a list with nothing to give.
    const Gamedata::Color* color = List(Constants().GearTierColors()).AtClamped(index);
    return color != nullptr ? ToEngineColor(color) : Color::White();
}

Color GamedataDomainController::GetHealthBarColor(float healthPercent) const {
    const Gamedata::Constants& constants = Constants();
    // A file without one of the three colours still draws the bar, in white, rather than ending the battle.
    const auto colorOf = [this](const Gamedata::Color* color, std::string_view name) {
        if (color == nullptr) {
            LogError("The game data's constants have no {0}; the health bar is drawn white", name);
            return Color::White();
        }
        return ToEngineColor(color);
    };
    // Both bounds belong to the higher band, and they are tested from the top down. With bounds of
    // 0.6 and 0.3, a health of 0.6 takes the high colour, 0.45 the medium and 0.29 the low. The
    // argument must be on the same scale as the constants.
    if (healthPercent >= constants.UnitHealthHigh()) {
        return colorOf(constants.UnitHealthColorHigh(), "UnitHealthColorHigh");
    }
    if (healthPercent >= constants.UnitHealthMedium()) {
        return colorOf(constants.UnitHealthColorMedium(), "UnitHealthColorMedium");
    }
    return colorOf(constants.UnitHealthColorLow(), "UnitHealthColorLow");
}

// The number of marks is the number of thresholds below the maximum health, which holds as long as
// the thresholds ascend. With 100, 500 and 1000, a maximum of 500 gives 1, 501 gives 2 and 1001
// gives 3.
uint32_t GamedataDomainController::GetNumOfPipsHealthBar(uint32_t maxHp,
                                                         BattleUnitOwnership ownership) const {
    const Gamedata::HealthPipInfo* pips = Constants().PipInfo();
    if (pips == nullptr) {
        LogError("The game data's constants have no PipInfo; the health bar has no marks");
        return 0;
    }
    // Any ownership but Enemy uses the player characters' thresholds.
    const bool isEnemy = ownership == BattleUnitOwnership::Enemy;
    const auto thresholds = List(isEnemy ? pips->NpcHealthThresholds() : pips->PcHealthThresholds());
    // Compared as int64_t, which holds every uint32_t health without a change of sign.
    const int index = Lists::FindIndex(thresholds, [&](int64_t threshold) { return threshold >= maxHp; });
    return static_cast<uint32_t>(index >= 0 ? index : thresholds.size());
}

// The upper bound of GetNumOfPipsHealthBar for either side, since that never exceeds the size of
// its list. It reads GetConstants instead of Constants, so it answers 0 while no constants are
// loaded.
uint32_t GamedataDomainController::GetMostPipsHealthBar() const {
    const Gamedata::Constants* constants = GetConstants();
    const Gamedata::HealthPipInfo* pips = constants != nullptr ? constants->PipInfo() : nullptr;
    if (pips == nullptr) {
        return 0;
    }
    return static_cast<uint32_t>(
        std::max(List(pips->NpcHealthThresholds()).size(), List(pips->PcHealthThresholds()).size()));
}

}  // namespace Taviolo
