/*
 * Puts an opponent's squad into a fixed set of cells and, separately, makes those cells
 * display-only. The filling step runs for each new opponent and returns the power it showed; the
 * locking step works on the cells themselves and needs no opponent.
 */
#include "social/pvp/koth/koth_opponent_squad.h"

#include "engine/core/saturating.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/selectable.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "units/widgets/spell_list_item.h"
#include "units/widgets/unit_list_item.h"

namespace Taviolo {

// Only entries that have a cell count towards the result. With two unit cells, one spell cell,
// units of 100, 200 and 300 and one spell of 50, it returns 350: the third unit is neither shown
// nor added. The sum stops at the uint64_t maximum instead of wrapping.
uint64_t ShowKothOpponentSquad(const Serverproto::KothLobbyOpponent& opponent,
                               const std::vector<Ref<UnitListItem>>& units,
                               const std::vector<Ref<SpellListItem>>& spells) {
    uint64_t shownPower = 0;
    for (size_t i = 0; i < units.size(); ++i) {
        const Ref<UnitListItem>& item = units[i];
        const bool shown = i < static_cast<size_t>(opponent.units_size());
        item->GetSceneObject()->SetActive(shown);
        if (shown) {
            const Serverproto::Unit& unit = opponent.units(static_cast<int>(i));
            item->SetUnit(unit);
            // The leader is matched by definition id, so each shown unit sharing that id is
            // marked. The mark is set either way, which clears it on a reused cell.
            item->SetLeader(unit.definition_id() == opponent.leader_unit_id());
            shownPower = Saturating::Add<uint64_t>(shownPower, unit.power_rating());
        }
    }
    for (size_t i = 0; i < spells.size(); ++i) {
        const Ref<SpellListItem>& item = spells[i];
        const bool shown = i < static_cast<size_t>(opponent.spells_size());
        item->GetSceneObject()->SetActive(shown);
        if (shown) {
            const Serverproto::Spell& spell = opponent.spells(static_cast<int>(i));
            item->SetSpell(spell);
            shownPower = Saturating::Add<uint64_t>(shownPower, spell.power_rating());
        }
    }
    return shownPower;
}

void ShowKothOpponentSquadOnly(const std::vector<Engine::Ref<UnitListItem>>& units,
                               const std::vector<Engine::Ref<SpellListItem>>& spells) {
    // Unit and spell cells are gathered under their common base class, so one loop treats both.
    std::vector<Engine::Ref<WrappedScrollRectListItem>> cells(units.begin(), units.end());
    cells.insert(cells.end(), spells.begin(), spells.end());
    for (const Engine::Ref<WrappedScrollRectListItem>& cell : cells) {
        // A cell takes its input again as it shows: it is told to take none at all.
        cell->EnableInput(false);
        // Inactive children are included because a cell or control hidden now may be shown by a
        // later opponent.
        for (const auto& control :
             cell->GetComponentsInChildren<Engine::Selectable>(Engine::Search::IncludeInactive)) {
            control->SetEnabled(false);
        }
    }
}

}  // namespace Taviolo
