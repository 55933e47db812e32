/*
 * Takes the player from an arena screen to other screens and popups. Screens are entered through
 * the GameStateMachine, popups are requested by dispatched actions, and PersonalMilestones and
 * Emotes only build a context for the caller to enter with. The two functions that call a service
 * first work alike: they take a scrim hold, send the call, and on the way to the new screen enter
 * its state before they release the hold. The caller's isShutdown goes along as the call's
 * silence, which ties the callbacks to the life of the screen that asked.
 */
#include "events/arena/model/lta_state_utils.h"

#include <memory>

#include "battle/squad/squad_select_game_state.h"
#include "events/arena/celebration/lta_celebrate_event_game_state.h"
#include "events/arena/join/lta_info_pop_up_controller.h"
#include "events/arena/preview/lta_preview_event_game_state.h"
#include "events/milestones/event_milestone_reward_game_state.h"
#include "events/model/event_domain_controller.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/dialogs/scrim_hold.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/popups/popup_actions.h"
#include "framework/states/game_state_machine.h"
#include "framework/views/widget_dependency_container.h"
#include "net/services/lta_service.h"
#include "net/services/store_service.h"
#include "player/inventory/inventory_game_state.h"
#include "sdk/kelvo_sdk_controller.h"
#include "social/chat/popup/chat_popup_controller.h"
#include "store/model/store_data.h"
#include "store/screen/store_game_state.h"

namespace Taviolo::LtaStateUtils {

namespace {

// Enters the state together with the scrim action for state changes, so that callers choose only
// the state and its context.
template <class TState>
void EnterBehindScrim(const WidgetDependencyContainer& dependencies, const Ref<ITransitionContext>& context) {
    dependencies.Resolve<GameStateMachine>()->EnterState<TState>(context, DShowScrimAction::ForStateChange());
}

}  // namespace

void Enter(const Ref<WidgetDependencyContainer>& dependencies,
           const Message<Serverproto::LimitedTimeArena>& arena) {
    // Celebration is asked for before preview, and whatever is neither falls through to the squad
    // screen, so every arena leads somewhere.
    if (EventDomainController::GetIsLtaInCelebration(*arena)) {
        EnterBehindScrim<LtaCelebrateEventGameState>(*dependencies,
                                                     New<LtaCelebrateEventGameState::Context>(arena, false));
    } else if (EventDomainController::GetIsLtaPreview(*arena)) {
        EnterBehindScrim<LtaPreviewEventGameState>(*dependencies,
                                                   New<LtaPreviewEventGameState::Context>(arena));
    } else {
        // Its own squad screen deals with a closed window, a hidden leaderboard and the end.
        EnterBehindScrim<SquadSelectGameState>(*dependencies,
                                               New<SquadSelectGameState::LtaPvpContext>(arena));
    }
}

void EnterCelebrateForTopPlacement(const Ref<WidgetDependencyContainer>& dependencies,
                                   const Message<Serverproto::LimitedTimeArena>& arena,
                                   Predicate isShutdown) {
    const auto stateMachine = dependencies->Resolve<GameStateMachine>();
    // Only logs, and captures nothing, so it needs no owner. The way to the celebration is left to
    // the done callback.
    const auto failed = [](int64_t code) {
        Log::Error(LogCategory::Service, "GetCurrentLimitedTimeArenas rpc failed: {0}", code);
    };
    // Shared by the call's callbacks: a call silenced with its screen lets go of it with them.
    const auto hold = std::make_shared<ScrimHold>();
    const Ref<DispatchSystem> dispatch = dependencies->DispatchSystem();
    const auto celebrate = [stateMachine, arena, hold, dispatch] {
        // The change of state covers the way to the celebration before the call's claim goes.
        stateMachine->EnterState<LtaCelebrateEventGameState>(
            New<LtaCelebrateEventGameState::Context>(arena, true));
        hold->Release();
    };
    // The hold is taken before the call goes out, so that no callback can release it before it was
    // taken. Once this function returns, only the callbacks keep the hold alive.
    hold->Take(dispatch.Get());
    // No success handler is given, as the reply is not read here: the celebration gets the arena
    // that the caller passed in. Moving celebrate from done to success would strand the player on
    // the old screen whenever the call fails.
    dependencies->Resolve<Serverproto::LtaService>()->GetLimitedTimeArenaStatuses(
        NewMessage<Serverproto::GetLimitedTimeArenaStatusesRequest>(),
        {.failure = {Unowned, failed}, .done = {stateMachine, celebrate}, .silence = std::move(isShutdown)});
}

void OpenStore(const Ref<WidgetDependencyContainer>& dependencies, const std::vector<uint64_t>& storeTabs,
               Predicate isShutdown) {
    const Ref<DispatchSystem> dispatch = dependencies->DispatchSystem();
    const auto kelvoSdk = dependencies->Resolve<KelvoSdkController>();
    // Shared by the call's callbacks: a call silenced with its screen lets go of it with them.
    const auto hold = std::make_shared<ScrimHold>();
    // The tabs are captured by value, because the caller's vector is only borrowed by reference
    // and may be gone by the time the reply arrives.
    const auto loaded = [dependencies, kelvoSdk, storeTabs,
                         hold](const Message<Serverproto::StoreResponse>& reply) {
        const auto context = New<StoreGameState::Context>();
        // The set drops repeated tabs and the order in which they were given: 7, 3, 7 becomes 3,
        // 7.
        context->StoreData = New<StoreData>(
            reply, StoreData::IapValidityChecker{kelvoSdk, &KelvoSdkController::IsIapProductValid},
            std::set<uint64_t>(storeTabs.begin(), storeTabs.end()));
        context->StoreData->TitleOverrideKey = "LTA_STORE_TITLE";
        // The state change brings its own scrim before the hold is released. In the reverse order
        // the old screen could be open to input for a moment.
        EnterBehindScrim<StoreGameState>(*dependencies, context);
        hold->Release();
    };
    // A failed load only lifts the scrim: no state is entered, so the player stays on the screen
    // that asked for the store.
    const auto failed = [dispatch, hold](int64_t) { hold->Release(); };
    hold->Take(dispatch.Get());
    // Unlike the celebration, the store is entered from success and not from done, since its data
    // is built from the reply. Both outcomes must release the hold, or the scrim would outlast the
    // call.
    dependencies->Resolve<Serverproto::StoreService>()->Store(
        NewMessage<Serverproto::StoreRequest>(),
        {.success = {dependencies, loaded}, .failure = {dispatch, failed}, .silence = std::move(isShutdown)});
}

void OpenChat(DispatchSystem& dispatch, Serverproto::ChatChannelType channel) {
    dispatch.Dispatch(DPopupRequestAction{.PopupControllerType = TypeOf<ChatPopupController>(),
                                          .Context = New<ChatPopupController::Context>(channel, true)});
}

void OpenInfo(DispatchSystem& dispatch, const Message<Serverproto::LimitedTimeArena>& arena) {
    // The CanShow condition is met at all times, so the popup does not depend on the state of the
    // screen beneath it. The lambda captures nothing and therefore needs no owner.
    dispatch.Dispatch(DPopupRequestAction{.PopupControllerType = TypeOf<LtaInfoPopUpController>(),
                                          .Context = New<LtaInfoPopUpController::Context>(arena),
                                          .CanShow = {Unowned, [] { return true; }}});
}

// Nothing is entered here. The caller passes the context to the state machine, and the table id
// must be that of an arena, since the milestone type is fixed to LimitedTimeArena.
Ref<GameStateTransitionContext> PersonalMilestones(uint64_t milestoneRewardsTableId) {
    return New<EventMilestoneRewardGameState::Context>(
        milestoneRewardsTableId, EventMilestoneRewardType::Personal, MilestoneTypes::LimitedTimeArena);
}

// Like PersonalMilestones, this only builds the context, with the emotes tab chosen in advance.
Ref<GameStateTransitionContext> Emotes() {
    return New<InventoryGameState::Context>(InventoryGameState::Tab::Emotes, -1, -1, -1);
}

}  // namespace Taviolo::LtaStateUtils
