// PlayerDomainController: how far the player has come in campaigns and events.

#include <algorithm>

#include "engine/core/format.h"
#include "engine/core/saturating.h"
#include "engine/core/strings.h"
#include "events/model/event_actions.h"
#include "framework/states/game_state_machine.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_prefs_keys.h"
#include "player/model/record_search.h"
#include "pve/campaign/model/campaign_actions.h"
#include "store/model/store_actions.h"

namespace Taviolo {

using namespace RecordSearch;

namespace {

// Where the reports of a hyperdrive purchase carry their values.
constexpr int TOWER_MAP_ATTRIBUTE = 1;
constexpr int TOWER_ID_ATTRIBUTE = 2;
// Positions count from zero, and each kind of report has its own layout: index 2 holds the tower's
// id in a tower report but the node in a campaign report.
constexpr int CAMPAIGN_MAP_ATTRIBUTE = 1;
constexpr int CAMPAIGN_NODE_ATTRIBUTE = 2;
constexpr int CAMPAIGN_ID_ATTRIBUTE = 4;
constexpr int CAMPAIGN_BATTLE_NUMBER_ATTRIBUTE = 5;
constexpr int EVENT_ID_ATTRIBUTE = 3;

// Gives an empty optional when the report is too short to hold the attribute. The bounds check has
// to come first, because a protobuf repeated field must not be read past its end. Callers test the
// optional before they use the value.
template <class T>
std::optional<T> ParseAttribute(const Serverproto::LocalizableMessage& report, int index) {
    return index < report.attributes_size() ? Strings::Parse<T>(report.attributes(index)) : std::nullopt;
}

// Turns a record's identifier into the address that lookups compare. It also serves as the key by
// which `Store` files a campaign's progress.
DCampaignAddress AddressOf(const Serverproto::CampaignProgress& progress) {
    return DCampaignAddress::FromProto(progress.campaign_identifier());
}

/// The highest `index` among the battles reached that pass `test`, or 0.
template <class Test>
int HighestIndex(const Serverproto::Player& player, int32_t DCampaignAddress::* index, Test test) {
    // Starting from 0 gives "nothing reached" and "only index 0 reached" the same answer, so a
    // caller can't tell from the result whether any record passed. `index` is a pointer to a
    // member, which lets this one loop serve maps, nodes and battles.
    int highest = 0;
    for (const Serverproto::CampaignProgress& progress : player.campaign_progress()) {
        if (const DCampaignAddress address = AddressOf(progress); test(address)) {
            highest = std::max(highest, address.*index);
        }
    }
    return highest;
}

/// The stars of the battles reached that pass `test`. A record of a battle that the game data does not have,
/// as one the server keeps of content that this data does not hold yet, counts nothing: every count of the
/// stars there are is of the data's battles.
template <class Test>
uint64_t TotalStars(const Serverproto::Player& player, const GamedataDomainController& gamedata, Test test) {
    uint64_t stars = 0;
    for (const Serverproto::CampaignProgress& progress : player.campaign_progress()) {
        const DCampaignAddress address = AddressOf(progress);
        if (test(address) && gamedata.GetCampaignBattleNode(address) != nullptr) {
            stars += StarsOf(progress);
        }
    }
    return stars;
}

// The campaign id is captured by value because the returned lambda outlives this call. A capture
// by reference would leave it reading a parameter that is gone.
auto InCampaign(uint64_t campaignId) {
    return [=](const DCampaignAddress& address) { return address.CampaignId == campaignId; };
}

// A map index means something only within its campaign, so both are compared: map 2 of one
// campaign must not match map 2 of another.
auto OnMap(uint64_t campaignId, int mapIndex) {
    return [=](const DCampaignAddress& address) {
        return address.CampaignId == campaignId && address.MapIndex == mapIndex;
    };
}

}  // namespace

// Campaigns

Message<Serverproto::CampaignProgress> PlayerDomainController::GetCampaignProgress(
    const Serverproto::CampaignIdentifier& campaignId) const {
    return GetCampaignProgress(DCampaignAddress::FromProto(campaignId));
}

// Compares whole addresses, so it finds one battle's record rather than a node's or a map's. The
// result is null for a battle with no record, and callers have to test it.
Message<Serverproto::CampaignProgress> PlayerDomainController::GetCampaignProgress(
    const DCampaignAddress& campaignAddress) const {
    return FindIf(Record().campaign_progress(),
                  [&](const auto& progress) { return AddressOf(progress) == campaignAddress; });
}

// Searches only the changes that the campaign progress handler has noted and that have not been
// cleared since. A battle can therefore have a record in `GetCampaignProgress` and still give null
// here.
Message<Serverproto::CampaignProgress> PlayerDomainController::GetRecentlyUpdatedCampaignProgress(
    const DCampaignAddress& campaignAddress) const {
    return Lists::FindOrDefault(_recentlyUpdatedCampaignProgress, [&](const auto& progress) {
        return AddressOf(*progress) == campaignAddress;
    });
}

// Drops every note for the map, including several for one battle, which can be listed once when it
// opens without stars and again when it is won. The player's record keeps its progress; only the
// notes go.
void PlayerDomainController::ClearRecentlyUpdatedCampaignProgressForMap(uint64_t campaignId, int mapIndex) {
    const auto isOnMap = OnMap(campaignId, mapIndex);
    std::erase_if(_recentlyUpdatedCampaignProgress,
                  [&](const auto& progress) { return isOnMap(AddressOf(*progress)); });
}

int PlayerDomainController::GetHighestUnlockedMapIndex(uint64_t campaignContentId) const {
    return HighestIndex(Record(), &DCampaignAddress::MapIndex, InCampaign(campaignContentId));
}

// The test includes the map, because the campaign's highest node index may belong to a different
// map.
int PlayerDomainController::GetHighestUnlockedNodeIndex(uint64_t campaignContentId, int mapIndex) const {
    return HighestIndex(Record(), &DCampaignAddress::NodeIndex, OnMap(campaignContentId, mapIndex));
}

// Narrows the search to one node: battle indexes start again in each node, so the campaign, map
// and node must all match before they can be compared.
int PlayerDomainController::GetHighestUnlockedBattleIndex(uint64_t campaignContentId, int mapIndex,
                                                          int nodeIndex) const {
    const auto isOnMap = OnMap(campaignContentId, mapIndex);
    return HighestIndex(Record(), &DCampaignAddress::BattleIndex, [&](const DCampaignAddress& address) {
        return isOnMap(address) && address.NodeIndex == nodeIndex;
    });
}

Message<Serverproto::CampaignIdentifier> PlayerDomainController::GetHighestUnlockedNode(
    uint64_t campaignContentId) const {
    // Pairs compare by their first member and then by their second, so the map outweighs the node:
    // map 2, node 1 ranks above map 1, node 9.
    const auto placeOf = [](const Serverproto::CampaignIdentifier& id) {
        return std::pair(id.map_index(), id.node_index());
    };
    const Serverproto::CampaignIdentifier* highest = nullptr;
    for (const Serverproto::CampaignProgress& progress : Record().campaign_progress()) {
        const Serverproto::CampaignIdentifier& id = progress.campaign_identifier();
        // The null test must stay ahead of the comparison, which dereferences `highest`. Battles
        // of the same node tie, and the strict comparison keeps the first one met, so the battle
        // index in the result need not be the highest reached in that node.
        if (id.campaign_id() == campaignContentId &&
            (highest == nullptr || placeOf(id) > placeOf(*highest))) {
            highest = &id;
        }
    }
    // `highest` points into the player's record, so only the winner is shared with the caller. A
    // campaign without progress gives null, unlike the index getters above, which give 0.
    return highest != nullptr ? Share(*highest) : nullptr;
}

uint64_t PlayerDomainController::GetTotalCampaignStars(uint64_t campaignContentId) const {
    return TotalStars(Record(), *_gamedataDC, InCampaign(campaignContentId));
}

int PlayerDomainController::GetTotalCampaignMapStars(uint64_t campaignContentId, int mapIndex) const {
    return static_cast<int>(TotalStars(Record(), *_gamedataDC, OnMap(campaignContentId, mapIndex)));
}

void PlayerDomainController::HandleDispatchAction(DCampaignProgressUpdatedAction action) {
    const Message<Serverproto::CampaignProgress>& progress = action.CampaignProgress;
    if (!_player || !progress) {
        return;
    }
    // The old record and its star count are read before `Store` puts the new one in place.
    // Afterwards there would be nothing left to compare with. A battle without a record counts as
    // 0 stars.
    const auto previous = GetCampaignProgress(progress->campaign_identifier());
    const uint64_t previousStars = previous ? previous->star_level() : 0;
    // Stars once won are never taken back: a push that a network delivers late, as a battle's opening
    // after the battle's own win, holds fewer than the player has.
    if (progress->star_level() < previousStars) {
        // The correction is written into the action's own message, so the stored record and the
        // list of recent changes both hold the higher count. With 3 stars on record and a push of
        // 1, the message becomes 3 and nothing below treats it as a gain.
        progress->set_star_level(previousStars);
    }
    Store(_player->mutable_campaign_progress(), progress, AddressOf);
    // Notes a battle that is new or has gained stars. A first record with 0 stars counts, since it
    // means that the battle has opened; a repeated push with the same stars does not.
    if (!previous || previousStars < progress->star_level()) {
        _recentlyUpdatedCampaignProgress.push_back(progress);
    }
    // Fires only on the step from no stars to some: 0 to 2 is a first completion, 2 to 3 is not.
    // It comes after the store, so listeners that look up the battle find the new stars.
    if (previousStars == 0 && progress->star_level() != 0) {
        _dispatchSystem->Dispatch(DCampaignFirstTimeCompletedAction{action.CampaignIdentifier()});
    }
    // Sent even when the push changed no stars, so listeners can't take it as proof of a gain.
    _dispatchSystem->Dispatch(DCampaignProgressProcessedAction{});
}

// Events

Message<Serverproto::EventProgress> PlayerDomainController::GetEventProgress(
    const Serverproto::EventIdentifier& eventId) const {
    return GetEventProgress(eventId.event_content_id(), eventId.tier_index());
}

// A tier's progress is found by the event and tier together, since the record holds a separate
// entry for each tier of an event.
Message<Serverproto::EventProgress> PlayerDomainController::GetEventProgress(uint64_t eventContentId,
                                                                             uint64_t eventTierIndex) const {
    return FindIf(Record().event_progress(), [&](const Serverproto::EventProgress& progress) {
        return progress.id().event_content_id() == eventContentId &&
               progress.id().tier_index() == eventTierIndex;
    });
}

// One tier at the full star count is enough, whichever tier it is. Tiers of other events do not
// count.
bool PlayerDomainController::CanInstantBattleAnyTierInEvent(uint64_t eventContentId) const {
    return Lists::Any(Record().event_progress(), [&](const Serverproto::EventProgress& progress) {
        return progress.id().event_content_id() == eventContentId &&
               progress.star_count() >= GamedataDomainController::MAX_BATTLE_NODE_STARS;
    });
}

Message<Serverproto::EventStatus> PlayerDomainController::GetEventStatus(uint64_t eventContentId) const {
    return Find(Record().event_status(), &Serverproto::EventStatus::event_content_id, eventContentId);
}

// A tier is open while it has no stars or its chest is still unclaimed. If tier 0 has stars and a
// claimed chest, and tier 1 has stars but an unclaimed chest, the answer is 1. Tiers without a
// progress record are passed over. When none is open the result is the number of tiers, one past
// the last valid index, so check it before indexing.
int PlayerDomainController::GetNextOpenLifetimeEventTier(const Serverproto::Event& event) const {
    for (int tier = 0; tier < event.tiers_size(); ++tier) {
        const auto progress = GetEventProgress(event.content_id(), tier);
        if (!progress) {
            continue;
        }
        const bool isChestWaiting = event.tiers(tier).has_reward_chest() && !progress->reward_chest_claimed();
        if (progress->star_count() == 0 || isChestWaiting) {
            return tier;
        }
    }
    return event.tiers_size();
}

// Counts tiers from one, which leaves 0 to mean that the event has no progress: a record for tier
// index 4 gives 5. The saturating add keeps the largest index from wrapping round to 0.
uint64_t PlayerDomainController::GetHighestCompletedEventTier(uint64_t eventContentId) const {
    uint64_t highest = 0;
    for (const Serverproto::EventProgress& progress : Record().event_progress()) {
        if (progress.id().event_content_id() == eventContentId) {
            highest = std::max(highest, Saturating::Add<uint64_t>(progress.id().tier_index(), 1));
        }
    }
    return highest;
}

void PlayerDomainController::HandleDispatchAction(DEventProgressUpdatedAction action) {
    if (!_player || !action.EventId) {
        return;
    }
    Message<Serverproto::EventProgress> progress = GetEventProgress(*action.EventId);
    // A new entry needs its id at once, because `GetEventProgress` finds entries by it. Without
    // the id, the next update would add a second entry.
    if (!progress) {
        progress = _player->add_event_progress();
        *progress->mutable_id() = *action.EventId;
    }
    // Both values only move forward. With 3 stars and a claimed chest on record, an update of 1
    // star and no claim changes neither.
    progress->set_star_count(std::max(progress->star_count(), action.StarCount));
    progress->set_reward_chest_claimed(progress->reward_chest_claimed() || action.RewardChestClaimed);
}

void PlayerDomainController::HandleDispatchAction(DEventStatusUpdatedAction action) {
    // Wraps the single status in a list so that both actions share one path, with the same null
    // check and the same notice at the end.
    HandleDispatchAction(DEventStatusesUpdatedAction{{action.Status}});
}

void PlayerDomainController::HandleDispatchAction(DEventStatusesUpdatedAction action) {
    if (!_player) {
        return;
    }
    for (const Message<Serverproto::EventStatus>& status : action.Statuses) {
        if (status) {
            Store(_player->mutable_event_status(), status, &Serverproto::EventStatus::event_content_id);
        }
    }
    // Sent once after the whole batch, so listeners never see half of it applied. It goes out even
    // if every status was null.
    _dispatchSystem->Dispatch(DEventStatusProcessedAction{});
}

// Hyperdrive: a purchase that skips ahead. The screens have to open where it has left the player.

void PlayerDomainController::HandleDispatchAction(DHyperDriveRewards action) {
    // Replaced before the null check, so an action without progression info also clears what an
    // earlier purchase left.
    _hyperdriveProgressionInfo = action.HyperdriveProgressionInfo;
    if (!_hyperdriveProgressionInfo) {
        return;
    }
    _gameStateMachine->ForceGetPlayerNextTransition();

    // The results are joined with `|=`, which always runs the call on its right. A chain of `||`
    // would stop at the first success and skip the remaining writes. The helpers only set values,
    // and one `Save` here covers them all.
    bool hasWritten = StoreHyperdriveTower(*_hyperdriveProgressionInfo);
    hasWritten |= StoreHyperdriveCampaigns(*_hyperdriveProgressionInfo);
    hasWritten |= StoreHyperdriveEvents(*_hyperdriveProgressionInfo);
    if (hasWritten) {
        _accountPrefs->Save();
    }
}

// Marks the tower's scene as viewed, but only if both ids parse, since the key is built from the
// two. The return value tells the caller whether there is anything to save.
bool PlayerDomainController::StoreHyperdriveTower(const Serverproto::HyperdriveProgressionInfo& info) {
    const auto mapId = ParseAttribute<uint64_t>(info.tower_progress(), TOWER_MAP_ATTRIBUTE);
    const auto towerId = ParseAttribute<uint64_t>(info.tower_progress(), TOWER_ID_ATTRIBUTE);
    if (!mapId || !towerId) {
        return false;
    }
    _accountPrefs->SetPlayerBool(PlayerPrefsKeys::GetTowerSceneViewedKey(*towerId, *mapId), true);
    return true;
}

bool PlayerDomainController::StoreHyperdriveCampaigns(const Serverproto::HyperdriveProgressionInfo& info) {
    bool hasWritten = false;
    for (const Serverproto::LocalizableMessage& report : info.campaign_progress()) {
        const auto mapIndex = ParseAttribute<int32_t>(report, CAMPAIGN_MAP_ATTRIBUTE);
        const auto nodeIndex = ParseAttribute<int32_t>(report, CAMPAIGN_NODE_ATTRIBUTE);
        const auto campaignId = ParseAttribute<uint64_t>(report, CAMPAIGN_ID_ATTRIBUTE);
        const auto battleNumber = ParseAttribute<int32_t>(report, CAMPAIGN_BATTLE_NUMBER_ATTRIBUTE);
        // One unusable report is skipped without stopping the others. All four values are needed
        // to build the address.
        if (!mapIndex || !nodeIndex || !campaignId || !battleNumber) {
            continue;
        }
        const Gamedata::Campaign* campaign = _gamedataDC->GetCampaign(*campaignId);
        // The preference keys below are built from the campaign's definition, so an unknown
        // campaign can't be written.
        if (campaign == nullptr) {
            continue;
        }
        // The report numbers battles from one, while the address counts from zero: battle 3
        // becomes index 2. Raising the number to at least 1 before subtracting makes 0 or a
        // negative number give index 0.
        const DCampaignAddress reached{*campaignId, *mapIndex, *nodeIndex, std::max(*battleNumber, 1) - 1};
        _accountPrefs->SetPlayerString(
            GamedataDomainController::GetPlayerPrefsKey(campaign),
            PlayerPrefsKeys::ConvertCampaignIdentifierToPlayerPrefsValue(CopyMessage(reached.ToProto())));
        _accountPrefs->SetPlayerBool(
            Format(PlayerPrefsKeys::CAMPAIGN_PLAYED, PlayerId(), Str(campaign->AnalyticsName())), true);
        hasWritten = true;
    }
    return hasWritten;
}

bool PlayerDomainController::StoreHyperdriveEvents(const Serverproto::HyperdriveProgressionInfo& info) {
    bool hasWritten = false;
    for (const Serverproto::LocalizableMessage& report : info.summoners_challenges_progress()) {
        // The id is stored as the text it arrived in, without parsing. The key depends only on the
        // player, so when several reports carry an id, the last one remains.
        if (EVENT_ID_ATTRIBUTE < report.attributes_size()) {
            _accountPrefs->SetPlayerString(
                Format(PlayerPrefsKeys::HYPER_DRIVE_EVENT_PROGRESSED_ID, PlayerId()),
                report.attributes(EVENT_ID_ATTRIBUTE));
            hasWritten = true;
        }
    }
    return hasWritten;
}

}  // namespace Taviolo
