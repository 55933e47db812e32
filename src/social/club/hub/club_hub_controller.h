/*
 * Declares the controller behind a club's page: it holds the club, its statuses and its roster,
 * and reacts to dispatched actions through one `HandleDispatchAction` overload per action type.
 * `InitializeView` takes a bit mask, so that a change can refresh just the parts of the page it
 * touches. The roster is a shared vector that the sort controller reorders, after which a sorted
 * action comes back here. Clicks on roster rows arrive as actions too, so the rows need no pointer
 * to this class.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/features/feature_controller.h"
#include "social/club/model/club_hub_roster_entry.h"
#include "social/hub/social_game_state.h"

namespace Serverproto {
class ClubService;
}

namespace Engine {
class RectTransform;
}

namespace Tessark {
class LocalizationManager;
struct DPopupControllerAction;
}  // namespace Tessark

namespace Taviolo {

class ClubDomainController;
class ClubHubRosterFilterSortController;
class ClubHubView;
class FeatureLockController;
class ClubServiceUtility;
class GamedataDomainController;
class PlayerDomainController;
// Declaring these structs is enough for the handler signatures below, but a source file that
// defines or calls a handler needs the full definition, because the actions are passed by value.
struct DClubHubRosterListItemClickedAction;
struct DClubHubRosterSortedAction;
struct DClubHubViewAction;
struct DClubInviteAcceptedAction;
struct DClubInvitesProcessedAction;
struct DClubJoinRequestAction;
struct DClubRosterChangedAction;
struct DClubSettingsChangedAction;
struct DPlayerClubChangedAction;

/// The page of one club in the social area: the player's own, with its management, dungeon, war and leave
/// buttons, or another, with the buttons to join it, ask to join or withdraw the request.
class ClubHubController final
    : public AFeatureController,
      public Handles<DClubHubViewAction, DClubHubRosterListItemClickedAction, DClubJoinRequestAction,
                     DPlayerClubChangedAction, DPopupControllerAction, DClubInviteAcceptedAction,
                     DClubSettingsChangedAction, DClubRosterChangedAction, DClubHubRosterSortedAction,
                     DClubInvitesProcessedAction> {
public:
    using RosterEntry = ClubHubRosterEntry;
    using RosterList = std::vector<Ref<RosterEntry>>;

    /// The parts of the view that `InitializeView` refreshes.
    enum ViewInitFlags : int32_t { Settings = 1, Roster = 2, Misc = 4, All = 7 };

    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void Shutdown() override;

    // `flags` combines `ViewInitFlags` bits: `Settings | Roster` gives 3 and leaves out `Misc`. A
    // further part would need the next free bit, 8, and `All` would have to grow from 7 to 15.
    void InitializeView(int32_t flags);
    void UpdateClubDungeonButton();
    void UpdateClubWarButton();
    void ShowRosterEntryActionPopup(const Ref<RosterEntry>& player,
                                    const Ref<RectTransform>& clickedTransform);
    void RequestDungeonStatus(Action finished);
    void RequestClubWarStatus(Action finished);

    // Hands out the live list, not a copy, so a later sort changes which member a kept index
    // refers to. It dereferences `_roster` without a test, so that pointer must never be null.
    const RosterList& GetRoster() const { return *_roster; }

protected:
    Ref<GameStateTransitionContext> CreateContext() override;

private:
    // The overloads override those of the `Handles` base and are chosen by the action's type.
    // Handling another action takes both an entry in the `Handles` list and an overload here.
    void HandleDispatchAction(DClubHubViewAction action) override;
    // A roster row sends this with its entry and its own `RectTransform`, the same pair that
    // `ShowRosterEntryActionPopup` takes.
    void HandleDispatchAction(DClubHubRosterListItemClickedAction action) override;
    void HandleDispatchAction(DClubJoinRequestAction action) override;
    void HandleDispatchAction(DClubInvitesProcessedAction action) override;
    void HandleDispatchAction(DPlayerClubChangedAction action) override;
    void HandleDispatchAction(DPopupControllerAction action) override;
    void HandleDispatchAction(DClubInviteAcceptedAction action) override;
    void HandleDispatchAction(DClubSettingsChangedAction action) override;
    void HandleDispatchAction(DClubRosterChangedAction action) override;
    // Sent by the sort controller once the shared roster has been sorted, so `_roster` is already
    // in its new order when this runs.
    void HandleDispatchAction(DClubHubRosterSortedAction action) override;

    void Loaded(const Ref<GameStateTransitionContext>& context);
    void InitializeSettings();
    void InitializeRoster();
    void InitializeMisc();
    void RequestStatuses();
    void LeaveClub();
    void OpenProfile(const Ref<RosterEntry>& player, bool isLocalPlayer);
    ClubHubRosterSortMode SortMode() const;

    Inject<ClubServiceUtility> _clubServiceUtility{this};
    Inject<Serverproto::ClubService> _clubService{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<LocalizationManager> _lm{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<ClubDomainController> _clubDc{this};
    Inject<FeatureLockController> _featureLockController{this};

    std::string _clubId;
    Message<Serverproto::Club> _club;
    bool _isLocalPlayersClub = false;
    /// Whether the player may change this club's settings, as its Settings button shows.
    bool _mayManageSettings = false;
    Message<Serverproto::ClubDungeonStatus> _dungeonStatus;
    Message<Serverproto::ClubWar> _clubWarStatus;
    /// Shared with the sort controller, which sorts it in place.
    std::shared_ptr<RosterList> _roster = std::make_shared<RosterList>();
    std::vector<Message<Serverproto::ClubMemberContributor>> _clubContributors;
    bool _hasContributors = false;
    // Sorts the very vector it was initialized with. Refill that vector when members change:
    // pointing `_roster` at a new one would leave this controller sorting the old list.
    Ref<ClubHubRosterFilterSortController> _filterSortController;
    Ref<RosterEntry> _localPlayer;
    Ref<ClubHubView> _view;
    // Starts at the same value as the sort controller's own mode, whose `Initialize` takes the
    // mode to begin with.
    ClubHubRosterSortMode _initialSortMode = ClubHubRosterSortMode::Default;
};

}  // namespace Taviolo
