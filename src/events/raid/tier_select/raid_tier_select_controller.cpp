/*
 * Runs the screen on which a raid's tier is chosen and the raid is started. Initialize turns away
 * an invalid context or a raid already begun, then loads the dialogs, tier states, view and club
 * inventory before AllLoaded shows them. A tap leads through ConfirmStartRaid and TryStartRaid to
 * the server, and the answer to RaidStarted or StartFailed. _context carries the raid through all
 * of this and is replaced once the start returns a status. Both outcomes lead away from the
 * screen, to the raid's details or to squad selection.
 */
#include "events/raid/tier_select/raid_tier_select_controller.h"

#include <vector>

#include "app/kit/dialogs/dialog_manager.h"
#include "app/kit/resync/unanswered_call_guard.h"
#include "app/services/localization_extensions.h"
#include "app/services/telemetry_translator.h"
#include "battle/squad/squad_select_game_state.h"
#include "engine/core/lists.h"
#include "events/raid/details/raid_details_game_state.h"
#include "events/raid/model/raid_domain_controller.h"
#include "events/raid/select/raid_select_game_state.h"
#include "events/raid/tier_select/raid_tier_select_list_item.h"
#include "events/raid/tier_select/raid_tier_select_view.h"
#include "framework/dialogs/dialog_context.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/jobs/job_executor.h"
#include "framework/localization/localization_manager.h"
#include "framework/states/game_state_machine_navigation_tracker.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/hud_config.h"
#include "net/services/club_service.h"
#include "net/services/raid_service.h"
#include "player/item_details/inventory_item_details_controller.h"
#include "player/model/item_actions.h"
#include "player/model/player_domain_controller.h"
#include "sdk/kelvo_sdk_actions.h"
#include "units/details/unit_details_game_state.h"
#include "units/model/card_list_actions.h"
#include "units/spell_upgrade/spell_upgrade_game_state.h"

namespace Taviolo {

REGISTER_TYPE(RaidTierSelectGameState);

void RaidTierSelectGameState::Entering(const Ref<ITransitionContext>& context) {
    CreateAndRegisterController<RaidTierSelectController>(context);
}

void RaidTierSelectController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    _context = Cast<RaidTierSelectGameState::TransitionContext>(context);
    // A start whose answer never came may have begun the raid and taken its tickets: the raid's details show
    // it as the server has it, once the record has been read again.
    _guard = Scope().Instantiate<UnansweredCallGuard>();
    // The guard exists before the context is checked, because Shutdown uses it without a null
    // test, even after a failed Initialize. Its callback reports finished before navigating, and
    // does not navigate when the context was rejected.
    _guard->SetRead({Weak{this}, [this](const Callback<void(bool)>& finished) {
                         finished(true);
                         if (_context) {
                             BackToDetails(false);
                         }
                     }});
    if (!_context || !_context->RaidDefinition) {
        // A context without a definition is dropped as well, so that handlers testing _context
        // alone can rely on the definition being there.
        _context = nullptr;
        FeatureInitializeFailed("Didn't have valid transition context");
        return;
    }
    const auto known = _raidDc->GetStatusForRaid(_context->RaidDefinition);
    // There is no tier left to choose once a raid has begun, so the player goes to its details and
    // nothing is loaded here.
    if (known && known->current_state() != Serverproto::UNSTARTED) {
        BackToDetails(true);
        return;
    }
    const DateTime start = Chronos::FromServerTimestampS(_context->RaidDefinition->start_timestamp());
    // Only a start still to come is kept. Entering at 11:58 for a raid that opens at 12:00 arms
    // the check in TickUpdate; entering at 12:05 leaves it empty and the player stays on this
    // screen.
    if (start > Chronos::SyncedRealTimeUtc()) {
        _raidStartTime = start;
    }
    // Each job must call the action it is given, or AllLoaded is not reached. The jobs hold this
    // controller weakly, so they do not keep it alive.
    const auto jobs = New<AsyncJobExecutor>();
    jobs->Add({Weak{this}, [this](Action done) { _dialogManager->Initialize(done); }});
    jobs->Add({Weak{this}, &RaidTierSelectController::LoadTierStatuses});
    jobs->Add({Weak{this}, [this](Action loaded) {
                   LoadAndRegisterView<RaidTierSelectView>(
                       {this,
                        [this, loaded](const Ref<RaidTierSelectView>& view) {
                            // Stored before the job reports done, since AllLoaded does nothing
                            // without a view.
                            _view = view;
                            loaded();
                        }},
                       false);
               }});
    jobs->Add({Weak{this}, &RaidTierSelectController::GetClubInventory});
    jobs->Execute({this, &RaidTierSelectController::AllLoaded});
}

// Fetches the lock states of the raid's tiers. Only success calls finished, so a failed request
// ends the loading here and AllLoaded does not follow.
void RaidTierSelectController::LoadTierStatuses(Action finished) {
    _requestScrim.Take(_dispatchSystem.Get());
    const auto request = NewMessage<Serverproto::GetRaidTiersStatusRequest>();
    request->set_raid_id(_context->RaidDefinition->id());
    const auto received = [this, finished](const Message<Serverproto::GetRaidTiersStatusResponse>& reply) {
        // Kept before finished is called, because AllLoaded passes it on to the view.
        _status = Share(reply->status());
        finished();
    };
    // Without the lock states no tier can be offered, so the screen gives up rather than wait for ever.
    const auto failed = [this](int64_t code) {
        FeatureInitializeFailed(Format("Failed to get raid tiers status, code: {0}", code));
    };
    // The scrim taken above is released in done, whether the call succeeded or failed. The silence
    // check drops answers that arrive after shutdown.
    _raidService->GetRaidTiersStatus(request, {.success = {this, received},
                                               .failure = {this, failed},
                                               .done = {this, [this] { _requestScrim.Release(); }},
                                               .silence = {this, &RaidTierSelectController::IsShutdown}});
}

// Unlike the tier states, the inventory is not essential: a failure is only logged, and finished
// hangs on done, so the screen opens either way. The reply is not read here.
void RaidTierSelectController::GetClubInventory(Action finished) {
    const auto failed = [this](int64_t) { LogError("Failed to get club item inventory"); };
    _clubService->GetClubItemInventory(NewMessage<Serverproto::GetClubItemInventoryRequest>(),
                                       {.failure = {this, failed},
                                        .done = finished,
                                        .silence = {this, &RaidTierSelectController::IsShutdown}});
}

// The view is shown before it gets its data, and the feature reports itself ready only after that.
// The top bar comes last and reads its costs from the raid definition in _context.
void RaidTierSelectController::AllLoaded() {
    if (!_view) {
        return;
    }
    _view->Show(true);
    _view->SetData(_context->RaidDefinition, _context->RaidStatus, _status);
    FeatureInitializeFinish(_context);
    ShowTopBar();
}

// Puts each different start cost of the tiers into the top bar once. Tiers with cost ids 7, 7, 0
// and 9 add the items 7 and 9, in tier order; 0 means the tier has no cost.
void RaidTierSelectController::ShowTopBar() {
    DHudConfig hud = DHudConfig::NoCurrencyAndEnergy();
    std::vector<uint64_t> shown;
    for (const Serverproto::RaidTier& tier : _context->RaidDefinition->tiers()) {
        const uint64_t costId = tier.start_cost_id();
        if (costId == 0 || Lists::Contains(shown, costId)) {
            continue;
        }
        // Noted before the lookup, so an id without game data is tried once and then skipped for
        // later tiers as well.
        shown.push_back(costId);
        if (const Gamedata::InventoryItem* item = _gamedataDC->GetInventoryItem(costId, false)) {
            hud.AppendCustomData(item);
        }
    }
    ShowHud(hud);
}

void RaidTierSelectController::Shutdown() {
    // An answer silenced by the shutdown never lifts the scrim.
    _requestScrim.Release();
    _guard->Shutdown();
    AFeatureController::Shutdown();
    _dialogManager->Shutdown();
    // Forgotten so that a late tick cannot navigate away from a screen already shut down.
    _raidStartTime.reset();
}

void RaidTierSelectController::TickUpdate() {
    AFeatureController::TickUpdate();
    _dialogManager->TickUpdate();
    if (_view) {
        _view->TickUpdate();
    }
    // The time is cleared before navigating, so the move happens once and not again on each later
    // tick.
    if (_raidStartTime && *_raidStartTime <= Chronos::SyncedRealTimeUtc()) {
        // The raid has opened while the player waited: the hub offers it afresh.
        _raidStartTime.reset();
        _stateHistoryTracker->NavigateBackTo<RaidSelectGameState>();
    }
}

// Hands out the current context. After a successful start it holds the new status, and after a
// rejected Initialize it is null.
Ref<GameStateTransitionContext> RaidTierSelectController::CreateContext() {
    return _context;
}

void RaidTierSelectController::HandleDispatchAction(DRaidTierSelectViewAction action) {
    if (!_context) {
        return;
    }
    // A player who may not start the raid gets an explanation instead of the purchase dialog. Any
    // other action type is taken as a choice of the tier at TierIndex.
    if (action.ActionType == DRaidTierSelectViewAction::Type::IneligableToStart) {
        _dialogManager->Alert(_lm->Localize("RPC_ERROR_CLUB_NO_LONGER_RANKING_OFFICER"));
        return;
    }
    ConfirmStartRaid(action.TierIndex);
}

// Asks for confirmation and sends nothing itself; the request leaves only when the dialog's first
// button is clicked.
void RaidTierSelectController::ConfirmStartRaid(int32_t tierIndex) {
    const auto& tiers = _context->RaidDefinition->tiers();
    // With three tiers the indexes 0 to 2 pass, and -1 or 3 are ignored. Nothing is offered either
    // while the guard is unsure, so that a second start is not sent on top of one whose outcome is
    // unknown.
    if (tierIndex < 0 || tierIndex >= tiers.size() || !_guard->IsSure()) {
        return;
    }
    const Serverproto::RaidTier& tier = tiers[tierIndex];
    const auto dialog = New<DialogContext>();
    dialog->TitleText = _lm->Localize("RAID_PURCHASE_CONFIRM_TITLE");
    dialog->Text = _lm->Localize("RAID_PURCHASE_CONFIRM_BODY");
    // A cost id of 0 leaves the button without a price.
    if (tier.start_cost_id() != 0) {
        dialog->ButtonOneCost = DialogContext::DCost{tier.start_cost_id(), tier.start_cost_count()};
    }
    dialog->CancelType = DialogContext::CancelTypeEnum::ButtonAndScrim;
    // The handler keeps the index and not the tier reference, since it runs after this method has
    // returned.
    dialog->ButtonOneClicked = {this, [this, tierIndex] { TryStartRaid(tierIndex); }};
    _dialogManager->Show(dialog);
}

// Takes the scrim before sending and releases it when the call is done. The server is told only
// the raid and the tier's position, so tierIndex must count in the order of the definition's
// tiers.
void RaidTierSelectController::TryStartRaid(int32_t tierIndex) {
    _requestScrim.Take(_dispatchSystem.Get());
    const auto request = NewMessage<Serverproto::StartRaidRequest>();
    request->set_raid_id(_context->RaidDefinition->id());
    request->set_tier_index(tierIndex);
    _raidService->StartRaid(request, {.success = {this, &RaidTierSelectController::RaidStarted},
                                      .failure = {this, &RaidTierSelectController::StartFailed},
                                      .done = {this, [this] { _requestScrim.Release(); }},
                                      .silence = {this, &RaidTierSelectController::IsShutdown}});
}

void RaidTierSelectController::RaidStarted(const Message<Serverproto::StartRaidResponse>& response) {
    if (!response->has_status()) {
        // The raid has begun, but the answer does not say where it stands: its details read that afresh.
        LogError("The raid was started without its status");
        BackToDetails(false);
        return;
    }
    const auto status = Share(response->status());
    // The new context pairs the same definition with the status just received. GoOnAfterStart
    // falls back on that status, and CreateContext hands it out from now on.
    _context = New<RaidTierSelectGameState::TransitionContext>(_context->RaidDefinition, status);

    // Both log events below carry this one id, which ties the start of the raid to the inventory
    // change it caused.
    const int64_t referenceId = DKelvoSdkLogEventAction::GenerateReferenceId();
    const std::string name = _telemetryTranslator->TelemetryActiveRaidId(status);
    const AnalyticsData data{{"CLUB_ID", _playerDc->Player()->club_id()}};
    _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = referenceId,
                                                      .Name = name,
                                                      .St1 = "PROG",
                                                      .St2 = "RAID_START",
                                                      .St3 = "RAID",
                                                      .Val = status->currently_active_tier_index(),
                                                      .Data = data});
    _dispatchSystem->Dispatch(DKelvoSdkLogInventoryDeltaAction{.ReferenceId = referenceId,
                                                               .Name = name,
                                                               .St3 = "RAID",
                                                               .Delta = Share(response->inventory_delta()),
                                                               .Data = data});
    // Sent before the dialog opens, so listeners hear of the start without waiting for the player
    // to confirm.
    _dispatchSystem->Dispatch(DRaidStartedAction{_context->RaidDefinition, status});

    const auto dialog = New<DialogContext>();
    dialog->TitleText = _lm->Localize("RAID_STARTED_TITLE");
    dialog->Text = _lm->Localize("RAID_STARTED_BODY");
    // The dialog cannot be cancelled, which leaves its button, and so GoOnAfterStart, as the way
    // forward.
    dialog->CancelType = DialogContext::CancelTypeEnum::None;
    dialog->ButtonOneClicked = {this, &RaidTierSelectController::GoOnAfterStart};
    _dialogManager->Show(dialog);
}

// Picks the next screen by raid type. A non-sequential raid goes to its details; any other goes
// straight to squad selection for the current encounter, so a status with index 2 opens the
// selection for encounter 2.
void RaidTierSelectController::GoOnAfterStart() {
    const auto& definition = _context->RaidDefinition;
    if (definition->raid_type() == Serverproto::NON_SEQUENTIAL) {
        BackToDetails(true);
        return;
    }
    auto status = _raidDc->GetStatusForRaid(definition);
    // The domain controller's status is preferred. If it has none, the one from the start response
    // is used, which RaidStarted has already put into the context.
    if (!status) {
        status = _context->RaidStatus;
    }
    EnterState<SquadSelectGameState>(New<SquadSelectGameState::RaidContext>(
        definition, status, static_cast<int>(status->current_encounter_index())));
}

void RaidTierSelectController::StartFailed(int64_t code) {
    // True means the guard has taken the failure over, and no alert is shown. Its read callback,
    // set in Initialize, then leads back to the details.
    if (_guard->Failed(code)) {
        return;
    }
    // A code without a text of its own shows its number: the start buttons go dead below, and without a word
    // the screen would just stand.
    _dialogManager->Alert(LocalizationExtensions::LocalizeErrorOrCode(*_lm, code),
                          {this, [this] { BackToDetails(false); }});
    if (_view) {
        _view->SetSelectButton(false);
    }
}

// Opens the details on their summary tab. With delay it goes back through the state history,
// otherwise it enters the state directly. It reads _context without a check, so callers must make
// sure there is one.
void RaidTierSelectController::BackToDetails(bool delay) {
    const auto details = New<RaidDetailsGameState::RaidDetailsTransitionContext>(
        _context->RaidDefinition, RaidDetailsGameState::Tabs::Summary);
    if (delay) {
        _stateHistoryTracker->NavigateBackTo<RaidDetailsGameState>(details, true);
    } else {
        EnterState<RaidDetailsGameState>(details);
    }
}

void RaidTierSelectController::HandleDispatchAction(DInventoryItemListItemAction action) {
    // Item actions are dispatched to all listeners, so those from lists other than this view's
    // tier list are ignored. HasFields is tested first because Fields is read in the comparison.
    if (!_view || !_view->HasFields() ||
        action.OwnerIdentifier != Ref<Object>(_view->Fields().TierScrollRect)) {
        return;
    }
    _dispatchSystem->Dispatch(
        InventoryItemDetailsController::Request(action.ItemId, true, action.IsVipExclusive));
}

// A tier's allowed heroes and spells open their details, as an event tier's do.
void RaidTierSelectController::HandleDispatchAction(DUnitListItemAction action) {
    // Only clicks count, and only from a unit shown inside a tier row: the cast gives null for any
    // other owner.
    if (action.Type != DUnitListItemAction::ActionType::Clicked ||
        !Cast<RaidTierSelectListItem>(action.OwnerIdentifier)) {
        return;
    }
    EnterState<UnitDetailsGameState>(
        New<UnitDetailsGameState::Context>(_playerDc->PlayerId(), action.UnitDefinitionId));
}

void RaidTierSelectController::HandleDispatchAction(DSpellListItemAction action) {
    // Spells are filtered by their owner alone; the action's kind is not looked at, unlike for
    // units.
    if (!Cast<RaidTierSelectListItem>(action.OwnerIdentifier)) {
        return;
    }
    EnterState<SpellUpgradeGameState>(
        New<SpellUpgradeGameState::Context>(action.SpellDefinitionId, true, -1));
}

}  // namespace Taviolo
