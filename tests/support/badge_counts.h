#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/screen_tour.h"

namespace Tessark {
class Badge;
}  // namespace Tessark

namespace Taviolo {

class EventGroupListItem;
class PvpModeListItem;

/// What the badges show, as a player finds them by taps: what a widget's badges count, the badges of a row of
/// tabs, of a store's tab, of a row of the schedule or of the modes, and each badge of the showing screens
/// that the badging controller's counting leaves wrong.
class BadgeCounts : public ScreenTour {
protected:
    /// Every badge that shows on the showing views that the controller's counting leaves wrong, with why: one
    /// that names a source and is not registered never shows, and one registered without a source counts 0.
    std::vector<std::string> MiscountedBadges();
    void ExpectEveryBadgeCounted(const std::string& where);

    /// The badges of the hidden rows and tiles of the lists at or below the widget (a grid's spare tiles,
    /// those that no row has filled yet) that the controller still counts or that hold a count: the context
    /// that such a badge keeps, none or a row's that another tile shows now, counts what nothing shown stands
    /// for.
    std::vector<std::string> HiddenRowsCounted(std::string_view path);
    /// How many rows and tiles at or below the widget are hidden.
    int HiddenRows(std::string_view path);

    /// What the badges at or below the widget count, those that show.
    int Counted(std::string_view path);
    static int Counted(const Ref<Component>& widget);

    /// The badge of the activity's row in the list at `list`, which a drag may have to bring into view.
    Ref<Badge> RowBadge(std::string_view list, uint64_t activityId);
    /// The counts of the badges of the tabs of the row of tabs at `path`, in their order, shown or not.
    std::vector<int> TabBadges(std::string_view path);
    /// The count of the badge of the store's tab of that id in its bar, shown or not.
    int StoreTabsBadge(uint64_t tabId);
    /// The count of the daily login's tab of the popup of the daily rewards, shown or not.
    int CalendarsTabBadge();
    /// Home's daily badge, from the start with the world as it is.
    int HomesDailyBadge();

    /// From home, the schedule of events, past the rewards of a table that ran out, which it shows first.
    void OpenTheSchedule();
    /// On the schedule, the row of that group or arena, brought into view.
    Ref<EventGroupListItem> ScheduledRowOf(uint64_t groupId);

    /// From home, the modes against other players: the arena's row among them.
    Ref<PvpModeListItem> ArenasModeRow();
    /// The count of the badge of the row that tells all that waits in an arena, shown or not.
    static int ArenasBadge(const Ref<Component>& row);
    /// Home, or back home, where the modes' row of the sample arena and then its row on the schedule count
    /// what waits in it; the schedule's badges are held counted on the way.
    std::pair<int, int> ArenasBadgesFromHome();
    /// From home, the modes' row of the arena, into the arena: its squad, or its podium once its run is over.
    void EnterTheArena();
    /// From the schedule, by the arena's row there, into the arena's preview and back to the schedule.
    void LookAtTheArenasPreview(const Ref<EventGroupListItem>& row);

    /// On the milestones, the row of the personal track's rung at that place in the list.
    static std::string PersonalRungsRow(int index);
    /// On the milestones, the rung at that place in the list claimed by its button: the claim sent, and the
    /// alerts that it brings answered.
    void ClaimPersonalRung(int index);
};

}  // namespace Taviolo
