/*
 * Reads the counts that badges hold on the screens under test, and gathers as lines of text those
 * that are at odds with the badging controller. The finders weigh a badge's named sources, its
 * registration with the controller and its count against each other, and an empty list means that
 * they found nothing at odds. The remaining methods walk by taps between home, the schedule, the
 * modes and the arena, or read a single row's or tab's badge. The class keeps no fields of its
 * own, so a walk depends on the screen that the step before it left showing.
 */
#include "support/badge_counts.h"

#include <gmock/gmock.h>

#include <stdexcept>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "events/arena/preview/lta_preview_event_game_state.h"
#include "events/daily/tabs/daily_login_and_reward_tab_view.h"
#include "events/screen/event_group_list_item.h"
#include "events/screen/event_view.h"
#include "events/screen/scheduled_event_game_state.h"
#include "framework/badges/badge.h"
#include "framework/badges/badging_controller.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/tabs/tab.h"
#include "framework/views/view.h"
#include "framework/views/view_controller.h"
#include "home/widgets/player_activity_list_item.h"
#include "player/model/player_domain_controller.h"
#include "sandbox/events/event_content.h"
#include "social/pvp/arena/pvp_mode_list_item.h"
#include "store/widgets/store_ui_tab.h"

namespace Taviolo {
namespace {

/// Whether the badge counts any source.
bool HasASource(const Badge& badge) {
    // Sources come from two separate enums, and a source of either one is enough; asking one alone
    // would take the other's badges for badges without a source.
    return badge.HasSource(BadgingSource::All) || badge.HasSource(BadgingSource2::All);
}

// A badge with no list row among its parents is never of a hidden row, as the null row makes this
// false.
bool IsOfAHiddenRow(const Ref<Badge>& badge) {
    const Ref<WrappedScrollRectListItem> row = badge->GetComponentInParent<WrappedScrollRectListItem>();
    return row && !row->IsVisible();
}

// Climbs from the object to the root and puts each parent's name in front: "Badge", then
// "Row/Badge", then "View/Row/Badge". The slash is added only once the path holds something, so
// none trails.
std::string BadgePath(const Ref<SceneObject>& object) {
    std::string path;
    for (Ref<Transform> at = object->GetTransform(); at; at = at->Parent()) {
        path = at->GetSceneObject()->Name() + (path.empty() ? "" : "/" + path);
    }
    return path;
}

}  // namespace

std::vector<std::string> BadgeCounts::MiscountedBadges() {
    std::vector<std::string> findings;
    const Ref<ABadgingController> controller = Get<ABadgingController>();
    for (const Ref<AView>& view : Get<ViewController>()->Views()) {
        if (!view || !view->HasFields() || !view->IsShowing()) {
            continue;
        }
        // Switched-off badges are fetched too and then dropped by their state in the hierarchy,
        // which also covers a badge whose parent is the one switched off.
        for (const Ref<Badge>& badge :
             view->GetSceneObject()->GetComponentsInChildren<Badge>(Search::IncludeInactive)) {
            // A list's model row and the rows that it keeps aside stand switched off, counted by nobody.
            if (!badge->GetSceneObject()->IsActiveInHierarchy()) {
                continue;
            }
            const bool registered = controller->IsRegistered(badge);
            // A list's hidden row is out of the counting; `HiddenRowsCounted` holds it to that.
            if (IsOfAHiddenRow(badge)) {
                continue;
            }
            // With a source and no registration, a count of 0 is reported and a count of 2 is not.
            // A registered badge with a source passes whatever it counts, and so does an
            // unregistered one without a source.
            if (HasASource(*badge) && !registered && badge->Count() == 0) {
                findings.push_back(BadgePath(badge->GetSceneObject()) +
                                   ": names a source, nothing counts it");
            } else if (!HasASource(*badge) && registered) {
                findings.push_back(BadgePath(badge->GetSceneObject()) + ": counted, but names no source");
            }
        }
    }
    return findings;
}

// Registration and count are looked at apart, because a badge taken out of the counting can still
// hold an old number; one badge can therefore give two findings.
std::vector<std::string> BadgeCounts::HiddenRowsCounted(std::string_view path) {
    std::vector<std::string> findings;
    const Ref<ABadgingController> controller = Get<ABadgingController>();
    for (const Ref<Badge>& badge : FindAll<Badge>(path)) {
        if (!IsOfAHiddenRow(badge)) {
            continue;
        }
        if (controller->IsRegistered(badge)) {
            findings.push_back(BadgePath(badge->GetSceneObject()) + ": hidden, and counted");
        }
        if (badge->Count() != 0) {
            findings.push_back(BadgePath(badge->GetSceneObject()) + ": hidden, and holds " +
                               std::to_string(badge->Count()));
        }
    }
    return findings;
}

// `HiddenRowsCounted` is also empty when no row is hidden at all, so a number above 0 here shows
// that it had hidden rows to look at.
int BadgeCounts::HiddenRows(std::string_view path) {
    return static_cast<int>(std::ranges::count_if(FindAll<WrappedScrollRectListItem>(path),
                                                  [](const auto& row) { return !row->IsVisible(); }));
}

void BadgeCounts::ExpectEveryBadgeCounted(const std::string& where) {
    EXPECT_THAT(MiscountedBadges(), testing::IsEmpty()) << where;
}

// A path with no badge below it gives 0, the same as badges that count nothing.
int BadgeCounts::Counted(std::string_view path) {
    int count = 0;
    for (const Ref<Badge>& badge : FindAll<Badge>(path)) {
        count += badge->Count();
    }
    return count;
}

int BadgeCounts::Counted(const Ref<Component>& widget) {
    int count = 0;
    for (const Ref<Badge>& badge : widget->GetComponentsInChildren<Badge>()) {
        count += badge->Count();
    }
    return count;
}

// Rows that carry no activity are passed over. Null means that no row in the list stands for the
// activity at the moment, so a caller must check before it reads the count.
Ref<Badge> BadgeCounts::RowBadge(std::string_view list, uint64_t activityId) {
    for (const auto& row : FindAll<PlayerActivityListItem>(list)) {
        if (row->Activity() && row->Activity()->definition_id() == activityId) {
            return row->GetSceneObject()->GetComponentInChildren<Badge>(Search::IncludeInactive);
        }
    }
    return nullptr;
}

// A tab without a badge still adds a 0, which keeps the places in line with the tabs: counts of 2,
// no badge and 1 give {2, 0, 1}.
std::vector<int> BadgeCounts::TabBadges(std::string_view path) {
    std::vector<int> counts;
    for (const auto& tab : FindAll<Tab>(path)) {
        counts.push_back(tab->GetBadge() ? tab->GetBadge()->Count() : 0);
    }
    return counts;
}

// A missing tab is recorded as a failure without ending the test, and the -1 keeps it apart from a
// tab that counts 0.
int BadgeCounts::StoreTabsBadge(uint64_t tabId) {
    for (const Ref<StoreUiTab>& tab : FindAll<StoreUiTab>("StoreTabView.TabScrollRect")) {
        if (tab->StoreTabId() == tabId) {
            return tab->GetSceneObject()->GetComponentInChildren<Badge>(Search::IncludeInactive)->Count();
        }
    }
    ADD_FAILURE() << "the store's bar shows no tab " << tabId;
    return -1;
}

// The tab is found by the definition id in the player's own record rather than by its place in the
// popup.
int BadgeCounts::CalendarsTabBadge() {
    const uint64_t login = Get<PlayerDomainController>()->Record().daily_login_status().definition_id();
    for (const auto& tab : FindAll<DailyLoginAndRewardTabListItem>("DailyLoginAndRewardTabView")) {
        if (tab->TabId() == login) {
            return tab->GetSceneObject()->GetComponentInChildren<Badge>(Search::IncludeInactive)->Count();
        }
    }
    ADD_FAILURE() << "the popup shows no tab of the daily login " << login;
    return -1;
}

int BadgeCounts::HomesDailyBadge() {
    return Counted("HomeView.DailyActivityButton");
}

// The rewards are closed without first looking whether they show, unlike in
// `ArenasBadgesFromHome`.
void BadgeCounts::OpenTheSchedule() {
    Tap("HomeView.ScheduledEventsButton");
    WaitForState<ScheduledEventGameState>();
    CloseTheResolvedRewards();
    Settle();
}

Ref<EventGroupListItem> BadgeCounts::ScheduledRowOf(uint64_t groupId) {
    View<ScheduledEventView>()->ScrollToEventGroup(groupId, 0.0f);
    Settle();
    // The rows are read only after the scroll has settled, and a hidden row is passed over even if
    // its id matches. A group that is not found throws, so the caller never gets null.
    for (const auto& row : FindAll<EventGroupListItem>("ScheduledEventView.EventGroupList")) {
        if (row->IsVisible() && row->EventGroupId() == groupId) {
            return row;
        }
    }
    throw std::runtime_error("the schedule does not list " + std::to_string(groupId));
}

// The arena is taken to be the second of the modes, at index 1, so a list of fewer than two rows
// throws.
Ref<PvpModeListItem> BadgeCounts::ArenasModeRow() {
    const std::vector<Ref<PvpModeListItem>> rows = OpenPvpModes();
    if (rows.size() < 2) {
        throw std::runtime_error("the modes list no arena: " + DescribeScreen());
    }
    return rows[1];
}

int BadgeCounts::ArenasBadge(const Ref<Component>& row) {
    // A row can hold several badges, so the right one is told by the source it names, not by its
    // place.
    for (const Ref<Badge>& badge : row->GetComponentsInChildren<Badge>(Search::IncludeInactive)) {
        if (badge->HasSource(BadgingSource2::LtaFirstSeenPreview)) {
            return badge->Count();
        }
    }
    ADD_FAILURE() << "the row has no badge of what waits in its arena";
    return -1;
}

// Starts from home or from a screen with the HUD's home button, and ends at home, so that it can
// be called again at once. The pair holds the modes' count first and the schedule's second.
std::pair<int, int> BadgeCounts::ArenasBadgesFromHome() {
    if (!IsShowing("HomeView")) {
        Tap("HudView.HomeButton");
        WaitForHome();
    }
    Settle();
    const int amongTheModes = ArenasBadge(ArenasModeRow());
    Tap("HudView.HomeButton");
    WaitForHome();
    Tap("HomeView.ScheduledEventsButton");
    WaitForState<ScheduledEventGameState>();
    Settle();
    if (View("ResolvedEventMilestoneRewardsView")) {
        CloseTheResolvedRewards();
    }
    const int onTheSchedule = ArenasBadge(ScheduledRowOf(Sandbox::CINDER_ARENA_ID));
    // Held here while the schedule still shows, since `MiscountedBadges` looks only at showing
    // views; after the tap on home it would judge other badges.
    ExpectEveryBadgeCounted("the schedule with the arena");
    Tap("HudView.HomeButton");
    WaitForHome();
    return {amongTheModes, onTheSchedule};
}

void BadgeCounts::EnterTheArena() {
    TapTheLimitedTimeArenaRow();
    WaitForView("LtaPvpLobbyView");
    Settle();
}

// Each tap waits for the state that it leads to, and the way back is tapped only once the tab view
// that holds its button shows.
void BadgeCounts::LookAtTheArenasPreview(const Ref<EventGroupListItem>& row) {
    Tap(row->GetTransform()->FindDescendant("_enterButtonSmall")->GetSceneObject()->GetComponent<Button>());
    WaitForState<LtaPreviewEventGameState>();
    WaitForView("LtaUnitsRewardsTabView");
    Settle();
    Tap("LtaUnitsRewardsTabView.PreviewBackButton");
    WaitForState<ScheduledEventGameState>();
    Settle();
}

// The index goes into the path as it stands: 2 ends it in "EventMilestoneRewardListItem[2]".
std::string BadgeCounts::PersonalRungsRow(int index) {
    return "EventMilestoneRewardView.PersonalRewardsScrollRect/EventMilestoneRewardListItem[" +
           std::to_string(index) + "]";
}

void BadgeCounts::ClaimPersonalRung(int index) {
    // Cleared first, so that a claim sent earlier cannot satisfy the check at the end.
    Server().ClearCalls();
    Tap(PersonalRungsRow(index) + "._claimButton");
    Settle();
    AnswerTheAlerts();
    // A failed assertion leaves only this method; the test that called it runs on unless it checks
    // for the failure.
    ASSERT_THAT(Server().Calls(), testing::Contains("claim_event_milestone_reward"));
}

}  // namespace Taviolo
