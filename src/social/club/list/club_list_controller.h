#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "framework/features/feature_controller.h"
#include "framework/rpc/latest_choice.h"
#include "social/hub/social_game_state.h"

namespace Serverproto {
class ClubService;
}

namespace Tessark {
class LocalizationManager;
}

namespace Taviolo {

class ClubDomainController;
class ClubListFilterController;
class ClubListItem;
class ClubListView;
class ClubServiceUtility;
class GamedataDomainController;
class PlayerDomainController;
struct DClubListClubAction;
struct DClubListFilterAction;
struct DClubListItemClickedAction;
struct DClubListSearchAction;
struct DClubListViewAction;
struct DPlayerClubChangedAction;

/// The club search of the social area: pages of clubs for an invite-policy filter, an order and a name, and
/// what a tap on a club offers (view it, join it or ask to, withdraw a request). The list answers to the
/// search made last: the answer of one that a filter, a name or a page has replaced lands nowhere.
class ClubListController final
    : public AFeatureController,
      public Handles<DClubListViewAction, DClubListClubAction, DClubListSearchAction,
                     DClubListItemClickedAction, DPlayerClubChangedAction, DClubListFilterAction> {
public:
    using Clubs = std::vector<Message<Serverproto::Club>>;
    using FilterRequest = Message<Serverproto::FilterClubsRequest>;

    /// Every policy: open, by request and invite only.
    static constexpr int DEFAULT_POLICY_FILTER = Serverproto::OPEN_INVITE_POLICY_FILTER |
                                                 Serverproto::REQUEST_INVITE_POLICY_FILTER |
                                                 Serverproto::INVITE_ONLY_INVITE_POLICY_FILTER;

    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void Shutdown() override;
    void TickUpdate() override;

    FilterRequest GetDefaultFilterRequest() const;
    /// `finished` runs once the reply has been applied, on success and failure alike; the reply of a search
    /// replaced since runs nothing.
    void FindClubsAsync(const FilterRequest& request, Action finished = nullptr);
    void FindClubsByName(const std::string& searchString);
    void FindClubsByNextPage();
    void FindClubsByPrevPage();
    void ShowActionPopup(const Message<Serverproto::Club>& clickedClub, const Ref<ClubListItem>& clickedItem);
    void ShowClubAutoJoinPopUp(bool show);

    std::vector<std::string> GetClubPoliciesLocalized();
    std::vector<std::string> GetClubSortLocalized();
    std::vector<std::string> GetClubTypesLocalized();

    /// The number of clubs on the pages before this one.
    int PageStartIndex() const;

protected:
    void HandleBackButton(const Ref<UI::AView>& view) override;
    Ref<GameStateTransitionContext> CreateContext() override;

private:
    void HandleDispatchAction(DClubListViewAction action) override;
    void HandleDispatchAction(DClubListClubAction action) override;
    void HandleDispatchAction(DClubListSearchAction action) override;
    void HandleDispatchAction(DClubListItemClickedAction action) override;
    void HandleDispatchAction(DPlayerClubChangedAction action) override;
    void HandleDispatchAction(DClubListFilterAction action) override;

    void ViewLoaded(const Ref<ClubListView>& view, const Ref<GameStateTransitionContext>& context,
                    const Ref<SocialGameState::ClubListContext>& listContext);
    void FoundClubs(const Serverproto::FilterClubsRequest& sent,
                    const Serverproto::FilterClubsResponse& response);
    void FindFailed(int64_t errorCode);
    void ShowPage();
    void LoadClubHub(const std::string& clubId);
    void JoinClub(const Message<Serverproto::Club>& club, bool thenGoToHub);
    void CancelJoinClub(const Message<Serverproto::Club>& club);

    Inject<ClubServiceUtility> _clubServiceUtility{this};
    Inject<Serverproto::ClubService> _clubService{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<ClubDomainController> _clubDc{this};
    Inject<LocalizationManager> _lm{this};

    Ref<ClubListView> _view;
    /// Shared with the view.
    std::shared_ptr<Clubs> _clubs = std::make_shared<Clubs>();
    FilterRequest _thisPageRequest;
    /// The search whose answer the list waits for.
    LatestChoice _searchChoice;
    FilterRequest _nextPageRequest;
    /// The most recent is last.
    std::vector<DClubPage> _prevPages;
    std::optional<DLoadSocialFeatureAction> _backFeature;
    Ref<ClubListFilterController> _clubListFilterController;
    int _defaultPolicyFilter = DEFAULT_POLICY_FILTER;
};

}  // namespace Taviolo
