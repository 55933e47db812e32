/*
 * Declares the roster row that ClubHubView fills. Initialize hands over the dependencies first;
 * each binding then calls SetData, SetBackgroundColor and ShowSortLabel in that order, so a row
 * stands for one entry at a time.
 */
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/views/widget_dependency_container.h"
#include "social/club/model/club_hub_roster_entry.h"
#include "social/club/model/club_hub_roster_sort_mode.h"

namespace Taviolo {

class PlayerAvatar;

/// One member of a club's roster: picture, name, leader's mark and the value of the roster's order.
class ClubHubRosterListItem final : public WrappedScrollRectListItem {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void Shutdown() override;
    void SetData(const Ref<ClubHubRosterEntry>& player);
    void ShowSortLabel(ClubHubRosterSortMode mode);

    // ClubHubView asks the list's template row for this colour and paints it on the rows of
    // players other than the local one.
    Color BackgroundColor() const;
    void SetBackgroundColor(Color color);

private:
    void Clicked();

    Ref<DispatchSystem> _dispatchSystem;
    Ref<LocalizationManager> _lm;
    Ref<ClubHubRosterEntry> _player;

    SERIALIZED(Ref<Button>, _listItemButton);
    SERIALIZED(Ref<PlayerAvatar>, _avatar);
    SERIALIZED(Ref<Label>, _nameLabel);
    SERIALIZED(Ref<Label>, _roleLabel);
    SERIALIZED(Ref<Image>, _leaderIcon);
    SERIALIZED(Ref<Image>, _bg);
};

}  // namespace Taviolo
