/*
 * Carries out what the player does on the events screens: it turns the actions of rows, chests and
 * buttons into screen changes, popups and server requests. The action handlers sort an action by
 * its type and pass it to a command method, which looks the event up again among _eventGroupData,
 * refuses one that has ended, and then enters a state or sends a request. Requests that win
 * battles, refresh a limit, activate a group or claim a chest go out only while _guard is sure of
 * the player's record, and refusals are reported back to it. Those sent from here directly hold
 * _requestScrim until they are answered. Battle counts come from the player's statuses, so the
 * caches and the view are brought up to date after a refresh.
 */
#include <limits>
#include <utility>

#include "app/kit/dialogs/dialog_manager.h"
#include "app/kit/resync/unanswered_call_guard.h"
#include "app/services/feature_lock_controller.h"
#include "app/services/telemetry_translator.h"
#include "battle/squad/squad_select_game_state.h"
#include "engine/core/saturating.h"
#include "events/arena/model/lta_actions.h"
#include "events/milestones/event_milestone_reward_game_state.h"
#include "events/model/event_extensions.h"
#include "events/model/event_group_model.h"
#include "events/model/event_model.h"
#include "events/model/event_utility.h"
#include "events/screen/event_controller.h"
#include "events/screen/event_view.h"
#include "framework/device/haptic_controller.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/logging/log_metadata_actions.h"
#include "framework/text/time_format_util.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "net/services/battle_service.h"
#include "net/services/event_service.h"
#include "player/item_details/item_rewards_preview_controller.h"
#include "player/model/player_domain_controller.h"
#include "pve/instant_battle/instant_battle_controller.h"
#include "pve/instant_battle/instant_battle_rewards_controller.h"
#include "sdk/kelvo_sdk_actions.h"
#include "social/club/model/club_util.h"
#include "social/club/services/club_service_utility.h"
#include "social/club/widgets/club_support_request_button.h"
#include "store/pack_opening/pack_opening_game_state.h"
#include "store/screen/store_game_state.h"
#include "units/details/unit_details_game_state.h"
#include "units/spell_upgrade/spell_upgrade_game_state.h"

namespace Taviolo {

// The rows' and the view's actions

void AEventController::HandleDispatchAction(DEventViewAction action) {
    switch (action.ActionType) {
        case DEventViewAction::Type::InstantWinAll:
            InstantWinAll();
            break;
        case DEventViewAction::Type::ShowVip:
            EnterState<StoreGameState>(New<StoreGameState::DeepLinkToItemContext>(
                OrEmpty(_gamedataDC->GetVipPerks()).UpgradePreviewDeepLinkStoreDefId()));
            break;
    }
}

void AEventController::HandleDispatchAction(DEventGroupListItemAction action) {
    if (!action.EventGroup) {
        return;
    }
    switch (action.ActionType) {
        case DEventGroupListItemAction::Type::Select:
            SelectEventGroup(action.EventGroup);
            break;
        case DEventGroupListItemAction::Type::Activate:
            // Groups of this kind pass their start time along because the content id alone may
            // match more than one of them; ActivateEventGroup uses the start to pick the one that
            // was tapped. Other kinds pass none and get the first match.
            if (action.EventGroup->LayoutType() == EventGroupTypes::LeaderboardChallenge) {
                ActivateEventGroup(action.EventGroup->ContentId(),
                                   action.EventGroup->GetStartAndEndDateRanges().first);
            } else {
                ActivateEventGroup(action.EventGroup->ContentId(), std::nullopt);
            }
            break;
    }
}

void AEventController::HandleDispatchAction(DEventListItemAction action) {
    // EnterBattle from an event's row starts no battle: it selects the event. The battle itself
    // starts from a tier's row, which has its own action. An expired row needs nothing here, since
    // CheckForExpiredEventOrStatus is the place for events that run out.
    switch (action.ActionType) {
        case DEventListItemAction::Type::EnterBattle:
            SelectEvent(action.EventContentId, std::nullopt);
            break;
        case DEventListItemAction::Type::TowerEventClicked:
            SelectTowerEvent(action.EventContentId, action.TowerEventMapId);
            break;
        case DEventListItemAction::Type::EventExpired:
            break;
    }
}

void AEventController::HandleDispatchAction(DEventTierListItemAction action) {
    // Both commands below dereference the id at once, so an action without one has to stop here.
    if (!action.EventId) {
        return;
    }
    switch (action.ActionType) {
        case DEventTierListItemAction::Type::EnterBattle:
            EnterBattle(action.EventId);
            break;
        case DEventTierListItemAction::Type::InstantBattle:
            InstantBattle(action.EventId);
            break;
    }
}

void AEventController::HandleDispatchAction(DEventRefreshAttemptAction action) {
    if (action.SelectedEvent) {
        ConfirmBattleLimitRefresh(action.SelectedEvent);
    }
}

void AEventController::HandleDispatchAction(DEventViewClearSelectedEventGroupAction) {
    // Leaving a group drops its id from the log metadata, so later log entries aren't filed under
    // a group that is no longer open, and puts back the default HUD. Leaving an event, below,
    // clears the metadata alone, because the group around it is still open.
    _dispatchSystem->Dispatch(DSetLogMetadataAction{"event_group_id", std::nullopt, false});
    ShowDefaultHud();
}

void AEventController::HandleDispatchAction(DEventViewClearSelectedEventAction) {
    _dispatchSystem->Dispatch(DSetLogMetadataAction{"event_id", std::nullopt, false});
}

void AEventController::HandleDispatchAction(DEventStatusProcessedAction) {
    CacheActiveEventStatusesAndUpdateView();
}

void AEventController::HandleDispatchAction(DUnitListItemAction action) {
    if (action.Type == DUnitListItemAction::ActionType::Clicked) {
        EnterState<UnitDetailsGameState>(
            New<UnitDetailsGameState::Context>(_playerDC->PlayerId(), action.UnitDefinitionId));
    }
}

void AEventController::HandleDispatchAction(DSpellListItemAction action) {
    EnterState<SpellUpgradeGameState>(
        New<SpellUpgradeGameState::Context>(action.SpellDefinitionId, true, -1));
}

void AEventController::HandleDispatchAction(DClubSupportRequestButtonAction action) {
    // The button's action reaches whoever handles its type, so it counts here only when it is
    // about event attempts and its owner is this screen's own view. Without the owner check, a tap
    // on the same button elsewhere would spend the support on the event selected here.
    if (action.RequestType != Serverproto::CLUB_SUPPORT_REQUEST_SCHEDULED_EVENT_ATTEMPT || !_view ||
        action.OwnerIdentifier != Ref<Object>(_view)) {
        return;
    }
    const auto request = _clubUtil->GetClubSupportRequestForLocalPlayer(action.RequestType);
    // One button has two meanings. With no request, or one that isn't fulfilled yet, the tap asks
    // the club for support; once the request is fulfilled, the tap spends it on the selected
    // event's battle limit.
    if (!request || request->state() != Serverproto::CLUB_SUPPORT_REQUEST_STATE_FULFILLED) {
        _clubServiceUtility->RequestClubSupport(action.RequestType, {this, &AEventController::IsShutdown});
        return;
    }
    const auto event = _view->SelectedEvent();
    // An unset content id reads as 0, which names no event to refresh.
    if (!event || event->content_id() == 0) {
        return;
    }
    // The support is marked as claimed in the success callback, so a refresh that the server
    // refuses leaves it available for another try. The lambda keeps the request found above rather
    // than looking it up again when the answer comes.
    RefreshBattleLimit(
        event->content_id(), true,
        {this, [this, request] { _clubServiceUtility->MarkClubSupportRequestClaimed(request); }});
}

void AEventController::HandleDispatchAction(DEventRewardChestAction action) {
    if (!action.RewardChest) {
        return;
    }
    // The chest's state decides what a tap does: a locked chest previews its possible rewards, a
    // claimable one is claimed, and a claimed one ignores the tap.
    switch (_eventUtility->GetEventRewardChestState(action.RewardChest)) {
        case EventRewardChestState::Locked:
            _dispatchSystem->Dispatch(DPopupRequestAction{
                TypeOf<ItemRewardsPreviewController>(),
                New<ItemRewardsPreviewController::Context>(ShareAll(action.RewardChest->possible_rewards()),
                                                           action.RewardChest->name(), std::string())});
            break;
        case EventRewardChestState::Claimable:
            // The end of the event is checked just before the claim, and the player is told of it.
            // A chest whose event is not among the loaded groups skips this check and is still
            // sent to the server, which then decides.
            if (const auto model = FindEventModel(action.RewardChest->tier_id().event_content_id());
                model && SaysItHasEnded(*model->Event())) {
                break;
            }
            ClaimRewardChest(Share(action.RewardChest->tier_id()));
            break;
        case EventRewardChestState::Claimed:
            break;
    }
}

void AEventController::HandleDispatchAction(DEventViewStoreDeepLinkAction action) {
    EnterState<StoreGameState>(New<StoreGameState::DeepLinkToTabContext>(action.StoreTabDefId));
}

void AEventController::HandleDispatchAction(DEventViewMilestoneRewardAction action) {
    // Max stands for no start found. It lies after any current time, so the rewards screen opens
    // only when the selected group was found and has begun; otherwise the player gets the
    // coming-soon text.
    DateTime start = DateTime::Max();
    if (_view) {
        for (const auto& group : _eventGroupData) {
            if (group->ContentId() == _view->SelectedEventGroupId()) {
                start = group->GetStartAndEndDateRanges().first;
                break;
            }
        }
    }
    // Synchronized time is used rather than the device's clock, so changing the clock on the
    // device doesn't open the rewards early. A group that starts at exactly this moment counts as
    // begun.
    const DateTime now = Chronos::SyncedRealTimeUtc();
    if (now >= start) {
        EnterState<EventMilestoneRewardGameState>(New<EventMilestoneRewardGameState::Context>(
            action.EventMilestoneRewardTableId, EventMilestoneRewardType::Personal,
            MilestoneTypes::EventTower));
        return;
    }
    _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize(
        "EVENT_COMINGSOON_PREVIEW_FORMAT",
        TimeFormatUtil::FormatTimeSpan(start - now, LocalizationManager::NumberFormatters(), true))});
}

void AEventController::HandleDispatchAction(DClubInventoryItemDailyLimitMaxedAction) {
    if (_view) {
        _view->RefreshItemRewardPreview();
    }
}

void AEventController::HandleDispatchAction(DInstantBattleViewAction action) {
    if (action.ActionType == DInstantBattleViewAction::Type::EventAttemptsRefreshed) {
        CacheActiveEventStatusesAndUpdateView();
    }
}

void AEventController::HandleDispatchAction(DLtaLeaderboardProgressWidgetAction action) {
    if (action.ActionType == DLtaLeaderboardProgressWidgetAction::Type::Clicked) {
        EnterState<EventMilestoneRewardGameState>(New<EventMilestoneRewardGameState::Context>(
            action.MilestoneRewardsTableId, EventMilestoneRewardType::Personal,
            MilestoneTypes::LimitedTimeArena));
    }
}

// Battles

void AEventController::WarnForDepletedPersistentRewardsBeforeProceeding(
    const Message<Serverproto::EventIdentifier>& eventId, Action action) {
    // The action runs at once when persistent rewards are still to be earned, or later from the
    // dialog's button when they are used up. Callers can't tell which, so the action must hold
    // copies of what it needs and not references to the caller's locals.
    if (_eventUtility->HasEarnedAllPersistentRewards(*eventId)) {
        _dialogManager->Confirm(_lm->Localize("ITEM_REWARD_PERSISTENT_DEPLETED_WARNING"),
                                _lm->Localize("ITEM_REWARD_PERSISTENT_DEPLETED_WARNING_BUTTON"), action);
        return;
    }
    action();
}

bool AEventController::SaysItHasEnded(const Serverproto::Event& event) {
    // Besides answering, this shows the alert, so a caller that gets true just returns and adds no
    // message of its own. In combined conditions it stands last, after the null check that makes
    // its argument valid.
    if (!EventExtensions::HasEnded(event)) {
        return false;
    }
    // The screen reloads its events a moment after one ends; until then its tiers still show.
    AlertText(EventExpiredLocKey());
    return true;
}

void AEventController::EnterBattle(const Message<Serverproto::EventIdentifier>& eventId) {
    const auto model = FindEventModel(eventId->event_content_id());
    if (!model || SaysItHasEnded(*model->Event())) {
        return;
    }
    const Message<Serverproto::Event>& event = model->Event();
    // The index is checked whole: cut to 32 bits, one far past the tiers would name an early one.
    if (std::cmp_less_equal(event->tiers_size(), eventId->tier_index())) {
        return;
    }
    const auto tierIndex = static_cast<int32_t>(eventId->tier_index());
    // The lambda takes its own copy of the event handle, because the reference above points into a
    // model that a reload may replace while the warning stands. The tier is read again from that
    // copy when the action runs.
    WarnForDepletedPersistentRewardsBeforeProceeding(
        eventId, {this, [this, event, eventId, tierIndex] {
                      const Serverproto::EventTier& tier = event->tiers(tierIndex);
                      // Tier indexes start at 0: of 5 tiers, index 4 is the last, as 5 == 4 + 1.
                      const bool isLastTier = event->tiers_size() == tierIndex + 1;
                      EnterState(SquadScreenType(),
                                 New<SquadSelectGameState::EventContext>(
                                     eventId, tier.battle_node(), EventType(), isLastTier, tier.ruleset()));
                  }});
}

void AEventController::InstantBattle(const Message<Serverproto::EventIdentifier>& eventId) {
    // The lock comes first, as it explains itself to the player; a locked feature then isn't
    // followed by a second message about the event's end.
    if (!_featureLockController->IsUnlockedOrExplain(FeatureLockController::Feature::InstantBattle)) {
        return;
    }
    if (const auto model = FindEventModel(eventId->event_content_id());
        model && SaysItHasEnded(*model->Event())) {
        return;
    }
    // A daily event is fought at once, one battle per tap, with no warning about depleted rewards.
    // Other kinds go through that warning to a popup that is given the entry cost and the number
    // of battles left.
    if (EventType() == EventGameStateContext::EventType::Daily) {
        SendDailyInstantBattle(eventId);
    } else {
        OfferScheduledInstantBattle(eventId);
    }
}

void AEventController::SendDailyInstantBattle(const Message<Serverproto::EventIdentifier>& eventId) {
    // While the record is unsure, a second request might repeat one that the server has already
    // carried out, so nothing is sent. The return comes before the scrim is taken, which would
    // otherwise stay up with no answer to release it.
    if (!_guard->IsSure()) {
        return;
    }
    constexpr uint32_t NUM_BATTLES = 1;
    _requestScrim.Take(_dispatchSystem.Get());
    const auto request = NewMessage<Serverproto::InstantBattleEventRequest>();
    *request->mutable_event_id() = *eventId;
    request->set_num_battles(NUM_BATTLES);
    const auto won = [this, eventId](const Message<Serverproto::InstantBattleEventResponse>& response) {
        // One reference id is shared by the battle event and its inventory delta, which lets
        // telemetry join what was won to the battle that gave it.
        const int64_t refId = DKelvoSdkLogEventAction::GenerateReferenceId();
        const std::string battleId = _telemetryTranslator->TelemetryBattleId(*eventId);
        _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = refId,
                                                          .Name = battleId,
                                                          .St1 = "PROG",
                                                          .St2 = "BATTLE_SIMULATION",
                                                          .St3 = "CHALLENGE",
                                                          .Val = int64_t{NUM_BATTLES}});
        const auto delta = Share(response->inventory_delta());
        _dispatchSystem->Dispatch(DKelvoSdkLogInventoryDeltaAction{
            .ReferenceId = refId, .Name = battleId, .St3 = "CHALLENGE", .Delta = delta});
        _dispatchSystem->Dispatch(
            DPopupRequestAction{TypeOf<InstantBattleRewardsController>(),
                                New<InstantBattleRewardsController::EventContext>(delta)});
    };
    const auto failed = [this, eventId](int64_t code) {
        LogError("Failed to instant battle event id {0} tier index {1}", eventId->event_content_id(),
                 eventId->tier_index());
        // The guard gets the refusal's code as well as the log, so that it can judge what the
        // failure means for the player's record.
        _guard->Refused(code);
    };
    _battleService->InstantBattleEvent(request, {.success = {this, won},
                                                 .failure = {this, failed},
                                                 .done = {this, [this] { _requestScrim.Release(); }},
                                                 .silence = {this, &AEventController::IsShutdown}});
}

void AEventController::OfferScheduledInstantBattle(const Message<Serverproto::EventIdentifier>& eventId) {
    const auto model = FindEventModel(eventId->event_content_id());
    if (!model) {
        return;
    }
    const Message<Serverproto::Event>& event = model->Event();
    // The index is checked whole: cut to 32 bits, one far past the tiers would name an early one.
    if (std::cmp_less_equal(event->tiers_size(), eventId->tier_index())) {
        return;
    }
    const auto tierIndex = static_cast<int32_t>(eventId->tier_index());
    const auto status = _playerDC->GetEventStatus(event->content_id());
    // An event without a status has no battles counted against it yet, so its whole limit is open.
    // With a limit of 3, no status gives 3, and a status with 1 remaining gives 1.
    const uint64_t maxBattles = status ? status->battles_remaining() : event->battle_limit();
    WarnForDepletedPersistentRewardsBeforeProceeding(
        eventId, {this, [this, event, eventId, tierIndex, maxBattles] {
                      // The node is a reference into the captured event, so it is taken here,
                      // inside the lambda, which keeps that event alive. The cost is clamped on
                      // its way to 32 bits: one too large stays at the maximum instead of wrapping
                      // to a small price.
                      const Serverproto::BattleNode& node = event->tiers(tierIndex).battle_node();
                      _dispatchSystem->Dispatch(DPopupRequestAction{
                          TypeOf<InstantBattleController>(),
                          New<InstantBattleController::EventContext>(
                              EventType(), eventId, event, node.entry_cost_id(),
                              Saturating::Cast<uint32_t>(node.entry_cost_count()), maxBattles)});
                  }});
}

void AEventController::UpdateInstantWinAllEnabled() {
    const bool canInstantWin =
        Lists::Any(_eventGroupData, [](const auto& group) { return group->CanInstantWin(); });
    if (_view) {
        // The button is disabled in one case: a VIP player with no group that can be won
        // instantly, which includes having no groups at all. For other players it stays enabled
        // whatever the groups hold.
        _view->SetInstantWinAllEnabled(!_playerDC->IsVip() || canInstantWin);
    }
}

void AEventController::InstantWinAll() {
    if (!_guard->IsSure()) {
        return;
    }
    // Winning them all is an instant win too: switched off, it says so, as a single tier's does.
    if (!_featureLockController->IsUnlockedOrExplain(FeatureLockController::Feature::InstantBattle)) {
        return;
    }
    // Summed before the request goes out and carried into the callback, because the cached
    // statuses may have changed by the time the answer comes. The sum saturates, so extreme counts
    // can't overflow it.
    int64_t previous = 0;
    for (const auto& status : _activeEventStatuses) {
        previous = Saturating::Add<int64_t>(previous, status->battles_remaining());
    }
    const auto won = [this,
                      previous](const Message<Serverproto::InstantBattleAllDailyEventsResponse>& response) {
        SendInstantWinAllTelemetry(previous, response);
        _dispatchSystem->Dispatch(DPopupRequestAction{
            TypeOf<InstantBattleRewardsController>(),
            New<InstantBattleRewardsController::EventContext>(Share(response->inventory_delta()))});
    };
    // Under a scrim, as every other command of the screen: without one the button takes a second tap while
    // the first is answered, and the player wins everything twice over, the second time nothing.
    _requestScrim.Take(_dispatchSystem.Get());
    _battleService->InstantBattleAllDailyEvents(
        NewMessage<Serverproto::InstantBattleAllDailyEventsRequest>(),
        {.success = {this, won},
         .failure = {this,
                     [this](int64_t code) {
                         LogError("Failed to instant win all daily events");
                         _guard->Refused(code);
                     }},
         .done = {this, [this] { _requestScrim.Release(); }},
         .silence = {this, &AEventController::IsShutdown}});
}

void AEventController::SendInstantWinAllTelemetry(
    int64_t previousBattlesRemaining,
    const Message<Serverproto::InstantBattleAllDailyEventsResponse>& response) {
    // The same sum over the same cache, taken when the answer arrives. The event's value is the
    // difference, the battles used up: 3 and 2 left before and none now gives 5 - 0 = 5.
    int64_t remaining = 0;
    for (const auto& status : _activeEventStatuses) {
        remaining = Saturating::Add<int64_t>(remaining, status->battles_remaining());
    }
    const int64_t refId = DKelvoSdkLogEventAction::GenerateReferenceId();
    _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = refId,
                                                      .St1 = "PROG",
                                                      .St2 = "VIP_COMPLETE_ALL",
                                                      .St3 = "CHALLENGE",
                                                      .Val = previousBattlesRemaining - remaining});
    _dispatchSystem->Dispatch(DKelvoSdkLogInventoryDeltaAction{
        .ReferenceId = refId, .St3 = "CHALLENGE", .Delta = Share(response->inventory_delta())});
}

// Battle limits

void AEventController::ConfirmBattleLimitRefresh(const Message<Serverproto::Event>& evt) {
    if (!_guard->IsSure() || SaysItHasEnded(*evt)) {
        return;
    }
    const auto status = _playerDC->GetEventStatus(evt->content_id());
    // The status holds how often the limit was refreshed, so without one there is no telling which
    // price applies, and no dialog opens.
    if (!status) {
        return;
    }
    const uint64_t refreshNumber = status->battle_limit_refreshed_count();
    // The count of refreshes done is also the index of the next price. With three prices, two
    // refreshes done pick index 2, the last; after the third, 3 >= 3 ends it here without a
    // dialog. An event with no prices can't be refreshed this way.
    if (refreshNumber >= static_cast<uint64_t>(evt->battle_limit_refresh_cost_size())) {
        return;
    }
    const Serverproto::ItemCount& cost = evt->battle_limit_refresh_cost(static_cast<int>(refreshNumber));
    // The dialog's callback keeps the id alone and looks the event up again, so it doesn't act on
    // an event or a status that is out of date.
    const uint64_t eventContentId = evt->content_id();
    // The dialog may stand while the event ends, or while its battle limit resets: battles back need no
    // refresh.
    const auto confirmed = [this, eventContentId] {
        // The event as the screen holds it now, which a reload may have brought since.
        if (const auto model = FindEventModel(eventContentId); model && SaysItHasEnded(*model->Event())) {
            return;
        }
        const auto current = _playerDC->GetEventStatus(eventContentId);
        // A status that has vanished meanwhile doesn't stop the purchase; only one that shows
        // battles left does.
        if (current && current->battles_remaining() != 0) {
            AlertText("EVENT_VICTORIES_REMAINING_ALERT");
            return;
        }
        RefreshBattleLimit(eventContentId, false, nullptr);
    };
    _dialogManager->ConfirmBuy(_lm->Localize("EVENT_BATTLE_REFRESH_CONFIRM_PROMPT"), cost.item_id(),
                               cost.count(), {this, confirmed});
}

void AEventController::RefreshBattleLimit(uint64_t eventContentId, bool useFreeClubSupport, Action success) {
    // Asked again even though ConfirmBattleLimitRefresh has asked, because the guard may have
    // become unsure while its dialog stood, and the club support button comes here without that
    // check.
    if (!_guard->IsSure()) {
        return;
    }
    _requestScrim.Take(_dispatchSystem.Get());
    const auto request = NewMessage<Serverproto::RefreshEventBattleLimitRequest>();
    request->set_event_content_id(eventContentId);
    request->set_use_free_club_support(useFreeClubSupport);
    const auto refreshed = [this, eventContentId,
                            success](const Message<Serverproto::RefreshEventBattleLimitResponse>& response) {
        // The callback is optional: the paid refresh passes none, while the club's passes the step
        // that marks the support as claimed. It runs ahead of the view's update, so the view is
        // redrawn after that step has been started.
        if (success) {
            success();
        }
        _dispatchSystem->Dispatch(
            DKelvoSdkLogInventoryDeltaAction{.ReferenceId = DKelvoSdkLogEventAction::GenerateReferenceId(),
                                             .Name = std::to_string(eventContentId),
                                             .St3 = "REFRESH",
                                             .Delta = Share(response->inventory_delta())});
        CacheActiveEventStatusesAndUpdateView();
    };
    const auto failed = [this, eventContentId](int64_t code) {
        LogError("Failed to refresh event battle limit for event {0}", eventContentId);
        _guard->Refused(code);
    };
    _eventService->RefreshBattleLimit(request, {.success = {this, refreshed},
                                                .failure = {this, failed},
                                                .done = {this, [this] { _requestScrim.Release(); }},
                                                .silence = {this, &AEventController::IsShutdown}});
}

// Groups and chests

void AEventController::ActivateEventGroup(uint64_t eventGroupId, std::optional<DateTime> startTime) {
    if (!_guard->IsSure()) {
        return;
    }
    _hapticController->Vibrate();
    Ref<IEventGroupModel> model;
    for (const auto& group : _eventGroupData) {
        if (group->ContentId() != eventGroupId) {
            continue;
        }
        // The first group with the id is kept as a fallback, and one that also matches the start
        // replaces it and ends the search. If two groups share an id and start on day 1 and day 8,
        // a start of day 8 picks the second; no start, or one that matches neither, picks the
        // first.
        if (!model) {
            model = group;
        }
        if (startTime && group->GetStartAndEndDateRanges().first == *startTime) {
            model = group;
            break;
        }
    }
    // The model sends the activation itself and gets the view to work with; any rewards come back
    // through ProcessActivationRewards. If a reload has removed the group, nothing is sent.
    if (model) {
        model->ActivateGroup(_view, {this, &AEventController::ProcessActivationRewards});
    }
}

void AEventController::ClaimRewardChest(const Message<Serverproto::EventIdentifier>& eventIdentifier) {
    if (!_guard->IsSure()) {
        return;
    }
    _requestScrim.Take(_dispatchSystem.Get());
    const auto request = NewMessage<Serverproto::ClaimEventRewardChestRequest>();
    *request->mutable_event_id() = *eventIdentifier;
    const auto claimed = [this, eventIdentifier](
                             const Message<Serverproto::ClaimEventRewardChestResponse>& response) {
        // Success and failure each release the scrim as their first step, where the other requests
        // leave it to the done callback. On success it has to be gone before the pack opening
        // state is entered below.
        _requestScrim.Release();
        const auto progress = _playerDC->GetEventProgress(*eventIdentifier);
        // The progress update goes out before the screen changes, so listeners learn of the claim
        // while this screen is still current. A player without recorded progress counts as having
        // 0 stars.
        _dispatchSystem->Dispatch(
            DEventProgressUpdatedAction{eventIdentifier, progress ? progress->star_count() : 0, true});
        const auto context = New<PackOpeningGameState::Context>(
            Share(response->inventory_delta()), Format("EVENT_{0}", Serverproto::ToJson(*eventIdentifier)));
        EnterState<PackOpeningGameState>(context);
    };
    const auto failed = [this, eventIdentifier](int64_t code) {
        _requestScrim.Release();
        LogError("Failed to claim event reward chest with id {0}", Serverproto::ToJson(*eventIdentifier));
        _guard->Refused(code);
    };
    _eventService->ClaimEventRewardChest(request, {.success = {this, claimed},
                                                   .failure = {this, failed},
                                                   .silence = {this, &AEventController::IsShutdown}});
}

}  // namespace Taviolo
