/*
 * Runs the club war screen from entry to shutdown. It reads the war first, then runs a set of
 * loading jobs, and binds the view to the scene and the club once these have reported. After that
 * a countdown in the frame update rereads the war and redraws the map, while the clock is compared
 * with the phase end noted at loading. Taps arrive as dispatched actions and turn into popups,
 * state changes or service calls. An ended phase is not patched in place: the screen enters its
 * own state again and loads afresh.
 */
#include "social/club_war/map/club_war_controller.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "app/kit/dialogs/dialog_manager.h"
#include "app/kit/resync/unanswered_call_guard.h"
#include "app/services/telemetry_translator.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/jobs/job_executor.h"
#include "framework/localization/localization_manager.h"
#include "framework/popups/popup_actions.h"
#include "framework/popups/popup_controller_registry.h"
#include "framework/prefs/account_prefs.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "home/model/hud_config.h"
#include "home/services/hud_controller.h"
#include "net/services/club_service.h"
#include "player/model/player_domain_controller.h"
#include "sdk/kelvo_sdk_actions.h"
#include "social/chat/services/chat_preview_controller.h"
#include "social/club_war/map/club_war_game_state.h"
#include "social/club_war/map/club_war_scene.h"
#include "social/club_war/map/club_war_view.h"
#include "social/club_war/members/club_war_member_register_popup_controller.h"
#include "social/club_war/members/club_war_members_popup_controller.h"
#include "social/club_war/model/club_war_domain_controller.h"
#include "social/club_war/node/club_war_node_popup_controller.h"
#include "social/club_war/rewards/club_war_reward_tiers_controller.h"
#include "social/club_war/rewards/club_war_rewards_popup_controller.h"
#include "social/club_war/roster/club_war_squad_roster_popup_controller.h"
#include "social/hub/social_game_state.h"
#include "store/screen/store_game_state.h"

namespace Taviolo {

REGISTER_TYPE(ClubWarGameState);
REGISTER_TYPE(ClubWarController);

void ClubWarGameState::Entering(const Ref<ITransitionContext>& context) {
    CreateAndRegisterController<ClubWarController>(context);
}

namespace {

using Phase = Gamedata::ClubWarPhaseType;

constexpr const char* INITIALIZE_FAILED = "Failed to initialize club war";
constexpr const char* VGP_PLACEMENT = "club_conquest";
constexpr const char* TELEMETRY_PROGRESS = "PROG";
constexpr const char* TELEMETRY_CLUB_WARS = "CLUB_WARS";

}  // namespace

// --- Start

void ClubWarController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    // The cast gives null when the screen is entered with another kind of context or with none.
    // The club then stays empty, and WarRequested adds a job that fetches it.
    if (const auto entry = Cast<ClubWarGameState::TransitionContext>(context)) {
        _club = entry->Club;
    }
    _guard = Scope().Instantiate<UnansweredCallGuard>();
    // The guard rereads the war through the same request as the periodic refresh. The map is
    // redrawn before the outcome is passed on, and a failed read is passed on too, so the guard
    // hears of both.
    _guard->SetRead({Weak{this}, [this](const Callback<void(bool)>& finished) {
                         RequestWar({this, [this, finished](bool isRead) {
                                         if (isRead) {
                                             RedrawView();
                                         }
                                         finished(isRead);
                                     }});
                     }});
    // The context is carried through every callback up to Loaded, because FeatureInitializeFinish
    // needs it at the very end.
    RequestWar({this, [this, context](bool success) { WarRequested(context, success); }});
}

// Second stage of the start. A successful reply is not enough: without a definition for the war
// there is no map scene to load, so both cases end the start here, before any job is made.
void ClubWarController::WarRequested(const Ref<GameStateTransitionContext>& context, bool success) {
    const Gamedata::ClubWar* definition = _clubWarDc->Definition();
    if (!success || definition == nullptr) {
        FeatureInitializeFailed(INITIALIZE_FAILED);
        return;
    }
    // Held as a string of its own, since the scene job captures it by value and may run after this
    // function has returned.
    const std::string sceneName(Str(definition->MapScene()));
    const auto jobs = New<AsyncJobExecutor>();
    jobs->Add({Weak{this}, [this](Action finished) { _dialogManager->Initialize(finished); }});
    // The scene is stored before the job reports itself finished, because Loaded reads the member
    // as soon as the jobs are done. The view job below keeps the same order.
    jobs->Add({Weak{this}, [this, sceneName](Action finished) {
                   LoadAndRegisterScene<ClubWarScene>(sceneName,
                                                      {this,
                                                       [this, finished](const Ref<ClubWarScene>& scene) {
                                                           _scene = scene;
                                                           finished();
                                                       }},
                                                      finished);
               }});
    jobs->Add({Weak{this}, [this](Action finished) {
                   LoadAndRegisterView<ClubWarView>({this, [this, finished](const Ref<ClubWarView>& view) {
                                                         _view = view;
                                                         finished();
                                                     }});
               }});
    // Needed only when the entry context brought no club.
    if (!_club) {
        jobs->Add({Weak{this}, &ClubWarController::RequestClub});
    }
    jobs->Add({Weak{this}, [this](Action finished) {
                   _chatPreviewController->Initialize(finished, true, Serverproto::ClubChannel);
               }});
    jobs->Execute({Weak{this}, [this, context] { Loaded(context); }});
}

void ClubWarController::Loaded(const Ref<GameStateTransitionContext>& context) {
    // The jobs report that they are over, not whether they worked: a failed club request finishes
    // its job like a successful one. What is missing therefore shows only here, and the start
    // fails before anything uses it.
    if (!_view || !_scene || !_club) {
        FeatureInitializeFailed(INITIALIZE_FAILED);
        return;
    }
    ShowHud(DHudConfig::NoCurrencyAndEnergy());
    _view->SetupWorldScene(_scene, _club);
    _warRefreshCooldownS = _clubWarDc->RefreshWarRateS();
    // Taken once and not touched by later refreshes. TickUpdate thus measures against the phase
    // that was current when the screen opened, even if a refresh has already brought in the next
    // one.
    _phaseEndTime = _clubWarDc->CurrentPhaseEndTime();
    // With a phase end of 12:00:00 and loading done at 12:00:03, the phase is overdue: the next
    // read comes after 5 seconds instead of the usual refresh rate, and TickUpdate shows no expiry
    // dialog. The flag is set nowhere else, so it holds for the life of this screen.
    _isPhaseOverdue = _phaseEndTime < Chronos::SyncedRealTimeUtc();
    if (_isPhaseOverdue) {
        _warRefreshCooldownS = OVERDUE_READ_S;
    }
    _dispatchSystem->Dispatch(
        DKelvoSdkShowVgp{.Placement = VGP_PLACEMENT, .AllowGameStateRedirection = true});
    FeatureInitializeFinish(context);
}

Ref<GameStateTransitionContext> ClubWarController::CreateContext() {
    return New<ClubWarGameState::TransitionContext>(_club);
}

void ClubWarController::Shutdown() {
    // An answer silenced by the shutdown never lifts the scrim.
    _registrationScrim.Release();
    // The guard is made in Initialize and used here without a test, so this relies on Initialize
    // having run.
    _guard->Shutdown();
    _dialogManager->Shutdown();
    _clubWarDc->ReleaseWarData();
    _chatPreviewController->Shutdown();
    AFeatureController::Shutdown();
}

// --- Requests

void ClubWarController::RequestWar(Callback<void(bool)> finished) {
    // Serves the first load, the periodic refresh and the guard's reread. The war is stored in the
    // domain controller before success is reported, so callers read it from there and get only a
    // flag. Once the controller is shut down the answer is silenced, and the callback must not be
    // counted on for cleanup.
    _clubService->ClubWar(
        NewMessage<Serverproto::ClubWarRequest>(),
        {.success = {this,
                     [this, finished](const Message<Serverproto::ClubWarResponse>& response) {
                         // A reply without its war is no news: the war held so far stays on the map.
                         if (!response->has_war()) {
                             LogError("club war reply carried no war");
                             finished(false);
                             return;
                         }
                         _clubWarDc->SetWar(Share(response->war()), *_telemetryTranslator);
                         finished(true);
                     }},
         .failure = {this,
                     [this, finished](int64_t code) {
                         LogError("failed to retrieve club war. Error code [{0}]", code);
                         finished(false);
                     }},
         .silence = {this, &ClubWarController::IsShutdown}});
}

// Reports only that the request is over. On failure the club stays empty, yet finished still has
// to be called, or the loading jobs would wait for this one without end.
void ClubWarController::RequestClub(Action finished) {
    auto request = NewMessage<Serverproto::ClubRequest>();
    request->set_id(_playerDc->Record().club_id());
    _clubService->GetClub(
        request, {.success = {this,
                              [this, finished](const Message<Serverproto::ClubResponse>& response) {
                                  _club = Share(response->club());
                                  finished();
                              }},
                  .failure = {this,
                              [finished](int64_t code) {
                                  Log::Error(LogCategory::Service, "request club failed, code: {0}", code);
                                  finished();
                              }},
                  .silence = {this, &ClubWarController::IsShutdown}});
}

// --- Every frame

void ClubWarController::TickUpdate() {
    AFeatureController::TickUpdate();
    // Frames also run while the jobs are still loading, when there is no view yet.
    if (_view) {
        _view->TickUpdate();
    }
    _dialogManager->TickUpdate();
    _chatPreviewController->TickUpdate();

    // Until Loaded sets a real interval the cooldown is the largest float, about 3.4e38. Taking a
    // frame time such as 0.016 from it is lost in rounding, so the value does not move and no
    // refresh starts. Unscaled time keeps the interval independent of the game's time scale.
    _warRefreshCooldownS -= Chronos::UnscaledDeltaTimeS();
    if (_warRefreshCooldownS <= 0.0f) {
        RefreshWar();
    }
    // The comparison is strict, as in Loaded, so the exact moment of the phase end still counts as
    // inside the phase. An overdue phase is left to RefreshWar, which waits for the server to name
    // the next one.
    if (_featureInitialized && !_isPhaseOverdue && Chronos::SyncedRealTimeUtc() > _phaseEndTime) {
        ExpireClubWar();
    }
}

// Sends one read and lets its answer set the next interval, so the refreshes form a chain. A
// failed read sets the interval as well; otherwise a single error would stop the refreshing for
// good.
void ClubWarController::RefreshWar() {
    // No second refresh goes out while one is on its way.
    _warRefreshCooldownS = NO_REFRESH;
    _dispatchSystem->Dispatch(DClubWarRefreshing{});
    RequestWar({this, [this](bool success) {
                    if (success) {
                        RedrawView();
                    }
                    // Once the phase has ended the screen waits on its dialog and fetches nothing more.
                    if (_isExpired) {
                        return;
                    }
                    if (_isPhaseOverdue) {
                        // The player has been told of the end already: the next phase is shown as the
                        // dialog's answer shows it, by entering the war again.
                        if (success && _clubWarDc->CurrentPhaseEndTime() > Chronos::SyncedRealTimeUtc()) {
                            // Set before the state change so that ExpireClubWar shows no dialog on
                            // the way out. The cooldown is still NO_REFRESH here, so no further
                            // read starts either. For example, with the old phase over at 12:00
                            // and the clock at 12:05, a war whose phase ends at 18:00 leads here.
                            _isExpired = true;
                            EnterState<ClubWarGameState>();
                            return;
                        }
                        // Reached when the read failed or the server still tells the ended phase:
                        // try again in 5 seconds.
                        _warRefreshCooldownS = OVERDUE_READ_S;
                        return;
                    }
                    _warRefreshCooldownS = _clubWarDc->RefreshWarRateS();
                }});
}

// Answers can arrive before both the view and the scene are loaded. Skipping the redraw loses
// nothing then, since the war is already stored and Loaded sets the view up from the held data.
void ClubWarController::RedrawView() {
    if (_view && _scene) {
        _view->UpdateWarData(_scene, _club);
    }
}

// The condition in TickUpdate stays true on each frame after the phase end, so the flag is what
// keeps the dialog from being shown again and again.
void ClubWarController::ExpireClubWar() {
    if (_isExpired) {
        return;
    }
    _isExpired = true;
    // Stops the countdown. A read already on its way still redraws the map, but its answer sees
    // the flag and sets no new interval.
    _warRefreshCooldownS = NO_REFRESH;
    const auto dialog = New<DialogContext>();
    dialog->Text = _lm->Localize("CLUB_WAR_EXPIRED_TEXT");
    // The button and the cancel share one action, so either way of closing the dialog enters the
    // war again. No club is handed over here.
    const Action reload{this, [this] { EnterState<ClubWarGameState>(); }};
    dialog->ButtonOneClicked = reload;
    dialog->Canceled = reload;
    dialog->CancelType = DialogContext::CancelTypeEnum::ScrimOnly;
    _dialogManager->Show(dialog);
}

// --- Taps

void ClubWarController::RequestPopup(Type popupController, const Ref<ITransitionContext>& context) {
    _dispatchSystem->Dispatch(DPopupRequestAction{popupController, context});
}

void ClubWarController::HandleDispatchAction(DClubWarViewAction action) {
    using enum DClubWarViewAction::Type;
    switch (action.ActionType) {
        case MemberRegister:
            // Stores the phase end rather than the time of the tap, which ties the mark to this
            // one registration phase. The tap only opens the popup; the sign-up itself is sent
            // when DClubWarMemberRegisterAction arrives.
            _accountPrefs->SetPlayerDateTimeUtc(LAST_SEEN_REGISTRATION_END_TIME_PREF,
                                                _clubWarDc->CurrentPhaseEndTime());
            _accountPrefs->Save();
            RequestPopup(TypeOf<ClubWarMemberRegisterPopupController>());
            break;
        case MemberUnregister:
            // Sends nothing yet: the player is asked to confirm first.
            UnregisterMember();
            break;
        case RegisteredMembersClicked:
            RequestPopup(TypeOf<ClubWarMembersPopupController>(),
                         New<ClubWarMembersPopupController::Context>(_club));
            break;
        case SquadRoster:
            RequestPopup(TypeOf<ClubWarSquadRosterPopupController>(),
                         New<ClubWarSquadRosterPopupController::Context>(
                             ClubWarSquadRosterPopupController::Filter::LocalPlayerOnly,
                             ClubWarSquadRosterPopupController::ActionMode::Edit));
            break;
        case Rewards:
            RequestPopup(TypeOf<ClubWarRewardsPopupController>());
            break;
        case ShowShipments:
            EnterState<StoreGameState>(
                New<StoreGameState::ShipmentContext>(OrEmpty(_gamedataDc->Constants().ShipmentIds()).Club()));
            break;
        case ShowInfo:
            // Hides the HUD and the chat preview together. HideInfo is the counterpart that brings
            // both back, so a change to one case needs the same change in the other.
            _hudController->Show(false);
            _chatPreviewController->Show(false);
            break;
        case HideInfo:
            _hudController->Show(true);
            _chatPreviewController->Show(true);
            break;
        case TieredRewards:
            RequestPopup(TypeOf<ClubWarRewardTiersController>());
            break;
        case SquadRosterUnavailable:
            _dialogManager->Alert(_lm->Localize("CLUB_WAR_UNABLE_TO_EDIT_SQUADS"));
            break;
    }
}

void ClubWarController::HandleDispatchAction(DClubWarViewNodeAction action) {
    if (action.ActionType == DClubWarViewNodeAction::Type::Clicked) {
        ShowNodeDetail(action.NodeId);
    }
}

// Decides by the phase alone and is shared by the tap and by OpensAgain, so a restored popup
// follows the same rule as a fresh tap. A phase not listed falls to the default and opens the
// details, so a new phase type that should refuse must be added here.
const char* ClubWarController::NodeDetailRefusal() const {
    switch (_clubWarDc->CurrentPhaseType()) {
        case Phase::Registration:
        case Phase::Matchmaking:
            return "CLUB_WAR_INVALID_PHASE_FOR_NODE_DETAILS";
        case Phase::Tally:
            return "CLUB_WAR_INVALID_PHASE_FOR_NODE_DETAILS_POST_WAR";
        default:
            return nullptr;
    }
}

void ClubWarController::ShowNodeDetail(const std::string& nodeId) {
    // Checked before the node is looked up, so in a refusing phase the player gets the alert even
    // for an id the war does not know.
    if (const char* refusal = NodeDetailRefusal()) {
        _dispatchSystem->Dispatch(DAlertTextAction{.Text = _lm->Localize(refusal)});
        return;
    }
    const Gamedata::ClubWarNode* node = _clubWarDc->GetNodeDefinition(nodeId);
    // An id without a definition in the current war is ignored without an alert.
    if (node == nullptr) {
        return;
    }
    // A home base has no details to open; its button still takes the tap, to say so.
    if (node->NodeType() == Gamedata::ClubWarNodeType::HomeBase) {
        _dispatchSystem->Dispatch(DAlertTextAction{.Text = _lm->Localize("CLUB_WAR_HOME_BASE_CLOSED")});
        return;
    }
    RequestPopup(TypeOf<ClubWarNodePopupController>(), New<ClubWarNodePopupController::Context>(node));
}

void ClubWarController::RestorePopupHistory(const Ref<GameStateTransitionContext>& context,
                                            Action completed) {
    std::vector<DPopupHistory> history;
    // Keeps the order of the history and drops only what may not reopen. During registration, a
    // history of the rewards popup followed by a node popup comes back as the rewards popup alone.
    // Restore is called even when nothing is left, because the completion callback is handed over
    // there.
    std::ranges::copy_if(context->PopupHistory.value(), std::back_inserter(history),
                         [this](const DPopupHistory& popup) { return OpensAgain(popup); });
    _popupControllerRegistry->Restore(history, std::move(completed), false);
}

bool ClubWarController::OpensAgain(const DPopupHistory& popup) const {
    if (popup.ControllerType == TypeOf<ClubWarNodePopupController>()) {
        // A new war may stand on another map, or show no bases until its clubs are matched.
        const auto node = Cast<ClubWarNodePopupController::Context>(popup.ContextOnExit);
        // The order of the tests matters: the context is checked before its node, and the node
        // before its id is read. The lookup goes by id in the war held now, so the definition kept
        // in the old context is not taken as proof that the base still exists.
        return NodeDetailRefusal() == nullptr && node && node->Node != nullptr &&
               _clubWarDc->GetNodeDefinition(Str(node->Node->Id())) != nullptr;
    }
    if (popup.ControllerType == TypeOf<ClubWarSquadRosterPopupController>()) {
        // The roster is held back only during matchmaking; the other phases let it return.
        return _clubWarDc->CurrentPhaseType() != Phase::Matchmaking;
    }
    return true;
}

void ClubWarController::HandleDispatchAction(DClubWarTeamHudWidgetAction action) {
    // Opens the club named by the action, which need not be the club held by this screen.
    EnterState<SocialGameState>(
        New<SocialGameState::ClubHubContext>(action.ClubId, ClubHubRosterSortMode::Default));
}

void ClubWarController::HandleDispatchAction(DClubWarRefreshedAction) {
    // Redraws from the data already held and sends no request. Before the start is finished there
    // is nothing to redraw, as Loaded does the first setup.
    if (_featureInitialized) {
        RedrawView();
    }
}

// --- Signing up

void ClubWarController::HandleDispatchAction(DClubWarMemberRegisterAction) {
    RegisterMember();
}

void ClubWarController::LogRegistrationEvent(const char* eventName, bool withClubData) {
    const std::string& clubId = _playerDc->Record().club_id();
    // The name is built from the club id and the war's start time, so a sign-up and a withdrawal
    // for the same war are logged under one name and differ in St2. REGISTER_USER also carries the
    // club id as data, CANCEL_USER does not.
    DKelvoSdkLogEventAction event{
        .ReferenceId = DKelvoSdkLogEventAction::GenerateReferenceId(),
        .Name = _telemetryTranslator->TelemtryClubWarId(clubId, _clubWarDc->WarStartTime()),
        .St1 = TELEMETRY_PROGRESS,
        .St2 = eventName,
        .St3 = TELEMETRY_CLUB_WARS};
    if (withClubData) {
        event.Data = {{"club_id", clubId}};
    }
    _dispatchSystem->Dispatch(event);
}

void ClubWarController::RegisterMember() {
    // While the guard is unsure of the outcome of an earlier call, the tap is dropped and nothing
    // is sent.
    if (!_guard->IsSure()) {
        return;
    }
    // Taken before the request goes out, so no second tap can slip in between. The release sits in
    // done rather than in success, since a refused call must free the screen too.
    _registrationScrim.Take(_dispatchSystem.Get());
    _clubService->ClubWarRegisterMember(
        NewMessage<Serverproto::ClubWarRegisterMemberRequest>(),
        {.success = {this,
                     [this](const Message<Serverproto::ClubWarRegisterMemberResponse>&) {
                         LogRegistrationEvent("REGISTER_USER", true);
                         // The player is added to the held war directly, without another read.
                         // This has to come before the redraw, which would otherwise still show
                         // the player as not signed up.
                         _clubWarDc->AddRegisteredPlayer(_playerDc->Record().id());
                         RedrawView();
                     }},
         .failure = {this,
                     [this](int64_t code) {
                         Log::Error(LogCategory::Service, "register member failed, code: {0}", code);
                         // The held list stays as it was; the error code goes to the guard.
                         _guard->Refused(code);
                     }},
         .done = {this, [this] { _registrationScrim.Release(); }},
         .silence = {this, &ClubWarController::IsShutdown}});
}

void ClubWarController::UnregisterMember() {
    // Asked before the dialog opens, so the player is not made to confirm something that could not
    // be sent.
    if (!_guard->IsSure()) {
        return;
    }
    _dialogManager->Confirm(_lm->Localize("CLUB_WAR_MEMBER_UNREGISTER_TEXT"),
                            _lm->Localize("CLUB_WAR_MEMBER_UNREGISTER_BUTTON"),
                            {this, &ClubWarController::SendUnregisterMember});
}

void ClubWarController::SendUnregisterMember() {
    // Asked a second time because the dialog may have stood open for a while, and the guard's
    // answer can have changed since.
    if (!_guard->IsSure()) {
        return;
    }
    _registrationScrim.Take(_dispatchSystem.Get());
    _clubService->ClubWarUnregisterMember(
        NewMessage<Serverproto::ClubWarUnregisterMemberRequest>(),
        {.success = {this,
                     [this](const Message<Serverproto::ClubWarUnregisterMemberResponse>&) {
                         LogRegistrationEvent("CANCEL_USER", false);
                         // Mirror of the sign-up: the held list is changed first, then the map is
                         // redrawn from it.
                         _clubWarDc->RemoveRegisteredPlayer(_playerDc->Record().id());
                         RedrawView();
                     }},
         .failure = {this,
                     [this](int64_t code) {
                         Log::Error(LogCategory::Service, "unregister member failed, code: {0}", code);
                         _guard->Refused(code);
                     }},
         .done = {this, [this] { _registrationScrim.Release(); }},
         .silence = {this, &ClubWarController::IsShutdown}});
}

}  // namespace Taviolo
