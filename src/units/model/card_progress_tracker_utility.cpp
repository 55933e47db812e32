/*
 * Turns the configured trackers into at most one hint. GetTracker has BuildTracker look for a
 * candidate for each tracker of positive weight, then draws among the hints found, so a tracker
 * without a candidate takes no share of the odds. The draw depends on the shared seed that
 * SelectRandomSeed replaces. Unlocking and promoting feed cards to CardChoice, which applies the
 * tracker's strategy; gear and abilities go through UnitWithMostReady, which goes by the count of
 * ready items and leaves the strategy unread.
 */
#include "units/model/card_progress_tracker_utility.h"

#include <limits>

#include "engine/core/random.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/gamedata_extensions.h"
#include "player/model/inventory_utility.h"
#include "player/model/player_domain_controller.h"

namespace Taviolo {
namespace {

using Category = Gamedata::CardProgressTrackerCategory;
using Strategy = Gamedata::CardProgressTrackerStrategy;

struct WeightedHint {
    int Weight;
    Ref<ACardProgressTracker> Hint;
};

/// Draws from a generator of its own, so that the same seed always gives the same choice.
Ref<ACardProgressTracker> SelectTracker(const std::vector<WeightedHint>& hints, int seed) {
    uint64_t totalWeight = 0;
    for (const WeightedHint& hint : hints) {
        totalWeight += hint.Weight;
    }
    // Also the way out for an empty list; the modulo below needs a total above zero.
    if (totalWeight == 0) {
        return nullptr;
    }
    // With weights 2 and 3 the total is 5 and `rest` starts between 0 and 4. A start of 1 falls to
    // -1 at the first hint, which is taken; a start of 2 falls to 0 and then to -3, which takes
    // the second. Each hint thus answers to as many starts as its weight. The type is signed so
    // that `rest` can drop below zero.
    auto rest = static_cast<int64_t>(Random(seed).NextBits() % totalWeight);
    for (const WeightedHint& hint : hints) {
        rest -= hint.Weight;
        if (rest < 0) {
            return hint.Hint;
        }
    }
    return nullptr;
}

/// Takes, of the cards that are offered to it, the one that a strategy wants.
template <class Definition>
struct CardChoice {
    void Offer(const Definition* card, int64_t owned, int64_t cost) {
        // A surplus counts as nothing missing: 70 owned of 50 gives 0, not -20. Under Closest it
        // therefore ranks level with an exact match, and the test for 0 under Available still
        // holds.
        const int64_t missing = std::max<int64_t>(0, cost - owned);
        // A card that costs 0 is passed over; with nothing missing it would otherwise win under
        // Closest and Available.
        if (cost != 0 && Wants(missing)) {
            Card = card;
            Tokens = {.TokensOwned = owned, .TokensRequired = missing, .TokenCost = cost};
        }
    }

    bool Wants(int64_t missing) const {
        switch (Rule) {
            case Strategy::Closest:
                // Strictly less, so of two equally close cards the one offered first stays. Until
                // a card is held, the limit is the largest int.
                return missing < (Card ? Tokens.TokensRequired : std::numeric_limits<int>::max());
            case Strategy::Available:
                return !Card && missing == 0;
            case Strategy::Any:
                return !Card;
            default:
                return false;
        }
    }

    // Must stay the first member: the searches below set it by position, with
    // `choice{tracker->Strategy()}`.
    Strategy Rule;
    const Definition* Card = nullptr;
    CardTokenProgress Tokens{};
};

/// A unit, with the gear slots or abilities of it that are ready.
struct ReadyUnit {
    const Gamedata::Unit* UnitDef = nullptr;
    std::vector<int> Ready;
};

// Starts with an empty Ready list and asks for strictly more, so a unit with nothing ready is
// never taken and the first of equals stays. A non-null UnitDef in the result therefore means that
// Ready has at least one element, which the callers rely on when they take front().
template <class FindReady>
ReadyUnit UnitWithMostReady(const PlayerDomainController& player, const GamedataDomainController& gamedata,
                            const Gamedata::CardProgressTracker* tracker, FindReady findReady) {
    ReadyUnit best;
    for (const Message<Serverproto::Unit>& unit : player.GetUnitInventoryRandomly()) {
        const Gamedata::Unit* unitDef = gamedata.GetUnitDefinition(unit->definition_id());
        if (unitDef == nullptr || !GamedataExtensions::ShouldConsiderUnit(tracker, unitDef->Id())) {
            continue;
        }
        if (std::vector<int> ready = findReady(unit, *unitDef); ready.size() > best.Ready.size()) {
            best = {unitDef, std::move(ready)};
        }
    }
    return best;
}

}  // namespace

void CardProgressTrackerUtility::SelectRandomSeed() {
    s_randomSeed = Random::Shared().Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

// The seed fixes only the draw. A change in the weights, in the order of the trackers or in which
// of them find a candidate can shift the result under the same seed.
Ref<ACardProgressTracker> CardProgressTrackerUtility::GetTracker() const {
    std::vector<WeightedHint> hints;
    for (const Tracker tracker : _gamedataDC->GetCardProgressTrackers()) {
        // The weight is tested first, so no search runs for a tracker that cannot be drawn, and no
        // negative weight reaches the unsigned total in SelectTracker.
        if (const auto hint = tracker->Weight() > 0 ? BuildTracker(tracker) : nullptr) {
            hints.push_back({tracker->Weight(), hint});
        }
    }
    return SelectTracker(hints, *s_randomSeed);
}

Ref<ACardProgressTracker> CardProgressTrackerUtility::BuildTracker(Tracker tracker) const {
    switch (tracker->Category()) {
        case Category::UnitUnlock:
            return GetUnitToUnlockOrPromote(tracker, true);
        case Category::UnitPromotion:
            return GetUnitToUnlockOrPromote(tracker, false);
        case Category::UnitGearUpgrade:
            return GetUnitToEquipGear(tracker);
        case Category::UnitAbilityUpgrade:
            return GetUnitToUpgradeAbility(tracker);
        case Category::SpellUnlock:
            return GetSpellToUnlockOrPromote(tracker, true);
        case Category::SpellPromotion:
            return GetSpellToUnlockOrPromote(tracker, false);
        default:
            return nullptr;
    }
}

// One search serves both kinds: `unlock` picks the units that the player lacks, otherwise those
// already owned. Cards are offered in the order of the controller's list, which decides the result
// under Any and Available, where the first that qualifies is kept.
Ref<ACardProgressTracker> CardProgressTrackerUtility::GetUnitToUnlockOrPromote(Tracker tracker,
                                                                               bool unlock) const {
    const auto disallowed = List(_gamedataDC->Constants().CardUnlockTrackerDisallowedUnits());
    CardChoice<Gamedata::Unit> choice{tracker->Strategy()};
    for (const Gamedata::Unit* unitDef : _gamedataDC->GetObtainableUnitDefinitionsRandomly()) {
        const uint64_t id = unitDef->Id();
        const bool isLocked = !_playerDC->GetUnit(id);
        if (isLocked == unlock && !disallowed.Contains(id) &&
            GamedataExtensions::ShouldConsiderUnit(tracker, id)) {
            choice.Offer(unitDef, _playerDC->GetItemCount(unitDef->PromotionMaterial()),
                         _inventoryUtility->GetPromotionMaterialRequiredCount(unitDef));
        }
    }
    if (choice.Card == nullptr) {
        return nullptr;
    }
    const auto hint = New<UnitCardPromoteProgressTracker>();
    // Assigns just the three token counts, through the base that holds them; the hint's other
    // fields are set one by one.
    static_cast<CardTokenProgress&>(*hint) = choice.Tokens;
    hint->UnitDef = choice.Card;
    hint->UnlocksUnit = unlock;
    return hint;
}

// Works as the unit search does, except that the item id of the material is looked up through the
// gamedata controller instead of being read from the definition.
Ref<ACardProgressTracker> CardProgressTrackerUtility::GetSpellToUnlockOrPromote(Tracker tracker,
                                                                                bool unlock) const {
    const auto disallowed = List(_gamedataDC->Constants().CardUnlockTrackerDisallowedSpells());
    CardChoice<Gamedata::Spell> choice{tracker->Strategy()};
    for (const Gamedata::Spell* spellDef : _gamedataDC->GetObtainableSpellDefinitionsRandomly()) {
        const uint64_t id = spellDef->Id();
        const bool isLocked = !_playerDC->GetSpell(id);
        if (isLocked == unlock && !disallowed.Contains(id) &&
            GamedataExtensions::ShouldConsiderSpell(tracker, id)) {
            choice.Offer(
                spellDef,
                _playerDC->GetItemCount(_gamedataDC->GetSpellPromotionMaterialItemIdForSpell(spellDef)),
                _inventoryUtility->GetSpellPromotionMaterialRequiredCount(spellDef));
        }
    }
    if (choice.Card == nullptr) {
        return nullptr;
    }
    const auto hint = New<SpellCardPromoteProgressTracker>();
    static_cast<CardTokenProgress&>(*hint) = choice.Tokens;
    hint->SpellDef = choice.Card;
    hint->UnlocksSpell = unlock;
    return hint;
}

// Slots are gathered in rising order, so front() is the lowest one: with slots 1 and 4 ready,
// EquipsAvailable is 2 and GearSlotIndex is 1.
Ref<ACardProgressTracker> CardProgressTrackerUtility::GetUnitToEquipGear(Tracker tracker) const {
    const auto equippableSlots = [this](const Message<Serverproto::Unit>& unit, const Gamedata::Unit&) {
        std::vector<int> slots;
        for (int slot = 0; slot < unit->gear_slot_equipped_size(); ++slot) {
            if (_inventoryUtility->CanEquipGear(unit, slot)) {
                slots.push_back(slot);
            }
        }
        return slots;
    };
    const ReadyUnit best = UnitWithMostReady(*_playerDC, *_gamedataDC, tracker, equippableSlots);
    if (best.UnitDef == nullptr) {
        return nullptr;
    }
    const auto hint = New<UnitCardEquipGearProgressTracker>();
    hint->UnitDef = best.UnitDef;
    hint->EquipsAvailable = std::ssize(best.Ready);
    hint->GearSlotIndex = best.Ready.front();
    return hint;
}

// Ids are gathered in the order of the unit's definition, so AbilityId is the first listed there,
// which need not be the smallest id.
Ref<ACardProgressTracker> CardProgressTrackerUtility::GetUnitToUpgradeAbility(Tracker tracker) const {
    const auto upgradableAbilities = [this](const Message<Serverproto::Unit>& unit,
                                            const Gamedata::Unit& unitDef) {
        std::vector<int> abilityIds;
        for (const Gamedata::UnitAbility* ability : List(unitDef.Abilities())) {
            if (_inventoryUtility->CanUpgradeAbility(unit, ability->Id())) {
                abilityIds.push_back(ability->Id());
            }
        }
        return abilityIds;
    };
    const ReadyUnit best = UnitWithMostReady(*_playerDC, *_gamedataDC, tracker, upgradableAbilities);
    if (best.UnitDef == nullptr) {
        return nullptr;
    }
    const auto hint = New<UnitCardUpgradeAbilityProgressTracker>();
    hint->UnitDef = best.UnitDef;
    hint->UpgradesAvailable = std::ssize(best.Ready);
    hint->AbilityId = best.Ready.front();
    return hint;
}

}  // namespace Taviolo
