/*
 * Shows one squad as a fixed set of unit and spell cards with their summed power. Initialize must
 * come first, since the texts need its localization manager and the challenge button its
 * dispatcher. SetData can then be called again for another squad, and Shutdown undoes what
 * Initialize set up.
 */
#include "home/profile/player_profile_squad_list_item.h"

#include "engine/core/saturating.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "framework/text/text_util.h"
#include "home/model/profile_actions.h"
#include "units/widgets/spell_list_item.h"
#include "units/widgets/unit_list_item.h"

namespace Taviolo {

REGISTER_TYPE(PlayerProfileSquadListItem);

void PlayerProfileSquadListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _lm = dependencies->LocManager();
    _dispatch = dependencies->DispatchSystem();
    // The squad's cards only show what it fights with: none of them takes a tap.
    for (const Ref<UnitListItem>& cell : _unitListItems) {
        cell->Initialize(dependencies, this);
        cell->EnableInput(false);
    }
    for (const Ref<SpellListItem>& cell : _spellListItems) {
        cell->Initialize(dependencies, this);
        cell->EnableInput(false);
    }
    _challengeButton->Clicked.Add(
        {this,
         [this] { _dispatch->Dispatch(DPlayerProfileAction{DPlayerProfileAction::Type::KothChallenge}); }});
}

void PlayerProfileSquadListItem::SetData(const std::vector<Message<Serverproto::Unit>>& units,
                                         const std::vector<Message<Serverproto::Spell>>& spells) {
    // Far ratings make a far power, never one that wrapped round to a small number.
    uint64_t power = 0;
    for (size_t i = 0; i < _unitListItems.size(); ++i) {
        // Cells past the end are switched off, or they would keep the card of an earlier squad.
        // With three cells and two units, the third goes dark.
        const bool shown = i < units.size();
        _unitListItems[i]->GetSceneObject()->SetActive(shown);
        if (shown) {
            _unitListItems[i]->SetUnit(units[i]);
            power = Engine::Saturating::Add<uint64_t>(power, units[i]->power_rating());
        }
    }
    for (size_t i = 0; i < _spellListItems.size(); ++i) {
        const bool shown = i < spells.size();
        _spellListItems[i]->GetSceneObject()->SetActive(shown);
        if (shown) {
            _spellListItems[i]->SetSpell(spells[i]);
            // Spells add to the same total as the units: units of 100 and 150 with a spell of 50
            // make a power of 300.
            power = Engine::Saturating::Add<uint64_t>(power, spells[i]->power_rating());
        }
    }
    TextUtil::SetNumberInFormatString(_deckPowerTextField, _lm->Localize("SQUAD_SELECT_SQUAD_POWER"), power);
}

void PlayerProfileSquadListItem::ShowChallengeButton(bool show) {
    _challengeButton->GetSceneObject()->SetActive(show);
    // The text is set whether or not the button is shown, so it needs the localization manager
    // either way.
    _challengeButtonText->SetText(_lm->Localize("KOTH_CHALLENGE"));
}

void PlayerProfileSquadListItem::Shutdown() {
    // From here on SetData and ShowChallengeButton must not be called until Initialize has run
    // again, as both use _lm unchecked.
    _lm = nullptr;
    for (const Ref<UnitListItem>& cell : _unitListItems) {
        cell->Shutdown();
    }
    for (const Ref<SpellListItem>& cell : _spellListItems) {
        cell->Shutdown();
    }
    WrappedScrollRectListItem::Shutdown();
    // Initialize adds a handler each time, so without this a row used again would send the
    // challenge twice for one tap.
    _challengeButton->Clicked.Clear();
}

}  // namespace Taviolo
