/*
 * Works out whether a campaign is hidden, locked, previewed or open, and gathers the reasons that
 * a screen can show. The constructor looks up the star item, the energies, the bonus loot and the
 * time modifier once; the status is computed anew on each request from those, the clock and the
 * player's current state. One Status object passes through the lock checks and then the preview
 * check, and each adds its own findings. Star totals combine the campaign with its hard twin where
 * there is one.
 */
#include "pve/campaign/model/campaign_model.h"

#include "app/services/feature_lock_controller.h"
#include "battle/services/battle_restriction_utility.h"
#include "engine/core/lists.h"
#include "engine/core/saturating.h"
#include "framework/localization/localization_manager.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/hud_config.h"
#include "player/model/player_domain_controller.h"

namespace Taviolo {
namespace {

using enum CampaignModel::Status::RequiredMode;

CampaignModel::Status::RequiredMode ModeOf(bool isMet) {
    return isMet ? Satisfied : Requires;
}

// Without a time there is nothing to wait for, and the end instant itself already counts as
// passed.
bool IsStillToCome(const std::optional<DateTime>& time) {
    return time && Chronos::SyncedRealTimeUtc() < *time;
}

}  // namespace

// The campaign must not be null, since it is read already in the initializer list.
CampaignModel::CampaignModel(const Gamedata::Campaign* campaign, const Gamedata::CampaignGroup* group,
                             Ref<CampaignProgress> starTracker, bool hasSeen)
    : Campaign(campaign),
      Group(group),
      StarTracker(std::move(starTracker)),
      HasSeen(hasSeen),
      ShowcaseImage(Str(campaign->ShowcaseImage())) {
    if (campaign->StarType() != 0) {
        StarItem = _gamedataDC->GetInventoryItem(campaign->StarType());
    }
    ListRequiredEnergies();

    // The campaign's own bonus wins; the hard twin's is asked for only when there is none, so the
    // two expiry times are never merged.
    auto bonus = _modifiers->GetBonusLoot(campaign->Id());
    if (!bonus && campaign->HardCampaign() != 0) {
        bonus = _modifiers->GetBonusLoot(campaign->HardCampaign());
    }
    if (bonus) {
        BonusExpiryTime = bonus->BonusLootExpiryTime;
    }
    // Without a modifier the default one stays, whose empty times neither lock nor preview the
    // campaign.
    _timeModifier = _modifiers->GetTimeModifier(campaign->Id()).value_or(_timeModifier);
}

void CampaignModel::ListRequiredEnergies() {
    for (const Gamedata::CampaignMap* map : List(Campaign->Maps())) {
        for (const Gamedata::CampaignNode* node : List(map->Nodes())) {
            for (const Gamedata::BattleNode* battle : List(node->Battles())) {
                // A free battle names no cost item, so a missing one is not worth a log line.
                if (const auto* item = _gamedataDC->GetInventoryItem(battle->EntryCostId(), false)) {
                    Lists::AddUnique(RequiredEnergies, item);
                }
            }
        }
    }
}

CampaignModel::Status CampaignModel::GetStatus() const {
    Status status;
    // A hidden campaign returns before the other checks, so its status carries no reasons.
    if (IsHidden()) {
        status.Mode = Modes::Hidden;
        return status;
    }
    if (IsLocked(status)) {
        status.Mode = Modes::Locked;
    }
    // Checked after the lock, so preview wins when both hold. With a lock until 10:00 and a timed
    // preview until 12:00, the mode is Preview and the required time 12:00, while the other lock
    // reasons stay in the status.
    if (IsPreview(status)) {
        status.Mode = Modes::Preview;
    }
    return status;
}

bool CampaignModel::IsLocked(Status& status) const {
    const bool isTimeLocked = IsStillToCome(_timeModifier.LockedEndTime);
    // A lock that has ended names no time: the requirements popup rebuilds its lines once a named time has
    // passed, and would do so on every frame for one that stays in the past.
    if (isTimeLocked) {
        status.RequiredTime = _timeModifier.LockedEndTime;
    }
    // Filling an array runs every check even after one has failed. A chain of || would stop at the
    // first failure and leave the later requirements out of the status.
    const bool reasons[] = {isTimeLocked, LacksProgress(status), LacksUnits(status), LacksFeature(status),
                            LacksRequirement(status)};
    return Lists::Contains(reasons, true);
}

// Appends to the status lists without clearing them, so it needs a fresh status; a second pass
// over the same one would list each star and campaign requirement twice. Met requirements are
// listed too, marked Satisfied.
bool CampaignModel::LacksProgress(Status& status) const {
    status.RequiredLevel = LockingInfo().RequiredLevel();
    // A required level of 0 means no level requirement and leaves the mode at DoesntRequire.
    if (status.RequiredLevel != 0) {
        status.LevelRequirement =
            ModeOf(std::cmp_greater_equal(_playerDC->Record().level(), status.RequiredLevel));
    }
    for (const Gamedata::RequiredStarInfo* stars : List(LockingInfo().RequiredStars())) {
        // Compared whole: a count past 32 bits is out of reach, not a small or a negative one.
        const uint64_t count = stars->Count();
        const bool isMet = std::cmp_greater_equal(StarTracker->GetStars(stars->StarType()).Current, count);
        status.RequiredItems.push_back({stars->StarType(), Saturating::Cast<int>(count), ModeOf(isMet)});
    }
    for (const uint64_t id : List(LockingInfo().CompletedCampaigns())) {
        // The check goes by campaign id, so it can ask about campaigns other than this model's
        // own.
        status.Campaigns.push_back({ModeOf(IsCampaignFinished(id)),
                                    std::string(Str(OrEmpty(_gamedataDC->GetCampaign(id)).NameKey()))});
    }
    const auto isUnmet = [](const auto& requirement) { return requirement.Mode == Requires; };
    return status.LevelRequirement == Requires || Lists::Any(status.RequiredItems, isUnmet) ||
           Lists::Any(status.Campaigns, isUnmet);
}

bool CampaignModel::LacksUnits(Status& status) const {
    const uint64_t id = LockingInfo().UnitRestrictions();
    const Gamedata::BattleRestriction* restriction =
        id != 0 ? _gamedataDC->GetBattleRestriction(id) : nullptr;
    // An id of 0 and an id without a restriction both mean that units lock nothing.
    if (restriction == nullptr) {
        return false;
    }
    // The text is set even when the player's units pass, so the requirement can be shown either
    // way.
    status.BattleRestrictionOutput = _battleRestrictionUtility->GetRestrictionText(restriction);
    return !BattleRestrictionEvaluator::PlayerInventoryPassesRestriction(
        _playerDC->GetUnitInventory(), _playerDC->GetSpellInventory(), restriction);
}

bool CampaignModel::LacksFeature(Status& status) const {
    const Gamedata::LockableFeature feature = Campaign->LockableFeature();
    if (feature == Gamedata::LockableFeature::INVALID) {
        return false;
    }
    const bool isDisabled = _featureLockController->IsDisabled(feature);
    // Disabled is a lock of its own: it holds even for a feature that the player has unlocked, and
    // its message takes precedence over the locked one.
    if (isDisabled || !_featureLockController->IsUnlocked(feature)) {
        status.LockableFeatureRequirement = Requires;
        status.LockableFeatureMessage = isDisabled ? _featureLockController->GetCampaignDisabledMessage()
                                                   : _featureLockController->GetLockedMessage(feature);
        return true;
    }
    // An open feature is reported as Satisfied only if it has a short description; without one it
    // reads as if nothing had been required.
    status.LockableFeatureRequirement =
        _gamedataDC->GetLockableFeatureShortDescriptionKey(feature).empty() ? DoesntRequire : Satisfied;
    return false;
}

bool CampaignModel::LacksRequirement(Status& status) const {
    // The requirement text is only tested for being present. The verdict comes from the modifier
    // controller, which looks for the campaign in the player's progress.
    if (Str(Campaign->Requirement()).empty()) {
        return false;
    }
    if (const std::string_view key = Str(Campaign->RequirementExplanationString()); !key.empty()) {
        status.RequirementExplanation = _lm->Localize(key);
    }
    status.RequirementRequirement = ModeOf(_modifiers->CampaignPassesRequirement(Campaign->Id()));
    return status.RequirementRequirement == Requires;
}

bool CampaignModel::IsPreview(Status& status) const {
    // A permanent preview ignores the preview end time, so it names no time of its own and does
    // not run out.
    const bool isTimed = !LockingInfo().AlwaysPreview() && IsStillToCome(_timeModifier.PreviewEndTime);
    if (isTimed) {
        status.RequiredTime = _timeModifier.PreviewEndTime;
    }
    status.IsComingSoon = LockingInfo().AlwaysPreview() || isTimed;
    return status.IsComingSoon;
}

bool CampaignModel::IsCampaignFinished(uint64_t campaignId) const {
    const CampaignProgress::Stars stars = StarTracker->GetStarsForCampaign(campaignId);
    // The unknown mark is ruled out first, so a campaign without tracked stars never counts as
    // finished.
    return stars != CampaignProgress::UNKNOWN && stars.Current >= stars.Max;
}

CampaignProgress::Stars CampaignModel::GetStars() const {
    const CampaignProgress::Stars own = StarTracker->GetStarsForCampaign(Campaign->Id());
    if (Campaign->HardCampaign() == 0) {
        return own;
    }
    const CampaignProgress::Stars hard = StarTracker->GetStarsForCampaign(Campaign->HardCampaign());
    // A hard twin that earns no stars adds none, rather than its unknown mark's -1.
    if (hard == CampaignProgress::UNKNOWN) {
        return own;
    }
    // If both are unknown, the check above has already returned the unknown mark, so callers can
    // tell that case from zero stars.
    if (own == CampaignProgress::UNKNOWN) {
        return hard;
    }
    // Both parts are summed: 10 of 30 and 5 of 15 give 15 of 45.
    return {own.Current + hard.Current, own.Max + hard.Max};
}

void CampaignModel::ConfigureHudConfig(DHudConfig& config) const {
    for (const Gamedata::InventoryItem* energy : RequiredEnergies) {
        config.EnableEnergy(energy, OrEmpty(_gamedataDC->Constants().EnergyIds()));
    }
    for (const uint64_t id : List(Campaign->HudItems())) {
        if (const auto* item = _gamedataDC->GetInventoryItem(id)) {
            config.AppendCustomData(item);
        }
    }
}

}  // namespace Taviolo
