/*
 * Runs the club dungeon screen. `Initialize` queues the loading steps; when they are done,
 * `Loaded` goes to an open door choice, reports failure, or derives the dungeon context and hands
 * it to the map view. That context is the shared state which node taps, the battle button and the
 * time checks read. When a time boundary passes, the whole state is entered again rather than
 * patched; a bonus claim, by contrast, writes the new attempts into the loaded status and
 * refreshes the view.
 */
#include "social/club/dungeon/club_dungeon_controller.h"

#include "app/kit/dialogs/dialog_manager.h"
#include "app/kit/resync/unanswered_call_guard.h"
#include "battle/squad/squad_select_game_state.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/jobs/job_executor.h"
#include "framework/localization/localization_manager.h"
#include "framework/popups/popup_actions.h"
#include "framework/prefs/account_prefs.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "home/model/hud_config.h"
#include "home/services/home_service_utility.h"
#include "net/services/club_service.h"
#include "player/ad_reward/ad_reward_controller.h"
#include "player/model/player_domain_controller.h"
#include "pve/campaign/widgets/campaign_node_details_view.h"
#include "pve/mini_details/mini_unit_details_controller.h"
#include "social/chat/services/chat_preview_controller.h"
#include "social/club/dungeon/battle_node_override_details_popup_controller.h"
#include "social/club/dungeon/club_dungeon_door_select_game_state.h"
#include "social/club/dungeon/club_dungeon_game_state.h"
#include "social/club/dungeon/club_dungeon_players_popup_controller.h"
#include "social/club/dungeon/club_dungeon_view.h"
#include "store/screen/store_game_state.h"

namespace Taviolo {

REGISTER_TYPE(ClubDungeonGameState);
REGISTER_TYPE(ClubDungeonController);

// The context may already carry the club, which spares the controller a request.
void ClubDungeonGameState::Entering(const Ref<ITransitionContext>& context) {
    CreateAndRegisterController<ClubDungeonController>(context);
}

namespace {

using NodeDetails = CampaignNodeDetailsView;

// Uses the same synced clock and the same inclusive comparison as the context's state, so both
// agree on the exact second at which a boundary is reached.
bool Reached(uint64_t serverTimestampS) {
    return Chronos::SyncedRealTimeUtc() >= Chronos::FromServerTimestampS(serverTimestampS);
}

}  // namespace

// --- Loading

void ClubDungeonController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    _guard = Scope().Instantiate<UnansweredCallGuard>();
    // The guard uses this read to settle a bonus claim whose answer never came.
    _guard->SetRead({Weak{this}, &ClubDungeonController::ReadAttemptsAgain});
    if (const auto entry = Cast<ClubDungeonGameState::Context>(context)) {
        _dungeonContext.Club = entry->Club;
    }
    // Each step reports through the `finished` it is given. The club and dungeon requests do so on
    // failure too, so what could not be fetched shows up as a null in `Loaded` instead of stopping
    // the load.
    const auto jobs = New<AsyncJobExecutor>();
    jobs->Add({Weak{this}, &ClubDungeonController::LoadDungeonView});
    jobs->Add({Weak{this}, &ClubDungeonController::LoadNodeDetailsView});
    jobs->Add({Weak{this}, &ClubDungeonController::RequestDungeonStatus});
    jobs->Add({Weak{this}, [this](Action finished) { _dialogManager->Initialize(finished); }});
    jobs->Add({Weak{this}, [this](Action finished) { _miniUnitDetailsController->Initialize(finished); }});
    // Asked for only when the entry context brought no club.
    if (!_dungeonContext.Club) {
        jobs->Add({Weak{this}, &ClubDungeonController::RequestClub});
    }
    jobs->Add({Weak{this}, [this](Action finished) {
                   _chatPreviewController->Initialize(finished, true, Serverproto::ClubChannel);
               }});
    jobs->Execute({Weak{this}, [this, context] { Loaded(context); }});
}

void ClubDungeonController::LoadDungeonView(Action finished) {
    LoadAndRegisterView<ClubDungeonView>({this,
                                          [this, finished](const Ref<ClubDungeonView>& view) {
                                              _dungeonView = view;
                                              finished();
                                          }},
                                         false);
}

void ClubDungeonController::LoadNodeDetailsView(Action finished) {
    LoadAndRegisterView<CampaignNodeDetailsView>({this,
                                                  [this, finished](const Ref<CampaignNodeDetailsView>& view) {
                                                      _nodeDetailsView = view;
                                                      // The view may be null here. Loading goes on
                                                      // regardless, and `ToggleNodeDetails` copes with the
                                                      // missing view.
                                                      if (view) {
                                                          view->Initialize(NodeDetails::WindowSize::Small);
                                                      }
                                                      finished();
                                                  }},
                                                 false);
}

void ClubDungeonController::RequestClub(Action finished) {
    auto request = NewMessage<Serverproto::ClubRequest>();
    // The id comes from the player's own record, so this is the club the player belongs to, as
    // that record has it.
    request->set_id(_playerDc->Record().club_id());
    _clubService->GetClub(
        request, {.success = {this,
                              [this, finished](const Message<Serverproto::ClubResponse>& response) {
                                  _dungeonContext.Club = Share(response->club());
                                  finished();
                              }},
                  .failure = {this,
                              [finished](int64_t code) {
                                  // The club stays null, and `Loaded` then fails the feature
                                  // because `HasData` is false.
                                  Log::Error(LogCategory::Service, "request club failed, code: {0}", code);
                                  finished();
                              }},
                  .silence = {this, &ClubDungeonController::IsShutdown}});
}

void ClubDungeonController::RequestDungeonStatus(Action finished) {
    _clubService->ClubDungeonStatus(
        NewMessage<Serverproto::ClubDungeonStatusRequest>(),
        {.success = {this,
                     [this, finished](const Message<Serverproto::ClubDungeonStatusResponse>& response) {
                         _dungeonContext.Status = Share(response->status());
                         // The dungeon's id is known only from the status, so the two requests run
                         // one after the other. `finished` is passed along, which keeps this
                         // loading step open until the dungeon request is over as well.
                         RequestDungeon(_dungeonContext.Status ? _dungeonContext.Status->dungeon_id() : "",
                                        finished);
                     }},
         .failure = {this,
                     [finished](int64_t code) {
                         Log::Error(LogCategory::Service, "request dungeon status failed, code: {0}", code);
                         finished();
                     }},
         .silence = {this, &ClubDungeonController::IsShutdown}});
}

void ClubDungeonController::RequestDungeon(const std::string& dungeonId, Action finished) {
    // No id means there is no dungeon to fetch. `DungeonData` stays null, which the context turns
    // into NotStarted, and the screen still opens.
    if (dungeonId.empty()) {
        finished();
        return;
    }
    auto request = NewMessage<Serverproto::ClubDungeonRequest>();
    request->set_dungeon_id(dungeonId);
    _clubService->ClubDungeon(
        request, {.success = {this,
                              [this, finished](const Message<Serverproto::ClubDungeonResponse>& response) {
                                  _dungeonContext.DungeonData = Share(response->dungeon());
                                  finished();
                              }},
                  .failure = {this,
                              [finished](int64_t code) {
                                  Log::Error(LogCategory::Service, "request dungeon failed, code: {0}", code);
                                  finished();
                              }},
                  .silence = {this, &ClubDungeonController::IsShutdown}});
}

void ClubDungeonController::Loaded(const Ref<GameStateTransitionContext>& context) {
    // The server fights no floor while a door is still to be chosen: a choice that failed, timed out or was
    // left when the app closed is taken up again before the map shows.
    if (_dungeonContext.Status && _dungeonContext.Status->has_pending_door_selection()) {
        EnterState<ClubDungeonDoorSelectGameState>();
        return;
    }
    // The map view, the club and the status are required. The dungeon and the node details view
    // are not: their absence is handled where they are used.
    if (!_dungeonView || !_dungeonContext.HasData()) {
        FeatureInitializeFailed("Club Dungeon Initialize failed");
        return;
    }
    // Stored only past the two exits above, so a visit diverted to the door choice or failed does
    // not mark the dungeon as seen.
    _accountPrefs->SetPlayerString(LAST_SEEN_ID_PREF, _dungeonContext.Status->dungeon_id());
    _accountPrefs->Save();
    // Must come before the view gets the context, which would otherwise hold no state, node ids or
    // lookups yet.
    _dungeonContext.Initialize();
    // The view receives a pointer to this controller's own member, not a copy, so later changes to
    // the context reach it and the pointer is valid only as long as the controller lives.
    _dungeonView->SetDungeonData(&_dungeonContext, {this, [this, context] { MapLoaded(context); }});
}

// Runs when the view reports that it has taken in the dungeon data. The view is shown and the HUD
// set up before initialization is declared finished.
void ClubDungeonController::MapLoaded(const Ref<GameStateTransitionContext>& context) {
    _dungeonView->Show(true);
    DHudConfig hud = DHudConfig::NoHUD();
    hud.LeftButton = HudLeftButton::Back;
    hud.LeftButtonEnabled = true;
    hud.RightButton = HudRightButton::Home;
    hud.RightButtonEnabled = true;
    hud.ClubCurrency = true;
    ShowHud(hud);
    _dungeonView->ShowActiveBonusIndicator(_dungeonContext.HasActiveBonus());
    FeatureInitializeFinish(context);
    // This request allows a redirect to another game state, so it goes out after the screen has
    // finished initializing.
    _dispatchSystem->Dispatch(
        DKelvoSdkShowVgp{.Placement = "club_dungeon", .AllowGameStateRedirection = true});
}

Ref<GameStateTransitionContext> ClubDungeonController::CreateContext() {
    // Hands the club on, so a return with this context skips `RequestClub`.
    return New<ClubDungeonGameState::Context>(_dungeonContext.Club);
}

void ClubDungeonController::Shutdown() {
    // The guard is created in `Initialize`, so it may not exist yet at a shutdown.
    if (_guard) {
        _guard->Shutdown();
    }
    _chatPreviewController->Shutdown();
    _dialogManager->Shutdown();
    _miniUnitDetailsController->Shutdown();
    _dungeonContext.Shutdown();
    // An answer silenced by the shutdown never lifts the scrim.
    _bonusScrim.Release();
    AFeatureController::Shutdown();
}

// --- Time boundaries

void ClubDungeonController::TickUpdate() {
    AFeatureController::TickUpdate();
    // Until initialization has finished, no boundary is checked and none of the child controllers
    // is ticked.
    if (!_featureInitialized) {
        return;
    }
    const auto& dungeon = _dungeonContext.DungeonData;
    // Each state watches the boundary that ends it. With expiry at 100 and end at 200, a screen
    // opened at 90 reloads at 100, comes back as Expired and reloads at 200. Ended and NotStarted
    // have no next boundary here.
    switch (_dungeonContext.CurrentState()) {
        case ClubDungeonState::Expired:
            if (dungeon && Reached(dungeon->end_timestamp())) {
                ReloadDungeon();
            }
            break;
        case ClubDungeonState::Active:
            if (dungeon && Reached(dungeon->expire_timestamp())) {
                // The reset of the limited attempts matters only while battles may be fought, so
                // it is watched in the Active state alone.
                ReloadDungeon();
            } else if (_dungeonContext.Status &&
                       Reached(_dungeonContext.Status->limited_attempt_reset_time())) {
                ReloadDungeon();
            }
            break;
        default:
            break;
    }
    if (_dungeonView) {
        _dungeonView->TickUpdate();
    }
    _miniUnitDetailsController->TickUpdate();
    _chatPreviewController->TickUpdate();
    _dialogManager->TickUpdate();
}

void ClubDungeonController::ReloadDungeon() {
    // Invalid matches no boundary case in `TickUpdate`, so the next ticks do not raise the alert
    // again. It also makes `CanBattle` false while the reload is pending.
    _dungeonContext.InvalidateDungeonState();
    // The state is entered again from the alert's callback, not at once, so the old map stays up
    // behind the message until then.
    _dialogManager->Alert(_locManager->Localize("CLUB_DUNGEON_STATE_CHANING"),
                          {this, [this] { EnterState<ClubDungeonGameState>(); }});
    _homeServiceUtility->ClubDungeonReloaded();
}

// --- Buttons

void ClubDungeonController::HandleDispatchAction(DClubDungeonViewAction action) {
    using enum DClubDungeonViewAction::Type;
    switch (action.ActionType) {
        case ShowShipments:
            EnterState<StoreGameState>(New<StoreGameState::ShipmentContext>(
                OrEmpty(_gamedataDc->Constants().ShipmentIds()).Club(), 0, std::string{}));
            break;
        case BonusAttempt:
            ClaimBonusAttempt();
            break;
        case ShowEventDetails:
            // Checked again at the tap: a true result also guarantees that `DungeonData` is set,
            // which is dereferenced below.
            if (_dungeonContext.HasActiveBonus()) {
                _dispatchSystem->Dispatch(
                    DPopupRequestAction{TypeOf<BattleNodeOverrideDetailsPopupController>(),
                                        New<BattleNodeOverrideDetailsPopupController::Context>(
                                            _dungeonContext.DungeonData->active_bonus_descriptor())});
            }
            break;
        case ShowVip:
            EnterState<StoreGameState>(New<StoreGameState::DeepLinkToItemContext>(
                OrEmpty(_gamedataDc->GetVipPerks()).UpgradePreviewDeepLinkStoreDefId()));
            break;
    }
}

// First step of the bonus claim. The scrim goes up, the reward interstitial is requested, its
// result comes back as a placement action, and a success there sends the claim to the server.
void ClubDungeonController::ClaimBonusAttempt() {
    // While the guard is not sure, the tap is dropped, so no second claim starts on top of one
    // whose result is unknown.
    if (!_guard->IsSure()) {
        return;
    }
    // Taken before the dispatch, so that a result arriving during the dispatch already finds a
    // scrim to release.
    _bonusScrim.Take(_dispatchSystem.Get(), {ScrimOptions::Immediate});
    _dispatchSystem->Dispatch(
        DKelvoSdkShowRewardInterstitialAction{.RewardType = Serverproto::ClubDungeonAttemptsBonus});
}

void ClubDungeonController::HandleDispatchAction(DKelvoSdkPlacementShownAction action) {
    // The action reports placements for other rewards too; those must not touch this scrim or send
    // a claim.
    if (action.RewardType != Serverproto::ClubDungeonAttemptsBonus) {
        return;
    }
    if (!action.Success) {
        // No claim follows an unsuccessful placement, so the scrim has to be lifted here. After a
        // success it stays up until the claim's `done`.
        _bonusScrim.Release();
        return;
    }
    SendBonusAttempt();
}

// Fetches the status anew but copies just the two attempt fields. The player's position and the
// timestamps stay as loaded, so the node ids and lookups derived from them still match.
void ClubDungeonController::ReadAttemptsAgain(const Callback<void(bool)>& finished) {
    _clubService->ClubDungeonStatus(
        NewMessage<Serverproto::ClubDungeonStatusRequest>(),
        {.success = {this,
                     [this, finished](const Message<Serverproto::ClubDungeonStatusResponse>& response) {
                         // With no status loaded, or none in the reply, nothing is copied, yet the
                         // read still counts as answered and `finished` gets true.
                         if (const auto& status = _dungeonContext.Status; status && response->has_status()) {
                             status->set_claimed_bonus_attempt(response->status().claimed_bonus_attempt());
                             status->set_limited_attempts_remaining(
                                 response->status().limited_attempts_remaining());
                             if (_dungeonView) {
                                 _dungeonView->SetAttemptsStatus(_dungeonContext);
                             }
                         }
                         finished(true);
                     }},
         .failure = {this, [finished](int64_t) { finished(false); }},
         .silence = {this, &ClubDungeonController::IsShutdown}});
}

void ClubDungeonController::SendBonusAttempt() {
    const auto claimed = [this](const Message<Serverproto::ClaimBonusClubDungeonAttemptResponse>& response) {
        // An answer that is not validated changes no attempts: the failure is passed on and the
        // status stays as it was.
        if (!response->validated()) {
            _dispatchSystem->Dispatch(DKelvoSdkRewardInterstitialValidationFailAction{});
            return;
        }
        _dispatchSystem->Dispatch(DPopupRequestAction{
            TypeOf<AdRewardController>(),
            New<AdRewardController::Context>(_locManager->Localize("CLUB_DUNGEON_BONUS_ATTEMPTS_CLAIMED"))});
        if (const auto& status = _dungeonContext.Status) {
            status->set_claimed_bonus_attempt(true);
            // The count is taken from the server's answer rather than added up locally, then shown
            // without a reload.
            status->set_limited_attempts_remaining(response->limited_attempts_remaining());
            if (_dungeonView) {
                _dungeonView->SetAttemptsStatus(_dungeonContext);
            }
        }
    };
    const auto failed = [this](int64_t code) {
        LogError("Failed to claim bonus club dungeon attempt");
        // An answer that never came may have granted the attempts: the guard reads them again.
        if (_guard->Failed(code)) {
            return;
        }
        _dispatchSystem->Dispatch(DKelvoSdkRewardInterstitialValidationFailAction{});
        // Refused: the player's other device may have claimed the bonus, or a new day brought the day's
        // attempts, while this one offered it. The attempts read again show which.
        ReadAttemptsAgain({this, [](bool) {}});
    };
    // Neither `claimed` nor `failed` lifts the scrim or reports the end of the claim, so an early
    // return in either of them relies on this step.
    const auto done = [this] {
        _bonusScrim.Release();
        _dispatchSystem->Dispatch(DKelvoSdkRewardClaimEndedAction{});
    };
    _clubService->BonusClubDungeonAttempt(NewMessage<Serverproto::ClaimBonusClubDungeonAttemptRequest>(),
                                          {.success = {this, claimed},
                                           .failure = {this, failed},
                                           .done = {this, done},
                                           .silence = {this, &ClubDungeonController::IsShutdown}});
}

// --- Nodes

void ClubDungeonController::HandleDispatchAction(DClubDungeonNodeAction action) {
    if (!_featureInitialized) {
        return;
    }
    using enum DClubDungeonNodeAction::Type;
    switch (action.ActionType) {
        case ShowPlayers: {
            // Null means nobody is listed on the node. The popup then opens with an empty list.
            const auto* players = _dungeonContext.FindPlayers(action.NodeId);
            _dispatchSystem->Dispatch(
                DPopupRequestAction{TypeOf<ClubDungeonPlayersPopupController>(),
                                    New<ClubDungeonPlayersPopupController::Context>(
                                        players != nullptr ? *players : ClubDungeonContext::Profiles{})});
            break;
        }
        case Deselect:
            _selectedNodeId.reset();
            ToggleNodeDetails(nullptr);
            break;
        case Select:
            // Set before the details are toggled, because `CanBattle` compares this id with the
            // player's node to choose the button's style.
            _selectedNodeId = action.NodeId;
            // With the player on node 7, a tap on 5 gives the completed alert and hides the
            // details. Taps on 7 and 9 show the details, but only 7 can have an enabled battle
            // button.
            if (action.NodeId < _dungeonContext.CurrentNodeId()) {
                Alert("CLUB_DUNGEON_NODE_COMPLETED_ALERT", false);
                ToggleNodeDetails(nullptr);
            } else {
                ToggleNodeDetails(_dungeonContext.GetNode(action.NodeId));
            }
            break;
    }
}

// A null node hides the details, which covers a deselection, a completed node and an id that the
// lookup does not know.
void ClubDungeonController::ToggleNodeDetails(const Message<Serverproto::ClubDungeonNode>& node) {
    if (!_nodeDetailsView) {
        return;
    }
    if (!node) {
        _nodeDetailsView->Show(false);
        return;
    }
    _nodeDetailsView->SetNodeInfo(
        Share(node->battle_data()), true,
        CanBattle() ? NodeDetails::BattleButtonStyle::Enabled : NodeDetails::BattleButtonStyle::Disabled,
        NodeDetails::SimStyle::Hidden, false);
    _nodeDetailsView->Show(true);
}

void ClubDungeonController::HandleDispatchAction(DCampaignNodeDetailsViewAction action) {
    if (_featureInitialized &&
        action.ActionType == DCampaignNodeDetailsViewAction::Type::SelectHeroesClicked) {
        // The style was chosen when the details opened, and the state or the attempts may have
        // changed since, so `EnterSquadSelect` asks `CanBattle` afresh.
        EnterSquadSelect();
    }
}

bool ClubDungeonController::CanBattle() const {
    const auto& status = _dungeonContext.Status;
    // The player's node is found by the status's indices, each bounded by its list: past the end there is
    // none, even when a node's id happens to equal the id that positions past the end are given.
    const auto current =
        status ? _dungeonContext.NodeAt(status->current_map(), status->current_node()) : nullptr;
    // A non-null `current` implies a status, so the status is read only after that test. Any
    // attempt count other than 0 passes, and an empty selection equals no node id, so nothing can
    // be fought without a selected node.
    return _dungeonContext.CurrentState() == ClubDungeonState::Active && current &&
           status->can_participate() && status->limited_attempts_remaining() != 0 &&
           _selectedNodeId == current->id();
}

void ClubDungeonController::EnterSquadSelect() {
    const auto& status = _dungeonContext.Status;
    if (!status) {
        return;
    }
    if (CanBattle()) {
        // `CanBattle` found the node by both indices, so each lies inside its list.
        const auto node = _dungeonContext.NodeAt(status->current_map(), status->current_node());
        // `DungeonData` needs no check of its own: without it `NodeAt` gives null and `CanBattle`
        // would have been false.
        EnterState<SquadSelectGameState>(New<SquadSelectGameState::ClubDungeonContext>(
            status->dungeon_id(), static_cast<int>(status->current_map()),
            static_cast<int>(status->current_node()), node->battle_data(),
            Share(_dungeonContext.DungeonData->active_bonus_descriptor())));
        return;
    }
    // The first matching reason wins. With the player on node 7, a selected 9 is locked whatever
    // the attempts. A selected 7 in an expired dungeon reports that rewards are being collected if
    // attempts are left, and no attempts if there are none.
    if (!status->can_participate()) {
        Alert("CLUB_DUNGEON_PLAYER_JOINED_AFTER_START", true);
    } else if (_selectedNodeId && *_selectedNodeId > _dungeonContext.CurrentNodeId()) {
        Alert("CLUB_DUNGEON_NODE_LOCKED", true);
    } else if (status->limited_attempts_remaining() != 0) {
        // With attempts left in an active dungeon no alert is raised, for instance when no node is
        // selected.
        if (_dungeonContext.CurrentState() != ClubDungeonState::Active) {
            Alert("CLUB_DUNGEON_COLLECTING_REWARDS_ALERT", true);
        }
    } else {
        Alert("CLUB_DUNGEON_NO_ATTEMPTS", true);
    }
}

// Takes a localization key, not finished text. `negative` changes only the alert's style.
void ClubDungeonController::Alert(std::string_view key, bool negative) {
    _dispatchSystem->Dispatch(
        DAlertTextAction{_locManager->Localize(key),
                         negative ? DAlertTextViewConfig::Negative : DAlertTextViewConfig::Default});
}

}  // namespace Taviolo
