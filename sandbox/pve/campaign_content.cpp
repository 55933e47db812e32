#include "sandbox/pve/campaign_content.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/core/saturating.h"
#include "engine/core/strings.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/home/activities.h"
#include "sandbox/home/tips.h"

namespace Taviolo::Sandbox {
namespace {

constexpr uint64_t HERO_CAMPAIGN = 10001;
constexpr uint64_t PLAYER_XP = 40;
constexpr uint64_t TRAINING_TONIC = 42;
/// The training tonic that a battle's first win gives, for each level of its enemies: enough, with what a new
/// player starts with, to train the strongest heroes to the boss's strength by the time they reach it.
constexpr uint32_t FIRST_WIN_TONIC_PER_LEVEL = 10;
constexpr uint64_t BRINDLE_SHARDS = 2001;
constexpr uint64_t TOLLA_SHARDS = 2002;
constexpr uint64_t MORREL_SHARDS = 2008;
/// The gear of the first tier, one item for each slot. The charm is also a part of the charm of the tier
/// above.
constexpr uint64_t TIN_BLADE = 411;
constexpr uint64_t TIN_SHIELD = 412;
constexpr uint64_t TIN_HELM = 413;
constexpr uint64_t TIN_BOOTS = 414;
constexpr uint64_t TIN_RING = 415;
constexpr uint64_t TIN_CHARM = 416;
/// A battle's chance rewards come with one win of it in this many, counted on through its wins.
constexpr uint64_t WINS_PER_CHANCE_DROP = 3;

/// The rewards of the heroes' maps, and how many wins of that map each asks.
struct MapReward {
    uint64_t ActivityId;
    int32_t MapIndex;
    const char* Name;
    uint64_t Required;
};

constexpr MapReward MAP_REWARDS[] = {
    {10201, 0, "CAMPAIGN_ACTIVITY_BRAMBLE", 4},
    {10202, 1, "CAMPAIGN_ACTIVITY_GLOOM", 3},
};

/// A battle by its whole place: a request's index past 32 bits names no battle, not one of the first.
using Key = std::tuple<uint64_t, uint64_t, uint64_t, uint64_t>;

Key KeyOf(const CampaignIdentifier& id) {
    return {id.campaign_id(), id.map_index(), id.node_index(), id.battle_index()};
}

/// The heroes' campaign grows harder battle by battle, and its rewards with it, up to the boss; the villains'
/// campaign, which opens as the heroes' ends, starts a level above that boss.
const std::map<Key, CampaignFoes>& FoeTable() {
    static const std::map<Key, CampaignFoes> table{
        {{10001, 0, 0, 0}, {{MUDLING, CINDERLING}, 1}},
        {{10001, 0, 1, 0}, {{MUDLING, MUDLING, THORNLING}, 2}},
        {{10001, 0, 2, 0}, {{CINDERLING, CINDERLING, THORNLING}, 3}},
        {{10001, 0, 2, 1}, {{THORNLING, MUDLING, CINDERLING}, 3}},
        {{10001, 0, 3, 0}, {{THORNLING, THORNLING, MUDLING}, 4}},
        {{10001, 1, 0, 0}, {{CINDERLING, MUDLING, THORNLING}, 5}},
        {{10001, 1, 1, 0}, {{THORNLING, CINDERLING, CINDERLING}, 6}},
        // The wyrm's own strength makes the boss, which grows slowly with its level: at its level a new
        // player's squad, trained with what it has by then, can win; a level or two above, it cannot.
        {{10001, 1, 2, 0}, {{GLOOMWYRM}, 7, 0}},
        {{10002, 0, 0, 0}, {{MUDLING, MUDLING, MUDLING}, 8}},
        {{10002, 0, 1, 0}, {{CINDERLING, CINDERLING, CINDERLING}, 9}},
        {{10002, 1, 0, 0}, {{THORNLING, THORNLING, THORNLING}, 10}},
        {{10002, 1, 1, 0}, {{GLOOMWYRM, THORNLING, THORNLING}, 12, 0}},
        {{10003, 0, 0, 0}, {{MUDLING, CINDERLING, THORNLING}, 8}},
        {{10003, 0, 1, 0}, {{THORNLING, CINDERLING, THORNLING}, 9}},
        {{10004, 0, 0, 0}, {{GLOOMWYRM, MUDLING, MUDLING}, 12, 0}},
    };
    return table;
}

/// The gear that a battle gives: one item of the first tier on its first win, so that the heroes' first
/// battles fill each slot once, and one by chance besides the charm that every battle may give.
struct BattleGear {
    /// 0 for none.
    uint64_t FirstWin;
    uint64_t Chance;
};

BattleGear GearOf(const CampaignIdentifier& id) {
    static const std::map<Key, BattleGear> table{
        // The tutorial's first win pays the tutorial's own rewards.
        {{10001, 0, 0, 0}, {0, TIN_BLADE}},         {{10001, 0, 1, 0}, {TIN_BLADE, TIN_BLADE}},
        {{10001, 0, 2, 0}, {TIN_HELM, TIN_HELM}},   {{10001, 0, 2, 1}, {TIN_SHIELD, TIN_SHIELD}},
        {{10001, 0, 3, 0}, {TIN_BOOTS, TIN_BOOTS}}, {{10001, 1, 0, 0}, {TIN_CHARM, TIN_CHARM}},
        {{10001, 1, 1, 0}, {TIN_RING, TIN_RING}},   {{10001, 1, 2, 0}, {TIN_HELM, TIN_RING}},
    };
    const auto found = table.find(KeyOf(id));
    return found != table.end() ? found->second : BattleGear{0, TIN_CHARM};
}

const Gamedata::Campaign* CampaignOf(const World& world, uint64_t id) {
    for (const Gamedata::Campaign* campaign : List(world.Data().Campaign())) {
        if (campaign->Id() == id) {
            return campaign;
        }
    }
    return nullptr;
}

/// The first win of a battle gives some of a hero's shards: Tolla's, save where the battle brings in the hero
/// that a later battle's rule asks for, enough to unlock him.
struct FirstWinShards {
    uint64_t ItemId;
    uint32_t Count;
};

FirstWinShards FirstWinShardsOf(const CampaignIdentifier& id) {
    static const std::map<Key, FirstWinShards> table{
        // Morrel guides the squad across Moss Bridge, the node after this one.
        {{10001, 1, 0, 0}, {MORREL_SHARDS, 10}},
    };
    const auto found = table.find(KeyOf(id));
    return found != table.end() ? found->second : FirstWinShards{TOLLA_SHARDS, 5};
}

CampaignIdentifier Identify(uint64_t campaignId, int32_t map, int32_t node, int32_t battle) {
    CampaignIdentifier id;
    id.set_campaign_id(campaignId);
    id.set_map_index(map);
    id.set_node_index(node);
    id.set_battle_index(battle);
    return id;
}

ItemCountRange Range(uint64_t itemId, uint32_t minimum, uint32_t maximum, LootTag tag = NONE,
                     bool sure = true) {
    ItemCountRange range;
    range.set_item_id(itemId);
    range.set_count_min(minimum);
    range.set_count_max(maximum);
    range.set_loot_tag(tag);
    range.set_guaranteed(sure);
    return range;
}

void PushProgress(World& world, const CampaignProgress& progress) {
    world.Push(CAMPAIGN_PROGRESS_DYNAMIC_MESSAGE, progress);
}

/// Gives a player the rewards of the heroes' maps to work towards.
void HandOutMapRewards(World& world) {
    for (const MapReward& reward : MAP_REWARDS) {
        const std::string description = std::string(reward.Name) + "_DESC";
        PlayerActivity& activity =
            PutActivity(world, reward.ActivityId, LIFETIME_CHOOSE_REWARD_PLAYER_ACTIVITY, reward.Name,
                        description.c_str(), 0, reward.Required);
        AddRewardChoice(activity, "campaign_rewards/gold_heap", world.GoldId(), 2000);
        AddRewardChoice(activity, "campaign_rewards/gem_pouch", world.GemsId(), 60);
    }
}
SANDBOX_ON(NewPlayer, HandOutMapRewards);

/// A player whose first battle was won elsewhere finds the one after it open.
void OpenAfterEveryWin(World& world) {
    std::vector<CampaignIdentifier> won;
    for (const CampaignProgress& progress : world.Player().campaign_progress()) {
        if (progress.star_level() > 0) {
            won.push_back(progress.campaign_identifier());
        }
    }
    for (const CampaignIdentifier& id : won) {
        OpenBattlesAfter(world, id);
    }
}
SANDBOX_ON(AfterCall, OpenAfterEveryWin);

/// Kept, so that the campaign's countdown runs to one moment and the campaign opens then.
constexpr const char* TIME_LOCK_END = "home.time_locked_campaign_opens";
/// A feature whose requirement reads so, followed by a campaign's id, opens with that campaign's own lock.
constexpr std::string_view CAMPAIGN_REQUIREMENT = "campaign_open:";
constexpr uint64_t MAX_BATTLE_STARS = 3;

struct StarCount {
    uint64_t Current = 0;
    uint64_t Max = 0;
};

/// The stars won in a campaign's battles, each counted to three, and the most it can give.
StarCount StarsOf(World& world, const Gamedata::Campaign& campaign) {
    StarCount stars;
    const auto maps = List(campaign.Maps());
    for (int32_t map = 0; map < maps.size(); ++map) {
        const auto nodes = List(maps[map]->Nodes());
        for (int32_t node = 0; node < nodes.size(); ++node) {
            for (int32_t battle = 0; battle < List(nodes[node]->Battles()).size(); ++battle) {
                const CampaignProgress* progress =
                    FindProgress(world, Identify(campaign.Id(), map, node, battle));
                stars.Current += std::min(progress != nullptr ? progress->star_level() : 0, MAX_BATTLE_STARS);
                stars.Max += MAX_BATTLE_STARS;
            }
        }
    }
    return stars;
}

/// Every campaign whose stars are of that kind, counted together, as a campaign's lock counts them.
uint64_t StarsOfType(World& world, uint64_t starType) {
    uint64_t stars = 0;
    for (const Gamedata::Campaign* campaign : List(world.Data().Campaign())) {
        if (campaign->StarType() == starType) {
            stars += StarsOf(world, *campaign).Current;
        }
    }
    return stars;
}

/// The features that open with a campaign: the level-up's list and the guide then tell what its card tells.
/// Before a call for a lock that time has met, which is no change of the call's; after it for one that the
/// call's level, stars or wins met.
void OpenWithTheirCampaigns(World& world) {
    for (const Gamedata::LockableFeatures* features : List(world.Data().LockableFeatures())) {
        for (const Gamedata::LockableFeatureEntry* entry : List(features->LockableFeaturesList())) {
            const std::string_view requirement = Str(entry->UnlockRequirement());
            if (!requirement.starts_with(CAMPAIGN_REQUIREMENT) || IsOpen(world, entry->Feature())) {
                continue;
            }
            const std::optional<uint64_t> campaignId =
                Strings::Parse<uint64_t>(requirement.substr(CAMPAIGN_REQUIREMENT.size()));
            if (campaignId && IsCampaignLockMet(world, *campaignId)) {
                Unlock(world, entry->Feature());
                IntroduceWith(world, requirement);
            }
        }
    }
}
SANDBOX_ON(BeforeCall, OpenWithTheirCampaigns);
SANDBOX_ON(AfterCall, OpenWithTheirCampaigns);

}  // namespace

uint64_t TimeLockEnd(World& world) {
    int64_t& end = world.Number(TIME_LOCK_END);
    if (end == 0) {
        const World::Beforehand madeUp(world);
        end = static_cast<int64_t>(world.DayEnd());
    }
    return static_cast<uint64_t>(end);
}

bool IsCampaignLockMet(World& world, uint64_t campaignId) {
    const Gamedata::Campaign* campaign = CampaignOf(world, campaignId);
    if (campaign == nullptr) {
        return false;
    }
    const Gamedata::LockingInfo& lock = OrEmpty(campaign->LockingInfo());
    if (world.Player().level() < lock.RequiredLevel()) {
        return false;
    }
    for (const Gamedata::RequiredStarInfo* stars : List(lock.RequiredStars())) {
        if (StarsOfType(world, stars->StarType()) < stars->Count()) {
            return false;
        }
    }
    for (const uint64_t id : List(lock.CompletedCampaigns())) {
        const Gamedata::Campaign* done = CampaignOf(world, id);
        const StarCount stars = done != nullptr ? StarsOf(world, *done) : StarCount{};
        if (stars.Max == 0 || stars.Current < stars.Max) {
            return false;
        }
    }
    // Last, so that the countdown is made up where home first tells of it, or once all else is met.
    return campaignId != TIME_LOCKED_CAMPAIGN_ID || world.Now() >= TimeLockEnd(world);
}

bool IsSameBattle(const CampaignIdentifier& left, const CampaignIdentifier& right) {
    return KeyOf(left) == KeyOf(right);
}

CampaignIdentifier TutorialBattleId(const World& world) {
    const Gamedata::TutorialBattle& battle = OrEmpty(world.Constants().TutorialBattle());
    return Identify(battle.Campaign(), battle.Map(), battle.Node(), battle.Battle());
}

const Gamedata::BattleNode& BattleOf(const World& world, const CampaignIdentifier& id) {
    const Gamedata::Campaign* campaign = CampaignOf(world, id.campaign_id());
    CallOutUnless(campaign != nullptr, NotFound, "no such campaign");
    const Gamedata::CampaignMap* map =
        List(campaign->Maps()).AtOrDefault(Saturating::Cast<int64_t>(id.map_index()));
    CallOutUnless(map != nullptr, NotFound, "no such map");
    const Gamedata::CampaignNode* node =
        List(map->Nodes()).AtOrDefault(Saturating::Cast<int64_t>(id.node_index()));
    CallOutUnless(node != nullptr, NotFound, "no such node");
    const Gamedata::BattleNode* battle =
        List(node->Battles()).AtOrDefault(Saturating::Cast<int64_t>(id.battle_index()));
    CallOutUnless(battle != nullptr, NotFound, "no such battle");
    return *battle;
}

CampaignFoes FoesOf(const CampaignIdentifier& id) {
    const auto& table = FoeTable();
    const auto found = table.find(KeyOf(id));
    return found != table.end() ? found->second : CampaignFoes{{MUDLING, CINDERLING}, 1};
}

BattleNode DescribeBattle(World& world, const CampaignIdentifier& id) {
    const Gamedata::BattleNode& definition = BattleOf(world, id);
    const CampaignFoes foes = FoesOf(id);
    BattleNode node;
    node.set_name(std::string(Str(definition.NameKey())));
    node.set_description(std::string(Str(definition.DescriptionKey())));
    node.set_entry_cost_id(definition.EntryCostId());
    node.set_entry_cost_count(definition.EntryCostCount());
    node.set_battle_restriction(definition.BattleRestriction());
    node.set_override_boss_index(foes.BossIndex);
    node.mutable_enemy_stats()->set_level(foes.Level);
    node.mutable_enemy_stats()->set_rarity(1);
    node.mutable_enemy_stats()->set_gear_tier(1);
    for (const uint64_t unit : foes.Units) {
        *node.add_possible_enemies() = EnemyPreview(world, unit, foes.Level);
    }
    const auto level = static_cast<uint32_t>(foes.Level);
    *node.add_possible_reward_ranges() = Range(world.GoldId(), 80 * level, 120 * level);
    *node.add_possible_reward_ranges() = Range(PLAYER_XP, 20 * level, 20 * level);
    *node.add_possible_reward_ranges() = Range(BRINDLE_SHARDS, 1, 3, NONE, false);
    const BattleGear gear = GearOf(id);
    // The charm, which the charm of the tier above is made of, may come from any battle.
    *node.add_possible_reward_ranges() = Range(TIN_CHARM, 1, 1, NONE, false);
    if (gear.Chance != TIN_CHARM) {
        *node.add_possible_reward_ranges() = Range(gear.Chance, 1, 1, NONE, false);
    }
    const FirstWinShards firstWin = FirstWinShardsOf(id);
    *node.add_possible_reward_ranges() =
        Range(firstWin.ItemId, firstWin.Count, firstWin.Count, FIRST_TIME_REWARD);
    if (gear.FirstWin != 0) {
        *node.add_possible_reward_ranges() = Range(gear.FirstWin, 1, 1, FIRST_TIME_REWARD);
    }
    *node.add_possible_reward_ranges() = Range(TRAINING_TONIC, FIRST_WIN_TONIC_PER_LEVEL * level,
                                               FIRST_WIN_TONIC_PER_LEVEL * level, FIRST_TIME_REWARD);
    const Gamedata::Campaign* campaign = CampaignOf(world, id.campaign_id());
    if (id.campaign_id() == BONUS_LOOT_CAMPAIGN ||
        (campaign != nullptr && campaign->NormalCampaign() == BONUS_LOOT_CAMPAIGN)) {
        *node.add_possible_reward_ranges() = Range(world.GoldId(), 50, 50, BONUS_LOOT);
        node.set_show_bonus_loot_label(true);
    }
    return node;
}

void GrantSureRewards(World& world, const BattleNode& battle, bool isFirstWin, InventoryDelta* delta) {
    for (const ItemCountRange& range : battle.possible_reward_ranges()) {
        if (!range.guaranteed() || (range.loot_tag() == FIRST_TIME_REWARD && !isFirstWin)) {
            continue;
        }
        const int before = delta != nullptr ? delta->items_size() : 0;
        Grant(world, delta, range.item_id(), static_cast<int64_t>(range.count_min()));
        for (int index = before; delta != nullptr && index < delta->items_size(); ++index) {
            if (delta->items(index).id() == range.item_id()) {
                delta->mutable_items(index)->set_loot_tag(range.loot_tag());
            }
        }
    }
}

void GrantChanceRewards(World& world, const CampaignIdentifier& id, const BattleNode& battle, uint64_t wins,
                        InventoryDelta* delta) {
    const auto [campaign, map, node, index] = KeyOf(id);
    int64_t& counted = world.Number("campaign.wins." + std::to_string(campaign) + "." + std::to_string(map) +
                                    "." + std::to_string(node) + "." + std::to_string(index));
    const int64_t before = std::max<int64_t>(counted, 0);
    counted = Saturating::Add<int64_t>(before, wins);
    const auto every = static_cast<int64_t>(WINS_PER_CHANCE_DROP);
    const auto drops = static_cast<uint64_t>(counted / every - before / every);
    if (drops == 0) {
        return;
    }
    for (const ItemCountRange& range : battle.possible_reward_ranges()) {
        if (!range.guaranteed() && !range.vip_exclusive() && range.loot_tag() == NONE) {
            Grant(world, delta, range.item_id(), TimesBattles(range.count_min(), drops));
        }
    }
}

void DescribeCampaign(World& world, uint64_t normalCampaignId, CampaignDetailResponse& response) {
    const Gamedata::Campaign* normal = CampaignOf(world, normalCampaignId);
    CallOutUnless(normal != nullptr && normal->NormalCampaign() == 0, NotFound, "no such normal campaign");
    const auto describe = [&world](const Gamedata::Campaign& campaign, auto* maps) {
        const auto gamedataMaps = List(campaign.Maps());
        for (int32_t mapIndex = 0; mapIndex < gamedataMaps.size(); ++mapIndex) {
            CampaignMap& map = *maps->Add();
            map.set_reward_player_activity_id(gamedataMaps[mapIndex]->RewardPlayerActivityId());
            const auto nodes = List(gamedataMaps[mapIndex]->Nodes());
            for (int32_t nodeIndex = 0; nodeIndex < nodes.size(); ++nodeIndex) {
                CampaignNode& node = *map.add_nodes();
                for (int32_t battle = 0; battle < List(nodes[nodeIndex]->Battles()).size(); ++battle) {
                    *node.add_battles() =
                        DescribeBattle(world, Identify(campaign.Id(), mapIndex, nodeIndex, battle));
                }
            }
        }
    };
    describe(*normal, response.mutable_normal_maps());
    if (const Gamedata::Campaign* hard = CampaignOf(world, normal->HardCampaign())) {
        describe(*hard, response.mutable_hard_maps());
    }
    if (normalCampaignId == BONUS_LOOT_CAMPAIGN) {
        BonusLootData& bonus = *response.add_bonus_loot_data();
        bonus.set_expire_timestamp(BonusLootEnd(world));
        bonus.set_title_loc_key("CAMPAIGN_BONUS_LOOT_TITLE");
        bonus.set_description_loc_key("CAMPAIGN_BONUS_LOOT_DESC");
    }
}

uint64_t BonusLootEnd(const World& world) {
    return world.DayEnd();
}

void CallOutUnlessCampaignOpen(World& world, uint64_t campaignId) {
    const Gamedata::Campaign* campaign = CampaignOf(world, campaignId);
    CallOutUnless(campaign != nullptr, NotFound, "no such campaign");
    for (const Gamedata::Campaign* asking : {campaign, CampaignOf(world, campaign->NormalCampaign())}) {
        if (asking == nullptr) {
            continue;
        }
        CallOutUnlessOpen(world, asking->LockableFeature());
        if (const auto* group = List(world.Data().CampaignGroup())
                                    .Find(&Gamedata::CampaignGroup::Id, asking->CampaignGroup())) {
            CallOutUnlessOpen(world, group->LockableFeature());
        }
        const uint16_t level = asking->LockingInfo() != nullptr ? asking->LockingInfo()->RequiredLevel() : 0;
        CallOutUnless(world.Player().level() >= level, BadRequest, "the campaign asks for a higher level");
    }
}

CampaignProgress* FindProgress(World& world, const CampaignIdentifier& id) {
    for (CampaignProgress& progress : *world.Player().mutable_campaign_progress()) {
        if (IsSameBattle(progress.campaign_identifier(), id)) {
            return &progress;
        }
    }
    return nullptr;
}

CampaignProgress& ProgressAt(World& world, const CampaignIdentifier& id) {
    if (CampaignProgress* progress = FindProgress(world, id)) {
        return *progress;
    }
    CampaignProgress& progress = *world.Player().add_campaign_progress();
    *progress.mutable_campaign_identifier() = id;
    return progress;
}

void OpenBattlesAfter(World& world, const CampaignIdentifier& won) {
    const Gamedata::Campaign* campaign = CampaignOf(world, won.campaign_id());
    if (campaign == nullptr) {
        return;
    }
    const auto maps = List(campaign->Maps());
    if (won.map_index() >= maps.size() || won.node_index() >= List(maps[won.map_index()]->Nodes()).size()) {
        return;
    }
    // Both fit the game data's lists, which a 32-bit index reaches.
    auto map = Saturating::Cast<int32_t>(won.map_index());
    auto node = Saturating::Cast<int32_t>(won.node_index()) + 1;
    if (node >= List(maps[map]->Nodes()).size()) {
        ++map;
        node = 0;
    }
    const auto open = [&world](const Gamedata::Campaign& where, int32_t mapIndex, int32_t nodeIndex) {
        const Gamedata::CampaignMap* target = List(where.Maps()).AtOrDefault(mapIndex);
        const Gamedata::CampaignNode* opened =
            target ? List(target->Nodes()).AtOrDefault(nodeIndex) : nullptr;
        if (opened == nullptr) {
            return;
        }
        for (int32_t battle = 0; battle < List(opened->Battles()).size(); ++battle) {
            const CampaignIdentifier id = Identify(where.Id(), mapIndex, nodeIndex, battle);
            if (FindProgress(world, id) == nullptr) {
                PushProgress(world, ProgressAt(world, id));
            }
        }
    };
    open(*campaign, map, node);
    // Winning a node of the normal campaign opens the same node of its hard twin.
    if (const Gamedata::Campaign* hard = CampaignOf(world, campaign->HardCampaign())) {
        open(*hard, Saturating::Cast<int32_t>(won.map_index()), Saturating::Cast<int32_t>(won.node_index()));
    }
}

void CountWin(World& world, const CampaignIdentifier& won) {
    if (won.campaign_id() != HERO_CAMPAIGN) {
        return;
    }
    for (const MapReward& reward : MAP_REWARDS) {
        if (!std::cmp_equal(won.map_index(), reward.MapIndex)) {
            continue;
        }
        uint64_t wins = 0;
        for (const CampaignProgress& progress : world.Player().campaign_progress()) {
            const CampaignIdentifier& id = progress.campaign_identifier();
            wins += id.campaign_id() == HERO_CAMPAIGN && std::cmp_equal(id.map_index(), reward.MapIndex) &&
                    progress.star_level() > 0;
        }
        for (PlayerActivity& activity : *world.Player().mutable_activities()) {
            if (activity.definition_id() == reward.ActivityId && activity.current_value() != wins) {
                activity.set_current_value(std::min(wins, activity.required_value()));
                world.Push(PLAYER_ACTIVITY_DYNAMIC_MESSAGE, activity);
            }
        }
    }
}

std::vector<CampaignIdentifier> BattlesToWin(World& world, uint64_t campaignId, size_t count) {
    std::vector<CampaignIdentifier> ahead;
    const Gamedata::Campaign* campaign = CampaignOf(world, campaignId);
    const auto maps = List(OrEmpty(campaign).Maps());
    for (int32_t map = 0; map < maps.size(); ++map) {
        const auto nodes = List(maps[map]->Nodes());
        for (int32_t node = 0; node < nodes.size(); ++node) {
            for (int32_t battle = 0; battle < List(nodes[node]->Battles()).size(); ++battle) {
                if (ahead.size() == count) {
                    return ahead;
                }
                const CampaignIdentifier id = Identify(campaignId, map, node, battle);
                const CampaignProgress* progress = FindProgress(world, id);
                if (progress == nullptr || progress->star_level() == 0) {
                    ahead.push_back(id);
                }
            }
        }
    }
    return ahead;
}

void WinOutright(World& world, const CampaignIdentifier& id, uint64_t stars) {
    BattleOf(world, id);
    CampaignProgress& progress = ProgressAt(world, id);
    progress.set_star_level(std::max(progress.star_level(), stars));
    PushProgress(world, progress);
    OpenBattlesAfter(world, id);
    CountWin(world, id);
}

bool IsEnergy(const World& world, uint64_t itemId) {
    return List(world.Data().EnergyConstants()).Find(&Gamedata::EnergyConstants::InventoryItem, itemId) !=
           nullptr;
}

bool IsBehindAWaitingReward(World& world, const CampaignIdentifier& id) {
    const auto waits = [&world](uint64_t activityId) {
        if (activityId == 0) {
            return false;
        }
        for (const PlayerActivity& activity : world.Player().activities()) {
            if (activity.definition_id() == activityId) {
                return activity.current_value() >= activity.required_value();
            }
        }
        return false;
    };
    const auto maps = List(OrEmpty(CampaignOf(world, id.campaign_id())).Maps());
    for (int32_t map = 0; map < maps.size(); ++map) {
        const auto nodes = List(maps[map]->Nodes());
        for (int32_t node = 0; node < nodes.size(); ++node) {
            if (static_cast<uint64_t>(map) == id.map_index() &&
                static_cast<uint64_t>(node) == id.node_index()) {
                return false;
            }
            if (waits(nodes[node]->RewardActivityId())) {
                return true;
            }
        }
        if (waits(maps[map]->RewardPlayerActivityId())) {
            return true;
        }
    }
    return false;
}

uint32_t AttemptLimitOf(World& world, const CampaignIdentifier& id) {
    const Gamedata::BattleNode& battle = BattleOf(world, id);
    const Gamedata::Campaign* campaign = CampaignOf(world, id.campaign_id());
    const uint32_t normal =
        battle.ShouldOverrideAttempts() ? battle.OverrideAttempts() : OrEmpty(campaign).AttemptLimitNum();
    // A VIP has the perks' bonus attempts on top of a limited battle's own, as its details show them. The
    // sum stands at the top of 32 bits, as the client's does, rather than wrap to a few attempts.
    const auto perks = List(world.Data().VipPerks());
    const bool isVip = world.Player().vip_expire_timestamp() > world.Now();
    if (normal == 0 || !isVip || perks.empty()) {
        return normal;
    }
    const uint32_t bonus = perks.front()->EliteBonusAttempts();
    return bonus > std::numeric_limits<uint32_t>::max() - normal ? std::numeric_limits<uint32_t>::max()
                                                                 : normal + bonus;
}

void UseAttempt(World& world, const CampaignIdentifier& id) {
    const uint32_t limit = AttemptLimitOf(world, id);
    if (limit == 0) {
        return;
    }
    CampaignProgress& progress = ProgressAt(world, id);
    if (progress.limited_attempt_reset_time() < world.Now()) {
        progress.set_limited_attempt_count(0);
        progress.set_limited_attempt_reset_time(world.DayEnd());
    }
    CallOutUnless(progress.limited_attempt_count() < limit, BadRequest, "no attempts left today");
    progress.set_limited_attempt_count(progress.limited_attempt_count() + 1);
}

int64_t TimesBattles(uint64_t each, uint64_t battles) {
    CallOutUnless(each == 0 || battles <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) / each,
                  BadRequest, "too many battles asked for");
    return static_cast<int64_t>(each * battles);
}

}  // namespace Taviolo::Sandbox
