/*
 * Runs an arena's celebration: the state sets up a lobby controller beside the screen's own
 * controller, which shows either unclaimed chests or the rankings. `Initialize` loads the view,
 * asks for the statuses, loads the scene and prepares the view, and `Ready` then chooses by the
 * arena's status. From there dispatched actions drive the screen, and the end of the celebration
 * phase sends the player home. The status held by `_eventDc` is shared: claims and raises change
 * it, and later steps look it up afresh. `ReachedTopPlacement` in the context steers the HUD until
 * the footer clears it.
 */
#include "events/arena/celebration/lta_celebrate_event_controller.h"

#include <algorithm>

#include "app/kit/resync/unanswered_call_guard.h"
#include "app/services/localization_extensions.h"
#include "engine/core/lists.h"
#include "engine/core/saturating.h"
#include "events/arena/celebration/lta_celebrate_event_view.h"
#include "events/arena/model/lta_phase_controller.h"
#include "events/arena/model/lta_state_utils.h"
#include "events/arena/services/lta_pvp_lobby_controller.h"
#include "events/arena/squad/lta_squad_select_scene.h"
#include "events/arena/tabs/lta_units_rewards_tab_controller.h"
#include "events/daily/widgets/daily_pvp_reward_helper.h"
#include "events/milestones/event_milestone_reward_game_state.h"
#include "events/model/event_domain_controller.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/jobs/job_executor.h"
#include "framework/popups/popup_controller_registry.h"
#include "framework/states/game_state_machine_navigation_tracker.h"
#include "framework/views/widget_dependency_container.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "home/model/hud_config.h"
#include "home/profile/player_profile_game_state.h"
#include "home/screen/home_game_state.h"
#include "net/services/lta_service.h"
#include "player/inventory/inventory_game_state.h"
#include "player/model/inventory_utility.h"
#include "player/model/player_actions.h"
#include "player/model/player_domain_controller.h"
#include "sdk/kelvo_sdk_actions.h"
#include "social/leaderboard_challenge/model/leaderboard_challenge_utils.h"
#include "store/pack_opening/pack_opening_game_state.h"

namespace Taviolo {

REGISTER_TYPE(LtaCelebrateEventController);
REGISTER_TYPE(LtaCelebrateEventGameState);

// --- The state

void LtaCelebrateEventGameState::Entering(const Ref<ITransitionContext>& context) {
    const auto celebrate = Cast<Context>(context);
    // With a context of another type nothing is started, and the lobby controller stays null,
    // which `TickUpdate` and `Exiting` allow for.
    if (!celebrate) {
        return;
    }
    // Made before the jobs, since the first one initializes it and their completion finishes it.
    _ltaPvpLobbyController = Scope().Instantiate<LtaPvpLobbyController>();
    const auto jobs = New<AsyncJobExecutor>();
    jobs->Add({this, [this, celebrate](Action done) {
                   // A reference of its own keeps the lobby alive until its callback has run, even
                   // if `Exiting` clears the field in the meantime.
                   const Ref<LtaPvpLobbyController> lobby = _ltaPvpLobbyController;
                   lobby->Initialize(celebrate->LimitedTimeArena,
                                     {this, [lobby, celebrate, done] {
                                          // The placement is handed over only once the lobby has
                                          // finished initializing, and the job ends after that.
                                          lobby->SetCelebrateData(celebrate->ReachedTopPlacement);
                                          done();
                                      }});
               }});
    // The controller is given the context as it came and casts it again itself.
    jobs->Add({this, [this, context](Action done) {
                   CreateAndRegisterController<LtaCelebrateEventController>(context, done);
               }});
    jobs->Execute({this, [this] {
                       // The state may have been left while the jobs were running, in which case
                       // `Exiting` has already shut the lobby down and cleared the field.
                       if (_ltaPvpLobbyController) {
                           _ltaPvpLobbyController->FinishFeatureInitialization();
                       }
                   }});
}

void LtaCelebrateEventGameState::Exiting() {
    AGameState::Exiting();
    if (_ltaPvpLobbyController) {
        _ltaPvpLobbyController->Shutdown();
        // Cleared after the shutdown, so that a later tick or completion does not touch a lobby
        // that has been shut down.
        _ltaPvpLobbyController = nullptr;
    }
}

void LtaCelebrateEventGameState::TickUpdate() {
    AGameState::TickUpdate();
    if (_ltaPvpLobbyController) {
        _ltaPvpLobbyController->TickUpdate();
    }
}

// --- The screen

const Message<Serverproto::LimitedTimeArena>& LtaCelebrateEventController::Arena() const {
    // Needs a context: `Initialize` gives up on one that is missing or has no arena, so the code
    // that runs after it can rely on both.
    return _context->LimitedTimeArena;
}

void LtaCelebrateEventController::Initialize(const Ref<GameStateTransitionContext>& context,
                                             Action completed) {
    AFeatureController::Initialize(context);
    // A chest whose claim got no answer may have been claimed: once the record has been read again, the
    // screen opens afresh, which asks for the arena's statuses and shows only the chests still unclaimed.
    _guard = Scope().Instantiate<UnansweredCallGuard>();
    // `_context` is assigned only further down; the callback reads the field when it runs, not
    // now, and so opens the screen with whatever context is held then.
    _guard->SetRead({Weak{this}, [this](const Callback<void(bool)>& finished) {
                         EnterState<LtaCelebrateEventGameState>(_context);
                         finished(true);
                     }});
    _context = Cast<LtaCelebrateEventGameState::Context>(context);
    if (!_context || !_context->LimitedTimeArena) {
        // Cleared as well, so that a context without an arena is not left behind for `Arena` to
        // read.
        _context = nullptr;
        FeatureInitializeFailed("Failed to initialize the context!");
        return;
    }
    const Serverproto::LimitedTimeArena& arena = *Arena();
    // An id of 0 stands for no restriction and is not looked up; `OpenTabs` then passes on a null
    // one.
    _battleRestriction = arena.battle_restriction() != 0
                             ? _gameDataDc->GetBattleRestriction(arena.battle_restriction())
                             : nullptr;
    // Both lists are emptied before they are filled, so initializing again does not list a
    // definition twice. `OpenTabs` hands them to the tabs popup.
    _ltaWhiteListedUnitsDefs.clear();
    for (const uint64_t unitId : arena.unit_whitelist()) {
        _ltaWhiteListedUnitsDefs.push_back(_gameDataDc->GetUnitDefinition(unitId, true));
    }
    _ltaWhiteListedSpellDefs.clear();
    for (const uint64_t spellId : arena.spell_whitelist()) {
        _ltaWhiteListedSpellDefs.push_back(_gameDataDc->GetSpellDefinition(spellId, true));
    }
    _ltaPhaseController = Scope().Instantiate<LtaPhaseController>();
    _ltaPhaseController->Initialize();
    _dailyPvpRewardHelper = Scope().Instantiate<DailyPvpRewardHelper>();

    // The order of the jobs matters: the last one uses the view that the first one stored, and the
    // statuses are asked for before `Ready` looks one up.
    const auto jobs = New<SyncJobExecutor>();
    jobs->Add({this, [this](Action done) {
                   LoadAndRegisterView<LtaCelebrateEventView>(
                       {this,
                        [this, done](const Ref<LtaCelebrateEventView>& view) {
                            _view = view;
                            done();
                        }},
                       false);
               }});
    jobs->Add({this, [this](Action done) {
                   // The job ends with the call's `.done`, and a failure is only logged, so the
                   // screen may go on without a status. `Ready` and the methods that it calls
                   // therefore accept a null one.
                   _ltaService->GetLimitedTimeArenaStatuses(
                       NewMessage<Serverproto::GetLimitedTimeArenaStatusesRequest>(),
                       {.failure = {this,
                                    [this](int64_t code) {
                                        LogError("GetLimitedTimeArenaStatuses rpc failed: {0}", code);
                                    }},
                        .done = done,
                        .silence = {this, &LtaCelebrateEventController::IsShutdown}});
               }});
    // No failure path of its own: a scene that does not come is answered by the base, with the generic error
    // and the way back.
    jobs->Add({this, [this](Action done) {
                   LoadAndRegisterScene<LtaSquadSelectScene>(
                       SCENE_NAME,
                       {this,
                        [this, done](const Ref<LtaSquadSelectScene>& scene) {
                            _scene = scene;
                            done();
                        }},
                       nullptr, false);
               }});
    jobs->Add({this, [this](Action done) {
                   // The reward helper works on a widget in the view's footer, so it is
                   // initialized from the view's own completion, and the job ends only after both.
                   _view->Initialize({this, [this, done] {
                                          _dailyPvpRewardHelper->Initialize(
                                              _view->FooterView()->DailyPvpRewardWidget());
                                          done();
                                      }});
               }});
    jobs->Execute({this, [this, completed] { Ready(completed); }});
}

void LtaCelebrateEventController::Ready(const Action& completed) {
    // Without a view or a scene nothing is shown, and `completed` is not called.
    if (!_view || !_scene) {
        return;
    }
    const Message<Serverproto::LimitedTimeArenaStatus> status =
        _eventDc->GetLtaStatus(Arena()->definition_id());
    // The scene is shown first and lends its main camera to the view, which gets its data before
    // it is shown in turn.
    _scene->Show(true);
    _view->SetData(_scene->MainCamera(), Arena(), status, _context->ReachedTopPlacement);
    _view->Show(true);
    // Shared by both branches, and to be run once in either: at once after the chests, but only
    // when the rankings have finished showing otherwise.
    const auto finish = [this, completed] {
        FeatureInitializeFinish(_context);
        if (completed) {
            completed();
        }
    };
    // One unclaimed reward is enough for the chests: of three rewards with two claimed, the chests
    // are shown. With all claimed, none pending or no status, the rankings are.
    const bool unclaimed = status && std::ranges::any_of(status->pending_rewards(), [](const auto& reward) {
                               return !reward.reward_claimed();
                           });
    if (unclaimed) {
        ShowPvpChests(status);
        finish();
    } else {
        ShowPvpRankings(status, {this, finish});
    }
    // Does not wait for the rankings, which may still be showing when the HUD appears.
    ShowHud();
}

// Called from `Ready` and again from the footer after the rankings, so it also switches off what
// `ShowPvpRankings` switched on. It needs a status, where the rankings can do without.
void LtaCelebrateEventController::ShowPvpChests(const Message<Serverproto::LimitedTimeArenaStatus>& status) {
    _scene->SetSquadSelectWorldRootActive(true);
    _scene->SetRankingWorldRootActive(false);
    // The chests have a camera of their own, so the default one is switched off before it is
    // switched on.
    _scene->SetSquadSelectDefaultCameraActive(false);
    _scene->SetSquadSelectPvpChestCameraActive(true);
    // The markers of the squad slots and of the chests trade places in the same way.
    _scene->WorldSlotMarkerRoot()->SetActive(false);
    _scene->PvpChestMarkersRoot()->SetActive(true);
    // The rewards are set before they are shown, since `ShowRewards` is given only the markers to
    // place them at.
    _view->SetPendingRewardsData(status);
    _view->ShowRewards(_scene->PvpChestMarkers());
}

void LtaCelebrateEventController::ShowPvpRankings(const Message<Serverproto::LimitedTimeArenaStatus>& status,
                                                  Action showRankingsFinished) {
    _scene->SetSquadSelectWorldRootActive(false);
    _scene->SetRankingWorldRootActive(true);
    // The pointer leads into the status message and is good only while that message lives; without
    // a status the view is told so by a null.
    _view->SetRankingData(status ? &status->celebration_data() : nullptr);
    _view->ShowRankings(_scene->PvpRankMarkers(), std::move(showRankingsFinished));
}

void LtaCelebrateEventController::ShowHud() {
    // Read afresh on each call. While a top placement is celebrated, the back button, both
    // currencies and the stamina are left out, and only the way home remains; the footer clears
    // the flag and calls this again to bring them back.
    const bool top = _context->ReachedTopPlacement;
    DHudConfig config;
    config.LeftButton = top ? HudLeftButton::None : HudLeftButton::Back;
    config.LeftButtonEnabled = !top;
    config.RightButton = HudRightButton::Home;
    config.RightButtonEnabled = true;
    config.GrindCurrency = !top;
    config.PremiumCurrency = !top;
    const Gamedata::Constants* constants = _gameDataDc->GetConstants();
    // Missing constants or currency ids give an id of 0. If no item is found, the custom slot is
    // simply left unset.
    const uint64_t staminaId = constants != nullptr && constants->CurrencyIds() != nullptr
                                   ? constants->CurrencyIds()->LtaStamina()
                                   : 0;
    if (const Gamedata::InventoryItem* stamina = _gameDataDc->GetInventoryItem(staminaId, false);
        stamina && !top) {
        const Ref<HudItemData> data = New<HudItemData>(stamina, false);
        data->CanBePurchased = true;
        data->MaxAmount = _gameDataDc->GetItemCap(stamina);
        config.CustomItem1 = data;
    }
    AFeatureController::ShowHud(config);
}

void LtaCelebrateEventController::RestorePopupHistory(const Ref<GameStateTransitionContext>& context,
                                                      Action completed) {
    _popupControllerRegistry->Restore(context->PopupHistory.value(), std::move(completed), true);
}

void LtaCelebrateEventController::Shutdown() {
    // An answer silenced by the shutdown never lifts the scrim.
    _requestScrim.Release();
    // The guard is made at the very start of `Initialize`, ahead of any failure, and so needs no
    // null check; the two helpers below are made later and may be missing if the context was
    // refused.
    _guard->Shutdown();
    AFeatureController::Shutdown();
    if (_ltaPhaseController) {
        _ltaPhaseController->Shutdown();
    }
    if (_dailyPvpRewardHelper) {
        _dailyPvpRewardHelper->Shutdown();
    }
}

void LtaCelebrateEventController::TickUpdate() {
    AFeatureController::TickUpdate();
    if (_ltaPhaseController) {
        _ltaPhaseController->TickUpdate();
    }
    if (_dailyPvpRewardHelper) {
        _dailyPvpRewardHelper->TickUpdate();
    }
}

/// Back from a battle's results goes home, not to the results again.
void LtaCelebrateEventController::HandleBackButton(const Ref<UI::AView>& view) {
    // The previous state is recognized by its full type name as text, so renaming that class or
    // its namespace calls for the same change here, which the compiler will not point out.
    if (_stateHistoryTracker->GetHasPreviousState() &&
        _stateHistoryTracker->GetPreviousState().StateType.Name() ==
            "Taviolo::LtaPvpBattleResultsGameState") {
        GoHome();
        return;
    }
    AFeatureController::HandleBackButton(view);
}

void LtaCelebrateEventController::GoHome() {
    EnterState<HomeGameState>(New<HomeGameState::Context>(false, false, true));
}

// The caller names the tab's category and, where it applies, the one within it; the restriction
// and the whitelists are those that `Initialize` looked up.
void LtaCelebrateEventController::OpenTabs(LtaTabCategory category,
                                           std::optional<LtaUnitsCategory> unitsCategory,
                                           std::optional<LtaRankingsCategory> rankingsCategory) {
    _dispatchSystem->Dispatch(DPopupRequestAction{
        TypeOf<LtaUnitsRewardsTabController>(),
        New<LtaUnitsRewardsTabController::Context>(category, unitsCategory, rankingsCategory, Arena(),
                                                   std::nullopt, _battleRestriction, _ltaWhiteListedUnitsDefs,
                                                   _ltaWhiteListedSpellDefs, false, true)});
}

void LtaCelebrateEventController::HandleDispatchAction(DLtaCelebrateEventViewAction action) {
    using Type = DLtaCelebrateEventViewAction::Type;
    // The actions that carry a payload are ignored when it is missing, since the methods and
    // states behind them read it unconditionally.
    switch (action.ActionType) {
        case Type::LeaderBoards:
            OpenTabs(LtaTabCategory::Global, std::nullopt, LtaRankingsCategory::LeaderBoard);
            return;
        case Type::ClaimReward:
            if (action.PendingReward) {
                ClaimReward(action.PendingReward);
            }
            return;
        case Type::IncreasedRewards:
            if (action.Identifier) {
                IncreaseRewards(action.Identifier);
            }
            return;
        case Type::PlayerProfileClicked:
            if (!action.ProfilePlayerId.empty()) {
                EnterState<PlayerProfileGameState>(
                    New<PlayerProfileGameState::RemotePlayerTransitionContext>(action.ProfilePlayerId));
            }
            return;
        case Type::Enter:
            return;
    }
}

void LtaCelebrateEventController::ClaimReward(
    const Message<Serverproto::LimitedTimeArenaPendingReward>& pendingReward) {
    const std::string rewardId = pendingReward->reward_id();
    // Claims are told apart by reward id: a second tap on the same chest is dropped while its
    // claim is on the way. Nothing is claimed either while the guard is unsure of an earlier
    // call's outcome.
    if (Lists::Contains(_claimsInFlight, rewardId) || !_guard->IsSure()) {
        return;
    }
    _claimsInFlight.push_back(rewardId);
    // Each path has to give the scrim back: `.done` does so after an answer, and `Shutdown` does
    // when the answer is silenced.
    _requestScrim.Take(_dispatchSystem.Get());
    const auto request = NewMessage<Serverproto::LimitedTimeArenaClaimRewardRequest>();
    *request->add_pending_rewards() = *pendingReward;
    const auto claimed =
        [this, pendingReward](const Message<Serverproto::LimitedTimeArenaClaimRewardResponse>& reply) {
            SendClaimRewardTelemetry(*Arena(), *pendingReward, *reply);
            // The held status is updated before the state changes, because `Ready` chooses between
            // chests and rankings by it when the screen is entered again.
            _eventDc->UpdateLtaPendingRewardStatus(Arena()->definition_id(), pendingReward->reward_id(),
                                                   pendingReward->type());
            const auto opening = New<PackOpeningGameState::Context>(Share(reply->inventory_delta()), "LTA");
            EnterState<PackOpeningGameState>(opening);
        };
    _ltaService->ClaimLimitedTimeArenaReward(
        request, {.success = {this, claimed},
                  .failure = {this,
                              [this](int64_t code) {
                                  LogError("ClaimLimitedTimeArenaReward rpc failed: {0}", code);
                                  // A refused claim is told; one whose answer was lost reads the record
                                  // again.
                                  if (!_guard->Failed(code)) {
                                      TellRefused(code, "LTA_CLAIM_FAILED");
                                  }
                              }},
                  .done = {this,
                           [this, rewardId] {
                               // The reward may be claimed again from here on, as far as this list
                               // is concerned; after a lost answer it is the guard that still
                               // holds it back.
                               Lists::Remove(_claimsInFlight, rewardId);
                               _requestScrim.Release();
                           }},
                  .silence = {this, &LtaCelebrateEventController::IsShutdown}});
}

void LtaCelebrateEventController::IncreaseRewards(
    const Message<Serverproto::LimitedTimeArenaIdentifier>& identifier) {
    const uint64_t arenaId = identifier->definition_id();
    // Looked up by the arena of the tapped identifier, not by the screen's own. Without a status
    // the raise still goes out, and `_isRaising` alone keeps a second one from following.
    const Message<Serverproto::LimitedTimeArenaStatus> status = _eventDc->GetLtaStatus(arenaId);
    // One raise at a time, and none of rewards raised already.
    if (_isRaising || (status && status->rewards_increase())) {
        return;
    }
    _isRaising = true;
    // The held status is marked raised from the tap: the footer's buttons set the view's data again from it,
    // and would offer the option a second time while the first is on its way, for a payment that the server
    // takes once.
    if (status) {
        status->set_rewards_increase(true);
    }
    const auto request = NewMessage<Serverproto::LimitedTimeArenaRewardsIncreaseRequest>();
    request->mutable_id()->set_definition_id(arenaId);
    request->mutable_id()->set_start_time(identifier->start_time());
    // The service applies what the option cost, even once the screen has gone. A status read before the
    // raise and answered since holds it unraised: the answer marks the status held then.
    const auto raised = [this, arenaId] {
        if (const auto held = _eventDc->GetLtaStatus(arenaId)) {
            held->set_rewards_increase(true);
        }
    };
    const auto refused = [this, arenaId](int64_t code) {
        LogError("Increase rewards option rpc failed: {0}", code);
        // A raise that the server refused took nothing: it is told and offered again. One whose answer was
        // lost may have been paid: it is not offered while the record and the statuses are read anew.
        if (_guard->Failed(code)) {
            return;
        }
        // The mark is taken back before the view offers the option again, since the view's data is
        // set from this status. It is looked up anew because the one marked at the tap may have
        // been replaced.
        if (const auto held = _eventDc->GetLtaStatus(arenaId)) {
            held->set_rewards_increase(false);
        }
        TellRefused(code, "LTA_RAISE_REWARDS_FAILED");
        if (_view) {
            _view->OfferIncreaseRewardsAgain();
        }
    };
    _ltaService->LimitedTimeArenaRewardsIncrease(
        request, {.success = {this, raised},
                  .failure = {this, refused},
                  .done = {this, [this] { _isRaising = false; }},
                  .silence = {this, &LtaCelebrateEventController::IsShutdown}});
}

// The message is chosen by the error code, and each caller names its own fallback text for it.
void LtaCelebrateEventController::TellRefused(int64_t code, const std::string& fallbackLocKey) {
    _dispatchSystem->Dispatch(DAlertTextAction{
        LocalizationExtensions::LocalizeError(*_lm, code, fallbackLocKey), DAlertTextViewConfig::Negative});
}

void LtaCelebrateEventController::SendClaimRewardTelemetry(
    const Serverproto::LimitedTimeArena& arena,
    const Serverproto::LimitedTimeArenaPendingReward& pendingReward,
    const Serverproto::LimitedTimeArenaClaimRewardResponse& reply) {
    // One reference id and one name are shared by all the events of a claim, which ties them
    // together. A reply with one currency and two promotion materials sends four: the claim, the
    // inventory delta and one for each material.
    const int64_t referenceId = DKelvoSdkLogEventAction::GenerateReferenceId();
    const std::string name = std::to_string(arena.leaderboard_challenge_definition());
    AnalyticsData claimData;
    claimData["ITEM"] = LeaderboardChallengeUtils::TypeName(pendingReward.type());
    claimData["ITEM_CATEGORY"] = std::string("Leaderboard");
    _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = referenceId,
                                                      .Name = name,
                                                      .St1 = "PROG",
                                                      .St2 = "REWARD_CLAIMED",
                                                      .St3 = "LTA",
                                                      .Data = std::move(claimData)});
    _dispatchSystem->Dispatch(DKelvoSdkLogInventoryDeltaAction{
        .ReferenceId = referenceId, .Name = name, .St3 = "LTA", .Delta = Share(reply.inventory_delta())});
    const Serverproto::Player& player = _playerDc->Record();
    for (const auto& entry : reply.inventory_delta().items()) {
        const Gamedata::InventoryItem* item = _gameDataDc->GetInventoryItem(entry.id(), false);
        // An entry with no known item, or one of another type, gets no event of its own; it is
        // still part of the delta sent above.
        if (item == nullptr || item->Type() != Gamedata::InventoryItemType::UnitPromotionMaterial) {
            continue;
        }
        const int64_t owned = _inventoryUtility->GetOwnedCount(entry.id());
        AnalyticsData shardData;
        shardData["ITEM"] = std::string(Str(item->NameKey()));
        shardData["ITEM_CATEGORY"] = std::string("Shard");
        // Both fields carry the owned count of this entry's item, while the amount just received
        // goes into `.Val`.
        shardData["HC_BAL"] = owned;
        shardData["SC_BAL"] = owned;
        shardData["PLAYER_LEVEL"] = Saturating::Cast<int64_t>(player.level());
        shardData["SPENDER"] = player.is_spender();
        _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = referenceId,
                                                          .Name = name,
                                                          .St1 = "ECO",
                                                          .St2 = "CHARACTER_TOKENS_SOURCE",
                                                          .St3 = "LTA",
                                                          .Val = static_cast<int64_t>(entry.count()),
                                                          .Data = std::move(shardData)});
    }
}

void LtaCelebrateEventController::HandleDispatchAction(DLtaPvpLobbyViewAction action) {
    // Handed over as a function, so the first available board is looked up only if the rules call
    // for it.
    const auto firstBoard = [this] {
        return LeaderboardChallengeUtils::GetFirstAvailableLtaLeaderBoardCategory(*_leaderBoardChallengeDc,
                                                                                  *Arena());
    };
    // The rules come first: a button that they map to a tab opens the tabs popup. Emotes lead to a
    // state instead, and any other button does nothing.
    if (const auto tabs = LtaUnitsRewardsTabRules::LobbyButtonSelection(action.ActionType, firstBoard)) {
        OpenTabs(tabs->Category, tabs->UnitsCategory, tabs->RankingsCategory);
    } else if (action.ActionType == DLtaPvpLobbyViewAction::Type::Emotes) {
        EnterState<InventoryGameState>(LtaStateUtils::Emotes());
    }
}

void LtaCelebrateEventController::HandleDispatchAction(DLtaFooterViewAction action) {
    using Type = DLtaFooterViewAction::Type;
    switch (action.ActionType) {
        case Type::ChatWidget:
            LtaStateUtils::OpenChat(*_dispatchSystem, action.ChatChannel);
            return;
        case Type::Info:
            LtaStateUtils::OpenInfo(*_dispatchSystem, Arena());
            return;
        case Type::CelebrationClaimRewards:
        case Type::CelebrationNext: {
            if (!_view || !_scene) {
                return;
            }
            // The flag is cleared in the context itself, ahead of `ShowHud`, which reads it. The
            // guard opens the screen again with this same context, so the celebration is not
            // repeated then either.
            _context->ReachedTopPlacement = false;
            ShowHud();
            const Message<Serverproto::LimitedTimeArenaStatus> status =
                _eventDc->GetLtaStatus(Arena()->definition_id());
            // The view is set up again as for a player without a top placement, from the status as
            // it is held now.
            _view->SetData(_scene->MainCamera(), Arena(), status, false);
            // Only the claim button moves on to the chests, and only with a status to take them
            // from; the next button leaves the scene as it stands.
            if (action.ActionType == Type::CelebrationClaimRewards && status) {
                ShowPvpChests(status);
            }
            return;
        }
        case Type::Store:
            OpenStore(action.StoreTabs);
            return;
        default:
            return;
    }
}

void LtaCelebrateEventController::OpenStore(const std::vector<uint64_t>& storeTabs) {
    LtaStateUtils::OpenStore(
        New<WidgetDependencyContainer>(Ref<Container>(&Scope()), _dispatchSystem.Get(), _lm.Get()), storeTabs,
        {this, &LtaCelebrateEventController::IsShutdown});
}

void LtaCelebrateEventController::HandleDispatchAction(DLtaLeaderboardProgressWidgetAction action) {
    if (action.ActionType == DLtaLeaderboardProgressWidgetAction::Type::Clicked) {
        EnterState<EventMilestoneRewardGameState>(
            LtaStateUtils::PersonalMilestones(action.MilestoneRewardsTableId));
    }
}

void LtaCelebrateEventController::HandleDispatchAction(DLtaPhaseElapsedAction action) {
    // Phase changes of other arenas, and other phases of this one, are ignored; only the end of
    // this arena's celebration closes the screen.
    if (LtaPhaseUtils::DidPhaseExpire(action.PhaseChanges, Arena()->definition_id(),
                                      LtaPhaseController::Phase::Celebration)) {
        GoHome();
    }
}

}  // namespace Taviolo
