/*
 * Works out which of the player's units and spells may fight in each tier of a raid, and hands the
 * result to the units tab's view. Initialize takes the raid from the transition context, and once
 * the view is loaded its callback reads the known status and fills the lists and the countdown.
 * That status is the shared state: a refresh reply or a status loaded elsewhere replaces it, and
 * the same two load methods run again. The view asks for a refresh by dispatching an action when
 * the return time has come. Taps on tiers, units and spells arrive as actions too.
 */
#include "events/raid/details/raid_details_units_controller.h"

#include "battle/model/battle_restriction_evaluator.h"
#include "engine/core/lists.h"
#include "events/raid/model/raid_domain_controller.h"
#include "events/raid/model/raid_utility.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/localization/localization_manager.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "net/services/raid_service.h"
#include "player/model/player_domain_controller.h"
#include "units/details/unit_details_game_state.h"
#include "units/model/card_list_actions.h"
#include "units/model/persisted_player_battle_units.h"
#include "units/model/spell_sorter.h"
#include "units/model/unit_sorter.h"
#include "units/spell_upgrade/spell_upgrade_game_state.h"

namespace Taviolo {

REGISTER_TYPE(RaidDetailsUnitsController);

void RaidDetailsUnitsController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    _context = Cast<RaidDetailsGameState::RaidDetailsTransitionContext>(context);
    // Covers both a context of another type, for which the cast gives null, and one that carries
    // no raid. The methods below read the definition without testing it.
    if (!_context || !_context->RaidDefinition) {
        FeatureInitializeFailed("The raid's units need a raid");
        return;
    }
    _raidDefinition = _context->RaidDefinition;
    LoadAndRegisterView<RaidDetailsUnitsView>({this, [this](const Ref<RaidDetailsUnitsView>& view) {
                                                   _view = view;
                                                   // Both load methods return at once while the view is
                                                   // null, and both read the status, so these two are
                                                   // set first. Finishing is reported last, when the
                                                   // lists are already filled.
                                                   _raidStatus = _raidDc->GetStatusForRaid(_raidDefinition);
                                                   LoadAllowedUnitsAndSpells();
                                                   LoadRefreshTimer();
                                                   FeatureInitializeFinish(_context);
                                               }});
}

void RaidDetailsUnitsController::TickUpdate() {
    AFeatureController::TickUpdate();
    if (_view) {
        _view->TickUpdate();
    }
}

// Hands back the same context object that Initialize received, with its tab changed to this one,
// or null if there was none.
Ref<GameStateTransitionContext> RaidDetailsUnitsController::CreateContext() {
    if (_context) {
        _context->Tab = RaidDetailsGameState::Tabs::Units;
    }
    return _context;
}

// Fallen units and used spells are barred from every tier, while carried health belongs to the
// running tier alone. With three tiers, index 1 running, one unit fallen and one spell used, all
// three entries list that unit and spell as ineligible, but only entry 1 gets
// PersistedPlayerBattleUnits.
std::vector<RaidDetailsUnitsView::UnitAndSpellData> RaidDetailsUnitsController::BuildTiers(
    const Message<Serverproto::RaidStatus>& status) const {
    // A null status becomes the empty default message, so the loops over units and spells run zero
    // times and nothing is barred by the attempt.
    const Serverproto::RaidStatus& raid = status ? *status : Serverproto::RaidStatus::default_instance();
    std::vector<RaidDetailsUnitsView::UnitAndSpellData> tiers;
    for (int index = 0; index < _raidDefinition->tiers_size(); ++index) {
        const Serverproto::RaidTier& tier = _raidDefinition->tiers(index);
        RaidDetailsUnitsView::UnitAndSpellData data;
        // Without unit states there is no health to carry, and the pointer stays null, which the
        // view reads as full health.
        if (raid.current_state() != Serverproto::UNSTARTED && index == raid.currently_active_tier_index() &&
            raid.unit_status_size() > 0) {
            data.PersistedPlayerBattleUnits = New<PersistedPlayerBattleUnits>();
            for (const Serverproto::UnitBattleState& state : raid.unit_status()) {
                if (!state.is_enemy()) {
                    data.PersistedPlayerBattleUnits->Add(Share(state));
                }
            }
        }
        for (const uint64_t spellId : raid.used_spell_ids()) {
            // An id that the player's data does not resolve is skipped, so the list never holds a
            // null spell for the view to bind.
            if (const auto spell = _playerDc->GetSpell(spellId);
                spell && !Lists::Contains(data.IneligibleSpells, spell)) {
                data.IneligibleSpells.push_back(spell);
            }
        }
        for (const Serverproto::UnitBattleState& state : raid.unit_status()) {
            // The status lists both sides of the battle together, so enemies must be left out
            // here, or a defeated one would be looked up among the player's units.
            if (state.is_alive() || state.is_enemy()) {
                continue;
            }
            if (const auto unit = _playerDc->GetUnit(state.definition_id());
                unit && !Lists::Contains(data.IneligibleUnits, unit)) {
                data.IneligibleUnits.push_back(unit);
            }
        }
        // A restriction id of 0 means that the tier has none, and null is passed on.
        const Gamedata::BattleRestriction* restriction =
            tier.battle_restriction() != 0 ? _gamedataDc->GetBattleRestriction(tier.battle_restriction())
                                           : nullptr;
        // The ineligible lists already hold the fallen units and used spells when their addresses
        // are passed, so the loops above have to stay ahead of these two calls.
        data.Units = BattleRestrictionEvaluator::GetAllowedUnits(_playerDc->GetUnitInventory(), restriction,
                                                                 &data.IneligibleUnits);
        data.Spells = BattleRestrictionEvaluator::GetAllowedSpells(_playerDc->GetSpellInventory(),
                                                                   restriction, &data.IneligibleSpells);
        // The carried health is an input to the order of the units, so it has to be complete by
        // now. It is null for tiers that are not running.
        _unitSorter->Sort(data.Units, {}, data.PersistedPlayerBattleUnits);
        _spellSorter->Sort(data.Spells);
        data.Title = RaidUtility::TierName(*_lm, tier, index);
        tiers.push_back(std::move(data));
    }
    return tiers;
}

void RaidDetailsUnitsController::LoadAllowedUnitsAndSpells() {
    if (!_view) {
        return;
    }
    // The tier is asked for anew at each rebuild, so a choice stored by the filter's handler is
    // taken into account.
    const int tier = _raidDc->GetSelectedTierIndex(_raidStatus);
    _view->SetData(BuildTiers(_raidStatus), _raidStatus, tier);
}

void RaidDetailsUnitsController::LoadRefreshTimer() {
    if (!_view) {
        return;
    }
    // Time and need are separate: a refresh time is worth showing only if a spell was used or one
    // of the player's units fell. Without a status both stay unset, and the view hides its
    // countdown.
    std::optional<DateTime> refresh;
    bool show = false;
    if (_raidStatus) {
        if (_raidStatus->next_unit_spell_refresh_time() != 0) {
            refresh = Chronos::FromServerTimestampS(_raidStatus->next_unit_spell_refresh_time());
        }
        show = !_raidStatus->used_spell_ids().empty() ||
               Lists::Any(_raidStatus->unit_status(),
                          [](const auto& state) { return !state.is_alive() && !state.is_enemy(); });
    }
    _view->ShowUnitSpellRefreshTimer(refresh, show);
}

void RaidDetailsUnitsController::HandleDispatchAction(DRaidUnitsRefreshedAction) {
    // Taken before the request is sent, so that even an immediate answer finds it held when the
    // done callback releases it.
    _refreshScrim.Take(_dispatchSystem.Get());
    const auto request = NewMessage<Serverproto::GetRaidStatusRequest>();
    request->add_raid_ids(_raidDefinition->id());
    request->set_get_unit_spell_status(true);
    const auto received = [this](const Message<Serverproto::GetRaidStatusResponse>& reply) {
        // An empty answer leaves the last known status and lists in place.
        if (reply->raid_status().empty()) {
            return;
        }
        _raidStatus = Share(reply->raid_status(0));
        LoadAllowedUnitsAndSpells();
        LoadRefreshTimer();
    };
    const auto failed = [this](int64_t code) {
        LogError("Error refreshing the players units. Err code: {0}", code);
        if (_view) {
            // Passing no time hides the countdown and also keeps the view from asking again, so a
            // failing request does not repeat itself.
            _view->ShowUnitSpellRefreshTimer(std::nullopt, false);
        }
    };
    // The callbacks capture this controller, so they are silenced once it has shut down.
    _raidService->GetRaidStatus(request, {.success = {this, received},
                                          .failure = {this, failed},
                                          .done = {this, [this] { _refreshScrim.Release(); }},
                                          .silence = {this, &RaidDetailsUnitsController::IsShutdown}});
}

void RaidDetailsUnitsController::HandleDispatchAction(DRaidDetailsDetailsFilterListItemAction action) {
    if (!_view) {
        return;
    }
    // Stored outside the view as well, because LoadAllowedUnitsAndSpells reads the tier from there
    // and would otherwise undo the choice at the next status.
    _raidDc->SetSelectedTierIndex(action.Index);
    _view->SetTier(action.Index);
}

void RaidDetailsUnitsController::HandleDispatchAction(DUnitListItemAction action) {
    if (action.Type != DUnitListItemAction::ActionType::Clicked) {
        return;
    }
    EnterState<UnitDetailsGameState>(
        New<UnitDetailsGameState::Context>(_playerDc->Player()->id(), action.UnitDefinitionId));
}

void RaidDetailsUnitsController::HandleDispatchAction(DSpellListItemAction action) {
    EnterState<SpellUpgradeGameState>(
        New<SpellUpgradeGameState::Context>(action.SpellDefinitionId, true, -1));
}

void RaidDetailsUnitsController::HandleDispatchAction(DRaidStatusLoadedAction action) {
    // Another raid's status would grey out units that fell or spells used elsewhere and time this
    // raid's countdown by that raid's refresh.
    if (!action.Status || action.Status->raid_id() != _raidDefinition->id()) {
        return;
    }
    _raidStatus = action.Status;
    LoadAllowedUnitsAndSpells();
    LoadRefreshTimer();
}

}  // namespace Taviolo
