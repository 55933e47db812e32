// A new player can win every campaign battle in the order the campaign opens them: each hero or spell that
// a battle's rule asks for can be had before that battle, from what a new player starts with and from the
// sure rewards of the battles before it.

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

using testing::ElementsAre;
using testing::IsEmpty;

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

}  // namespace
}  // namespace Taviolo::Sandbox
