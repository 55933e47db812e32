/*
 * Holds the client's state of raids: definitions, statuses, tier statuses, pending rewards, the
 * selected tier and which attempts have been viewed. Dispatched actions bring in server data, the
 * handlers merge or replace the stored lists, and a DRaidDomainUpdate then tells listeners to read
 * them again through the getters. Viewed attempts are also kept in the account preferences and are
 * loaded on first need. A change of player clears what belongs to the previous one.
 */
#include "events/raid/model/raid_domain_controller.h"

#include "engine/core/lists.h"
#include "events/raid/model/raid_utility.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/logging/log.h"
#include "framework/prefs/account_prefs.h"
#include "home/model/home_actions.h"
#include "player/model/player_actions.h"
#include "player/model/player_prefs_keys.h"

namespace Taviolo {

namespace {

/// Puts `record` in the place of the one with the same key, or else at the end.
template <class T, class Key>
void ReplaceOrAppend(std::vector<Message<T>>& records, const Message<T>& record, Key (T::*keyOf)() const) {
    // The key getter is a member function pointer, and std::invoke applies it through the message
    // pointer. Overwriting in place keeps the record's position in the list.
    auto* held = Lists::FindOrNull(records, [&](const Message<T>& candidate) {
        return std::invoke(keyOf, candidate) == std::invoke(keyOf, record);
    });
    if (held != nullptr) {
        *held = record;
    } else {
        records.push_back(record);
    }
}

bool IsInProgress(const Message<Serverproto::RaidStatus>& status) {
    return status && status->current_state() == Serverproto::IN_PROGRESS;
}

}  // namespace

void RaidDomainController::Initialize() {
    // The handlers below receive actions from here until Shutdown unregisters the controller.
    _dispatch->Register(this);
}

void RaidDomainController::Shutdown() {
    _dispatch->Unregister(this);
}

Message<Serverproto::RaidDefinition> RaidDomainController::GetRaidDefinition(uint64_t definitionId) const {
    // Null when no definition has that id.
    return Lists::FindOrDefault(_definitions, [&](const auto& raid) { return raid->id() == definitionId; });
}

Message<Serverproto::RaidStatus> RaidDomainController::GetStatusForRaid(
    const Message<Serverproto::RaidDefinition>& definition) const {
    return Lists::FindOrDefault(_statuses,
                                [&](const auto& status) { return status->raid_id() == definition->id(); });
}

bool RaidDomainController::GetHasRaidAttemptBeenViewed(const std::string& attemptId) const {
    // Being const, this does not load the cache: until something else has, the answer is false
    // even for an attempt remembered in the preferences.
    return _viewedActiveAttemptCache && Lists::ValueOr(*_viewedActiveAttemptCache, attemptId);
}

RaidDomainController::TierStatuses RaidDomainController::GetTierStatusesForRaid(uint64_t raidId) const {
    return Lists::ValueOr(_tierStatuses, raidId);
}

Message<Serverproto::TierStatus> RaidDomainController::GetTierStatus(uint64_t raidId, int tierIndex) const {
    return Lists::FindOrDefault(GetTierStatusesForRaid(raidId), [&](const auto& tier) {
        // std::cmp_equal compares by value across signedness, so a negative tier index cannot
        // match an unsigned one through conversion.
        return std::cmp_equal(tier->tier_index(), tierIndex);
    });
}

Message<Serverproto::TierStatus> RaidDomainController::GetTierStatus(
    const Message<Serverproto::RaidStatus>& status) const {
    return status ? GetTierStatus(status->raid_id(), status->currently_active_tier_index()) : nullptr;
}

int RaidDomainController::GetSelectedTierIndex(const Message<Serverproto::RaidStatus>& status) {
    const int activeIndex = status ? status->currently_active_tier_index() : NO_TIER;
    // The selection jumps just when the active tier changes. With active tier 2 the first call
    // selects 2, and later calls leave the selection alone until the active tier becomes, say, 3.
    // A raid without an active tier keeps the current selection.
    if (activeIndex != NO_TIER && activeIndex != _previouslyActiveTierIndex) {
        _previouslyActiveTierIndex = activeIndex;
        _selectedTierIndex = activeIndex;
    }
    return _selectedTierIndex;
}

RaidDomainController::PendingRewards RaidDomainController::GetPendingRewardsForRaid(uint64_t raidId) const {
    return Lists::Filter(_pendingRaidRewards,
                         [&](const auto& reward) { return reward->raid_id() == raidId; });
}

void RaidDomainController::HandleDispatchAction(DRaidDefinitionsLoadedAction action) {
    SetDefinitions(std::move(action.Definitions));
}

void RaidDomainController::HandleDispatchAction(DRaidStatusesLoadedAction action) {
    UpdateStatuses(action.Statuses, action.ShouldReplaceCache);
}

void RaidDomainController::HandleDispatchAction(DHomeRaidsStatusResponse action) {
    // Definitions go in first, because UpdateStatuses announces the change and listeners may then
    // look up both. The statuses here replace the whole cache, so a raid absent from the response
    // loses its status.
    SetDefinitions(std::move(action.RaidDefinitions));
    UpdateStatuses(action.RaidStatuses, true);
}

void RaidDomainController::HandleDispatchAction(DRaidStatusLoadedAction action) {
    if (action.Status) {
        UpdateStatuses({action.Status}, false);
    }
}

void RaidDomainController::HandleDispatchAction(DShowRaidDetailsAction action) {
    // Opening the details counts as viewing the attempt just while it is in progress; the tier
    // selection is reset in either case.
    if (IsInProgress(action.RaidStatus)) {
        MarkAttemptViewed(action.RaidStatus->attempt_id());
    }
    ResetSelectedTier();
}

void RaidDomainController::HandleDispatchAction(DRaidStartedAction action) {
    // The attempt is marked whatever its state, since the check for progress is made just when
    // details are opened. The status itself is not stored here.
    if (action.RaidStatus) {
        MarkAttemptViewed(action.RaidStatus->attempt_id());
    }
}

void RaidDomainController::HandleDispatchAction(DRaidPendingRewardsLoadedAction action) {
    SetPendingRewards(std::move(action.PendingRewards));
}

void RaidDomainController::HandleDispatchAction(DHomeRaidPendingRewardsResponse action) {
    SetPendingRewards(std::move(action.PendingRaidRewards));
}

void RaidDomainController::HandleDispatchAction(DRaidPendingRewardClaimedAction action) {
    if (!action.Reward) {
        return;
    }
    // The reference stays valid during the erase because the action holds its own handle on the
    // reward.
    const std::string& id = action.Reward->id();
    const auto removed = std::erase_if(_pendingRaidRewards,
                                       [&id](const auto& reward) { return reward && reward->id() == id; });
    // A claim for a reward that is no longer held changes nothing, so no update is sent.
    if (removed > 0) {
        _dispatch->Dispatch(DRaidDomainUpdate{});
    }
}

void RaidDomainController::HandleDispatchAction(DRaidsTiersStatusLoadedAction action) {
    // The batch is merged first and announced once, so listeners do not see it half applied.
    for (const auto& tiers : action.Statuses) {
        MergeTierStatuses(tiers);
    }
    _dispatch->Dispatch(DRaidDomainUpdate{});
}

void RaidDomainController::HandleDispatchAction(DRaidTiersStatusLoadedAction action) {
    MergeTierStatuses(action.Status);
    _dispatch->Dispatch(DRaidDomainUpdate{});
}

// The statuses, chests and opened attempts are the signed-in player's club's: another account on this
// device must not see them, nor have its attempts marked as opened by what the last one looked at.
void RaidDomainController::HandleDispatchAction(DPlayerChangeAction action) {
    // The same player arriving again must not wipe the caches, so just a new id gets past this.
    if (!action.Player || action.Player->id() == _playerId) {
        return;
    }
    _playerId = action.Player->id();
    _statuses.clear();
    _tierStatuses.clear();
    // Reset rather than emptied: an absent cache is what makes ViewedAttemptCache read the
    // preferences again.
    _viewedActiveAttemptCache.reset();
    _accountPrefsLastSeenAttemptIds.clear();
    _pendingRaidRewards.clear();
    // Stays set until SetPendingRewards stores a fresh list.
    _refreshRewards = true;
    ResetSelectedTier();
}

void RaidDomainController::SetDefinitions(Definitions definitions) {
    std::erase_if(definitions, [](const Message<Serverproto::RaidDefinition>& definition) {
        if (!definition || RaidUtility::IsOfAKnownType(*definition)) {
            return false;
        }
        // A raid of a type that RaidUtility does not know is logged and dropped here, before the
        // getters could hand it to a screen.
        Log::Warning(LogCategory::Feature, "Raid {0} is of type {1}, which no raid screen shows",
                     definition->id(), static_cast<int>(definition->raid_type()));
        return true;
    });
    _definitions = std::move(definitions);
    // Sorted once on arrival, so readers get the definitions in sort order.
    Lists::SortBy(_definitions, &Serverproto::RaidDefinition::sort_order);
}

void RaidDomainController::UpdateStatuses(const Statuses& statuses, bool replaceCache) {
    if (replaceCache) {
        _statuses = statuses;
    } else {
        for (const auto& status : statuses) {
            ReplaceOrAppend(_statuses, status, &Serverproto::RaidStatus::raid_id);
        }
    }
    // Attempts are registered before the update goes out. Registering one in progress also loads
    // the remembered attempts, without which GetHasRaidAttemptBeenViewed would tell listeners that
    // none was viewed.
    for (const auto& status : statuses) {
        RegisterAttempt(status);
    }
    _dispatch->Dispatch(DRaidDomainUpdate{});
}

void RaidDomainController::MergeTierStatuses(const Message<Serverproto::RaidTiersStatus>& tiers) {
    if (!tiers) {
        return;
    }
    for (const auto& tier : ShareAll(tiers->statuses())) {
        // Indexing creates the raid's entry on first use. Tiers are matched by index, so an update
        // holding just tier 2 leaves tiers 0 and 1 as they were. Callers send the update
        // themselves.
        ReplaceOrAppend(_tierStatuses[tiers->raid_id()], tier, &Serverproto::TierStatus::tier_index);
    }
}

void RaidDomainController::SetPendingRewards(PendingRewards rewards) {
    // Cleared before the dispatch, so a listener does not find the rewards still marked for
    // refresh.
    _refreshRewards = false;
    _pendingRaidRewards = std::move(rewards);
    _dispatch->Dispatch(DRaidDomainUpdate{});
}

// The remembered active tier is forgotten with the selection: else a second raid whose active tier had the
// same index as the first's would open on tier 1 instead of the tier its club is fighting.
void RaidDomainController::ResetSelectedTier() {
    _selectedTierIndex = 0;
    _previouslyActiveTierIndex = NO_TIER;
}

void RaidDomainController::RegisterAttempt(const Message<Serverproto::RaidStatus>& status) {
    if (IsInProgress(status)) {
        // try_emplace adds the attempt as not viewed but leaves an existing entry alone, so a
        // status arriving again cannot undo a true.
        ViewedAttemptCache().try_emplace(status->attempt_id(), false);
    }
}

void RaidDomainController::MarkAttemptViewed(const std::string& attemptId) {
    if (attemptId.empty()) {
        return;
    }
    // The cache has to be fetched before the id list is appended to: the first fetch fills that
    // list from the preferences, and saving it unfilled would overwrite the remembered ids.
    auto& cache = ViewedAttemptCache();
    // An attempt already viewed is neither appended nor saved twice, which keeps the stored list
    // free of duplicates.
    if (Lists::ValueOr(cache, attemptId)) {
        return;
    }
    cache[attemptId] = true;
    _accountPrefsLastSeenAttemptIds.push_back(attemptId);
    _accountPrefs->SetStringCollection(PlayerPrefsKeys::LAST_SEEN_ACTIVE_RAID_ATTEMPT_IDS,
                                       _accountPrefsLastSeenAttemptIds);
}

std::map<std::string, bool>& RaidDomainController::ViewedAttemptCache() {
    // Loads on the first call and after a change of player. The map also holds attempts not yet
    // viewed, as false, while the list holds just the viewed ids that are written back.
    if (!_viewedActiveAttemptCache) {
        _viewedActiveAttemptCache.emplace();
        _accountPrefsLastSeenAttemptIds =
            _accountPrefs->GetStringCollection(PlayerPrefsKeys::LAST_SEEN_ACTIVE_RAID_ATTEMPT_IDS);
        for (const auto& id : _accountPrefsLastSeenAttemptIds) {
            (*_viewedActiveAttemptCache)[id] = true;
        }
    }
    return *_viewedActiveAttemptCache;
}

}  // namespace Taviolo
