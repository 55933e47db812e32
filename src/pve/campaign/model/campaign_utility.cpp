/*
 * Joins the game data with the player's record to answer questions about campaigns, and keeps no
 * results between calls. The attempts of a battle are worked out in GetCampaignLimitedAttemptInfo,
 * on which the instant win queries build. Whether a campaign is active is read from a
 * CampaignModel made afresh for the question, over a count of stars that can be passed in and
 * shared. Missing game data mostly flows through OrEmpty as default values instead of stopping a
 * query.
 */
#include "pve/campaign/model/campaign_utility.h"

#include "app/services/feature_lock_controller.h"
#include "engine/core/lists.h"
#include "engine/core/saturating.h"
#include "engine/di/container.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_prefs_keys.h"
#include "pve/campaign/model/campaign_model.h"

namespace Taviolo {

CampaignUtility::DLimitedAttemptInfo CampaignUtility::GetCampaignLimitedAttemptInfo(
    const DCampaignAddress& address) const {
    const Gamedata::Campaign* campaign = _gamedataDC->GetCampaign(address.CampaignId);
    // Both limits stay 0 here, which reads as a battle without a limit, in keeping with the huge
    // number of attempts remaining.
    if (campaign == nullptr) {
        return {.AttemptsRemaining = std::numeric_limits<uint32_t>::max()};
    }
    DLimitedAttemptInfo info{.RefreshCostItem = _gamedataDC->Constants().HardRefreshCostItem()};
    info.NormalMaxAttempts = GetMaxAttempts(campaign, _gamedataDC->GetCampaignBattleNode(address));
    info.VipMaxAttempts = GetVipAttempts(info.NormalMaxAttempts);
    // Starts from an untouched battle; the count is lowered below just for a record whose reset
    // time has not passed.
    info.AttemptsRemaining = info.TotalMaxAttempts();

    if (const auto progress = _playerDC->GetCampaignProgress(address)) {
        info.ResetTime = progress->limited_attempt_reset_time();
        // Past an int's range the count has bought every price in the list, and pays the last one again.
        info.RefreshCost = _gamedataDC->GetHardCampaignRefreshCost(
            Engine::Saturating::Cast<int>(progress->limited_attempt_refresh_count()));
        // With 3 normal and 2 VIP attempts and 4 used, 1 remains up to and including the reset
        // second, and 5 after it. The refresh cost and reset time are filled in either way.
        if (Chronos::SyncedRealTimeUtc() <= Chronos::FromServerTimestampS(info.ResetTime)) {
            // Taking off no more than what is there keeps the unsigned subtraction from wrapping:
            // 5 used against a total of 3, as when a VIP bonus has ended, leaves 0.
            info.AttemptsRemaining -=
                std::min<uint64_t>(progress->limited_attempt_count(), info.AttemptsRemaining);
        }
    }
    return info;
}

uint32_t CampaignUtility::GetMaxAttempts(const Gamedata::Campaign* campaign,
                                         const Gamedata::BattleNode* battle) {
    // An override of 0 also wins, and lifts the campaign's limit for that battle. A null battle
    // reads as an empty one, so the campaign's limit applies.
    return OrEmpty(battle).ShouldOverrideAttempts() ? battle->OverrideAttempts()
                                                    : OrEmpty(campaign).AttemptLimitNum();
}

uint32_t CampaignUtility::GetVipAttempts(uint32_t normalMaxAttempts) const {
    // A normal limit of 0 means no limit, so it must get no bonus: adding 2 to it would turn a
    // limitless battle into one with 2 attempts.
    return normalMaxAttempts != 0 && _playerDC->IsVip()
               ? OrEmpty(_gamedataDC->GetVipPerks()).EliteBonusAttempts()
               : 0;
}

const Gamedata::BattleNode* CampaignUtility::GetBattleForAddress(const DCampaignAddress& address,
                                                                 const Gamedata::Campaign* campaign) const {
    if (campaign == nullptr) {
        campaign = _gamedataDC->GetCampaign(address.CampaignId);
    }
    // A missing campaign, map or node reads as one with an empty list, so the null carries on
    // through the steps below without a check at each.
    const Gamedata::CampaignMap* map = List(OrEmpty(campaign).Maps()).AtOrDefault(address.MapIndex);
    const Gamedata::CampaignNode* node = List(OrEmpty(map).Nodes()).AtOrDefault(address.NodeIndex);
    return List(OrEmpty(node).Battles()).AtOrDefault(address.BattleIndex);
}

Ref<CampaignModel> CampaignUtility::GetCampaignModel(uint64_t campaignId) const {
    const Gamedata::Campaign* campaign = _gamedataDC->GetCampaign(campaignId);
    return campaign != nullptr ? GetCampaignModel(*campaign) : nullptr;
}

Ref<CampaignModel> CampaignUtility::GetCampaignModel(const Gamedata::Campaign& campaign,
                                                     Ref<CampaignProgress> starTracker) const {
    const auto* group =
        campaign.CampaignGroup() != 0 ? _gamedataDC->GetCampaignGroup(campaign.CampaignGroup()) : nullptr;
    // Making a count walks the battles of the whole game data, so a caller that needs several
    // models should make one and pass it in.
    if (!starTracker) {
        starTracker = New<CampaignProgress>(*_playerDC, *_gamedataDC);
    }
    return Scope().Instantiate<CampaignModel>(&campaign, group, starTracker, HasSeenCampaign(campaign));
}

bool CampaignUtility::IsCampaignActive(uint64_t campaignId) const {
    // A campaign that the game data lacks has no model and counts as not active.
    const Ref<CampaignModel> model = GetCampaignModel(campaignId);
    return model && model->GetStatus().Mode == CampaignModel::Modes::Active;
}

bool CampaignUtility::IsCampaignUnlocked(uint64_t campaignId, bool showLockedMessage) const {
    return _featureLockController->IsUnlocked(OrEmpty(_gamedataDC->GetCampaign(campaignId)).LockableFeature(),
                                              showLockedMessage);
}

int CampaignUtility::GetNewCampaigns() const {
    const auto starTracker = New<CampaignProgress>(*_playerDC, *_gamedataDC);
    return Lists::Count(_gamedataDC->GetAllCampaigns(), [&](const Gamedata::Campaign* campaign) {
        // The cheap tests stand first, so that a model is built just for campaigns that have a
        // group and have not been seen. The shared count saves a walk over the game data for each
        // of them.
        return campaign->CampaignGroup() != 0 && !HasSeenCampaign(*campaign) &&
               GetCampaignModel(*campaign, starTracker)->GetStatus().Mode == CampaignModel::Modes::Active;
    });
}

bool CampaignUtility::HasSeenCampaign(const Gamedata::Campaign& campaign) const {
    // The key joins the player's id with the campaign's analytics name, so players on one device
    // are told apart, and a changed analytics name makes the campaign unseen again.
    return _accountPrefs->HasPlayerKey(
        Format(PlayerPrefsKeys::CAMPAIGN_PLAYED, _playerDC->PlayerId(), Str(campaign.AnalyticsName())));
}

bool CampaignUtility::HasSeenCampaign(uint64_t campaignId) const {
    const Gamedata::Campaign* campaign = _gamedataDC->GetCampaign(campaignId);
    return campaign != nullptr && HasSeenCampaign(*campaign);
}

std::vector<Message<Serverproto::CampaignIdentifier>> CampaignUtility::ListInstantWinBattles(
    uint64_t campaignId) const {
    std::vector<Message<Serverproto::CampaignIdentifier>> battles;
    const Gamedata::Campaign* campaign = _gamedataDC->GetCampaign(campaignId);
    for (const Serverproto::CampaignProgress& progress : _playerDC->Record().campaign_progress()) {
        const Serverproto::CampaignIdentifier& id = progress.campaign_identifier();
        // The test for a missing campaign matters: its attempts would come back as limitless, and
        // its old records would pass as battles that can be won.
        if (campaign == nullptr || id.campaign_id() != campaignId || StarsOf(progress) != MAX_BATTLE_STARS) {
            continue;
        }
        // Attempts used before their reset time count no more once it has passed, as the details show them.
        const DLimitedAttemptInfo attempts = GetCampaignLimitedAttemptInfo(DCampaignAddress::FromProto(id));
        // A limitless battle has 0 attempts remaining as well as a total of 0, so the total has to
        // be asked first.
        if (attempts.TotalMaxAttempts() == 0 || attempts.AttemptsRemaining > 0) {
            battles.push_back(Share(id));
        }
    }
    return battles;
}

bool CampaignUtility::HasAvailableInstantWinBattle(uint64_t campaignId) const {
    return Lists::Any(ListInstantWinBattles(campaignId), [this](const auto& id) {
        const Gamedata::BattleNode& battle = OrEmpty(_gamedataDC->GetCampaignBattleNode(*id));
        // Compares the two numbers by value even if one type is signed and the other is not.
        return std::cmp_greater_equal(_playerDC->GetItemCount(battle.EntryCostId()), battle.EntryCostCount());
    });
}

Message<Serverproto::CampaignIdentifier> CampaignUtility::GetFurthestAvailableInstantWinBattle(
    uint64_t campaignId) const {
    // Tuples compare from the left, so map 2, node 0 lies further than map 1, node 9.
    const auto position = [](const auto& id) {
        return std::tuple(id->map_index(), id->node_index(), id->battle_index());
    };
    const auto battles = ListInstantWinBattles(campaignId);
    // The largest element of an empty range is undefined, hence the test before it.
    return battles.empty() ? nullptr : std::ranges::max(battles, {}, position);
}

}  // namespace Taviolo
