/*
 * Runs the milestone reward screen from entry to claim. Initialize checks the context and runs one
 * job for the view and one for the reward table; FinishInitialization needs both results and shows
 * the screen. A claim passes the window and guard checks, takes the scrim and goes to the server.
 * Its answer updates the table held here, then feeds telemetry, other listeners and the view. The
 * context carries the selected tab from one entry of the state to the next.
 */
#include "events/milestones/event_milestone_reward_controller.h"

#include "app/kit/resync/unanswered_call_guard.h"
#include "events/milestones/event_milestone_reward_view.h"
#include "framework/dialogs/scrim_actions.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/hud_config.h"
#include "home/profile/player_profile_game_state.h"
#include "net/services/event_service.h"
#include "player/model/player_domain_controller.h"
#include "social/hub/social_game_state.h"

namespace Taviolo {

REGISTER_TYPE(EventMilestoneRewardGameState);

void EventMilestoneRewardGameState::Entering(const Ref<ITransitionContext>& context) {
    CreateAndRegisterController<EventMilestoneRewardController>(context);
}

void EventMilestoneRewardController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    // A claim whose answer never came may have gone through: once the record has been read again, the screen
    // opens afresh on the table as the server has it.
    _guard = Scope().Instantiate<UnansweredCallGuard>();
    // Entering the state again fetches the table anew, so nothing is patched here, and
    // CreateContext brings the selected tab along. finished reports success once the state change
    // has been asked for; it does not wait for the new table.
    _guard->SetRead({Weak{this}, [this](const Callback<void(bool)>& finished) {
                         EnterState<EventMilestoneRewardGameState>(CreateContext());
                         finished(true);
                     }});
    _context = Cast<EventMilestoneRewardGameState::Context>(context);
    // A null context and one of another type both end here. The guard is made ahead of these early
    // returns because Shutdown calls it without a null check.
    if (!_context) {
        FeatureInitializeFailed("Null context for Event Milestone Rewards");
        return;
    }
    if (_context->RewardTableId == 0) {
        FeatureInitializeFailed("Invalid reward table ID for EventMilestoneReward");
        return;
    }
    _initJobs = New<AsyncJobExecutor>();
    _initJobs->Add({Weak{this}, [this](Action done) { LoadView(done); }});
    _initJobs->Add({Weak{this}, [this](Action done) { GetRewardTable(done); }});
    // Each job has to call its done, after a failure too, or the screen would never get past
    // loading.
    _initJobs->Execute({Weak{this}, [this, context] { FinishInitialization(context); }});
}

void EventMilestoneRewardController::LoadView(Action done) {
    LoadAndRegisterView<EventMilestoneRewardView>({this,
                                                   [this, done](const Ref<EventMilestoneRewardView>& view) {
                                                       _view = view;
                                                       done();
                                                   }},
                                                  false);
}

void EventMilestoneRewardController::GetRewardTable(Action done) {
    const auto request = NewMessage<Serverproto::GetEventMilestoneRewardsRequest>();
    request->set_reward_table_id(_context->RewardTableId);
    const auto received = [this](const Message<Serverproto::GetEventMilestoneRewardsResponse>& response) {
        _table = Share(response->reward_table());
        _clubMembers = ShareAll(response->club_members());
    };
    _eventService->GetEventMilestoneRewards(
        request, {.success = {this, received},
                  .failure = {this,
                              [this](int64_t code) {
                                  // A failure is only logged and leaves _table null;
                                  // FinishInitialization checks for that and fails the feature.
                                  LogError("Error getting event milestone reward table: {0}", code);
                              }},
                  .done = done,
                  .silence = {this, &EventMilestoneRewardController::IsShutdown}});
}

EventMilestoneRewardType EventMilestoneRewardController::CorrectTab(
    EventMilestoneRewardType tab, const Serverproto::EventMilestoneRewardTable& table) {
    // An empty track gives way to the other one, whose size is not looked at. Club with 0 club
    // rewards becomes Personal; if both tracks are empty, Club gives Personal and Personal gives
    // Club.
    if (tab == EventMilestoneRewardType::Club && table.club_rewards_size() == 0) {
        return EventMilestoneRewardType::Personal;
    }
    if (tab == EventMilestoneRewardType::Personal && table.personal_rewards_size() == 0) {
        return EventMilestoneRewardType::Club;
    }
    return tab;
}

void EventMilestoneRewardController::FinishInitialization(const Ref<GameStateTransitionContext>& context) {
    if (!_table) {
        FeatureInitializeFailed("No reward table for event milestones");
        return;
    }
    if (!_view) {
        return;
    }
    DHudConfig config = DHudConfig::NoCurrencyAndEnergy();
    // If the point item is not in the game data, the HUD is shown without it and the screen still
    // opens.
    if (const auto* pointItem = _gamedataDC->GetInventoryItem(_table->milestone_point_item_id())) {
        config.AppendCustomData(pointItem);
    }
    ShowHud(config);
    // The view gets its data and its tab before Show, so the player does not see it unfilled.
    _view->SetData(_table, _clubMembers, _playerDC->Record().club_id(), _context->Type,
                   _context->OverrideShownExpiryTime);
    // The corrected tab is written back, so that the context agrees with what the view is told to
    // select.
    _context->Tab = CorrectTab(_context->Tab, *_table);
    _view->SelectTab(_context->Tab);
    _view->Show(true);
    FeatureInitializeFinish(context);
}

void EventMilestoneRewardController::TickUpdate() {
    AFeatureController::TickUpdate();
    // Ticks may come before LoadView has delivered the view.
    if (_view) {
        _view->TickUpdate();
    }
}

Ref<GameStateTransitionContext> EventMilestoneRewardController::CreateContext() {
    if (_context && _view) {
        // The player may have changed tabs since SelectTab, so the view's choice replaces the
        // stored one. Without a view the context goes back with the tab it had.
        _context->Tab = _view->SelectedTab();
    }
    return _context;
}

void EventMilestoneRewardController::Shutdown() {
    // An answer silenced by the shutdown never lifts the scrim.
    _claimScrim.Release();
    _guard->Shutdown();
    AFeatureController::Shutdown();
}

void EventMilestoneRewardController::HandleDispatchAction(DEventMilestoneRewardClaimAction action) {
    // Past the table's end the server has the rung to hand out itself, and takes no claim of it.
    if (_table && !EventMilestoneRewardView::IsClaimWindowOpen(*_table)) {
        return;
    }
    // While the outcome of an earlier claim is still unknown, no further claim is sent.
    if (!_guard->IsSure()) {
        return;
    }
    // Taken only after both early returns: the request's done callback and Shutdown are what
    // release it, so a tap turned away above would leave it held.
    _claimScrim.Take(_dispatchSystem.Get());
    const auto request = NewMessage<Serverproto::ClaimEventMilestoneRewardRequest>();
    request->set_reward_table_id(_context->RewardTableId);
    request->set_reward_id(action.RewardId);
    request->set_is_club_reward(action.RewardType == EventMilestoneRewardType::Club);
    // These two stay 0 and empty unless whoever built the context gave a bonus game mode.
    request->set_bonus_game_mode(_context->BonusGameMode);
    request->set_bonus_game_mode_id(_context->BonusGameModeId);
    const auto claimed = [this, action,
                          request](const Message<Serverproto::ClaimEventMilestoneRewardResponse>& response) {
        if (_table) {
            // The id is looked for in the claimed track alone: a claim of personal reward 3 leaves
            // a club reward 3 as it is.
            auto& rewards = request->is_club_reward() ? *_table->mutable_club_rewards()
                                                      : *_table->mutable_personal_rewards();
            for (auto& reward : rewards) {
                if (reward.id() == action.RewardId) {
                    reward.set_claimed(true);
                    break;
                }
            }
        }
        SendTelemetry(action, response);
        // Sent after the reward has been marked, so that by the time listeners and the view react,
        // _table already has it as claimed.
        _dispatchSystem->Dispatch(
            DEventMilestoneRewardClaimed{_context->RewardTableId, action.RewardId, action.RewardType});
        if (_view) {
            _view->CelebrateClaim(action.RewardType, action.RewardId, Share(response->inventory_delta()));
        }
    };
    const auto failed = [this, request](int64_t code) {
        LogError("Failed to claim event milestone reward.  RewardTableId={0} RewardId={1} IsClubReward={2}",
                 request->reward_table_id(), request->reward_id(), request->is_club_reward());
        _guard->Refused(code);
    };
    _eventService->ClaimEventMilestoneReward(
        request, {.success = {this, claimed},
                  .failure = {this, failed},
                  .done = {this, [this] { _claimScrim.Release(); }},
                  .silence = {this, &EventMilestoneRewardController::IsShutdown}});
}

std::string EventMilestoneRewardController::GetTelemetrySt3(MilestoneTypes type) {
    switch (type) {
        case MilestoneTypes::EventTower:
            return "TOWER";
        case MilestoneTypes::Raid:
            return "RAID";
        case MilestoneTypes::LeaderboardChallenge:
            return "LEADERBOARD";
        case MilestoneTypes::LimitedTimeArena:
            return "LTA";
        case MilestoneTypes::Expeditions:
            // Expeditions have no name of their own and end in the empty string. With no default
            // case, a compiler that checks enum switches can point out a newly added kind.
            break;
    }
    return {};
}

void EventMilestoneRewardController::SendTelemetry(
    const DEventMilestoneRewardClaimAction& claimAction,
    const Message<Serverproto::ClaimEventMilestoneRewardResponse>& reply) {
    // One id is shared by the claim event, the inventory event and the item events below, which
    // ties them to the same claim.
    const int64_t refId = DKelvoSdkLogEventAction::GenerateReferenceId();
    const std::string st3 = GetTelemetrySt3(_context->Type);
    // The table's id in decimal, so table 42 is reported as "42"; the context's id stands in when
    // no table is held.
    const std::string name = std::to_string(_table ? _table->id() : _context->RewardTableId);
    // Works on its own copy of the data and returns it with the context's tags added. The fixed
    // keys have to be in place before the call: a tag named "ITEM" is dropped only because "ITEM"
    // is already there.
    const auto withTags = [this](AnalyticsData data) {
        if (_context->AnalyticsTags) {
            for (const auto& [key, value] : *_context->AnalyticsTags) {
                // The fixed keys keep their values.
                if (!data.contains(key)) {
                    data.insert_or_assign(key, value);
                }
            }
        }
        return data;
    };
    AnalyticsData claimData;
    // The reward's track goes out as text here, while its id travels as the event's Val.
    claimData.insert_or_assign(
        "ITEM",
        Any(std::string(claimAction.RewardType == EventMilestoneRewardType::Club ? "Club" : "Personal")));
    claimData.insert_or_assign("ITEM_CATEGORY", Any(std::string("Milestone")));
    claimData.insert_or_assign("CLUB_ID", Any(_playerDC->Record().club_id()));
    _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = refId,
                                                      .Name = name,
                                                      .St1 = "PROG",
                                                      .St2 = "REWARD_CLAIMED",
                                                      .St3 = st3,
                                                      .Val = claimAction.RewardId,
                                                      .Data = withTags(std::move(claimData))});
    const auto delta = Share(reply->inventory_delta());
    _dispatchSystem->Dispatch(
        DKelvoSdkLogInventoryDeltaAction{.ReferenceId = refId, .Name = name, .St3 = st3, .Delta = delta});
    // Adds one event for each promotion material in the delta. A delta with two such items and one
    // of another type gives two events here, besides the two already dispatched above.
    for (const auto& item : delta->items()) {
        const auto* definition = _gamedataDC->GetInventoryItem(item.id(), false);
        // An id without a definition is passed over in the same way as an item of another type.
        if (definition == nullptr ||
            definition->Type() != Gamedata::InventoryItemType::UnitPromotionMaterial) {
            continue;
        }
        const int64_t owned = _playerDC->GetItemCount(item.id());
        AnalyticsData data;
        data.insert_or_assign("ITEM", Any(std::string(Str(definition->NameKey()))));
        data.insert_or_assign("ITEM_CATEGORY", Any(std::string("Shard")));
        // Both balance keys carry the same number, the player's count of this item. Val below is
        // the amount in the delta instead: a grant of 5 reports 5 there, whatever the player owns.
        data.insert_or_assign("HC_BAL", Any(owned));
        data.insert_or_assign("SC_BAL", Any(owned));
        data.insert_or_assign("PLAYER_LEVEL", Any(_playerDC->Record().level()));
        data.insert_or_assign("SPENDER", Any(_playerDC->Record().is_spender()));
        _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = refId,
                                                          .Name = name,
                                                          .St1 = "ECO",
                                                          .St2 = "CHARACTER_TOKENS_SOURCE",
                                                          .St3 = st3,
                                                          .Val = static_cast<int64_t>(item.count()),
                                                          .Data = withTags(std::move(data))});
    }
}

void EventMilestoneRewardController::HandleDispatchAction(DEventMilestoneRewardViewAction action) {
    if (action.ActionType == DEventMilestoneRewardViewAction::Type::JoinAClub) {
        EnterState<SocialGameState>(New<SocialGameState::ClubListContext>());
    }
}

void EventMilestoneRewardController::HandleDispatchAction(DEventMilestonePlayerListItemAction action) {
    // A row without a player id has no profile to open, so its tap does nothing.
    if (action.PlayerID.empty()) {
        return;
    }
    EnterState<PlayerProfileGameState>(
        New<PlayerProfileGameState::RemotePlayerTransitionContext>(action.PlayerID));
}

}  // namespace Taviolo
