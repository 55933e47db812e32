/*
 * Declares the club activity tab: the view, the rows of its tier and member lists, and the data
 * and actions that pass between them. A tier row sends its whole tier data in an action, which the
 * view takes as the new selection and the rows use to set their highlight. The member entries are
 * shared objects whose values the view rewrites on each selection, while their order in the list
 * is the ranking. The public update methods need the view's assets to be loaded.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/views/view.h"
#include "framework/views/widget_dependency_container.h"
#include "proto/serverproto.h"

namespace Tessark {
class SingleAssetRegistry;
}

namespace Tessark::UI {
class TimerLabel;
class WrappedScrollRect;
}  // namespace Tessark::UI

namespace Taviolo {

class DeepLinkHandler;
class GamedataDomainController;
class InventoryItemListItem;
struct DInventoryItemListItemAction;

/// One tier of a club activity, with the club's total for the activity.
struct DClubActivityTierData {
    // The activity travels with the tier because the contributions and the deep link belong to the
    // activity, while the goal and the rewards belong to the tier.
    Message<Serverproto::ClubActivity> Activity{};
    Message<Serverproto::ClubActivityTier> Tier{};
    // The sum of all contributions to the activity, not the part that counts for this tier;
    // sibling tiers hold the same number.
    uint64_t CurrentValue = 0;
};

// Holds the data itself rather than a row index, so a receiver can act on it without access to the
// view's list.
struct DSelectClubActivityTierAction {
    DClubActivityTierData ActivityData{};
};

/// A member and what they gave to the selected activity.
class ClubActivityPlayerData final : public Object {
public:
    explicit ClubActivityPlayerData(Message<Serverproto::PlayerProfileSimple> player)
        : Player(std::move(player)) {}

    Message<Serverproto::PlayerProfileSimple> Player;
    // Belongs to the currently selected activity and is overwritten when another one is selected;
    // 0 means that no contribution was found.
    uint64_t CurrentValue = 0;
};

struct DClubActivityViewAction {
    enum class Type { FindClub };

    Type ActionType{};
};

/// One tier of an activity: its name, goal and the club's progress towards it.
class ClubActivityTierListItem final : public WrappedScrollRectListItem,
                                       public Handles<DSelectClubActivityTierAction> {
public:
    // Must come before SetData and before any tap, since both need the localization or dispatch
    // system fetched here.
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void SetData(const DClubActivityTierData& data);
    void SetSelected(bool selected);
    void Shutdown() override;
    void ListItemClicked();

private:
    void HandleDispatchAction(DSelectClubActivityTierAction action) override;

    Ref<DispatchSystem> _dispatchSystem;
    Ref<LocalizationManager> _lm;
    // Empty until the first SetData. Until then a tap does nothing and no selection matches the
    // row.
    std::optional<DClubActivityTierData> _data;

    SERIALIZED(Ref<Button>, _listItemButton);
    SERIALIZED(Ref<Label>, _titleLabel);
    SERIALIZED(Ref<Label>, _descriptionLabel);
    // Visible only while the goal is not reached; the checkmark takes over from there.
    SERIALIZED(Ref<Label>, _progressLabel);
    SERIALIZED(Ref<SceneObject>, _completeCheckmark);
    SERIALIZED(Ref<Graphic>, _selectedGraphic);
    SERIALIZED(Color, _selectedColor);
    SERIALIZED(Color, _unselectedColor);
};

/// One member ranked by what they gave to the selected activity.
class ClubActivityPlayerListItem final : public WrappedScrollRectListItem {
public:
    // The rank index counts from 0 for the greatest value.
    void SetData(const ClubActivityPlayerData& data, int rankIndex);

private:
    SERIALIZED(Ref<Image>, _icon);
    SERIALIZED(Ref<Label>, _nameLabel);
    SERIALIZED(Ref<Label>, _valueLabel);
    // Colours by rank, best first. The last one also serves the ranks after it, and the list may
    // be empty.
    SERIALIZED(std::vector<Color>, _iconColors);
};

/// The club tab of the activities: the club, its activities' tiers and the club's progress, the selected
/// tier's rewards, the members ranked by what they gave, and the countdown to the reset. Without a club, a
/// way to find one.
class ClubActivityView final : public AStandardView,
                               public Handles<DSelectClubActivityTierAction, DInventoryItemListItemAction> {
public:
    VIEW_FIELDS(AStandardView) {
        // Shown in turn with ClubContainer: SetData and SetNoClubData switch both together, so one
        // is on while the other is off.
        SERIALIZED(Ref<SceneObject>, NoClubContainer);
        SERIALIZED(Ref<Button>, FindClubButton);
        SERIALIZED(Ref<SceneObject>, ClubContainer);
        SERIALIZED(Ref<RawImage>, ClubAvatarImage);
        SERIALIZED(Ref<Label>, ClubNameLabel);
        SERIALIZED(Ref<Label>, ClubDescriptionLabel);
        SERIALIZED(Ref<Label>, ResetTimerLabel);
        SERIALIZED(Ref<WrappedScrollRect>, ActivitiesScrollRect);
        SERIALIZED(Ref<WrappedScrollRect>, PlayersScrollRect);
        SERIALIZED(Ref<WrappedScrollRect>, RewardsScrollRect);
        // Disabled when the selected activity's deep link leads nowhere or when there is no tier
        // to select.
        SERIALIZED(Ref<Button>, GoButton);
    };

    using Activities = std::vector<Message<Serverproto::ClubActivity>>;

    // Replaces everything on the tab and moves the selection to the first tier.
    void SetData(const Message<Serverproto::Club>& club, const Activities& activities, DateTime resetTime);
    void SetNoClubData();
    void TickUpdate();
    // Accepts an element of the view's own tier list, as it keeps a copy and does not change that
    // list.
    void SelectActivity(const DClubActivityTierData& data);
    // Call this before UpdateActivityTiers; on its own it leaves the members unranked with values
    // of 0.
    void UpdatePlayers(const Serverproto::Club& club);
    // Takes its own copy, so sorting does not disturb the caller's list.
    void UpdateActivityTiers(Activities activities);

    /// Sort order, lowest first.
    static void SortActivities(Activities& activities);
    /// The greatest value first.
    static void SortPlayers(std::vector<Ref<ClubActivityPlayerData>>& players);

    // Ordered by the activities' sort order, with the tiers of one activity side by side. An
    // activity without tiers has no entry.
    const std::vector<DClubActivityTierData>& TierData() const { return _tierData; }
    const std::vector<Ref<ClubActivityPlayerData>>& SortedPlayers() const { return _sortedPlayers; }

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    // Runs for a tapped tier row; the view changes the rewards and the ranking, and the rows see
    // to their own highlight.
    void HandleDispatchAction(DSelectClubActivityTierAction action) override;
    void HandleDispatchAction(DInventoryItemListItemAction action) override;

    void InitializeTier(const Ref<ClubActivityTierListItem>& item);
    void BindTier(const Ref<ClubActivityTierListItem>& item, int index);
    void BindPlayer(const Ref<ClubActivityPlayerListItem>& item, int index);
    void InitializeReward(const Ref<InventoryItemListItem>& item);
    void BindReward(const Ref<InventoryItemListItem>& item, int index);
    void DeepLinkClicked();
    void FindClubClicked();

    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<DeepLinkHandler> _deepLinkHandler{this};
    // Created when the assets have loaded and given up at shutdown, so it is null outside that
    // span.
    Ref<SingleAssetRegistry> _iconAssetRegistry;
    std::vector<DClubActivityTierData> _tierData;
    // The position in this list is the rank once a tier has been selected. Sorting moves the
    // references, not the entries.
    std::vector<Ref<ClubActivityPlayerData>> _sortedPlayers;
    Ref<TimerLabel> _resetTimerLabel;
    // A copy and not a pointer into the tier list, so it stays valid while that list is cleared
    // and rebuilt.
    std::optional<DClubActivityTierData> _selectedActivityTier;
};

}  // namespace Taviolo
