/*
 * Turns each battle select response into three lists, for bonus loot, lock and preview times, and
 * backgrounds, which the getters then search by campaign id. A new response replaces all of them,
 * and before the first one the getters find nothing. The requirement check does not use the lists
 * but reads the player's record.
 */
#include "pve/campaign/model/campaign_modifier_controller.h"

#include "engine/core/lists.h"
#include "framework/time/chronos.h"
#include "player/model/player_domain_controller.h"

namespace Taviolo {
namespace {

// The first entry wins when an id occurs twice. The result is a copy, so it stays valid after the
// next response clears the lists.
template <class T>
std::optional<T> FirstOf(const std::vector<T>& modifiers, uint64_t campaignId) {
    const auto found = std::ranges::find(modifiers, campaignId, &T::CampaignID);
    return found != modifiers.end() ? std::optional(*found) : std::nullopt;
}

// A timestamp of 0 stands for no time; converted as it is, it would become a real date in the
// past.
std::optional<DateTime> TimeUnlessZero(uint64_t timestampS) {
    return timestampS != 0 ? std::optional(Chronos::FromServerTimestampS(timestampS)) : std::nullopt;
}

}  // namespace

void CampaignModifierController::HandleDispatchAction(DHomeBattleSelectResponse action) {
    // Emptied first, so a campaign that the new response leaves out loses its old modifiers.
    _bonusLootModifiers.clear();
    _timeModifiers.clear();
    _backgroundModifiers.clear();

    const Serverproto::HomeBattleSelectResponse& response = *action.BattleSelectResponse;
    // One expiry time is shared by all listed campaigns; if it is 0, none of them gets a bonus.
    if (const std::optional<DateTime> expiry = TimeUnlessZero(response.bonus_loot_expire_timestamp())) {
        for (const uint64_t campaignId : response.bonus_loot_game_mode_ids()) {
            _bonusLootModifiers.push_back({campaignId, *expiry});
        }
    }
    for (const Serverproto::CampaignModifier& modifier : response.modifiers()) {
        const TimeModifier times{modifier.campaign_id(), TimeUnlessZero(modifier.locked_end_time()),
                                 TimeUnlessZero(modifier.preview_end_time())};
        // One of the two times is enough. With a lock end of 0 and a preview end set, the entry is
        // kept with an empty lock time.
        if (times.LockedEndTime || times.PreviewEndTime) {
            _timeModifiers.push_back(times);
        }
        if (modifier.background_end_time() != 0) {
            _backgroundModifiers.push_back(
                {modifier.campaign_id(), Chronos::FromServerTimestampS(modifier.background_scene_end_time()),
                 modifier.background_scene_asset()});
        }
    }
}

std::optional<CampaignModifierController::BonusLootStatus> CampaignModifierController::GetBonusLoot(
    uint64_t campaignId) const {
    return FirstOf(_bonusLootModifiers, campaignId);
}

std::optional<CampaignModifierController::TimeModifier> CampaignModifierController::GetTimeModifier(
    uint64_t campaignId) const {
    return FirstOf(_timeModifiers, campaignId);
}

std::optional<std::string> CampaignModifierController::GetBackgroundOverride(uint64_t campaignId) const {
    const auto modifier = FirstOf(_backgroundModifiers, campaignId);
    // The end time is compared on each call, so an override stops applying when it runs out,
    // without a new response.
    return modifier && Chronos::SyncedRealTimeUtc() < modifier->EndTime
               ? std::optional(modifier->BackgroundOverride)
               : std::nullopt;
}

// Any progress entry for the campaign passes, however far the player has come in it.
bool CampaignModifierController::CampaignPassesRequirement(uint64_t campaignId) const {
    return Lists::Any(_playerDC->Record().campaign_progress(), [campaignId](const auto& progress) {
        return progress.campaign_identifier().campaign_id() == campaignId;
    });
}

}  // namespace Taviolo
