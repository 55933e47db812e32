/*
 * Compares the client's eligibility rules with the sandbox's answers. For each unit in the game
 * data it builds cases at and just below a price or requirement, then reports those where one side
 * allows a call and the other refuses it. The cases are all built first, as closures over copied
 * values, and then run one after another on one shared world. Each run resets the player, lays out
 * what the case owns, hands the player to the client, asks the rules and only then makes the call,
 * which may change the player.
 */
#include "support/eligibility_pairs.h"

#include <algorithm>
#include <memory>

#include "engine/core/lists.h"
#include "player/model/inventory_utility.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/refusal.h"

namespace Taviolo {
namespace {

using Sandbox::World;

/// Enough of everything that a case does not count out.
constexpr int64_t PLENTY = 1'000'000'000;
/// The player's level while units train: below the table's top, so that it caps training.
constexpr uint64_t PLAYER_LEVEL = 10;

// One call tried from one state of the player. Ready must run before both Allows and the call,
// since it makes the state that they judge.
struct Case {
    std::string What;
    std::string Call;
    std::shared_ptr<google::protobuf::Message> Request;
    std::shared_ptr<google::protobuf::Message> Response;
    /// Lays out what the player owns, on the player as the run starts.
    std::function<void(World& world)> Ready;
    // The client's verdict on the same action that Request asks for; it reads only the rules, so
    // the client must have been told of the player first.
    std::function<bool(const InventoryUtility& rules)> Allows;
};

// The table that the constants name by id wins; if the data has none with that id, the table held
// in the constants themselves is used, and OrEmpty covers the case where that is null too.
template <class Table>
const Table& TableOf(Gamedata::TableList<Table> tables, uint64_t id, const Table* fallback) {
    const Table* named = tables.Find(&Table::Id, id);
    return OrEmpty(named != nullptr ? named : fallback);
}

const Gamedata::UnitPromotionTable& PromotionTable(const World& world) {
    return TableOf(List(world.Data().UnitPromotionTable()), world.Constants().UnitPromotionTableRef(),
                   world.Constants().UnitPromotionTable());
}

const Gamedata::UnitTrainingTable& TrainingTable(const World& world) {
    return TableOf(List(world.Data().UnitTrainingTable()), world.Constants().UnitTrainingTableRef(),
                   world.Constants().UnitTrainingTable());
}

// Serves the promotion and training cases. The ability cases build their unit themselves, because
// they must set an ability level before the unit is put into the world.
void Own(World& world, uint64_t unitId, uint64_t level, uint64_t rarity, uint64_t gearTier = 1) {
    Sandbox::PutUnit(world, nullptr, Sandbox::MakeUnit(world, unitId, level, rarity, gearTier));
}

/// The shards and the currency of the step from `rarity` (0 for a unit not owned) to the next, or to the
/// unlock rarity, as the promotion table prices it.
std::pair<int64_t, int64_t> PromotionPrice(const World& world, const Gamedata::Unit& unit, int64_t rarity) {
    // Recipes are indexed by the rarity they lead to, so a unit at rarity 2 pays recipe 3. At the
    // last rarity there is no next recipe, and the price comes out as zero shards and zero
    // currency.
    const auto& table = PromotionTable(world);
    const auto recipes = List(table.RarityLevelRecipe());
    const int64_t last = static_cast<int64_t>(recipes.size()) - 1;
    if (rarity > 0) {
        const auto& recipe = OrEmpty(recipes.AtOrDefault(rarity + 1));
        return {recipe.PromotionMaterialCount(), recipe.CurrencyCost()};
    }
    int64_t shards = 0;
    // An unlock adds up the shards of every step from 1 to the unlock rarity: for unlock rarity 3
    // these are recipes 3, 2 and 1, and recipe 0 is left out. The start is held to the last
    // recipe, so the index stays in range, and an empty table gives -1 and no step at all.
    for (int64_t step = std::min<int64_t>(unit.UnlockRarity(), last); step > 0; --step) {
        shards += OrEmpty(recipes[step]).PromotionMaterialCount();
    }
    // Unlike the shards, the currency is not summed: only the unlock rarity's own recipe counts,
    // and nothing is due if the table waives it or the unlock rarity is negative.
    const bool paysCurrency = !table.UnlockIgnoresCurrencyCost() && unit.UnlockRarity() >= 0;
    return {shards, paysCurrency ? OrEmpty(recipes.AtOrDefault(unit.UnlockRarity())).CurrencyCost() : 0};
}

void AddPromotions(const World& world, const Gamedata::Unit& unit, std::vector<Case>& cases) {
    const auto& table = PromotionTable(world);
    const uint64_t id = unit.Id();
    const int64_t rarities = List(table.RarityLevelRecipe()).size();
    // Rarity 0 stands for a unit not owned. With 6 recipes the loop runs from 0 to 5, so it
    // includes the last rarity, from which no recipe leads on; with none it still tries the
    // unlock.
    for (int64_t rarity = 0; rarity < std::max<int64_t>(rarities, 1); ++rarity) {
        const auto [shards, currency] = PromotionPrice(world, unit, rarity);
        struct Purse {
            const char* What;
            int64_t Shards;
            int64_t Currency;
        };
        std::vector<Purse> purses{{"with every shard", shards, currency},
                                  {"with plenty of everything", PLENTY, PLENTY}};
        // A short purse exists only where there is a price to fall short of; a price of 0 would
        // give a count of -1. Each short purse lacks one thing alone, so a disagreement points to
        // that thing.
        if (shards > 0) {
            purses.push_back({"one shard short", shards - 1, currency});
        }
        if (currency > 0) {
            purses.push_back({"one coin short", shards, currency - 1});
        }
        for (const Purse& purse : purses) {
            const auto request = std::make_shared<serverproto::PromoteUnitRequest>();
            request->set_unit_id(id);
            const std::string owned = rarity == 0 ? "not owned" : "at rarity " + std::to_string(rarity);
            cases.push_back(
                {.What = "promote_unit of " + std::to_string(id) + ", " + owned + ", " + purse.What,
                 .Call = "promote_unit",
                 .Request = request,
                 .Response = std::make_shared<serverproto::PromoteUnitResponse>(),
                 .Ready =
                     [=, material = unit.PromotionMaterial(),
                      currencyId = table.PromotionCurrencyItem()](World& world) {
                         if (rarity > 0) {
                             Own(world, id, 1, rarity);
                         }
                         Sandbox::SetCount(world, material, purse.Shards);
                         Sandbox::SetCount(world, currencyId, purse.Currency);
                     },
                 .Allows =
                     [id, rarity](const InventoryUtility& rules) {
                         // The client has separate rules for unlocking and promoting, while the
                         // sandbox takes both through the same call.
                         return rarity == 0 ? rules.CanUnlockUnit(id) : rules.CanPromoteUnit(id);
                     }});
        }
    }
}

void AddTraining(const World& world, const Gamedata::Unit& unit, std::vector<Case>& cases) {
    const auto& table = TrainingTable(world);
    const auto recipes = List(table.LevelRecipe());
    const uint64_t id = unit.Id();
    // The highest level that has a recipe, as recipes are indexed by the level they lead to; 1 if
    // there are none.
    const uint64_t top = recipes.empty() ? 1 : recipes.size() - 1;
    // At least 1, since rarity 0 stands for a unit that is not owned.
    const int64_t rarity = std::max<int64_t>(unit.UnlockRarity(), 1);
    // With the player at level 10, training from 9 reaches the player's level and training from 10
    // would pass it, so both sides of the cap are tried. From the top level there is no next
    // recipe, and the price is zero.
    for (const uint64_t level : {uint64_t{1}, PLAYER_LEVEL - 1, PLAYER_LEVEL, top}) {
        const auto& recipe = OrEmpty(recipes.AtOrDefault(level + 1));
        struct Purse {
            const char* What;
            int64_t Material;
            int64_t Currency;
        };
        // The recipe's XpAmount is used directly as the count of the training material, one for
        // one.
        std::vector<Purse> purses{{"with the material exact", recipe.XpAmount(), recipe.CurrencyCost()}};
        if (recipe.XpAmount() > 0) {
            purses.push_back({"one material short", recipe.XpAmount() - 1, recipe.CurrencyCost()});
        }
        if (recipe.CurrencyCost() > 0) {
            purses.push_back({"one coin short", recipe.XpAmount(), recipe.CurrencyCost() - 1});
        }
        for (const Purse& purse : purses) {
            const auto request = std::make_shared<serverproto::TrainUnitRequest>();
            request->set_unit_id(id);
            // The request names the level to reach, not the level the unit has now.
            request->set_level(level + 1);
            cases.push_back({.What = "train_unit of " + std::to_string(id) + " from level " +
                                     std::to_string(level) + " at player level " +
                                     std::to_string(PLAYER_LEVEL) + ", " + purse.What,
                             .Call = "train_unit",
                             .Request = request,
                             .Response = std::make_shared<serverproto::TrainUnitResponse>(),
                             .Ready =
                                 [=, material = table.TrainingMaterial(),
                                  currencyId = table.TrainingCurrencyItem()](World& world) {
                                     world.Player().set_level(PLAYER_LEVEL);
                                     Own(world, id, level, rarity);
                                     Sandbox::SetCount(world, material, purse.Material);
                                     Sandbox::SetCount(world, currencyId, purse.Currency);
                                 },
                             .Allows =
                                 [id](const InventoryUtility& rules) {
                                     // Any status other than CanTrain counts as a refusal; which
                                     // one it is does not enter the comparison.
                                     return rules.GetUnitTrainingStatus(id) ==
                                            InventoryUtility::UnitTrainingStatus::CanTrain;
                                 }});
        }
    }
}

void AddAbilities(const Gamedata::Unit& unit, std::vector<Case>& cases) {
    const uint64_t id = unit.Id();
    // At least 1, so that the clamp of the gear tier below never gets an upper bound under its
    // lower one, which would be undefined.
    const uint64_t gearTiers = std::max<uint64_t>(List(unit.GearTiers()).size(), 1);
    for (const Gamedata::UnitAbility* ability : List(unit.Abilities())) {
        const int abilityId = ability->Id();
        // The id serves as an index into the unit's ability levels, so a negative one cannot be
        // tried.
        if (abilityId < 0) {
            continue;
        }
        const auto levels = List(ability->Levels());
        // The entry at index `level` is the one that the upgrade buys. The loop runs one past the
        // end on purpose: with 3 levels, level 3 finds no entry and tries an upgrade beyond the
        // last.
        for (uint64_t level = 0; level <= levels.size(); ++level) {
            const auto& next = OrEmpty(levels.AtOrDefault(level));
            const auto& needs = OrEmpty(next.Requirements());
            const auto ingredients = List(OrEmpty(next.Recipe()).Ingredients());
            struct Setting {
                std::string What;
                uint64_t UnitLevel;
                uint64_t GearTier;
                bool IngredientShort;
            };
            const uint64_t unitLevel = std::max<uint64_t>(needs.Level(), 1);
            // A need of 0 becomes tier 1, and one above the unit's tiers becomes its last tier.
            const uint64_t gearTier = std::clamp<uint64_t>(needs.GearTier(), 1, gearTiers);
            std::vector<Setting> settings{{"its needs met", unitLevel, gearTier, false}};
            // Units start at level 1, so only a need above that can be missed: a need of 5 gives a
            // unit at level 4, with the gear and ingredients still in place.
            if (needs.Level() > 1) {
                settings.push_back({"a level short", needs.Level() - 1u, gearTier, false});
            }
            // Skipped also when the need lies above the unit's tiers, where the first setting
            // already stands below it.
            if (needs.GearTier() > 1 && needs.GearTier() <= gearTiers) {
                settings.push_back({"a gear tier short", unitLevel, needs.GearTier() - 1u, false});
            }
            if (!ingredients.empty()) {
                settings.push_back({"an ingredient short", unitLevel, gearTier, true});
            }
            for (const Setting& setting : settings) {
                const auto request = std::make_shared<serverproto::AbilityUpgradeRequest>();
                request->set_unit_id(id);
                request->set_ability(static_cast<uint64_t>(abilityId));
                std::vector<std::pair<uint64_t, int64_t>> counts;
                for (const auto* ingredient : ingredients) {
                    counts.emplace_back(OrEmpty(ingredient).ItemId(), OrEmpty(ingredient).Count());
                }
                if (setting.IngredientShort) {
                    // Only the first ingredient goes short, by one. The list cannot be empty here,
                    // because this setting is added only when there are ingredients.
                    counts.front().second -= 1;
                }
                cases.push_back(
                    {.What = "ability_upgrade of " + std::to_string(id) + "'s ability " +
                             std::to_string(abilityId) + " at level " + std::to_string(level) + ", " +
                             setting.What,
                     .Call = "ability_upgrade",
                     .Request = request,
                     .Response = std::make_shared<serverproto::AbilityUpgradeResponse>(),
                     .Ready =
                         [=, rarity = std::max<int64_t>(unit.UnlockRarity(), 1)](World& world) {
                             // Raised with the unit where needed, so that the unit's level never
                             // exceeds the player's: a unit at level 15 gets a player at 15, one
                             // at 4 a player at 10.
                             world.Player().set_level(std::max<uint64_t>(setting.UnitLevel, PLAYER_LEVEL));
                             serverproto::Unit owned =
                                 Sandbox::MakeUnit(world, id, setting.UnitLevel, rarity, setting.GearTier);
                             // The level can be set only at an index that exists: for ability 4 on
                             // a unit that lists 2 levels, the list grows to 5, with zeros in
                             // between.
                             if (owned.ability_level_size() <= abilityId) {
                                 owned.mutable_ability_level()->Resize(abilityId + 1, 0);
                             }
                             owned.set_ability_level(abilityId, level);
                             Sandbox::PutUnit(world, nullptr, owned);
                             // What one ingredient lacks is not made up by another that is the same item.
                             for (const auto& [item, count] : counts) {
                                 // Cleared first because the next loop only ever raises a count;
                                 // without this, the fresh player's own stock could hide the
                                 // shortage.
                                 Sandbox::SetCount(world, item, 0);
                             }
                             for (const auto& [item, count] : counts) {
                                 // An item listed twice, with counts 3 and 5, ends at 5: the
                                 // greater count, not the sum.
                                 Sandbox::SetCount(world, item,
                                                   std::max(Sandbox::CountOf(world, item), count));
                             }
                         },
                     .Allows =
                         [id, abilityId](const InventoryUtility& rules) {
                             return rules.CanUpgradeAbility(id, abilityId);
                         }});
            }
        }
    }
}

}  // namespace

// Returns one line per disagreement, and none when both sides agree throughout. The rules must
// read the player that `tellClient` hands over, or each verdict would be about another state than
// the sandbox's.
std::vector<std::string> EligibilityDisagreements(
    Sandbox::Server& server, const InventoryUtility& rules,
    const std::function<void(const serverproto::Player& player)>& tellClient) {
    std::vector<std::string> findings;
    // One edit for the whole run: each edit of its own would save the game.
    server.Edit([&](World& world) {
        world.StartAfresh();
        serverproto::Player fresh = world.Player();
        // Units owned from the start would turn the "not owned" cases into something else, so the
        // player that every case begins from has none.
        fresh.clear_unit_inventory();
        std::vector<Case> cases;
        for (const Gamedata::Unit* unit : List(world.Data().Unit())) {
            AddPromotions(world, *unit, cases);
            AddTraining(world, *unit, cases);
            AddAbilities(*unit, cases);
        }
        for (const Case& each : cases) {
            // Undoes the levels, units and counts of the case before, whether its call was taken
            // or refused.
            world.Player() = fresh;
            each.Ready(world);
            tellClient(world.Player());
            // Asked before the call, so that the verdict concerns the state laid out by Ready and
            // not what the call leaves behind.
            const bool allows = each.Allows(rules);
            std::string refusal;
            try {
                Sandbox::Answer(world, each.Call, *each.Request, *each.Response);
            } catch (const Sandbox::Refusal& refused) {
                refusal = refused.what();
            }
            // An empty refusal means that the call was taken, so the two sides disagree exactly
            // when these values differ, in either direction.
            if (allows != refusal.empty()) {
                findings.push_back(each.What + ": the client " + (allows ? "allows it" : "refuses") +
                                   " and the sandbox " +
                                   (refusal.empty() ? "takes it" : "refuses (" + refusal + ")"));
            }
        }
        // Leaves the server with a fresh game rather than with the last case's player.
        world.StartAfresh();
    });
    return findings;
}

}  // namespace Taviolo
