/*
 * Decides which tabs of the social area are offered and which title stands above them. Visibility
 * is worked out in ShouldShowTab, once for all the tabs when they are initialized and again for
 * the two membership tabs when the player's club changes. Dispatched actions drive the rest: a
 * request to load a tab is passed on as a click, and the title and background change when a
 * feature reports that it has loaded.
 */
#include "social/hub/social_tab_view.h"

#include "app/services/feature_lock_controller.h"
#include "framework/tabs/tab_group.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/player_actions.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_extensions.h"
#include "sdk/kelvo_sdk_controller.h"

namespace Taviolo {

REGISTER_VIEW(SocialTabView);

using Tab = SocialGameState::Tab;

void SocialTabView::ViewAssetLoaded() {
    _dispatchSystem->Register(this);
}

void SocialTabView::ViewShuttingDown() {
    _dispatchSystem->Unregister(this);
    ATabView::ViewShuttingDown();
}

void SocialTabView::InitializedTabs(int selectedTab) {
    Fields().ClubTab->SetActive(ShouldShowTab(Tab::Club));
    Fields().FriendsTab->SetActive(ShouldShowTab(Tab::Friends));
    ShowClubMembershipTabs();
    Fields().ChatTab->SetActive(ShouldShowTab(Tab::Chat));
    Fields().SocialPvpTab->SetActive(ShouldShowTab(Tab::SocialPvp));
    SetTitleForTab(static_cast<Tab>(selectedTab));
}

bool SocialTabView::ShouldShowTab(Tab tab) {
    // Comes first, so a tab that cannot be loaded stays hidden whatever the player's state or
    // feature locks say.
    if (!SocialGameState::CanLoadTab(tab)) {
        return false;
    }
    const auto& player = _playerDc->Player();
    switch (tab) {
        case Tab::ClubRequests:
            // Without a player both this case and Invites give false, so neither membership tab
            // shows until a player exists.
            return player && PlayerExtensions::IsInAnyClub(*player);
        case Tab::Invites:
            return player && !PlayerExtensions::IsInAnyClub(*player);
        case Tab::Chat:
            return !_kelvoSdkController->DoesAadcApply() &&
                   _featureLockController->IsUnlocked(Gamedata::LockableFeature::Chat, false);
        case Tab::SocialPvp:
            return _gamedataDc->IsShowSocialPvpFeature() &&
                   _featureLockController->IsUnlocked(Gamedata::LockableFeature::SocialPvp, false);
        default:
            return true;
    }
}

void SocialTabView::SetTitleForTab(Tab tab) {
    const auto& fields = Fields();
    fields.ClubsTitle->SetActive(tab == Tab::Club);
    fields.ClubRequestsTitle->SetActive(tab == Tab::ClubRequests);
    fields.FriendsTitle->SetActive(tab == Tab::Friends);
    fields.ChatTitle->SetActive(tab == Tab::Chat);
    fields.InvitesTitle->SetActive(tab == Tab::Invites);
    fields.SocialPvpTitle->SetActive(tab == Tab::SocialPvp);
}

void SocialTabView::ShowClubMembershipTabs() {
    Fields().ClubRequestsTab->SetActive(ShouldShowTab(Tab::ClubRequests));
    Fields().ClubInviteTab->SetActive(ShouldShowTab(Tab::Invites));
}

void SocialTabView::HandleDispatchAction(DLoadedSocialFeatureAction action) {
    // The background is off for Chat alone.
    Fields().Background->SetActive(action.Tab != Tab::Chat);
    SetTitleForTab(action.Tab);
}

void SocialTabView::HandleDispatchAction(DPlayerClubChangedAction) {
    ShowClubMembershipTabs();
}

void SocialTabView::HandleDispatchAction(DLoadSocialTabAction action) {
    // The enum's value serves as the tab's index, so the group's order has to match the enum's.
    GetTabGroup()->TabClicked(static_cast<int>(action.Tab));
}

}  // namespace Taviolo
