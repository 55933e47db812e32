#pragma once

#include "framework/dispatch/dispatch_system.h"
#include "framework/tabs/tab_view.h"
#include "social/hub/social_game_state.h"

namespace Taviolo {

class FeatureLockController;
class GamedataDomainController;
class KelvoSdkController;
class PlayerDomainController;
struct DPlayerClubChangedAction;

/// The social area's row of tabs, in the order of `SocialGameState::Tab`, with one title for each tab. The
/// club requests tab shows only for a member of a club, the invites tab only for a player without one.
class SocialTabView final
    : public ATabView,
      public Handles<DLoadedSocialFeatureAction, DPlayerClubChangedAction, DLoadSocialTabAction> {
public:
    VIEW_FIELDS(ATabView) {
        SERIALIZED(Ref<SceneObject>, Background);
        SERIALIZED(Ref<SceneObject>, ChatTab);
        SERIALIZED(Ref<SceneObject>, ClubRequestsTab);
        SERIALIZED(Ref<SceneObject>, ClubInviteTab);
        SERIALIZED(Ref<SceneObject>, ClubTab);
        SERIALIZED(Ref<SceneObject>, FriendsTab);
        SERIALIZED(Ref<SceneObject>, SocialPvpTab);
        SERIALIZED(Ref<SceneObject>, ClubsTitle);
        SERIALIZED(Ref<SceneObject>, ClubRequestsTitle);
        SERIALIZED(Ref<SceneObject>, FriendsTitle);
        SERIALIZED(Ref<SceneObject>, ChatTitle);
        SERIALIZED(Ref<SceneObject>, InvitesTitle);
        SERIALIZED(Ref<SceneObject>, SocialPvpTitle);
    };

    bool ShouldShowTab(SocialGameState::Tab tab);
    void SetTitleForTab(SocialGameState::Tab tab);

protected:
    void InitializedTabs(int selectedTab) override;

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

    void HandleDispatchAction(DLoadedSocialFeatureAction action) override;
    void HandleDispatchAction(DPlayerClubChangedAction action) override;
    void HandleDispatchAction(DLoadSocialTabAction action) override;

    void ShowClubMembershipTabs();

    Inject<PlayerDomainController> _playerDc{this};
    Inject<FeatureLockController> _featureLockController{this};
    Inject<KelvoSdkController> _kelvoSdkController{this};
    Inject<GamedataDomainController> _gamedataDc{this};
};

}  // namespace Taviolo
