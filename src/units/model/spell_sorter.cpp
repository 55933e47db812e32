/*
 * Orders spells by chains of comparisons in which the first non-zero result decides and the
 * localized name comes last. Definitions can be sorted whether owned or not: owned spells go by
 * level, promotion material and share of levels reached, the others by whether they can be
 * upgraded and then by material. Owned spells can also be sorted with a given selection in front.
 */
#include "units/model/spell_sorter.h"

#include "engine/core/culture.h"
#include "framework/localization/localization_manager.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/owned_records.h"
#include "player/model/inventory_utility.h"
#include "player/model/player_domain_controller.h"
#include "units/model/card_order.h"

namespace Taviolo {
namespace {

using CardOrder::HigherFirst;

// Both sides are cast because integer division would drop the fraction. Compare asks for this only
// when the levels are equal, so the spell with fewer levels leads: level 3 of 6 gives 0.5 and goes
// before level 3 of 10 with 0.3.
float LevelFraction(const Serverproto::Spell& spell) {
    return static_cast<float>(spell.level()) /
           static_cast<float>(List(Serverproto::Definition(spell)->Levels()).size());
}

}  // namespace

void SpellSorter::Sort(std::vector<SpellDef>& spellDefs) const {
    Lists::Sort(spellDefs, [this](SpellDef left, SpellDef right) {
        const OwnedSpell leftSpell = _playerDC->GetSpell(left->Id());
        const OwnedSpell rightSpell = _playerDC->GetSpell(right->Id());
        if (leftSpell && rightSpell) {
            return Compare(leftSpell, rightSpell);
        }
        // With just one of the two owned, the missing level is an empty optional, which orders
        // below every value, so the owned spell goes first. This keeps the two groups apart, and
        // their different rules never mix within one group.
        return leftSpell || rightSpell ? CompareLevel(left, right) : Compare(left, right);
    });
}

void SpellSorter::Sort(std::vector<OwnedSpell>& spells, const std::vector<OwnedSpell>& selectedSpells) const {
    Lists::Sort(spells, [&](const OwnedSpell& left, const OwnedSpell& right) {
        // With two spells selected their places are 0 and 1, and every other spell gets 2, so the
        // unselected tie here and fall through to Compare.
        const int order = CardOrder::SelectedFirst(selectedSpells, left, right);
        return order != 0 ? order : Compare(left, right);
    });
}

int SpellSorter::CompareLevel(SpellDef left, SpellDef right) const {
    const auto levelOf = [this](SpellDef spellDef) {
        const OwnedSpell spell = _playerDC->GetSpell(spellDef->Id());
        return spell ? std::optional(spell->level()) : std::nullopt;
    };
    return HigherFirst(levelOf(left), levelOf(right));
}

int SpellSorter::Compare(SpellDef left, SpellDef right) const {
    if (const int order = HigherFirst(_inventoryUtility->CanUpgradeSpell(left),
                                      _inventoryUtility->CanUpgradeSpell(right))) {
        return order;
    }
    const int order = ComparePromotionMaterials(left, right);
    return order != 0 ? order : CompareName(left, right);
}

int SpellSorter::Compare(const OwnedSpell& left, const OwnedSpell& right) const {
    const SpellDef leftDef = Serverproto::Definition(*left);
    const SpellDef rightDef = Serverproto::Definition(*right);
    if (const int order = CompareLevel(leftDef, rightDef)) {
        return order;
    }
    if (const int order = ComparePromotionMaterials(leftDef, rightDef)) {
        return order;
    }
    const int order = HigherFirst(LevelFraction(*left), LevelFraction(*right));
    return order != 0 ? order : CompareName(leftDef, rightDef);
}

int SpellSorter::ComparePromotionMaterials(SpellDef left, SpellDef right) const {
    const auto materialsOf = [this](SpellDef spellDef) {
        return _playerDC->GetItemCount(_gamedataDC->GetSpellPromotionMaterialItemIdForSpell(spellDef));
    };
    return HigherFirst(materialsOf(left), materialsOf(right));
}

// Compares the translated names by the current culture's rules, so the order of ties can change
// with the language.
int SpellSorter::CompareName(SpellDef left, SpellDef right) const {
    return Culture::Current()->Compare(_lm->Localize(Str(left->NameKey())),
                                       _lm->Localize(Str(right->NameKey())));
}

}  // namespace Taviolo
