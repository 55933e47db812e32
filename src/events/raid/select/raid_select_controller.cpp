/*
 * Runs the co-op hub: gathers raids, chests, club data and the expedition, then shows them or
 * sends the player to open chests first. Initialize queues the loads as jobs, each storing its
 * reply in a member, and AllLoaded decides from those members where to go. Once the rows stand,
 * TickUpdate waits for the next moment at which one of them changes and enters the hub anew.
 * Presses arrive as dispatched actions, whose handlers check the feature lock and club membership
 * where the target needs them.
 */
#include "events/raid/select/raid_select_controller.h"

#include "app/kit/dialogs/dialog_manager.h"
#include "app/services/feature_lock_controller.h"
#include "events/expedition/floor_select/expedition_floor_select_game_state.h"
#include "events/expedition/model/expedition_actions.h"
#include "events/raid/details/raid_details_game_state.h"
#include "events/raid/model/raid_actions.h"
#include "events/raid/model/raid_domain_controller.h"
#include "events/raid/rewards/raid_rewards_game_state.h"
#include "events/raid/select/raid_select_info_popup.h"
#include "events/raid/select/raid_select_list_item.h"
#include "events/raid/select/raid_select_view.h"
#include "framework/jobs/job_executor.h"
#include "framework/localization/localization_manager.h"
#include "framework/popups/popup_actions.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/hud_config.h"
#include "home/screen/home_game_state.h"
#include "net/services/club_service.h"
#include "net/services/expedition_service.h"
#include "net/services/raid_service.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_extensions.h"
#include "sdk/kelvo_sdk_actions.h"
#include "social/chat/popup/chat_popup_controller.h"
#include "social/chat/widgets/chat_preview_icon_widget.h"
#include "social/club/dungeon/club_dungeon_game_state.h"
#include "social/club/leaderboards/club_leaderboard_controller.h"
#include "social/hub/social_game_state.h"
#include "store/screen/store_game_state.h"

namespace Taviolo {

REGISTER_TYPE(RaidSelectGameState);
REGISTER_TYPE(RaidSelectController);

void RaidSelectGameState::Entering(const Ref<ITransitionContext>& context) {
    CreateAndRegisterController<RaidSelectController>(context);
}

// Keeps the chests whose raid is not among the statuses, in their given order. With chests for
// raids 7, 8 and 8 and a status for 8, the chest of 7 remains. Null statuses keep every chest, and
// null entries in the list are passed over.
std::vector<Message<Serverproto::PendingRaidReward>> RaidSelectController::RewardsWithoutStatus(
    const google::protobuf::RepeatedPtrField<Serverproto::PendingRaidReward>& rewards,
    const std::vector<Message<Serverproto::RaidStatus>>* statuses) {
    std::vector<Message<Serverproto::PendingRaidReward>> kept;
    for (const Serverproto::PendingRaidReward& reward : rewards) {
        bool hasStatus = false;
        if (statuses) {
            for (const Message<Serverproto::RaidStatus>& status : *statuses) {
                if (status && status->raid_id() == reward.raid_id()) {
                    hasStatus = true;
                    break;
                }
            }
        }
        if (!hasStatus) {
            kept.push_back(Share(reward));
        }
    }
    return kept;
}

void RaidSelectController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    // AllLoaded needs the context again, after the jobs have run, to finish the initialization.
    _entryContext = context;
    const Message<Serverproto::Player>& player = _playerDc->Player();
    // A player who is not loaded counts as one without a club, which leaves out the club requests
    // below.
    _inClub = player && PlayerExtensions::IsInAnyClub(*player);
    _raidsUnlocked = _featureLockController->IsUnlocked(Gamedata::LockableFeature::Raids, false);
    _expeditionsUnlocked = _featureLockController->IsUnlocked(Gamedata::LockableFeature::Expeditions, false);

    const auto jobs = New<SyncJobExecutor>();
    // Dialogs are set up ahead of the requests, because a failed status request raises an alert
    // through them.
    jobs->Add({Weak{this}, [this](Action done) { _dialogManager->Initialize(done); }});
    jobs->Add({Weak{this}, [this](Action loaded) {
                   LoadAndRegisterView<RaidSelectView>(
                       {this, [this, loaded](const Ref<RaidSelectView>& view) {
                            // The view is stored before the job reports itself done, since
                            // AllLoaded gives up without it.
                            _view = view;
                            loaded();
                        }});
               }});
    // Statuses, rank and chests are asked for only with a club and raids unlocked. For anyone else
    // those members stay unset, and AllContentLoaded copes with that. The statuses have to come
    // before the chests, as LoadPendingRewards filters by them.
    if (_inClub) {
        if (_raidsUnlocked) {
            jobs->Add({Weak{this}, &RaidSelectController::LoadRaidStatuses});
            jobs->Add({Weak{this}, &RaidSelectController::LoadClubRaidLeaderboardRank});
            jobs->Add({Weak{this}, &RaidSelectController::LoadPendingRewards});
        }
        jobs->Add({Weak{this}, &RaidSelectController::GetClubInventory});
    }
    if (!_raidsUnlocked) {
        // The rows of raids that are still locked are shown all the same.
        jobs->Add({Weak{this}, &RaidSelectController::LoadRaidDefinitions});
    }
    // This does not depend on a club: a player without one can still see the expedition, and
    // pressing it leads to the prompt to join.
    if (_expeditionsUnlocked) {
        jobs->Add({Weak{this}, &RaidSelectController::LoadClubExpedition});
    }
    jobs->Execute({this, &RaidSelectController::AllLoaded});
}

// Requests the status of each raid that the raid domain controller knows at this moment. The
// handlers do not call `finished` themselves; it goes along as the request's `done`.
void RaidSelectController::LoadRaidStatuses(Action finished) {
    const auto request = NewMessage<Serverproto::GetRaidStatusRequest>();
    for (const Message<Serverproto::RaidDefinition>& definition : _raidDc->GetRaidDefinitions()) {
        request->add_raid_ids(definition->id());
    }
    const auto received = [this](const Message<Serverproto::GetRaidStatusResponse>& reply) {
        std::vector<Message<Serverproto::RaidStatus>> statuses;
        for (const Serverproto::RaidStatus& status : reply->raid_status()) {
            statuses.push_back(Share(status));
        }
        // An empty list is not the same as an unset one. Empty means that no raid has a status, so
        // all chests are kept; unset means that the request brought nothing, so LoadPendingRewards
        // keeps none.
        _raidStatuses = std::move(statuses);
    };
    const auto failed = [this](int64_t code) {
        LogError(Format("couldn't load raid status, failed with error code {0}", code));
        // Without statuses the hub cannot tell which raids are running, so this failure sends the
        // player home, while the other loads merely log theirs.
        _dialogManager->Alert(_lm->Localize("RAID_ERR_GENERAL_RETRY"),
                              {this, [this] { EnterState<HomeGameState>(); }});
    };
    _raidService->GetRaidStatus(request, {.success = {this, received},
                                          .failure = {this, failed},
                                          .done = finished,
                                          .silence = {this, &RaidSelectController::IsShutdown}});
}

void RaidSelectController::LoadClubRaidLeaderboardRank(Action finished) {
    const auto received = [this](const Message<Serverproto::GetClubRaidLeaderboardRankResponse>& reply) {
        // A reply without an entry clears the member. The check matters because protobuf's getter
        // returns a default instance for an absent field, which would pass for a real entry.
        _raidClubLeaderboardEntry = reply->has_club_leaderboard_entry()
                                        ? Share(reply->club_leaderboard_entry())
                                        : Message<Serverproto::ClubLeaderboardEntry>();
    };
    const auto failed = [this](int64_t code) {
        // The rank is an extra: the raids are listed without it, so a warning is enough.
        LogWarning(Format("couldn't load club raid leaderboard rank, failed with error code {0}", code));
    };
    _raidService->GetClubRaidLeaderboardRank(NewMessage<Serverproto::GetClubRaidLeaderboardRankRequest>(),
                                             {.success = {this, received},
                                              .failure = {this, failed},
                                              .done = finished,
                                              .silence = {this, &RaidSelectController::IsShutdown}});
}

void RaidSelectController::LoadPendingRewards(Action finished) {
    const auto received = [this](const Message<Serverproto::GetPendingRewardsResponse>& reply) {
        // Which chests belong to raids without a status is not known when the statuses failed, and the alert
        // of that failure takes the player home: the chests wait for the next visit.
        _pendingRewards = _raidStatuses ? RewardsWithoutStatus(reply->pending_rewards(), &*_raidStatuses)
                                        : std::vector<Message<Serverproto::PendingRaidReward>>();
    };
    const auto failed = [this](int64_t code) {
        // The member stays unset here, which AllLoaded treats like an empty list: the hub opens
        // without a detour to the chests.
        LogError(Format("couldn't load pending rewards, failed with error code {0}", code));
    };
    _raidService->GetPendingRaidRewards(NewMessage<Serverproto::GetPendingRewardsRequest>(),
                                        {.success = {this, received},
                                         .failure = {this, failed},
                                         .done = finished,
                                         .silence = {this, &RaidSelectController::IsShutdown}});
}

// The reply is not read here; this controller handles only the failure and the end of the request.
void RaidSelectController::GetClubInventory(Action finished) {
    const auto failed = [this](int64_t) { LogError("Failed to get club item inventory"); };
    _clubService->GetClubItemInventory(
        NewMessage<Serverproto::GetClubItemInventoryRequest>(),
        {.failure = {this, failed}, .done = finished, .silence = {this, &RaidSelectController::IsShutdown}});
}

// Fills in for the status request while raids are locked. The reply is not read here either; the
// rows are later taken from the raid domain controller.
void RaidSelectController::LoadRaidDefinitions(Action finished) {
    const auto failed = [this](int64_t) { LogError("Failed to get scheduled raids"); };
    _raidService->GetScheduledRaids(
        NewMessage<Serverproto::GetScheduledRaidsRequest>(),
        {.failure = {this, failed}, .done = finished, .silence = {this, &RaidSelectController::IsShutdown}});
}

void RaidSelectController::LoadClubExpedition(Action finished) {
    const auto received = [this](const Message<Serverproto::ExpeditionDefinitionResponse>& reply) {
        // Definition and status are each optional. An absent one becomes an empty message, so that
        // the view is not handed protobuf's default instance as if it were an expedition.
        _expeditionDefinition = reply->has_definition() ? Share(reply->definition())
                                                        : Message<Serverproto::ExpeditionDefinition>();
        _expeditionStatus =
            reply->has_status() ? Share(reply->status()) : Message<Serverproto::ExpeditionStatus>();
    };
    const auto failed = [this](int64_t code) {
        LogError(Format("couldn't load club expedition, failed with error code {0}", code));
    };
    _expeditionService->GetExpeditionDefinition(NewMessage<Serverproto::ExpeditionDefinitionRequest>(),
                                                {.success = {this, received},
                                                 .failure = {this, failed},
                                                 .done = finished,
                                                 .silence = {this, &RaidSelectController::IsShutdown}});
}

// Runs when the jobs are through. Nothing below works without the view, so a missing one ends it
// here.
void RaidSelectController::AllLoaded() {
    if (!_view) {
        return;
    }
    // Comes before the choice below, so that the initialization is finished on either path, also
    // when the player leaves for the chests at once.
    FeatureInitializeFinish(_entryContext);
    // With chests waiting, the rows and the top bar are skipped: the hub is entered again
    // afterwards and loads everything anew.
    if (_raidsUnlocked && _pendingRewards && !_pendingRewards->empty()) {
        ShowPendingRewards();
        return;
    }
    AllContentLoaded();
    ShowTopBar();
}

/// The chests of raids that no longer run come first; the hub returns after them.
void RaidSelectController::ShowPendingRewards() {
    // Relies on the caller's check that the list is not empty, as the first chest is read below.
    const auto chests = New<RaidRewardsGameState::TransitionContext>();
    *chests->PendingRewards = *_pendingRewards;
    // A fresh context rather than the one of this entry, as the return is an entry of its own.
    chests->NextState =
        DGameStateEnvelope{TypeOf<RaidSelectGameState>(), AFeatureController::CreateContext()};
    // Counts the first chest's completion film as seen, so that the chest screen opens on the
    // chest itself.
    chests->PreviouslyViewedCinematics->push_back(_pendingRewards->front()->raid_id());
    // With three chests the counter starts at 1 of 3: ConsumedRewards is the number of the chest
    // shown, not of those already opened.
    chests->TotalRewards = static_cast<int32_t>(_pendingRewards->size());
    chests->ConsumedRewards = 1;
    // RaidRewardsView::SetData shows the pedestal and the tier label only for STANDARD, so these
    // chests appear without them.
    chests->RaidType = Serverproto::NON_SEQUENTIAL;
    EnterState<RaidRewardsGameState>(chests);
}

void RaidSelectController::AllContentLoaded() {
    // Null tells the view that there are no statuses, as for a player without a club or with raids
    // locked.
    _view->AddRaids(_raidDc->GetRaidDefinitions(), _raidStatuses ? &*_raidStatuses : nullptr,
                    _raidClubLeaderboardEntry);
    std::string imagePath;
    // Game data may lack the raid constants; the expedition then gets an empty default image path.
    if (const Gamedata::RaidConstants* constants = _gamedataDc->GetRaidConstants()) {
        imagePath = std::string(Str(constants->ClubExpeditionDefaultPreviewImagePath()));
    }
    _view->AddClubExpedition(_expeditionDefinition, _expeditionStatus, imagePath);
    // Asked for after the raids and the expedition have been added, so that the view can take both
    // into account. TickUpdate compares the result with the same synced clock.
    _nextTurn = _view->NextTurn(Chronos::SyncedRealTimeUtc());
}

// Adds the items that raid tiers cost to start to the club currency, so the player sees what an
// attempt would use up.
void RaidSelectController::ShowTopBar() {
    DHudConfig hud = DHudConfig::NoCurrencyAndEnergy();
    hud.ClubCurrency = true;
    for (const Message<Serverproto::RaidDefinition>& definition : _raidDc->GetRaidDefinitions()) {
        for (const Serverproto::RaidTier& tier : definition->tiers()) {
            // Id 0 stands for a tier without a start cost.
            if (tier.start_cost_id() == 0) {
                continue;
            }
            // An item that the game data does not know is left out of the bar.
            if (const Gamedata::InventoryItem* item =
                    _gamedataDc->GetInventoryItem(tier.start_cost_id(), false)) {
                hud.AppendCustomData(item);
            }
        }
    }
    ShowHud(hud);
}

void RaidSelectController::Shutdown() {
    AFeatureController::Shutdown();
    _dialogManager->Shutdown();
}

void RaidSelectController::TickUpdate() {
    AFeatureController::TickUpdate();
    // Unset until AllContentLoaded has run, so no re-entry can start while the hub is still
    // loading or on its way to the chests.
    if (_nextTurn && *_nextTurn <= Chronos::SyncedRealTimeUtc()) {
        // A row whose raid opened or whose time ran out shows what was: the hub is entered again, reading the
        // statuses anew, and goes where an entry then goes, to the chests of a raid that ended.
        _nextTurn.reset();
        // The time was cleared first, so that another tick before the state changes does not ask
        // for the same entry twice.
        EnterState<RaidSelectGameState>(AFeatureController::CreateContext());
        return;
    }
    // Ticks may come before the view has loaded. The dialogs below are ticked regardless, since an
    // alert can be raised during loading.
    if (_view) {
        _view->TickUpdate();
    }
    _dialogManager->TickUpdate();
}

void RaidSelectController::HandleDispatchAction(DShowRaidDetailsAction action) {
    // The lock is checked first, so a press on the row of a locked raid gets its explanation even
    // when the action carries no definition.
    if (!_featureLockController->IsUnlockedOrExplain(Gamedata::LockableFeature::Raids) ||
        !action.RaidDefinition) {
        return;
    }
    // Membership is read anew here and in the handlers below, not taken from `_inClub`, which
    // holds what was true on entry.
    const Message<Serverproto::Player>& player = _playerDc->Player();
    if (!player || !PlayerExtensions::IsInAnyClub(*player)) {
        PromptToJoinClub(action.RaidDefinition->id(), JoinPrompt::Raid);
        return;
    }
    EnterState<RaidDetailsGameState>(New<RaidDetailsGameState::RaidDetailsTransitionContext>(
        action.RaidDefinition, RaidDetailsGameState::Tabs::Summary));
}

void RaidSelectController::HandleDispatchAction(DShowExpeditionAction action) {
    if (!_featureLockController->IsUnlockedOrExplain(Gamedata::LockableFeature::Expeditions)) {
        return;
    }
    const Message<Serverproto::Player>& player = _playerDc->Player();
    // The definition and the status may both be empty here, if the expedition request failed; they
    // are passed on as they are.
    if (player && PlayerExtensions::IsInAnyClub(*player)) {
        EnterState<ExpeditionFloorSelectGameState>(
            New<ExpeditionFloorSelectGameState::Context>(action.Definition, action.Status));
        return;
    }
    // Without a definition the prompt is logged under id 0. The expedition has its own text,
    // whereas raids and the dungeon use the default one.
    PromptToJoinClub(action.Definition ? action.Definition->season_id() : 0, JoinPrompt::Expedition,
                     "RAID_SELECT_EXPEDITION_NOT_IN_CLUB_WARNING");
}

void RaidSelectController::HandleDispatchAction(DShowClubDungeonAction) {
    if (!_featureLockController->IsUnlockedOrExplain(Gamedata::LockableFeature::ClubDungeon)) {
        return;
    }
    const Message<Serverproto::Player>& player = _playerDc->Player();
    if (player && PlayerExtensions::IsInAnyClub(*player)) {
        EnterState<ClubDungeonGameState>();
        return;
    }
    // The dungeon's action is not read for an id, so the one logged comes from the game data
    // constants.
    PromptToJoinClub(_gamedataDc->Constants().ClubDungeon(), JoinPrompt::Dungeon);
}

// Info and leaderboard are requested as popups, while shipments leave the hub for the store's
// state.
void RaidSelectController::HandleDispatchAction(DRaidSelectViewAction action) {
    switch (action.ActionType) {
        case DRaidSelectViewAction::Type::Info:
            _dispatchSystem->Dispatch(DPopupRequestAction{TypeOf<RaidSelectInfoController>(), nullptr});
            return;
        case DRaidSelectViewAction::Type::Leaderboard:
            _dispatchSystem->Dispatch(DPopupRequestAction{
                TypeOf<ClubLeaderboardController>(),
                New<ClubLeaderboardController::Context>(ClubLeaderboardType::OverallRaidsGlobal, 0)});
            return;
        case DRaidSelectViewAction::Type::Shipments:
            EnterState<StoreGameState>(New<StoreGameState::ShipmentContext>(
                OrEmpty(_gamedataDc->Constants().ShipmentIds()).Raid(), 0));
            return;
    }
}

void RaidSelectController::HandleDispatchAction(DChatPreviewIconWidgetAction action) {
    // The popup opens on the channel that the pressed preview icon was showing.
    _dispatchSystem->Dispatch(DPopupRequestAction{TypeOf<ChatPopupController>(),
                                                  New<ChatPopupController::Context>(action.Channel, true)});
}

// Explains that a club is needed and offers the club list. The prompt and the player's answer are
// logged as two events: for a raid with id 12, BTN_LOCKED and then BTN_FIND_CLUB or BTN_CANCEL,
// all with name "12" and St3 "RAID".
void RaidSelectController::PromptToJoinClub(uint64_t definitionId, JoinPrompt kind,
                                            const std::string& descriptionKey) {
    // Generated once per prompt and shared by its events, which ties the answer to the prompt it
    // belongs to.
    const int64_t referenceId = DKelvoSdkLogEventAction::GenerateReferenceId();
    const std::string name = std::to_string(definitionId);
    const char* st3 = kind == JoinPrompt::Raid      ? "RAID"
                      : kind == JoinPrompt::Dungeon ? "CLUB_CRAWL"
                                                    : "EXPEDITION";
    // Captures by value, because the dialog's buttons call it after this method has returned. The
    // `st3` pointer may be copied as it is, since it points to a string literal.
    const auto log = [this, referenceId, name, st3](const char* st2) {
        _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{
            .ReferenceId = referenceId, .Name = name, .St1 = "PROG", .St2 = st2, .St3 = st3});
    };
    // Logged before the dialog opens, so a prompt that is never answered is still recorded.
    log("BTN_LOCKED");
    const std::string text = _lm->Localize(
        descriptionKey.empty() ? std::string("RAID_SELECT_NOT_IN_CLUB_WARNING") : descriptionKey);
    _dialogManager->Confirm(text, _lm->Localize("RAID_SELECT_NOT_IN_CLUB_WARNING_BUTTON"),
                            {this,
                             [this, log] {
                                 // The choice is logged before the state change that leaves this
                                 // hub.
                                 log("BTN_FIND_CLUB");
                                 EnterState<SocialGameState>(New<SocialGameState::ClubListContext>());
                             }},
                            {this, [log] { log("BTN_CANCEL"); }});
}

}  // namespace Taviolo
