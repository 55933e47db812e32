/*
 * Makes random squads and asks both the client's evaluator and the sandbox whether each may start
 * a battle under a restriction, noting where the answers differ. The run first gives the player
 * one of each obtainable unit and spell, then judges a number of squads per restriction. Each
 * judgement rolls new numbers for the whole inventory, compares the units one by one, and then
 * builds a squad and compares the two verdicts on it. A single seeded `dice` is handed through all
 * of it, so adding, dropping or reordering a draw changes the squads that follow for the same
 * seed.
 */
#include "support/restriction_pairs.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <set>

#include "battle/model/battle_restriction_evaluator.h"
#include "engine/core/lists.h"
#include "engine/core/random.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/gamedata_extensions.h"
#include "sandbox/battle/battle_setup.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/refusal.h"

namespace Taviolo {
namespace {

namespace Evaluator = BattleRestrictionEvaluator;
using Sandbox::World;

// Both the number of slots on the screen side and the size that counts as a full squad here.
constexpr int SQUAD_UNITS = 5;
constexpr int SQUAD_SPELLS = 2;
/// Of a hundred squads, those made as the squad screen makes them; the rest are of anything owned.
constexpr int SCREEN_MADE_PERCENT = 70;
/// How often the screen's way puts in a required member, or fills a required filter, or a full squad.
constexpr int FOLLOWS_A_RULE_PERCENT = 85;

/// The values of a level, gear tier or rarity about the bounds that a restriction sets.
struct Bounds {
    // These starting values keep each set from being empty, which `Any` needs, and give numbers to
    // draw where the restriction sets no bound.
    std::set<uint64_t> Levels{1, 2, 30};
    std::set<uint64_t> GearTiers{1, 2};
    std::set<uint64_t> Rarities{1, 2, 5};
    std::set<uint64_t> SpellLevels{1, 2, 5};

    // Adds the values just below, at and just above the bound, where a wrong comparison would
    // show: a level of 3 adds 2, 3 and 4 to 1, 2 and 30, which leaves {1, 2, 3, 4, 30}. A bound of
    // 0 counts as none, and `bound - 1` would wrap round to the largest number.
    static void About(std::set<uint64_t>& values, uint64_t bound) {
        if (bound == 0) {
            return;
        }
        values.insert({bound - 1, bound, bound + 1});
    }

    void Take(const Gamedata::UnitFilter* filter) {
        if (filter != nullptr) {
            About(Levels, filter->Level());
            About(GearTiers, filter->GearTier());
            About(Rarities, filter->Rarity());
        }
    }

    void Take(const Gamedata::SpellFilter* filter) {
        if (filter != nullptr) {
            About(SpellLevels, filter->Level());
        }
    }

    // Gathers the bounds of the general filters and of each required filter into the same sets.
    // Restriction 18979 has its only level, 4, in a required filter, and so draws levels from {1,
    // 2, 3, 4, 5, 30}.
    explicit Bounds(const Gamedata::BattleRestriction& restriction) {
        Take(restriction.UnitFilter());
        Take(restriction.SpellFilter());
        const auto* requirement = restriction.SquadRequirement();
        for (const auto& required : GamedataExtensions::GetRequiredUnitFilters(requirement)) {
            Take(required.UnitFilter);
        }
        for (const auto& required : GamedataExtensions::GetRequiredSpellFilters(requirement)) {
            Take(required.SpellFilter);
        }
    }
};

bool Chance(Engine::Random& dice, int percent) {
    // The upper end of `Range` is left out, so 70 percent is a draw of 0 to 69 out of 0 to 99.
    return dice.Range(0, 100) < percent;
}

template <class Value>
Value Any(Engine::Random& dice, const std::set<Value>& values) {
    // The set must not be empty. Its sorted order makes the same draw give the same value in every
    // run.
    return *std::next(values.begin(), dice.Index(values.size()));
}

/// Adds `member` to `squad` unless it is there already or the squad is full.
template <class Member>
bool Add(std::vector<Member>& squad, const Member& member, int room) {
    // An empty `member` is normal here: it is what the search for a required id gives when the
    // screen does not offer that member.
    if (!member || std::ssize(squad) >= room || Lists::Contains(squad, member)) {
        return false;
    }
    squad.push_back(member);
    return true;
}

/// The members of a squad as the screen makes it: from what it offers, the required ones first, then what
/// fills each required filter, then others, up to `size`.
template <class Member>
std::vector<Member> AsTheScreenMakesIt(Engine::Random& dice, std::vector<Member> offered,
                                       const std::vector<uint64_t>& requiredIds, const auto& requiredFilters,
                                       const auto& matches, int size) {
    // `offered` is the function's own copy, so the shuffle leaves the caller's list alone.
    dice.Shuffle(offered);
    std::vector<Member> squad;
    for (const uint64_t id : requiredIds) {
        // Each rule is passed over about 15 times in 100, so that squads that miss a requirement
        // turn up too.
        if (Chance(dice, FOLLOWS_A_RULE_PERCENT)) {
            Add(squad,
                Lists::FindOrDefault(offered,
                                     [id](const Member& each) { return each->definition_id() == id; }),
                size);
        }
    }
    for (const auto& required : requiredFilters) {
        if (!Chance(dice, FOLLOWS_A_RULE_PERCENT)) {
            continue;
        }
        uint32_t taken = 0;
        for (const Member& each : offered) {
            // `Add` has to come last, as it changes the squad. A member that is in the squad
            // already does not count towards `taken`, so a filter with a count of 2 may bring in
            // two more beside one put in by its id.
            if (taken < required.Count && matches(each, required) && Add(squad, each, size)) {
                ++taken;
            }
        }
    }
    // Fills what room is left; once the squad holds `size` members, `Add` turns the rest down.
    // With too few offered, the squad stays smaller than `size`.
    for (const Member& each : offered) {
        Add(squad, each, size);
    }
    return squad;
}

/// The squad in the screen's slots, in its order, with empty slots between.
template <class Member>
std::vector<Member> InSlots(Engine::Random& dice, const std::vector<Member>& members, int slots) {
    // Draws which slots are used and sorts them, so that the members keep their order. With 5
    // slots and 3 members, a shuffle to 4, 1, 0, 3, 2 keeps 4, 1, 0, which sorts to 0, 1, 4 and
    // leaves slots 2 and 3 empty.
    std::vector<int> places(static_cast<size_t>(slots));
    for (int index = 0; index < slots; ++index) {
        places[static_cast<size_t>(index)] = index;
    }
    dice.Shuffle(places);
    // There must be no more members than slots: `resize` would otherwise add places of 0, and
    // members would overwrite each other in the first slot.
    places.resize(members.size());
    std::ranges::sort(places);
    std::vector<Member> filled(static_cast<size_t>(slots));
    for (size_t index = 0; index < members.size(); ++index) {
        filled[static_cast<size_t>(places[index])] = members[index];
    }
    return filled;
}

// Writes an empty slot as "-", so that a finding shows where the gaps stood.
std::string Described(const std::vector<Evaluator::OwnedUnit>& units,
                      const std::vector<Evaluator::OwnedSpell>& spells) {
    std::string text = "units";
    for (const auto& unit : units) {
        text += unit ? " " + std::to_string(unit->definition_id()) + " (level " +
                           std::to_string(unit->level()) + ", rarity " + std::to_string(unit->rarity()) +
                           ", gear tier " + std::to_string(unit->gear_tier()) + ")"
                     : " -";
    }
    text += "; spells";
    for (const auto& spell : spells) {
        text += spell ? " " + std::to_string(spell->definition_id()) + " (level " +
                            std::to_string(spell->level()) + ")"
                      : " -";
    }
    return text;
}

// Leaves out empty slots: the sandbox is sent ids alone, while the client's evaluator is given the
// slots with their gaps.
template <class Member>
std::vector<uint64_t> IdsOf(const std::vector<Member>& slots) {
    std::vector<uint64_t> ids;
    for (const Member& each : slots) {
        if (each) {
            ids.push_back(each->definition_id());
        }
    }
    return ids;
}

/// One squad against one restriction: the finding, if the two sides disagree, and whether the sandbox took
/// it.
struct Judged {
    // May hold findings even where `Met` is none, as the units are compared alone before a squad
    // is made.
    std::vector<std::string> Findings;
    /// None where no squad was made.
    std::optional<bool> Met;
};

// Both restrictions must be the same one, read from the sandbox's data and from the client's. The
// world's units and spells are changed in place and stay so after the call; the next call rolls
// them all again.
Judged Judge(World& world, Engine::Random& dice, const Gamedata::BattleRestriction& restriction,
             Evaluator::Restriction clientRestriction) {
    const Bounds bounds(restriction);
    // The player's units and spells, with numbers about the bounds, as both sides hold them.
    Evaluator::Units inventory;
    for (serverproto::Unit& unit : *world.Player().mutable_unit_inventory()) {
        unit.set_level(Any(dice, bounds.Levels));
        unit.set_gear_tier(Any(dice, bounds.GearTiers));
        unit.set_rarity(Any(dice, bounds.Rarities));
        const auto copy = NewMessage<Serverproto::Unit>();
        // The copy is taken after the last number is set, so both sides judge the same unit. A
        // change to the world's unit after this would set them apart.
        copy->CopyFrom(unit);
        inventory.push_back(copy);
    }
    Evaluator::Spells spellInventory;
    for (serverproto::Spell& spell : *world.Player().mutable_spell_inventory()) {
        spell.set_level(Any(dice, bounds.SpellLevels));
        const auto copy = NewMessage<Serverproto::Spell>();
        copy->CopyFrom(spell);
        spellInventory.push_back(copy);
    }

    // Each unit alone, as the lists that offer units (a deploy room's among them) take it or leave it.
    std::vector<std::string> findings;
    for (const serverproto::Unit& unit : world.Player().unit_inventory()) {
        // The search cannot come back empty, because `inventory` was built just above from this
        // same list.
        const auto& offered =
            *std::ranges::find(inventory, unit.definition_id(),
                               [](const Evaluator::OwnedUnit& each) { return each->definition_id(); });
        const bool clientOffers = Evaluator::IsUnitAllowed(offered, clientRestriction);
        if (clientOffers != Sandbox::RestrictionAllows(world, restriction.Id(), unit)) {
            findings.push_back(std::to_string(restriction.Id()) + ": " + Described({offered}, {}) +
                               " alone: the client " + (clientOffers ? "offers it" : "does not offer it") +
                               " and the sandbox " + (clientOffers ? "does not take it" : "takes it"));
        }
    }

    // The chance is drawn only where the restriction asks for a full squad. The other squads have
    // 1 to 5 units and 0 to 2 spells, so a full-squad rule is also tried with squads that fall
    // short.
    const bool full = restriction.RequiresFullSquad() && Chance(dice, FOLLOWS_A_RULE_PERCENT);
    const int unitCount = full ? SQUAD_UNITS : dice.Range(1, SQUAD_UNITS + 1);
    const int spellCount = full ? SQUAD_SPELLS : dice.Range(0, SQUAD_SPELLS + 1);
    const auto& requirement = OrEmpty(restriction.SquadRequirement());
    Evaluator::Units units;
    Evaluator::Spells spells;
    // The screen's way starts from what the client allows; the other way takes anything owned, and
    // so also reaches members that the client would not offer.
    if (Chance(dice, SCREEN_MADE_PERCENT)) {
        units = AsTheScreenMakesIt(dice, Evaluator::GetAllowedUnits(inventory, clientRestriction),
                                   Lists::ToVector(List(requirement.Units())),
                                   GamedataExtensions::GetRequiredUnitFilters(&requirement),
                                   &Evaluator::UnitPassesRequiredUnitFilter, unitCount);
        spells = AsTheScreenMakesIt(dice, Evaluator::GetAllowedSpells(spellInventory, clientRestriction),
                                    Lists::ToVector(List(requirement.Spells())),
                                    GamedataExtensions::GetRequiredSpellFilters(&requirement),
                                    &Evaluator::SpellPassesRequiredSpellFilter, spellCount);
    } else {
        dice.Shuffle(inventory);
        dice.Shuffle(spellInventory);
        // After the shuffle, the first few are a random pick. `std::min` keeps the end inside an
        // inventory smaller than the count drawn.
        units = {inventory.begin(),
                 inventory.begin() + std::min<std::ptrdiff_t>(unitCount, std::ssize(inventory))};
        spells = {spellInventory.begin(),
                  spellInventory.begin() + std::min<std::ptrdiff_t>(spellCount, std::ssize(spellInventory))};
    }
    // Without a unit there is no squad to judge. `Met` stays none, which keeps this try out of the
    // tallies, while the findings on single units are still handed back.
    if (units.empty()) {
        return Judged{.Findings = std::move(findings)};
    }
    const Evaluator::Units unitSlots = InSlots(dice, units, SQUAD_UNITS);
    const Evaluator::Spells spellSlots = InSlots(dice, spells, SQUAD_SPELLS);

    // Needed for squads made of anything owned. It goes over the members and not the slots, so no
    // empty slot reaches the checks.
    const bool offered =
        Lists::All(units,
                   [&](const auto& unit) { return Evaluator::IsUnitAllowed(unit, clientRestriction); }) &&
        Lists::All(spells,
                   [&](const auto& spell) { return Evaluator::IsSpellAllowed(spell, clientRestriction); });
    const bool clientLets =
        offered && Evaluator::SquadPassesAllRestrictions(unitSlots, spellSlots, clientRestriction);
    // Stays empty when the sandbox takes the squad, so an empty text stands for "taken" in all
    // that follows. Only a `Refusal` counts as an answer; another exception ends the run.
    std::string refusal;
    try {
        Sandbox::RefuseUnlessSquadMeets(world, restriction.Id(),
                                        Sandbox::OwnLineup(world, IdsOf(unitSlots), IdsOf(spellSlots)));
    } catch (const Sandbox::Refusal& refused) {
        refusal = refused.what();
    }
    Judged judged{.Findings = std::move(findings), .Met = refusal.empty()};
    if (clientLets != refusal.empty()) {
        // Tells apart a squad with a member that the client does not offer and one whose members
        // are all offered but which fails as a whole.
        judged.Findings.push_back(
            std::to_string(restriction.Id()) + ": " + Described(unitSlots, spellSlots) + ": the client " +
            (clientLets ? "lets it start"
             : offered  ? "refuses it"
                        : "does not offer it") +
            " and the sandbox " + (refusal.empty() ? "takes it" : "refuses it (" + refusal + ")"));
    }
    return judged;
}

}  // namespace

// The ids run from 18970 to 18983 and must agree with the two constants in the header. Several
// entries join rules, so that their interplay is tried as well: 18972 asks for spell 3001 and sets
// a spell level of 3, which makes the spell levels drawn 1 to 5.
std::string RestrictionsOfEveryKind() {
    return R"({battle_restriction: [
        {id: 18970, excluded_units: [1002], unit_filter: {categories: [101]}},
        {id: 18971, requires_full_squad: true},
        {id: 18972, squad_requirement: {spells: [3001]}, spell_filter: {level: 3}},
        {id: 18973, unit_filter: {categories: [101]},
         squad_requirement: {required_unit_filters: [{unit_filter: {categories: [102]}, min_unit_count: 2}]}},
        {id: 18974, unit_filter: {categories: [999]}, squad_requirement: {required_unit_filters: [
            {unit_filter: {categories: [111]}, min_unit_count: 1},
            {unit_filter: {categories: [102]}, min_unit_count: 1}]}},
        {id: 18975, only_required_units_allowed: true, unit_filter: {},
         squad_requirement: {units: [1002, 1003]}},
        {id: 18976, unit_filter: {rarity: 2}, squad_requirement: {
            required_unit_filter: {categories: [102], level: 5}, required_unit_filter_count: 1}},
        {id: 18977, unit_filter: {level: 3, gear_tier: 2, rarity: 2}},
        {id: 18978, only_required_spells_allowed: true, spell_filter: {categories: [141]},
         squad_requirement: {spells: [3002], required_spell_filters: [
            {spell_filter: {categories: [142], level: 2}, min_spell_count: 1}]}},
        {id: 18979, requires_full_squad: true, unit_filter: {categories: [121, 122]},
         squad_requirement: {required_unit_filters: [
            {unit_filter: {categories: [113], level: 4}, min_unit_count: 1}]}},
        {id: 18980, excluded_units: [1001, 1007], squad_requirement: {required_spell_filters: [
            {spell_filter: {categories: [141]}, min_spell_count: 2}]}},
        {id: 18981, unit_filter: {categories: [131], level: 2}, squad_requirement: {units: [1001, 1008]}},
        {id: 18982, unit_filter: {categories: [987654321, 123]}, only_required_units_allowed: false},
        {id: 18983, squad_requirement: {units: [987654321987]}}
    ]})";
}

RestrictionRun RestrictionDisagreements(Sandbox::Server& server, const GamedataDomainController& gamedata,
                                        int squads, uint64_t seed) {
    RestrictionRun run;
    Engine::Random dice(seed);
    // One edit for the whole run: each edit of its own would save the game.
    server.Edit([&](World& world) {
        world.StartAfresh();
        // Clears what the fresh player owns, so that the inventory holds just the obtainable units
        // and spells put in below.
        world.Player().clear_unit_inventory();
        world.Player().clear_spell_inventory();
        for (const Gamedata::Unit* unit : List(world.Data().Unit())) {
            if (unit->Obtainable()) {
                Sandbox::PutUnit(world, nullptr, Sandbox::MakeUnit(world, unit->Id()));
            }
        }
        for (const Gamedata::Spell* spell : List(world.Data().Spell())) {
            if (spell->Obtainable()) {
                Sandbox::PutSpell(world, nullptr, Sandbox::MakeSpell(world, spell->Id()));
            }
        }
        // Reported because the loop below would then make no squads, and a run that compared
        // nothing would look like full agreement.
        if (world.Player().unit_inventory().empty()) {
            run.Findings.push_back("the game data has no unit that a player can own");
        }
        for (const Gamedata::BattleRestriction* restriction : List(world.Data().BattleRestriction())) {
            const auto* clientRestriction = gamedata.GetBattleRestriction(restriction->Id());
            if (clientRestriction == nullptr) {
                run.Findings.push_back(std::to_string(restriction->Id()) +
                                       ": the client has no such restriction");
                continue;
            }
            // Makes the entry even if no squad gets judged, so a restriction that was never tried
            // shows as 0 and 0. One that the client does not know has no entry.
            auto& [met, missed] = run.Tallies[restriction->Id()];
            for (int squad = 0; squad < squads && !world.Player().unit_inventory().empty(); ++squad) {
                Judged judged = Judge(world, dice, *restriction, clientRestriction);
                // Squads that were not made count on neither side, so the two numbers may add up
                // to less than `squads`.
                if (judged.Met) {
                    (*judged.Met ? met : missed) += 1;
                }
                std::ranges::move(judged.Findings, std::back_inserter(run.Findings));
            }
        }
        // Drops the rolled inventory before the edit ends, so that the run leaves a fresh player
        // behind.
        world.StartAfresh();
    });
    return run;
}

}  // namespace Taviolo
