/*
 * Loads a raid's status, damage list, tier status, scene and view, then shows the summary that
 * fits the raid's state. Initialize runs the loading jobs, and AllLoaded judges the outcome by the
 * fields they filled, since a failed call still lets the loading go on. Pending rewards go first:
 * milestone rewards appear as a popup over the summary, and raid rewards lead away to a cinematic
 * and the reward screen. Button actions arrive through the dispatch handlers, and a forfeit ends
 * in Reload, which enters the state again.
 */
#include "events/raid/details/raid_details_summary_controller.h"

#include <algorithm>

#include "app/kit/dialogs/dialog_manager.h"
#include "app/kit/resync/unanswered_call_guard.h"
#include "app/services/localization_extensions.h"
#include "app/services/telemetry_translator.h"
#include "battle/cinematics/show_cinematic_game_state.h"
#include "battle/services/battle_state_transition_controller.h"
#include "battle/squad/squad_select_game_state.h"
#include "events/milestones/event_milestone_reward_game_state.h"
#include "events/milestones/resolved_event_milestone_rewards_controller.h"
#include "events/model/event_actions.h"
#include "events/raid/details/raid_details_summary_view.h"
#include "events/raid/model/raid_domain_controller.h"
#include "events/raid/model/raid_utility.h"
#include "events/raid/rewards/raid_rewards_game_state.h"
#include "events/raid/showcase/raid_showcase_scene.h"
#include "events/raid/showcase/raid_showcase_scene_non_sequential.h"
#include "events/raid/tier_select/raid_tier_select_game_state.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/features/feature_scene.h"
#include "framework/jobs/job_executor.h"
#include "framework/localization/localization_manager.h"
#include "framework/popups/popup_actions.h"
#include "framework/prefs/account_prefs.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/profile/player_profile_game_state.h"
#include "net/services/raid_service.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_prefs_keys.h"
#include "sdk/kelvo_sdk_actions.h"
#include "social/chat/popup/chat_popup_controller.h"
#include "social/chat/widgets/chat_preview_icon_widget.h"
#include "social/club/leaderboards/club_leaderboard_controller.h"
#include "social/hub/social_game_state.h"
#include "store/screen/store_game_state.h"

namespace Taviolo {

REGISTER_TYPE(RaidDetailsSummaryController);

// Picks the showcase environment for the raid's state, or -1 when the definition lists none. With
// three environments, a sequential raid at encounter 1 gets index 1, and a finished one with five
// stages computes 4 and is clamped to 2.
int RaidDetailsSummaryController::EnvironmentIndex(const Serverproto::RaidDefinition& definition,
                                                   const Serverproto::RaidStatus& status) {
    const int count = definition.showcase_environments_size();
    if (count == 0) {
        return -1;
    }
    const bool finished = status.current_state() == Serverproto::FINISHED;
    int64_t index = 0;
    // Here the encounters have no order to follow, so the first environment stands for a raid not
    // yet finished and the second for a finished one. With a single environment the clamp turns 1
    // into 0.
    if (definition.raid_type() == Serverproto::NON_SEQUENTIAL) {
        index = finished ? 1 : 0;
    } else if (finished) {
        // Zero stages give -1, which the clamp below raises to 0; the 64-bit type keeps the
        // subtraction from wrapping.
        index = int64_t{status.current_tier_stages()} - 1;
    } else {
        // Clamped whole: an encounter past the last stays on the last, however far past.
        index = static_cast<int64_t>(std::min<uint64_t>(status.current_encounter_index(), INT32_MAX));
    }
    return static_cast<int>(std::clamp<int64_t>(index, 0, count - 1));
}

void RaidDetailsSummaryController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    _context = Cast<RaidDetailsGameState::RaidDetailsTransitionContext>(context);
    // A forfeit whose answer never came may have ended the raid and given the tickets back: the summary is
    // entered afresh, with the raid as the server has it.
    _guard = Scope().Instantiate<UnansweredCallGuard>();
    // The guard is set up ahead of the context test because Shutdown calls it without a null
    // check, even after a failed start. For the same reason the callback has to test the context
    // itself before Reload reads it.
    _guard->SetRead({Weak{this}, [this](const Callback<void(bool)>& finished) {
                         finished(true);
                         if (_context) {
                             Reload();
                         }
                     }});
    if (!_context || !_context->RaidDefinition) {
        FeatureInitializeFailed("Unable to get raid status");
        return;
    }
    // Each job must call its action on failure too, or AllLoaded would never run and the feature
    // would neither finish nor fail.
    const auto jobs = New<AsyncJobExecutor>();
    jobs->Add({Weak{this}, [this](Action done) { _dialogManager->Initialize(done); }});
    // The damage list, tier status and scene are fetched inside this job, since they need the
    // status it brings.
    jobs->Add({Weak{this}, &RaidDetailsSummaryController::FetchRaidStatus});
    // The view gets the raid now, but AllLoaded calls Show once the status has arrived, or not at
    // all when raid rewards come first.
    jobs->Add({Weak{this}, [this](Action loaded) {
                   LoadAndRegisterView<RaidDetailsSummaryView>(
                       {this,
                        [this, loaded](const Ref<RaidDetailsSummaryView>& view) {
                            _view = view;
                            _view->SetData(_context->RaidDefinition);
                            loaded();
                        }},
                       false);
               }});
    // Rewards already in the cache make the call needless; AllLoaded reads them from the domain
    // controller in both cases.
    if (!_raidDc->HasCachedRewards()) {
        jobs->Add({Weak{this}, &RaidDetailsSummaryController::FetchPendingRewards});
    }
    jobs->Execute({this, &RaidDetailsSummaryController::AllLoaded});
}

// The reply isn't handled here, and a failure is just logged: `done` ends the job, so the summary
// opens without rewards rather than not at all.
void RaidDetailsSummaryController::FetchPendingRewards(Action finished) {
    const auto failed = [this](int64_t code) {
        LogError("Unable to get pending rewards. Error code {0}", code);
    };
    _raidService->GetPendingRaidRewards(NewMessage<Serverproto::GetPendingRewardsRequest>(),
                                        {.failure = {this, failed},
                                         .done = finished,
                                         .silence = {this, &RaidDetailsSummaryController::IsShutdown}});
}

// Asks for this one raid and, on success, starts the calls that depend on its status. `finished`
// is called by hand on each path instead of through `done`, because on success it has to wait for
// the follow-ups.
void RaidDetailsSummaryController::FetchRaidStatus(Action finished) {
    const auto request = NewMessage<Serverproto::GetRaidStatusRequest>();
    request->add_raid_ids(_context->RaidDefinition->id());
    request->set_get_unit_spell_status(true);
    request->set_initialize_milestones(true);
    const auto received = [this, finished](const Message<Serverproto::GetRaidStatusResponse>& reply) {
        // A reply without a status leaves `_raidStatus` as it was, which is null on a first load,
        // so AllLoaded reports the failure.
        if (reply->raid_status().empty()) {
            finished();
            return;
        }
        // Set before the follow-ups are started, as all three read it without a null test.
        _raidStatus = Share(reply->raid_status(0));
        const auto followUps = New<AsyncJobExecutor>();
        followUps->Add({Weak{this}, &RaidDetailsSummaryController::FetchMembersDamage});
        followUps->Add({Weak{this}, &RaidDetailsSummaryController::FetchTierStatus});
        followUps->Add({Weak{this}, &RaidDetailsSummaryController::RequestScene});
        followUps->Execute(finished);
    };
    const auto failed = [this, finished](int64_t code) {
        LogError("Error getting raid status: {0}", code);
        // The null status is what makes AllLoaded fail the feature; the job itself still ends
        // normally.
        _raidStatus = nullptr;
        finished();
    };
    _raidService->GetRaidStatus(request, {.success = {this, received},
                                          .failure = {this, failed},
                                          .silence = {this, &RaidDetailsSummaryController::IsShutdown}});
}

void RaidDetailsSummaryController::FetchMembersDamage(Action finished) {
    const auto request = NewMessage<Serverproto::RaidClubMembersDamageRequest>();
    auto& identifier = *request->mutable_raid_identifier();
    identifier.set_raid_id(_raidStatus->raid_id());
    // A raid in progress is asked about by its active tier, any other by the last one that was
    // active, so a finished raid still shows who fought.
    identifier.set_tier_index(_raidStatus->current_state() == Serverproto::IN_PROGRESS
                                  ? _raidStatus->currently_active_tier_index()
                                  : _raidStatus->last_active_tier_index());
    const auto received = [this](const Message<Serverproto::RaidClubMembersDamageResponse>& reply) {
        _membersDamage = ShareAll(reply->damage_results());
        // Tells an empty list from an unknown one: after a refused call this stays false, and
        // AllLoaded hides the text that nobody has fought.
        _isMembersDamageKnown = true;
    };
    const auto failed = [this](int64_t) { LogError("Failed to get raid club members damage"); };
    _raidService->GetRaidClubMembersDamage(request,
                                           {.success = {this, received},
                                            .failure = {this, failed},
                                            .done = finished,
                                            .silence = {this, &RaidDetailsSummaryController::IsShutdown}});
}

// Gets the status of the active tier, which ShowInProgress displays. The reply covers the raid's
// tiers as a list, from which one entry is picked by position.
void RaidDetailsSummaryController::FetchTierStatus(Action finished) {
    const int32_t tierIndex = _raidStatus->currently_active_tier_index();
    // A negative index means that no tier is active, so there is nothing to ask for and the job
    // ends at once.
    if (tierIndex < 0) {
        finished();
        return;
    }
    const auto request = NewMessage<Serverproto::GetRaidTiersStatusRequest>();
    request->set_raid_id(_raidStatus->raid_id());
    const auto received = [this, tierIndex](const Message<Serverproto::GetRaidTiersStatusResponse>& reply) {
        const auto& statuses = reply->status().statuses();
        // The index is known not to be negative here, so the upper bound is enough: index 2 in a
        // reply of two entries gives null instead of reading past the end.
        _tierStatus = tierIndex < statuses.size() ? Share(statuses[tierIndex]) : nullptr;
    };
    const auto failed = [this](int64_t code) { LogError("Error getting raid status: {0}", code); };
    _raidService->GetRaidTiersStatus(request, {.success = {this, received},
                                               .failure = {this, failed},
                                               .done = finished,
                                               .silence = {this, &RaidDetailsSummaryController::IsShutdown}});
}

// Asks the game state for the scene by an action, since the state owns it across tab switches. Job
// completion hangs on `Callback`; `InitializeCallback` gives the scene its data.
void RaidDetailsSummaryController::RequestScene(Action finished) {
    const auto& definition = *_context->RaidDefinition;
    const int index = EnvironmentIndex(definition, *_raidStatus);
    DRequestSummarySceneAction request;
    request.RaidType = definition.raid_type();
    // The test keeps the -1 of a raid without environments from being used as a position.
    request.EnvironmentPath = index < 0 ? std::string() : definition.showcase_environments(index);
    request.Callback = {this, [this, finished](const Ref<AFeatureScene>& scene) {
                            // Kept so that Shutdown can hide the scene.
                            _scene = scene;
                            finished();
                        }};
    request.InitializeCallback = {
        this, [this](const Ref<AFeatureScene>& scene) {
            // Each kind of scene needs something different: the sequential one draws the raid
            // status, the other gets the dispatch system. A scene of neither type is left as it
            // is.
            if (const auto standard = Cast<RaidShowcaseScene>(scene)) {
                standard->SetRaidStatus(_raidStatus);
            } else if (const auto anyOrder = Cast<RaidShowCaseSceneNonSequential>(scene)) {
                anyOrder->Initialize(_dispatchSystem);
            }
        }};
    _dispatchSystem->Dispatch(request);
}

// Runs when the jobs have ended and chooses what the player sees. The status and the view are
// required; the damage list, tier status and rewards may be missing.
void RaidDetailsSummaryController::AllLoaded() {
    if (!_raidStatus || !_view) {
        FeatureInitializeFailed("Unable to get raid status");
        return;
    }
    FeatureInitializeFinish(_context);
    const auto& definition = _context->RaidDefinition;
    // Done before a view of the raid is shown, so that a new attempt doesn't start with the defeat
    // flags of the previous one.
    if (definition->raid_type() == Serverproto::NON_SEQUENTIAL) {
        ResetEnemyDefeatFlags();
    }
    _pendingRaidRewards = _raidDc->GetPendingRewardsForRaid(definition->id());
    // A null delta and an empty one both count as no milestone rewards.
    const bool noMilestoneRewards = !_pendingMilestoneRewards || _pendingMilestoneRewards->items().empty();
    // With both kinds waiting, the summary is shown and the milestone popup comes first; the raid
    // rewards follow when the popup reports its claim.
    if (noMilestoneRewards && !_pendingRaidRewards.empty()) {
        HandOverToPendingRewards();
        return;
    }
    _view->Show(true);
    const Serverproto::ClubRole role = _playerDc->Player()->club_role();
    switch (_raidStatus->current_state()) {
        case Serverproto::IN_PROGRESS:
            _view->ShowInProgress(definition, _raidStatus, _tierStatus, role, _membersDamage);
            break;
        case Serverproto::FINISHED:
            _view->ShowOnCooldown(definition, _raidStatus, role, _membersDamage);
            break;
        // Each state other than in progress or finished is shown as a raid not yet started.
        default:
            _view->ShowUnstarted(definition, _raidStatus, role);
            break;
    }
    if (!_isMembersDamageKnown) {
        // A refused list tells nothing of who has fought: "nobody has" would be a guess.
        _view->HideNoMembersDamage();
    }
    // Comes after Show, so the popup opens over a summary that is already filled.
    ShowPendingMilestoneRewards();
}

// Logs the milestone rewards and opens their popup, once per delta. It does nothing when there are
// none, so AllLoaded can call it without a test.
void RaidDetailsSummaryController::ShowPendingMilestoneRewards() {
    if (!_pendingMilestoneRewards || _pendingMilestoneRewards->items().empty()) {
        return;
    }
    // One id is shared by both log actions, which ties the inventory change to the event that
    // caused it.
    const int64_t referenceId = DKelvoSdkLogEventAction::GenerateReferenceId();
    _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = referenceId,
                                                      .St1 = "PROG",
                                                      .St2 = "REWARD_CLAIMED",
                                                      .St3 = "RAID",
                                                      .Data = {{"ITEM", std::string("Popup")},
                                                               {"ITEM_CATEGORY", std::string("Milestone")},
                                                               {"CLUB_ID", _playerDc->Player()->club_id()}}});
    _dispatchSystem->Dispatch(DKelvoSdkLogInventoryDeltaAction{
        .ReferenceId = referenceId, .St3 = "RAID", .Delta = _pendingMilestoneRewards});
    _dispatchSystem->Dispatch(
        DPopupRequestAction{TypeOf<ResolvedEventMilestoneRewardsController>(),
                            New<ResolvedEventMilestoneRewardsController::Context>(_pendingMilestoneRewards)});
    // Cleared after the popup's context was built from it, so that a later call can't log or show
    // the same rewards again.
    _pendingMilestoneRewards = nullptr;
}

// Clears the viewed marks of defeat animations once per attempt. If the stored attempt is "A" and
// the status says "B", "B" is stored and the marks of the listed enemies become false; the next
// load with "B" returns early and keeps what was viewed since.
void RaidDetailsSummaryController::ResetEnemyDefeatFlags() {
    const std::string& attemptId = _raidStatus->attempt_id();
    if (_accountPrefs->GetPlayerString(PlayerPrefsKeys::RAID_ATTEMPT_ID) == attemptId) {
        return;
    }
    _accountPrefs->SetPlayerString(PlayerPrefsKeys::RAID_ATTEMPT_ID, attemptId);
    // Each enemy has a key of its own: the shared prefix, a colon and its definition id, so id 7
    // ends in ":7". Code that sets or reads the mark must build the same key.
    for (const Serverproto::UnitBattleState& enemy : _raidStatus->nonseq_raid_enemies()) {
        _accountPrefs->SetPlayerBool(
            Format("{0}:{1}", RaidUtility::DEFEAT_ANIM_VIEWED_FOR_RAID_ENEMY, enemy.definition_id()), false);
    }
}

void RaidDetailsSummaryController::Shutdown() {
    // An answer silenced by the shutdown never lifts the scrim.
    _forfeitScrim.Release();
    _guard->Shutdown();
    AFeatureController::Shutdown();
    // The scene is hidden, not destroyed, because the game state keeps it for a return to this
    // tab. It is null when loading ended before a scene came.
    if (_scene) {
        _scene->Show(false);
    }
    _dialogManager->Shutdown();
}

void RaidDetailsSummaryController::TickUpdate() {
    AFeatureController::TickUpdate();
    // Ticks can arrive while the view is still loading; the dialog manager is ticked regardless.
    if (_view) {
        _view->TickUpdate();
    }
    _dialogManager->TickUpdate();
}

// Writes the tab into the shared context and returns that same object, so history reopens the
// summary. Returns null if the start found no usable context.
Ref<GameStateTransitionContext> RaidDetailsSummaryController::CreateContext() {
    if (_context) {
        _context->Tab = RaidDetailsGameState::Tabs::Summary;
    }
    return _context;
}

// An active raid is named by the telemetry translator, any other by its plain id: raid 42 gives
// "42". The second path reads the context without a test, so callers need one.
std::string RaidDetailsSummaryController::AnalyticsName() const {
    if (_raidStatus && _raidStatus->current_state() == Serverproto::IN_PROGRESS) {
        return _telemetryTranslator->TelemetryActiveRaidId(_raidStatus);
    }
    return std::to_string(_context->RaidDefinition->id());
}

// Logs a button press under the raid's current analytics name. The handlers below call it before
// they enter another state, while this controller still holds the raid.
void RaidDetailsSummaryController::LogButton(const char* button) {
    _dispatchSystem->Dispatch(
        DKelvoSdkLogEventAction{.ReferenceId = DKelvoSdkLogEventAction::GenerateReferenceId(),
                                .Name = AnalyticsName(),
                                .St1 = "PROG",
                                .St2 = button,
                                .St3 = "RAID",
                                .Data = {{"CLUB_ID", _playerDc->Player()->club_id()}}});
}

// Enters this same state with a new context instead of the shared one, so the status and rewards
// are loaded again from the start.
void RaidDetailsSummaryController::Reload() {
    EnterState<RaidDetailsGameState>(New<RaidDetailsGameState::RaidDetailsTransitionContext>(
        _context->RaidDefinition, RaidDetailsGameState::Tabs::Summary));
}

void RaidDetailsSummaryController::HandleDispatchAction(DRaidDetailsSummaryViewAction action) {
    // Without a context there is no raid to act on, and the cases below read it freely.
    if (!_context) {
        return;
    }
    using Type = DRaidDetailsSummaryViewAction::Type;
    const auto& definition = _context->RaidDefinition;
    switch (action.ActionType) {
        case Type::StartRaid:
            EnterState<RaidTierSelectGameState>(New<RaidTierSelectGameState::TransitionContext>(
                definition, _raidDc->GetStatusForRaid(definition)));
            break;
        case Type::StartBattle:
            // The status is read anew from the domain controller, not from the copy fetched at
            // load; without one the press does nothing.
            if (const auto status = _raidDc->GetStatusForRaid(definition)) {
                EnterState<SquadSelectGameState>(
                    New<SquadSelectGameState::RaidContext>(definition, status, action.NonSeqRaidBattleIndex));
            }
            break;
        // The status held here is out of date by now, so the whole summary is loaded again rather
        // than patched.
        case Type::RaidUpdated:
            Reload();
            break;
        case Type::ViewMilestones:
            LogButton("BTN_CLUB_MILESTONES");
            EnterState<EventMilestoneRewardGameState>(New<EventMilestoneRewardGameState::Context>(
                definition->milestone_reward_table(), EventMilestoneRewardType::Personal,
                MilestoneTypes::Raid));
            break;
        case Type::ForfeitRaid:
            ConfirmForfeit();
            break;
        case Type::Leaderboard:
            LogButton("BTN_LEADERBOARDS");
            _dispatchSystem->Dispatch(
                DPopupRequestAction{TypeOf<ClubLeaderboardController>(),
                                    New<ClubLeaderboardController::Context>(
                                        ClubLeaderboardType::SpecificRaidGlobal, definition->id())});
            break;
        case Type::Store:
            LogButton("BTN_RAID_STORE");
            // Zero stands for no link, and the store then opens without a chosen tab.
            if (definition->store_tab_deep_link() != 0) {
                EnterState<StoreGameState>(
                    New<StoreGameState::DeepLinkToTabContext>(definition->store_tab_deep_link()));
            } else {
                EnterState<StoreGameState>();
            }
            break;
        case Type::Shipment:
            // A shipment id of zero names no shipment, so the press is ignored.
            if (action.ShipmentId != 0) {
                EnterState<StoreGameState>(New<StoreGameState::ShipmentContext>(action.ShipmentId));
            }
            break;
        case Type::SeeTicketContributions:
            EnterState<SocialGameState>(New<SocialGameState::ClubHubContext>(
                _playerDc->Player()->club_id(), ClubHubRosterSortMode::DailyContributions));
            break;
    }
}

// Asks before a forfeit, naming the refund when it can. The plain prompt is the fallback for no
// active tier, a refund of zero or an unknown item. While the guard isn't sure how an earlier call
// ended, no second forfeit is offered.
void RaidDetailsSummaryController::ConfirmForfeit() {
    if (!_raidStatus || !_guard->IsSure()) {
        return;
    }
    const auto& tiers = _context->RaidDefinition->tiers();
    const int32_t index = _raidStatus->currently_active_tier_index();
    std::string text = _lm->Localize("RAID_FORFEIT_CONFIRMATION_PROMPT");
    // The bounds come first, as the active tier index can be negative when no tier is running. A
    // tier refunding 3 passes on to the item lookup, which adds the amount and the item's name.
    if (index >= 0 && index < tiers.size() && tiers[index].forfeit_raid_refund_amount() != 0) {
        const Serverproto::RaidTier& tier = tiers[index];
        // A refund item that the game data lacks keeps the prompt without the amount.
        if (const Gamedata::InventoryItem* item = _gamedataDc->GetInventoryItem(tier.start_cost_id())) {
            text = _lm->Localize("RAID_FORFEIT_CONFIRMATION_PROMPT_WITH_AMOUNT",
                                 tier.forfeit_raid_refund_amount(), _lm->Localize(Str(item->NameKey())));
        }
    }
    _dialogManager->Confirm(text, _lm->Localize("RAID_FORFEIT_BUTTON"),
                            {this, &RaidDetailsSummaryController::Forfeit});
}

// Sends the forfeit for the current attempt, with the scrim up until it is answered. Success logs
// the event and the refund and then reloads; a failure goes to the guard first and to an alert
// second.
void RaidDetailsSummaryController::Forfeit() {
    _forfeitScrim.Take(_dispatchSystem.Get());
    // Taken now and captured, so the logs name the raid as it was when the player gave it up,
    // whatever the status says when the answer comes.
    const std::string name = AnalyticsName();
    const auto request = NewMessage<Serverproto::ForfeitRaidRequest>();
    request->set_attempt_id(_raidStatus->attempt_id());
    const auto forfeited = [this, name](const Message<Serverproto::ForfeitRaidResponse>& reply) {
        // The event and the inventory change share this id, name and data, so they can be matched.
        const int64_t referenceId = DKelvoSdkLogEventAction::GenerateReferenceId();
        const AnalyticsData data{{"CLUB_ID", _playerDc->Player()->club_id()}};
        _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = referenceId,
                                                          .Name = name,
                                                          .St1 = "PROG",
                                                          .St2 = "RAID_FORFEIT",
                                                          .St3 = "RAID",
                                                          .Data = data});
        _dispatchSystem->Dispatch(DKelvoSdkLogInventoryDeltaAction{.ReferenceId = referenceId,
                                                                   .Name = name,
                                                                   .St3 = "RAID",
                                                                   .Delta = Share(reply->inventory_delta()),
                                                                   .Data = data});
        // Comes last, since it leaves this state while the logging above still needs it.
        Reload();
    };
    const auto failed = [this](int64_t code) {
        LogError("Unable to forfeit raid {0}", code);
        // True means that the guard deals with this failure itself, so no alert is shown on top.
        if (_guard->Failed(code)) {
            return;
        }
        // A code without a text of its own shows its number rather than nothing.
        _dialogManager->Alert(LocalizationExtensions::LocalizeErrorOrCode(*_lm, code));
    };
    // `done` lifts the scrim after success and failure alike; a silenced answer skips it, which is
    // why Shutdown releases the scrim as well.
    _raidService->ForfeitRaid(request, {.success = {this, forfeited},
                                        .failure = {this, failed},
                                        .done = {this, [this] { _forfeitScrim.Release(); }},
                                        .silence = {this, &RaidDetailsSummaryController::IsShutdown}});
}

void RaidDetailsSummaryController::HandleDispatchAction(DRaidDamageClubMemberListItemAction action) {
    EnterState<PlayerProfileGameState>(
        New<PlayerProfileGameState::RemotePlayerTransitionContext>(action.PlayerId, true));
}

// Just stores the delta; AllLoaded uses it to decide the order of rewards and to open the popup.
void RaidDetailsSummaryController::HandleDispatchAction(DEventMilestoneRewardsResolvedAction action) {
    _pendingMilestoneRewards = action.Delta;
}

void RaidDetailsSummaryController::HandleDispatchAction(DRaidCantStartBattleAction action) {
    _dialogManager->Alert(action.Reason);
}

// The second half of the order set in AllLoaded: raid rewards held back behind the milestone popup
// are opened once it has been claimed.
void RaidDetailsSummaryController::HandleDispatchAction(DResolvedEventMilestonesClaimedAction) {
    if (!_pendingRaidRewards.empty()) {
        HandOverToPendingRewards();
    }
}

void RaidDetailsSummaryController::HandleDispatchAction(DChatPreviewIconWidgetAction action) {
    _dispatchSystem->Dispatch(DPopupRequestAction{TypeOf<ChatPopupController>(),
                                                  New<ChatPopupController::Context>(action.Channel, true)});
}

// Leaves for the pending raid rewards by a chain of states: the first reward's cinematic, then the
// reward screen, then back to this summary. The list must not be empty, as its front is read at
// once; both callers test that.
void RaidDetailsSummaryController::HandOverToPendingRewards() {
    const Message<Serverproto::PendingRaidReward> first = _pendingRaidRewards.front();
    const auto chests = New<RaidRewardsGameState::TransitionContext>();
    *chests->PendingRewards = _pendingRaidRewards;
    // The first raid's cinematic is played by the transition below, so it is marked as viewed in
    // advance.
    chests->PreviouslyViewedCinematics->push_back(first->raid_id());
    // CreateContext sets the summary tab, so the player returns here rather than to another tab.
    chests->NextState = DGameStateEnvelope{TypeOf<RaidDetailsGameState>(), CreateContext()};
    // The total counts the first reward as well, which is already taken as consumed: three pending
    // rewards give a total of 3 with 1 consumed.
    chests->TotalRewards = static_cast<int32_t>(_pendingRaidRewards.size());
    chests->ConsumedRewards = 1;
    chests->RaidType = _context->RaidDefinition->raid_type();
    // The reward screen travels inside the cinematic's context as the state to enter next.
    _battleStateTransitionController->EnterState<ShowCinematicGameState>(
        New<ShowCinematicGameState::TransitionContext>(
            *first, *_lm, DGameStateEnvelope{TypeOf<RaidRewardsGameState>(), chests}));
}

}  // namespace Taviolo
