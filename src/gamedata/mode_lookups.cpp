// The lookups of campaigns, battles, ladders and clubs.

#include "engine/core/strings.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/gamedata_indexes.h"

namespace Taviolo {

namespace {

// Returns a copy in either order, so the shared index stays ascending whatever the caller does
// with the result. `FindRank` relies on that order.
template <class Rank>
std::vector<const Rank*> InOrder(const std::vector<const Rank*>& ascending, bool lowestFirst) {
    return lowestFirst ? ascending : std::vector(ascending.rbegin(), ascending.rend());
}

/// The last of the ranks whose lower bound is not above `value`.
template <class Rank, class Bound>
const Rank* FindRank(const std::vector<const Rank*>& ascending, Bound (Rank::*lowerBound)() const,
                     uint64_t value) {
    // The search is binary, so the ranks must ascend by the same bound that `lowerBound` reads.
    // With bounds 0, 100 and 200, a value of 150 stops at 200 and the rank before it, 100, is the
    // answer. A value of exactly 100 also gives 100, as `upper_bound` passes over equal bounds.
    const auto above = std::ranges::upper_bound(ascending, value, std::less<>{}, lowerBound);
    // When the list is empty, or its first bound is already above the value, there is no rank to
    // step back to.
    return above != ascending.begin() ? *std::prev(above) : nullptr;
}

}  // namespace

const Gamedata::Campaign* GamedataDomainController::GetCampaign(uint64_t campaignId) const {
    return _indexes->campaignMapping.GetData(campaignId);
}

std::vector<const Gamedata::Campaign*> GamedataDomainController::GetAllCampaigns() const {
    return _indexes->campaignMapping.All();
}

const Gamedata::CampaignGroup* GamedataDomainController::GetCampaignGroup(uint64_t contentId,
                                                                          bool logError) const {
    return _indexes->campaignGroupMapping.GetData(contentId, logError);
}

// A campaign that is not found reads as an empty table with an empty list of maps, so an unknown
// id and an index outside the list both end in null. The node and battle lookups below chain on
// this one in the same way, so a caller has a single null to check, at whatever level the address
// fails.
const Gamedata::CampaignMap* GamedataDomainController::GetCampaignMap(uint64_t campaignId,
                                                                      int mapIndex) const {
    return List(OrEmpty(GetCampaign(campaignId)).Maps()).AtOrDefault(mapIndex);
}

const Gamedata::CampaignNode* GamedataDomainController::GetCampaignNode(uint64_t campaignId, int mapIndex,
                                                                        int nodeIndex) const {
    return List(OrEmpty(GetCampaignMap(campaignId, mapIndex)).Nodes()).AtOrDefault(nodeIndex);
}

const Gamedata::BattleNode* GamedataDomainController::GetCampaignBattleNode(uint64_t campaignId, int mapIndex,
                                                                            int nodeIndex,
                                                                            int battleIndex) const {
    return List(OrEmpty(GetCampaignNode(campaignId, mapIndex, nodeIndex)).Battles()).AtOrDefault(battleIndex);
}

const Gamedata::BattleNode* GamedataDomainController::GetCampaignBattleNode(
    const DCampaignAddress& address) const {
    return GetCampaignBattleNode(address.CampaignId, address.MapIndex, address.NodeIndex,
                                 address.BattleIndex);
}

// The overloads funnel down: the protocol's identifier becomes an address, and the address is
// spread into the four-part lookup that does the work.
const Gamedata::BattleNode* GamedataDomainController::GetCampaignBattleNode(
    const Serverproto::CampaignIdentifier& identifier) const {
    return GetCampaignBattleNode(DCampaignAddress::FromProto(identifier));
}

// An address that leads to no battle is not told apart from a battle without a ruleset: both read
// the field's default, and the mode follows from that.
Gamedata::GameMode GamedataDomainController::GetGameMode(const DCampaignAddress& address) const {
    switch (OrEmpty(GetCampaignBattleNode(address)).Ruleset()) {
        case Gamedata::BattleRuleset::StandardPve:
            return Gamedata::GameMode::GAME_MODE_CAMPAIGN;
        case Gamedata::BattleRuleset::StandardPvp:
            return Gamedata::GameMode::GAME_MODE_PVP;
        case Gamedata::BattleRuleset::CoopPve:
            return Gamedata::GameMode::GAME_MODE_COOP;
        default:
            return Gamedata::GameMode::GAME_MODE_INVALID;
    }
}

// Works on its own copy of the address. In a campaign whose two maps have 3 and 2 nodes, map 0
// node 2 leads to map 1 node 0, while map 1 node 1 is the end and comes back unchanged, as does an
// address whose map does not exist. `BattleIndex` is carried over as it was.
DCampaignAddress GamedataDomainController::GetNextNode(DCampaignAddress nodeAddress) const {
    const auto maps = List(OrEmpty(GetCampaign(nodeAddress.CampaignId)).Maps());
    const Gamedata::CampaignMap* map = maps.AtOrDefault(nodeAddress.MapIndex);
    if (map == nullptr) {
        return nodeAddress;
    }

    // The list's size is a signed int, so a map without nodes gives -1 here and not a huge
    // unsigned number.
    if (nodeAddress.NodeIndex < List(map->Nodes()).size() - 1) {
        ++nodeAddress.NodeIndex;
    } else if (nodeAddress.MapIndex < maps.size() - 1) {
        ++nodeAddress.MapIndex;
        nodeAddress.NodeIndex = 0;
    }
    return nodeAddress;
}

// The map's reward belongs to its last node alone: in a map of 5 nodes, index 4 gives the activity
// id and indexes 0 to 3 give `INVALID_CONTENT_ID`. A missing map has an empty list, so index 0 is
// not its last node either.
uint64_t GamedataDomainController::GetCampaignNodeRewardPlayerActivityId(
    const DCampaignAddress& nodeAddress) const {
    const Gamedata::CampaignMap& map = OrEmpty(GetCampaignMap(nodeAddress.CampaignId, nodeAddress.MapIndex));
    const bool isLastNode = nodeAddress.NodeIndex == List(map.Nodes()).size() - 1;
    return isLastNode ? map.RewardPlayerActivityId() : INVALID_CONTENT_ID;
}

// Stars are counted by battle, not by node: 2 maps of 3 nodes with 2 battles each make 12 battles,
// times the stars of one battle. The maps and nodes need no null check, since a list's tables are
// never null. An unknown campaign gives 0.
int GamedataDomainController::GetTotalCampaignStars(uint64_t campaignId) const {
    int battleCount = 0;
    for (const Gamedata::CampaignMap* map : List(OrEmpty(GetCampaign(campaignId)).Maps())) {
        for (const Gamedata::CampaignNode* node : List(map->Nodes())) {
            battleCount += List(node->Battles()).size();
        }
    }
    return battleCount * MAX_BATTLE_NODE_STARS;
}

// The key is built from the campaign's analytics name, so "Story" gives LAST_STORY_BATTLE_ID.
// Changing that name in the content changes the key, and names that differ only in case share one.
std::string GamedataDomainController::GetPlayerPrefsKey(const Gamedata::Campaign* campaign) {
    return Format("LAST_{0}_BATTLE_ID", Strings::ToUpper(Str(OrEmpty(campaign).AnalyticsName())));
}

// The number already bought is the index of the next price. With costs 10, 20 and 40, none bought
// gives 10, two give 40, and five still give 40, as the last price repeats. Without any costs the
// result is 0.
uint32_t GamedataDomainController::GetHardCampaignRefreshCost(int numRefreshesAlreadyPurchased) const {
    return List(OrEmpty(GetConstants()).HardRefreshCosts()).AtClamped(numRefreshesAlreadyPurchased);
}

const Gamedata::BattleRestriction* GamedataDomainController::GetBattleRestriction(uint64_t contentId) const {
    return _indexes->battleRestrictionMapping.GetData(contentId);
}

const Gamedata::BattleMessage* GamedataDomainController::GetBattleMessage(uint64_t contentId) const {
    return _indexes->battleMessageMapping.GetData(contentId);
}

const Gamedata::AbilityEffect* GamedataDomainController::GetAbilityEffect(uint64_t contentId) const {
    return _indexes->abilityEffectMapping.GetData(contentId);
}

const Gamedata::Aura* GamedataDomainController::GetAura(uint64_t contentId) const {
    return _indexes->auraMapping.GetData(contentId);
}

const Gamedata::HudElement* GamedataDomainController::GetHudElement(uint64_t contentId) const {
    return _indexes->hudElements.GetData(contentId);
}

// The constants name the table of codes, and the first entry with the code gives the key. If the
// table or the entry is missing, each step falls back to an empty table, and the result is empty
// text.
std::string_view GamedataDomainController::GetBattleAbilityFailureCodeLocKey(uint32_t failureCode) const {
    const auto* codes = _indexes->battleAbilityCodesMapping.GetData(Constants().AbilityCodesRef());
    const auto* entry =
        List(OrEmpty(codes).FailureCodes()).FindIf([&](const Gamedata::BattleAbilityCode* each) {
            // Compares the two numbers by value even if one type is signed and the other is not.
            return std::cmp_equal(each->Code(), failureCode);
        });
    return Str(OrEmpty(entry).LocKey());
}

// Reads as 0 when there are no constants.
uint32_t GamedataDomainController::GetSavedSquadsFreeCount() const {
    return OrEmpty(GetConstants()).SavedSquadsFreeCount();
}

uint32_t GamedataDomainController::GetSavedSquadsVipCount() const {
    return OrEmpty(GetConstants()).SavedSquadsVipCount();
}

const Gamedata::PvpRank* GamedataDomainController::GetPvpRank(uint64_t contentId) const {
    return _indexes->pvpRankMapping.GetData(contentId);
}

std::vector<const Gamedata::PvpRank*> GamedataDomainController::GetSortedPvpRanks(
    bool lowestRankFirst) const {
    return InOrder(_indexes->sortedPvpRanks, lowestRankFirst);
}

const Gamedata::PvpRank* GamedataDomainController::GetPvpRankFromScore(uint64_t score) const {
    return FindRank(_indexes->sortedPvpRanks, &Gamedata::PvpRank::MinScore, score);
}

std::vector<const Gamedata::KothRank*> GamedataDomainController::GetSortedKothRanks(
    bool lowestRankFirst) const {
    return InOrder(_indexes->sortedKothRanks, lowestRankFirst);
}

// Picks by where each rank starts: with minimums 1, 4 and 11, position 7 gives the rank that
// starts at 4, and position 0 gives null.
const Gamedata::KothRank* GamedataDomainController::GetKothReward(uint64_t position) const {
    return FindRank(_indexes->sortedKothRanks, &Gamedata::KothRank::KothRankMin, position);
}

const Gamedata::ClubWar* GamedataDomainController::GetClubWarDefinition(uint64_t contentId) const {
    return _indexes->clubWarMapping.GetData(contentId);
}

const Gamedata::ClubSupportRequest* GamedataDomainController::GetClubSupportRequest(
    Gamedata::ClubSupportRequestType requestType) const {
    // The club support table may be null; its list of requests is then empty and the search gives
    // null. If two requests share a type, the earlier one is found.
    const auto requests = List(OrEmpty(_indexes->clubSupport).Requests());
    return requests.Find(&Gamedata::ClubSupportRequest::RequestType, requestType);
}

uint32_t GamedataDomainController::GetClubSupportRequestFulfillCooldownS() const {
    return OrEmpty(_indexes->clubSupport).RequestFulfillCooldownS();
}

}  // namespace Taviolo
