/*
 * Works out which daily energy gifts to list for the player and whether one can be claimed now.
 * GetEnergyData drops locked energies, asks GetNextGift for at most one gift per energy tracker,
 * and sorts the result by start time. Nothing is cached, so each call reads the player record and
 * the synced clock afresh.
 */
#include "events/daily/model/daily_activity_energy_util.h"

#include <algorithm>

#include "engine/core/lists.h"
#include "engine/core/saturating.h"
#include "framework/features/i_feature_lock_controller.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/player_domain_controller.h"

namespace Taviolo {

using Gamedata::LockableFeature;

bool DailyEnergyGiftListItemData::ReadyToBeClaimed() const {
    const DateTime now = Chronos::SyncedRealTimeUtc();
    // The start is included and the expiry is not, so a gift running from 1000 to 4600 is ready at
    // 1000 but no longer at 4600.
    return StartTimeUtc <= now && now < ExpireTimeUtc;
}

std::vector<DailyEnergyGiftListItemData> DailyActivityEnergyUtil::GetEnergyData() const {
    std::vector<DailyEnergyGiftListItemData> gifts;
    if (!_featureLockController->IsUnlocked(LockableFeature::DailyEnergyGift, false)) {
        return gifts;
    }
    for (const auto& tracker : _playerDc->Record().energy_trackers()) {
        if (!IsEnergyUnlocked(tracker.item_id())) {
            continue;
        }
        if (const auto gift = GetNextGift(tracker)) {
            gifts.push_back(*gift);
        }
    }
    // The stable sort keeps gifts that compare equal in the order of the player's trackers.
    std::stable_sort(gifts.begin(), gifts.end(),
                     [this](const auto& a, const auto& b) { return SortEnergyData(a, b); });
    return gifts;
}

bool DailyActivityEnergyUtil::SortEnergyData(const DailyEnergyGiftListItemData& a,
                                             const DailyEnergyGiftListItemData& b) const {
    const uint64_t campaign = CampaignEnergyId();
    // False sorts before true, so of two gifts with the same start the campaign energy's comes
    // first.
    return std::pair(a.StartTimeUtc, a.EnergyItemId != campaign) <
           std::pair(b.StartTimeUtc, b.EnergyItemId != campaign);
}

bool DailyActivityEnergyUtil::EnergyGiftClaimable() const {
    return Lists::Any(GetEnergyData(), &DailyEnergyGiftListItemData::ReadyToBeClaimed);
}

// The grand campaign's energy depends on its own feature, and the campaign energy needs either the
// hero or the villain campaign. Any other energy counts as unlocked.
bool DailyActivityEnergyUtil::IsEnergyUnlocked(uint64_t energyItemId) const {
    if (energyItemId == OrEmpty(_gamedataDc->EnergyIds().GrandCampaign()).ItemId()) {
        return _featureLockController->IsUnlocked(LockableFeature::GrandCampaign, false);
    }
    return energyItemId != CampaignEnergyId() ||
           _featureLockController->IsUnlocked(LockableFeature::HeroCampaign, false) ||
           _featureLockController->IsUnlocked(LockableFeature::VillainCampaign, false);
}

std::optional<DailyEnergyGiftListItemData> DailyActivityEnergyUtil::GetNextGift(
    const Serverproto::PlayerEnergyTracker& tracker) const {
    const auto* constants = _gamedataDc->GetEnergyConstantsFromEnergyId(tracker.item_id());
    if (constants == nullptr) {
        return std::nullopt;
    }
    const auto expiryOf = [&](uint64_t startS) {
        // The saturating sum stops at the largest value instead of wrapping round to a time long
        // past, which would make the gift look expired.
        return Chronos::FromServerTimestampS(
            Saturating::Add<uint64_t>(startS, constants->DailyGiftExpireSeconds()));
    };

    // Finds the earliest gift neither claimed nor expired, including one yet to start. With a
    // lifetime of 50 and the time at 220, gifts starting at 100, 200 and 300 expire at 150, 250
    // and 350, so 200 is chosen.
    std::optional<uint64_t> earliestS;
    for (const auto& gift : tracker.daily_gifts()) {
        const uint64_t startS = gift.start_timestamp();
        if (!gift.claimed() && Chronos::SyncedRealTimeUtc() < expiryOf(startS)) {
            earliestS = std::min(earliestS.value_or(startS), startS);
        }
    }
    if (!earliestS) {
        return std::nullopt;
    }
    // The gift's amount depends on the player's level, clamped to the table so that a level beyond
    // its end uses the last entry.
    const auto* level = List(constants->LevelConstants()).AtClamped(_playerDc->Record().level());
    return DailyEnergyGiftListItemData{
        .EnergyItemId = tracker.item_id(),
        .NameKey = std::string(Str(constants->DailyGiftTitleKey())),
        .DescKey = std::string(Str(constants->DailyGiftDescKey())),
        .GiftAmount = OrEmpty(level).DailyGiftAmount(),
        .StartTimeUtc = Chronos::FromServerTimestampS(*earliestS),
        .ExpireTimeUtc = expiryOf(*earliestS),
    };
}

uint64_t DailyActivityEnergyUtil::CampaignEnergyId() const {
    return OrEmpty(_gamedataDc->EnergyIds().Pve()).ItemId();
}

}  // namespace Taviolo
