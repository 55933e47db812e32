#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/dispatch/dispatch_system.h"
#include "framework/states/game_state.h"
#include "home/model/player_row_actions.h"
#include "proto/serverproto.h"
#include "social/club/model/club_hub_roster_sort_mode.h"

namespace Tessark {
struct DTabViewIndexSelectedAction;
namespace UI {
template <class T>
class TabViewController;
}
}  // namespace Tessark

namespace Taviolo {

class ChatChannel;
class ClubServiceUtility;
class FeatureLockController;
class HudController;
class PlayerDomainController;
class SocialTabView;
}  // namespace Taviolo

namespace Tessark {
class GameStateMachineNavigationTracker;
class LocalizationManager;
}  // namespace Tessark

namespace Serverproto {
class PlayerService;
}

namespace Taviolo {

/// A page of the club search that the player has left behind.
struct DClubPage {
    Message<Serverproto::FilterClubsRequest> Request{};
    int32_t NumClubs = 0;
};

/// What the social area's tabs and features are, and the contexts that lead into each.
struct SocialArea {
    /// In the order of the tab buttons.
    enum class Tab { Club, ClubRequests, Friends, Chat, Invites, SocialPvp };
    enum class Feature { FriendsList, ClubList, ClubHub, ClubRequests, Chat, Invites, SocialPvp };

    struct AContext : GameStateTransitionContext {
        virtual Tab SocialTab() const = 0;
    };

    /// Swaps the feature that is shown. The context may be null.
    struct DLoadSocialFeatureAction {
        SocialArea::Feature Feature{};
        Ref<AContext> Context{};
    };

    /// Switches to a tab, as a tap on it would. The context is not used.
    struct DLoadSocialTabAction {
        SocialArea::Tab Tab{};
        Ref<AContext> Context{};
    };

    /// The state has loaded a feature.
    struct DLoadedSocialFeatureAction {
        SocialArea::Tab Tab{};
        SocialArea::Feature Feature{};
    };

    /// A feature of the area has finished its initialization.
    struct DSocialControllerInitialized {};

    struct FriendsContext : AContext {
        Tab SocialTab() const override { return Tab::Friends; }
    };

    /// The friends screen with its player search where the player left it.
    struct FriendListContext : FriendsContext {
        std::string SearchText;
        std::vector<Message<Serverproto::FindPlayerProfile>> Players;
        Message<Serverproto::FindPlayersRequest> NextPageRequest;
        /// The page that was shown.
        Message<Serverproto::FindPlayersRequest> PrevPageRequest;
        /// The most recent is last.
        std::vector<DPlayerSearchPage> PrevPages;
    };

    /// The player has followed an invitation link.
    struct FriendsDeepLinkContext : FriendsContext {
        FriendsDeepLinkContext() = default;
        FriendsDeepLinkContext(std::string inviteLinkFriendId, std::string inviteLinkToken)
            : InviteLinkFriendId(std::move(inviteLinkFriendId)),
              InviteLinkToken(std::move(inviteLinkToken)) {}

        std::string InviteLinkFriendId;
        std::string InviteLinkToken;
    };

    struct ClubContext : AContext {
        Tab SocialTab() const override { return Tab::Club; }
    };

    struct ClubListContext : ClubContext {
        ClubListContext() = default;
        /// The list returns to that feature when the player goes back.
        ClubListContext(SocialArea::Feature backFeature, Ref<AContext> backContext)
            : BackFeature(DLoadSocialFeatureAction{backFeature, std::move(backContext)}) {}
        /// A page of the search to show again.
        ClubListContext(std::string searchText, std::vector<Message<Serverproto::Club>> clubs,
                        Message<Serverproto::FilterClubsRequest> nextPageRequest,
                        Message<Serverproto::FilterClubsRequest> thisPageRequest,
                        std::vector<DClubPage> prevPages)
            : SearchText(std::move(searchText)),
              Clubs(std::move(clubs)),
              HasClubs(true),
              NextPageRequest(std::move(nextPageRequest)),
              ThisPageRequest(std::move(thisPageRequest)),
              PrevPages(std::move(prevPages)) {}

        std::string SearchText;
        std::vector<Message<Serverproto::Club>> Clubs;
        /// False when the context carries no page at all, rather than an empty one.
        bool HasClubs = false;
        Message<Serverproto::FilterClubsRequest> NextPageRequest;
        Message<Serverproto::FilterClubsRequest> ThisPageRequest;
        /// The most recent is last.
        std::vector<DClubPage> PrevPages;
        std::optional<DLoadSocialFeatureAction> BackFeature;
    };

    using RosterSortMode = ClubHubRosterSortMode;

    /// The hub of a club, the player's own or another.
    struct ClubHubContext : ClubContext {
        ClubHubContext(std::string clubId, ClubHubRosterSortMode rosterSortMode)
            : ClubId(std::move(clubId)), SortMode(rosterSortMode) {}
        ClubHubContext(Message<Serverproto::Club> club, ClubHubRosterSortMode rosterSortMode)
            : Club(std::move(club)), SortMode(rosterSortMode) {
            ClubId = Club ? Club->id() : std::string();
        }

        /// May be absent: the hub then fetches the club.
        Message<Serverproto::Club> Club;
        std::string ClubId;
        ClubHubRosterSortMode SortMode;
    };

    struct ClubRequestsContext : AContext {
        ClubRequestsContext() = default;
        explicit ClubRequestsContext(Message<Serverproto::Club> club) : Club(std::move(club)) {}

        Tab SocialTab() const override { return Tab::ClubRequests; }

        Message<Serverproto::Club> Club;
    };

    struct ChatContext : AContext {
        ChatContext() = default;
        explicit ChatContext(Ref<ChatChannel> channel) : Channel(std::move(channel)) {}

        Tab SocialTab() const override { return Tab::Chat; }

        Ref<ChatChannel> Channel;
    };

    struct InvitesContext : AContext {
        Tab SocialTab() const override { return Tab::Invites; }
    };

    static std::string_view TabName(Tab tab);
};

/// The social area: a row of tabs over one feature at a time. Its context says which to open.
///
/// Every feature that it loads hides the scrims once it has initialized and then dispatches
/// `DSocialControllerInitialized`; it moves to another feature of the area only by `DLoadSocialFeatureAction`
/// or `DLoadSocialTabAction`, and tolerates a null context or one of another tab.
class SocialGameState final
    : public AGameState,
      public SocialArea,
      public Handles<DTabViewIndexSelectedAction, SocialArea::DLoadSocialFeatureAction,
                     SocialArea::DSocialControllerInitialized> {
public:
    void Entering(const Ref<ITransitionContext>& context) override;
    void Exiting() override;
    bool EvaluateContextForStateHistory() const override { return true; }
    /// That of the feature shown.
    LogCategory CurrentLogCategory() const { return _logCategory; }

    void LoadDefaultFeatureForTab(Tab tab, const Ref<AContext>& context);
    void LoadFeature(Feature feature, const Ref<AContext>& context);

    /// Whether this build can make the features that the tab opens.
    static bool CanLoadTab(Tab tab);
    /// The lockable feature that a tab needs, if any.
    static std::optional<Gamedata::LockableFeature> TabLock(Tab tab);

private:
    void HandleDispatchAction(DTabViewIndexSelectedAction action) override;
    void HandleDispatchAction(DLoadSocialFeatureAction action) override;
    void HandleDispatchAction(DSocialControllerInitialized action) override;

    void TabsReady(const Ref<AContext>& context);
    /// Where no feature could be loaded, nothing is shown yet: the area is left again.
    void KeepFeatureOrLeave();

    Inject<ClubServiceUtility> _clubServiceUtility{this};
    Inject<DispatchSystem> _dispatchSystem{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<HudController> _hudController{this};
    Inject<FeatureLockController> _featureLockController{this};
    Inject<Serverproto::PlayerService> _playerService{this};
    Inject<GameStateMachineNavigationTracker> _navigationTracker{this};
    Inject<LocalizationManager> _lm{this};
    Ref<UI::TabViewController<SocialTabView>> _tabViewController;
    /// Set once the area is left: what its reads bring then is for no one.
    bool _isLeft = false;
    LogCategory _logCategory = LogCategory::GameState;
    bool _hasShownSdkPlacement = false;
};

using DLoadSocialFeatureAction = SocialArea::DLoadSocialFeatureAction;
using DLoadSocialTabAction = SocialArea::DLoadSocialTabAction;
using DLoadedSocialFeatureAction = SocialArea::DLoadedSocialFeatureAction;
using DSocialControllerInitialized = SocialArea::DSocialControllerInitialized;

}  // namespace Taviolo
