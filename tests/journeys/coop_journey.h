#pragma once

// The way from home to the co-op event's squad screen, which the co-op journeys share.

#include "battle/squad/squad_select_game_state.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "events/screen/event_group_list_item.h"
#include "events/screen/event_list_item.h"
#include "events/screen/event_view.h"
#include "events/screen/scheduled_event_game_state.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "sandbox/core/inventory.h"
#include "sandbox/events/event_content.h"
#include "social/pvp/coop/coop_battle_game_state.h"
#include "support/battle_journey.h"

namespace Taviolo {

class CoopJourney : public BattleJourney {
protected:
    /// Above the schedule's unlock.
    static constexpr int EVENTS_LEVEL = 9;
    static constexpr const char* POPUP = "MatchmakingPopupView";
    static constexpr const char* VERSUS = "RemoteBattleStateTransitionView";
    static constexpr const char* INVITE = "BattleInviteFriendPopupView";

    CoopJourney() {
        SetLevel(EVENTS_LEVEL);
        // Heroes strong enough to win beside any partner.
        Server().Edit([](Sandbox::World& world) {
            for (const uint64_t unit : {1001, 1002, 1003}) {
                Sandbox::PutUnit(world, nullptr, Sandbox::MakeUnit(world, unit, 30));
            }
        });
    }

    /// From home through the schedule and the lantern group to the first tier's squad screen.
    void OpenCoopSquad() {
        StartAtHome();
        Tap("HomeView.ScheduledEventsButton");
        WaitForState<ScheduledEventGameState>();
        WaitForView("ResolvedEventMilestoneRewardsView");
        Tap("ResolvedEventMilestoneRewardsView.CloseHandlers[0]");
        WaitUntilGone("ResolvedEventMilestoneRewardsView");
        TapGroup(Sandbox::LANTERN_GROUP_ID);
        WaitForList(AEventView::EventListType::Events);
        Tap("ScheduledEventView.EventList/EventListItem[0]._enterButton");
        WaitForList(AEventView::EventListType::EventTiers);
        View<ScheduledEventView>()->Fields().EventTierList->GoToIndex(0);
        Wait(0.3f);
        Tap("ScheduledEventView.EventTierList/EventTierListItem[0]._enterBattleButton");
        WaitForState<SquadSelectGameState>();
        WaitForView("SquadSelectView");
        Wait(1);
    }

    /// Drags the schedule until the group's row is in view, and enters it.
    void TapGroup(uint64_t groupId) {
        for (int drags = 0; drags < 6; ++drags) {
            for (const auto& row : FindAll<EventGroupListItem>("ScheduledEventView.EventGroupList")) {
                const auto enter = row->GetTransform()->FindDescendant("_enterButtonSmall");
                if (row->IsVisible() && row->EventGroupId() == groupId && enter &&
                    enter->GetSceneObject()->IsActiveInHierarchy()) {
                    Tap(enter->GetSceneObject()->GetComponent<Button>());
                    return;
                }
            }
            Drag("ScheduledEventView.EventGroupList", {-600, 0});
            Wait(0.5f);
        }
        FAIL() << "the group's row never came into view";
    }

    void WaitForList(AEventView::EventListType list) {
        WaitUntil(
            [this, list] {
                return View<ScheduledEventView>() && View<ScheduledEventView>()->ShownList() == list;
            },
            "the list");
    }

    /// The invite popup over the squad screen, with the friends listed.
    void OpenInvitePopup() {
        Tap("SquadSelectView.InviteFriendButton");
        WaitForView(INVITE);
        Wait(0.5f);
    }

    void WaitForCoopBattle() {
        WaitUntil([this] { return IsIn<CoopBattleGameState>() && !View(VERSUS); }, "the co-op battle");
    }
};

}  // namespace Taviolo
