/*
 * Declares the club page as a passive view: its setters write into the serialized fields, and its
 * buttons answer with dispatched actions. What it remembers between calls is the roster and the
 * sort mode, which the list's row callbacks read. ShowLoadingScrim(false) has to come before the
 * calls that show or hide single buttons, since it activates a whole group of them.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "framework/badges/badge.h"
#include "framework/controls/label.h"
#include "framework/controls/lockable_feature.h"
#include "framework/views/view.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"
#include "social/club/model/club_hub_roster_entry.h"
#include "social/club/model/club_hub_roster_sort_mode.h"

namespace Tessark {
class ABadgingController;
}

namespace Tessark::UI {
class WrappedScrollRect;
}

namespace Taviolo {

class ClubHubRosterListItem;
class FeatureLockController;
class GamedataDomainController;

/// The page of one club: its crest, name, description, policy and level, its roster, and the buttons that
/// act on it. While the club loads, the columns and the buttons are hidden.
class ClubHubView final : public AStandardView {
public:
    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<Label>, HeadingLabel);
        SERIALIZED(Ref<Label>, DescriptionLabel);
        SERIALIZED(Ref<Label>, InvitePolicyLabel);
        SERIALIZED(Ref<Label>, LevelRequirementLabel);
        SERIALIZED(Ref<WrappedScrollRect>, RosterScrollRect);
        SERIALIZED(Ref<SceneObject>, LeftColumn);
        SERIALIZED(Ref<SceneObject>, RightColumn);
        SERIALIZED(Ref<Button>, FindClubsButton);
        // This button, JoinRequestButton and CancelJoinRequestButton are switched independently.
        // The view does not keep them exclusive, so its caller has to.
        SERIALIZED(Ref<Button>, JoinButton);
        SERIALIZED(Ref<Button>, JoinRequestButton);
        SERIALIZED(Ref<Button>, CancelJoinRequestButton);
        SERIALIZED(Ref<Button>, SettingsButton);
        // Hidden when the settings are not offered, while SettingsButton stays in place without
        // reacting.
        SERIALIZED(Ref<Image>, SettingsIcon);
        SERIALIZED(Ref<RawImage>, AvatarImage);
        SERIALIZED(Ref<Button>, InvitesButton);
        SERIALIZED(std::vector<Ref<Badge>>, Badges);
        SERIALIZED(Ref<Button>, ClubDungeonButton);
        SERIALIZED(Ref<SceneObject>, ClubDungeonAttemptsContainer);
        SERIALIZED(Ref<Label>, ClubDungeonAttemptsLabel);
        SERIALIZED(Ref<Button>, SortRosterButton);
        SERIALIZED(Ref<Label>, SortModeLabel);
        // Background of the row whose entry has IsLocalPlayer set.
        SERIALIZED(Color, LocalPlayerRosterColor);
        SERIALIZED(Ref<Button>, InviteFriendsButton);
        SERIALIZED(Ref<Label>, MemberCountLabel);
        SERIALIZED(Ref<Button>, ClubWarButton);
        SERIALIZED(Ref<Label>, ClubWarPhaseLabel);
        // May be null, as a template can do without these buttons; ShouldRequestDungeonAndWarData
        // checks for that first.
        SERIALIZED_OPTIONAL(Ref<SceneObject>, DungeonAndWarButtonsContainer);
        SERIALIZED(Ref<Button>, LeaveClubButton);
        SERIALIZED(Ref<Button>, ClubBattlesButton);
        /// The locks of the buttons that lead to the club's battles.
        SERIALIZED(std::vector<Ref<UI::LockableFeature>>, UiLockableFeatures);
    };

    using Roster = std::vector<Ref<ClubHubRosterEntry>>;

    void ShowLoadingScrim(bool showing);
    void SetClubNameLabelText(std::string_view text);
    void SetClubDescriptionLabelText(std::string_view text);
    void SetInvitePolicy(Serverproto::ClubInvitePolicy policy);
    void SetLevelRequirement(int32_t level);
    // A null icon hides the crest.
    void SetIcon(const Gamedata::InventoryItem* icon);
    // Keeps the caller's vector instead of copying it. It must not be resized afterwards, because
    // the list got its row count during this call. Null counts as an empty roster.
    void SetRoster(std::shared_ptr<const Roster> roster, ClubHubRosterSortMode sortMode);
    // Changes the value shown in the rows, but neither their order nor the text of SortModeLabel.
    void SetRosterSortMode(ClubHubRosterSortMode sortMode);
    void ShowDefaultSortModeLabel();
    void ShowCustomSortModeLabel(std::string_view text);
    void ShowJoinButton(bool showing);
    void ShowJoinRequestButton(bool showing);
    void ShowCancelJoinRequestButton(bool showing);
    void ShowSettingsButton(bool showing);
    void ShowInvitesButton(bool showing);
    void ShowInviteFriendsButton(bool showing);
    void ShowLeaveClubButton(bool showing);
    // The two flags are independent: showAttempts switches only the box with the number, showing
    // only the button.
    void ShowClubDungeonButton(bool showing, bool showAttempts, uint64_t attemptsRemaining);
    // The phase is ignored when showing is false.
    void ShowClubWarButton(bool showing, Gamedata::ClubWarPhaseType currentPhase);
    /// The club's raids, for its own members.
    void ShowClubBattlesButton(bool showing);
    /// The template has the dungeon and war buttons, and shows them.
    bool ShouldRequestDungeonAndWarData() const;

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    // Runs before a row is bound, to give it the view's dependencies.
    void InitializeItem(const Ref<ClubHubRosterListItem>& item);
    void BindItem(const Ref<ClubHubRosterListItem>& item, int index);
    // Builds a new vector on each call; changing the result does not change the group.
    std::vector<Ref<Button>> ActionButtons() const;

    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<ABadgingController> _badgingController{this};
    Inject<FeatureLockController> _featureLockController{this};

    // Not null at any time: it starts empty, and SetRoster replaces null with an empty vector.
    std::shared_ptr<const Roster> _roster = std::make_shared<Roster>();
    ClubHubRosterSortMode _sortMode = ClubHubRosterSortMode::Default;
};

}  // namespace Taviolo
