// A new player can win every campaign battle in the order the campaign opens them: each hero or spell that
// a battle's rule asks for can be had before that battle, from what a new player starts with and from the
// sure rewards of the battles before it. The heroes' campaign grows harder and pays more battle by battle,
// the next campaign opens as it ends, and its battles give the first tier of gear.

#include "sandbox/pve/campaign_content.h"

#include <gmock/gmock.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/stepped_clock.h"
#include "engine/device/folders.h"
#include "sandbox/core/inventory.h"
#include "sandbox/server.h"
#include "support/sample_gamedata.h"

namespace Taviolo::Sandbox {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;

/// One battle, in the order in which a new player meets it.
struct Step {
    const Gamedata::Campaign* Campaign;
    int32_t Map;
    int32_t Node;
};

/// What a player can have at some point of the campaigns: units and spells owned, and items counted.
class Holdings {
public:
    explicit Holdings(World& world) : _world(world) {
        for (const Unit& unit : world.Player().unit_inventory()) {
            _units.insert(unit.definition_id());
        }
        for (const Spell& spell : world.Player().spell_inventory()) {
            _spells.insert(spell.definition_id());
        }
    }

    /// A unit owned, or one whose shards are enough to unlock it.
    bool CanHaveUnit(uint64_t id) {
        if (_units.contains(id)) {
            return true;
        }
        const Gamedata::Unit* unit = List(_world.Data().Unit()).Find(&Gamedata::Unit::Id, id);
        return unit != nullptr && unit->Obtainable() &&
               Count(unit->PromotionMaterial()) >= UnlockShards(*unit);
    }
    bool CanHaveSpell(uint64_t id) { return _spells.contains(id); }

    void Receive(uint64_t id, int64_t count) {
        if (List(_world.Data().Unit()).Find(&Gamedata::Unit::Id, id) != nullptr) {
            _units.insert(id);
        } else if (List(_world.Data().Spell()).Find(&Gamedata::Spell::Id, id) != nullptr) {
            _spells.insert(id);
        } else {
            _counts[id] = Count(id) + count;
        }
    }

private:
    int64_t Count(uint64_t itemId) {
        const auto counted = _counts.find(itemId);
        return counted != _counts.end() ? counted->second : CountOf(_world, itemId);
    }

    /// The shards of every rarity up to the one the unit is unlocked at.
    int64_t UnlockShards(const Gamedata::Unit& unit) const {
        const Gamedata::Constants& constants = _world.Constants();
        const Gamedata::UnitPromotionTable* table =
            List(_world.Data().UnitPromotionTable())
                .Find(&Gamedata::UnitPromotionTable::Id, constants.UnitPromotionTableRef());
        const auto recipes =
            List(OrEmpty(table != nullptr ? table : constants.UnitPromotionTable()).RarityLevelRecipe());
        int64_t shards = 0;
        for (int64_t rarity = std::max<int64_t>(unit.UnlockRarity(), 1); rarity > 0; --rarity) {
            shards += OrEmpty(recipes.AtOrDefault(rarity)).PromotionMaterialCount();
        }
        return shards;
    }

    World& _world;
    std::set<uint64_t> _units;
    std::set<uint64_t> _spells;
    std::map<uint64_t, int64_t> _counts;
};

const Gamedata::Campaign* CampaignOf(World& world, uint64_t id) {
    return List(world.Data().Campaign()).Find(&Gamedata::Campaign::Id, id);
}

/// The nodes of the normal campaigns, each followed by the node of its hard twin that its win opens.
std::vector<Step> StepsOf(World& world) {
    std::vector<const Gamedata::Campaign*> normals;
    for (const Gamedata::Campaign* campaign : List(world.Data().Campaign())) {
        if (campaign->NormalCampaign() == 0) {
            normals.push_back(campaign);
        }
    }
    std::ranges::stable_sort(normals, {}, &Gamedata::Campaign::SortOrder);
    std::vector<Step> steps;
    for (const Gamedata::Campaign* normal : normals) {
        const Gamedata::Campaign* hard = CampaignOf(world, normal->HardCampaign());
        const auto maps = List(normal->Maps());
        for (int32_t map = 0; map < maps.size(); ++map) {
            for (int32_t node = 0; node < List(maps[map]->Nodes()).size(); ++node) {
                steps.push_back({normal, map, node});
                const Gamedata::CampaignMap* hardMap = hard ? List(hard->Maps()).AtOrDefault(map) : nullptr;
                if (hardMap != nullptr && node < List(hardMap->Nodes()).size()) {
                    steps.push_back({hard, map, node});
                }
            }
        }
    }
    return steps;
}

CampaignIdentifier Address(const Step& step, int32_t battle) {
    CampaignIdentifier id;
    id.set_campaign_id(step.Campaign->Id());
    id.set_map_index(step.Map);
    id.set_node_index(step.Node);
    id.set_battle_index(battle);
    return id;
}

struct Findings {
    /// The battles whose rule was looked at.
    std::vector<std::string> Ruled;
    /// "battle: unit 1008", for each hero or spell that cannot be had in time.
    std::vector<std::string> Unmet;
};

/// Walks the campaigns as a new player plays them. The battles of one node open together, so what they give
/// counts from the next node on.
Findings CheckRules(World& world) {
    Findings findings;
    Holdings holdings(world);
    for (const Step& step : StepsOf(world)) {
        const auto battles = List(List(List(step.Campaign->Maps()).AtOrDefault(step.Map)->Nodes())
                                      .AtOrDefault(step.Node)
                                      ->Battles());
        for (int32_t battle = 0; battle < battles.size(); ++battle) {
            const std::string name(Str(battles[battle]->NameKey()));
            const Gamedata::BattleRestriction* rule =
                List(world.Data().BattleRestriction())
                    .Find(&Gamedata::BattleRestriction::Id, battles[battle]->BattleRestriction());
            if (rule == nullptr || rule->SquadRequirement() == nullptr) {
                continue;
            }
            findings.Ruled.push_back(name);
            for (const uint64_t unit : List(rule->SquadRequirement()->Units())) {
                if (!holdings.CanHaveUnit(unit)) {
                    findings.Unmet.push_back(name + ": unit " + std::to_string(unit));
                }
            }
            for (const uint64_t spell : List(rule->SquadRequirement()->Spells())) {
                if (!holdings.CanHaveSpell(spell)) {
                    findings.Unmet.push_back(name + ": spell " + std::to_string(spell));
                }
            }
        }
        for (int32_t battle = 0; battle < battles.size(); ++battle) {
            const CampaignIdentifier id = Address(step, battle);
            // The tutorial's win pays the tutorial's own rewards, none of the battle's.
            if (IsSameBattle(id, TutorialBattleId(world))) {
                continue;
            }
            const BattleNode described = DescribeBattle(world, id);
            for (const ItemCountRange& range : described.possible_reward_ranges()) {
                if (range.guaranteed()) {
                    holdings.Receive(range.item_id(), range.count_min());
                }
            }
        }
    }
    return findings;
}

class CampaignContent : public testing::Test {
protected:
    Findings Check(const World::Task& before = {}) {
        Findings findings;
        _server.Edit([&](World& world) {
            if (before) {
                before(world);
            }
            findings = CheckRules(world);
        });
        return findings;
    }

    SteppedClock _clock;
    Server _server{Folders::Data(), TAVIOLO_BUILD_DIR};
};

TEST_F(CampaignContent, EveryHeroABattlesRuleAsksForCanBeHadBeforeThatBattle) {
    const Findings findings = Check();
    EXPECT_THAT(findings.Ruled, ElementsAre("CAMPAIGN_BATTLE_TOLLAS_STAND", "CAMPAIGN_BATTLE_MOSS_BRIDGE"));
    EXPECT_THAT(findings.Unmet, IsEmpty());
}

TEST_F(CampaignContent, AHeroThatNoEarlierBattleGivesIsFound) {
    // Moss Bridge asking for Ixie instead, whom a new player lacks and no battle gives.
    constexpr uint64_t MOSS_BRIDGE_RULE = 18902;
    constexpr uint64_t IXIE = 1009;
    auto root = nlohmann::json::parse(std::ifstream(TAVIOLO_BUILD_DIR "/gamedata/gamedata-static.json"));
    for (auto& rule : root.at("battle_restriction")) {
        if (rule.at("id") == MOSS_BRIDGE_RULE) {
            rule["squad_requirement"]["units"] = {IXIE};
        }
    }
    _server.SetGamedata(CompileGamedata(root.dump()));
    EXPECT_THAT(Check().Unmet, ElementsAre("CAMPAIGN_BATTLE_MOSS_BRIDGE: unit 1009"));
}

TEST_F(CampaignContent, AHeroANewPlayerLacksCountsAsHadOnceEarlierBattlesGiveEnoughOfHisShards) {
    // Without Tolla from the start, Mud Ford and its hard twin give the ten shards that unlock him.
    constexpr uint64_t TOLLA = 1002;
    const Findings findings = Check([](World& world) {
        auto& units = *world.Player().mutable_unit_inventory();
        for (int index = 0; index < units.size(); ++index) {
            if (units[index].definition_id() == TOLLA) {
                units.DeleteSubrange(index, 1);
                break;
            }
        }
    });
    EXPECT_THAT(findings.Unmet, IsEmpty());
}

constexpr uint64_t HEROES_CAMPAIGN = 10001;
constexpr uint64_t PLAYER_XP = 40;

/// The battles of a campaign in the order of play.
std::vector<CampaignIdentifier> BattlesOf(World& world, uint64_t campaignId) {
    std::vector<CampaignIdentifier> battles;
    const Gamedata::Campaign* campaign = CampaignOf(world, campaignId);
    const auto maps = List(OrEmpty(campaign).Maps());
    for (int32_t map = 0; map < maps.size(); ++map) {
        const auto nodes = List(maps[map]->Nodes());
        for (int32_t node = 0; node < nodes.size(); ++node) {
            for (int32_t battle = 0; battle < List(nodes[node]->Battles()).size(); ++battle) {
                battles.push_back(Address({campaign, map, node}, battle));
            }
        }
    }
    return battles;
}

std::string NameOf(World& world, const CampaignIdentifier& id) {
    return std::string(Str(BattleOf(world, id).NameKey()));
}

uint32_t LeastOf(const BattleNode& battle, uint64_t itemId) {
    for (const ItemCountRange& range : battle.possible_reward_ranges()) {
        if (range.item_id() == itemId && range.guaranteed() && range.loot_tag() == NONE) {
            return range.count_min();
        }
    }
    return 0;
}

/// What playing a campaign through from a new player's start brought: the items that each battle's win
/// gave, and the player's level before each battle and at the end.
struct PlayedThrough {
    std::map<std::string, std::map<uint64_t, int64_t>> Gains;
    std::vector<uint64_t> LevelsBefore;
    uint64_t LevelAtTheEnd = 0;
};

/// Wins each battle of the campaign in turn as a player would, with the first unit or the one that the
/// battle's rule asks for, claiming each map's chest as it waits.
PlayedThrough PlayThrough(World& world, uint64_t campaignId) {
    PlayedThrough played;
    const Gamedata::Campaign& campaign = OrEmpty(CampaignOf(world, campaignId));
    for (const CampaignIdentifier& id : BattlesOf(world, campaignId)) {
        for (const Gamedata::CampaignMap* map : List(campaign.Maps())) {
            std::vector<uint64_t> chests{map->RewardPlayerActivityId()};
            for (const Gamedata::CampaignNode* node : List(map->Nodes())) {
                chests.push_back(node->RewardActivityId());
            }
            for (const PlayerActivity& activity :
                 std::vector(world.Player().activities().begin(), world.Player().activities().end())) {
                if (std::ranges::find(chests, activity.definition_id()) != chests.end() &&
                    activity.current_value() >= activity.required_value()) {
                    ClaimActivityRequest claim;
                    claim.set_definition_id(activity.definition_id());
                    claim.set_reward_choice(activity.reward_choices().empty() ? 0 : 1);
                    ClaimActivityResponse claimed;
                    Answer(world, "claim_activity", claim, claimed);
                }
            }
        }
        SetCount(world, Sample::PVE_ENERGY, 100);
        const Gamedata::BattleNode& definition = BattleOf(world, id);
        uint64_t unitId = world.Player().unit_inventory(0).definition_id();
        if (const auto* rule = List(world.Data().BattleRestriction())
                                   .Find(&Gamedata::BattleRestriction::Id, definition.BattleRestriction());
            rule != nullptr && rule->SquadRequirement() != nullptr) {
            unitId = List(rule->SquadRequirement()->Units())[0];
            if (FindUnit(world, unitId) == nullptr) {
                PutUnit(world, nullptr, MakeUnit(world, unitId));
            }
        }
        played.LevelsBefore.push_back(world.Player().level());
        PveBattleStartRequest start;
        *start.mutable_campaign_identifier() = id;
        start.add_units(unitId);
        PveBattleStartResponse started;
        Answer(world, "pve_battle_start", start, started);
        PveBattleEndRequest end;
        end.set_win(true);
        end.set_star_level(3);
        PveBattleEndResponse ended;
        Answer(world, "pve_battle_end", end, ended);
        for (const InventoryItem& item : ended.inventory_delta().items()) {
            played.Gains[NameOf(world, id)][item.id()] += item.count();
        }
    }
    played.LevelAtTheEnd = world.Player().level();
    return played;
}

TEST_F(CampaignContent, TheHeroesBattlesInTheOrderOfPlayFallInNeitherTheEnemiesLevelNorTheirPay) {
    _server.Edit([](World& world) {
        BattleNode before;
        std::string beforeName = "the start";
        for (const CampaignIdentifier& id : BattlesOf(world, HEROES_CAMPAIGN)) {
            const BattleNode battle = DescribeBattle(world, id);
            const std::string name = NameOf(world, id);
            EXPECT_GE(battle.enemy_stats().level(), before.enemy_stats().level())
                << name << " after " << beforeName;
            EXPECT_GE(LeastOf(battle, world.GoldId()), LeastOf(before, world.GoldId()))
                << name << " after " << beforeName;
            EXPECT_GE(LeastOf(battle, PLAYER_XP), LeastOf(before, PLAYER_XP))
                << name << " after " << beforeName;
            EXPECT_GT(LeastOf(battle, PLAYER_XP), 0u) << name;
            before = battle;
            beforeName = name;
        }
        EXPECT_GE(before.override_boss_index(), 0) << "the last battle is the boss";
    });
}

TEST_F(CampaignContent, TheNextCampaignOpensAsTheHeroesCampaignEnds) {
    _server.Edit([](World& world) {
        const PlayedThrough played = PlayThrough(world, HEROES_CAMPAIGN);
        const Gamedata::Campaign* next = nullptr;
        for (const Gamedata::Campaign* campaign : List(world.Data().Campaign())) {
            const Gamedata::LockingInfo* locking = campaign->LockingInfo();
            if (locking != nullptr &&
                std::ranges::any_of(List(locking->CompletedCampaigns()),
                                    [](uint64_t id) { return id == HEROES_CAMPAIGN; })) {
                next = campaign;
            }
        }
        ASSERT_NE(next, nullptr) << "no campaign follows the heroes'";
        const uint64_t asked = next->LockingInfo()->RequiredLevel();
        EXPECT_LT(played.LevelsBefore.back(), asked) << "open before the boss";
        EXPECT_GE(played.LevelAtTheEnd, asked) << "still shut once the heroes' campaign is won";
        // Its first battle is no easier than the boss before it.
        const std::vector<CampaignIdentifier> heroes = BattlesOf(world, HEROES_CAMPAIGN);
        const std::vector<CampaignIdentifier> following = BattlesOf(world, next->Id());
        ASSERT_FALSE(following.empty());
        EXPECT_GE(FoesOf(following.front()).Level, FoesOf(heroes.back()).Level);
    });
}

/// The gear of the first tier, as the units' first tier of slots names it.
std::set<uint64_t> FirstTierGear(World& world) {
    std::set<uint64_t> gear;
    for (const Gamedata::Unit* unit : List(world.Data().Unit())) {
        if (const Gamedata::UnitGearTier* tier = List(unit->GearTiers()).AtOrDefault(0)) {
            for (const Gamedata::UnitGearSlot* slot : List(tier->Slot())) {
                gear.insert(slot->GearItem());
            }
        }
    }
    return gear;
}

TEST_F(CampaignContent, EachFirstTierGearIsFoundInTheHeroesCampaignAndGivenByABattleThatTheSearchNames) {
    PlayedThrough played;
    _server.Edit([&played](World& world) { played = PlayThrough(world, HEROES_CAMPAIGN); });
    // The search opens with a level that the campaign's first battles bring.
    _server.Edit([&played](World& world) {
        const std::set<uint64_t> gear = FirstTierGear(world);
        ASSERT_EQ(gear.size(), 6u);
        for (const uint64_t item : gear) {
            SCOPED_TRACE(item);
            ItemFindRequest request;
            request.set_item_id(item);
            ItemFindResponse found;
            Answer(world, "item_find", request, found);
            std::vector<std::string> named;
            for (const CampaignRewardsPreview& place : found.campaigns()) {
                if (place.campaign_identifier().campaign_id() == HEROES_CAMPAIGN) {
                    named.push_back(NameOf(world, place.campaign_identifier()));
                }
            }
            std::vector<std::string> giving;
            for (const auto& [battle, gains] : played.Gains) {
                if (gains.contains(item) && gains.at(item) > 0) {
                    giving.push_back(battle);
                }
            }
            ASSERT_FALSE(giving.empty()) << "no battle gave it";
            EXPECT_THAT(named, IsSupersetOf(giving)) << "a battle that gave it is not named";
        }
    });
}

TEST_F(CampaignContent, ABattlesChanceRewardsComeWithItsWinsWonAtOnce) {
    _server.Edit([](World& world) { PlayThrough(world, HEROES_CAMPAIGN); });
    _server.Edit([](World& world) {
        const CampaignIdentifier ashSteps = BattlesOf(world, HEROES_CAMPAIGN)[5];
        ASSERT_EQ(NameOf(world, ashSteps), "CAMPAIGN_BATTLE_ASH_STEPS");
        const BattleNode described = DescribeBattle(world, ashSteps);
        SetCount(world, Sample::PVE_ENERGY, 1000);
        InstantBattleRequest request;
        *request.mutable_campaign_identifier() = ashSteps;
        request.set_num_battles(24);
        InstantBattleResponse response;
        Answer(world, "instant_battle", request, response);
        std::map<uint64_t, int64_t> gained;
        for (const InventoryItem& item : response.inventory_delta().items()) {
            gained[item.id()] += item.count();
        }
        size_t chances = 0;
        for (const ItemCountRange& range : described.possible_reward_ranges()) {
            if (!range.guaranteed()) {
                ++chances;
                EXPECT_GE(gained[range.item_id()], 24 / 3 * int64_t{range.count_min()}) << range.item_id();
                EXPECT_LE(gained[range.item_id()], 24 * int64_t{range.count_max()}) << range.item_id();
            }
        }
        EXPECT_GE(chances, 2u) << "the tin charm and the shards";
    });
}

}  // namespace
}  // namespace Taviolo::Sandbox
