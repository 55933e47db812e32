/*
 * Runs the social area as a row of tabs over one feature controller at a time. Entering picks the
 * first tab from the context and waits for the tab view before a feature is loaded; later changes
 * arrive as dispatched tab selections or feature requests. A tab is first checked against its lock
 * and turned into a feature, and LoadFeature then replaces the shown controller with the one
 * registered for that feature. The two request handlers cover the screen before loading, so a path
 * that stays in the area without a new controller has to uncover it again. Refused tabs either
 * keep the current feature or, when there is none, send the player back.
 */
#include "social/hub/social_game_state.h"

#include "app/kit/resync/refusal_alert.h"
#include "app/services/feature_lock_controller.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/logging/log_metadata_actions.h"
#include "framework/states/game_state_machine_navigation_tracker.h"
#include "framework/tabs/tab_actions.h"
#include "framework/tabs/tab_view_controller.h"
#include "home/model/hud_config.h"
#include "home/services/hud_controller.h"
#include "net/services/player_service.h"
#include "player/model/badge_actions.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_extensions.h"
#include "sdk/kelvo_sdk_actions.h"
#include "social/club/services/club_service_utility.h"
#include "social/hub/social_tab_view.h"
#include "social/pvp/friendly/social_pvp_mode_game_state.h"

namespace Taviolo {

// The features' own controllers, made by their names: each registers its own.
class ChatController;
class ClubHubController;
class ClubInvitesListController;
class ClubItemDonateController;
class ClubListController;
class FriendsController;

REGISTER_TYPE(SocialGameState);

namespace {

using LockableFeature = Gamedata::LockableFeature;
using Feature = SocialArea::Feature;
using Tab = SocialArea::Tab;

// What it takes to load a feature: the log category that applies while it is shown, the controller
// to create, and the tab announced once it is loaded.
struct FeatureLoad {
    LogCategory Category;
    Type Controller;
    Tab ReportedTab;
};

// The one table from features to controllers; a new feature needs its entry here. FriendsList and
// SocialPvp share FriendsController and differ in category, tab and the context they are opened
// with. A value outside the enum gives no entry.
std::optional<FeatureLoad> LoadOf(Feature feature) {
    switch (feature) {
        case Feature::FriendsList:
            return FeatureLoad{LogCategory::Friends, TypeOf<FriendsController>(), Tab::Friends};
        case Feature::ClubList:
            return FeatureLoad{LogCategory::Club, TypeOf<ClubListController>(), Tab::Club};
        case Feature::ClubHub:
            return FeatureLoad{LogCategory::Club, TypeOf<ClubHubController>(), Tab::Club};
        case Feature::ClubRequests:
            return FeatureLoad{LogCategory::Club, TypeOf<ClubItemDonateController>(), Tab::ClubRequests};
        case Feature::Chat:
            return FeatureLoad{LogCategory::Chat, TypeOf<ChatController>(), Tab::Chat};
        case Feature::Invites:
            return FeatureLoad{LogCategory::Club, TypeOf<ClubInvitesListController>(), Tab::Invites};
        case Feature::SocialPvp:
            return FeatureLoad{LogCategory::SocialPvp, TypeOf<FriendsController>(), Tab::SocialPvp};
    }
    return std::nullopt;
}

}  // namespace

// The name is written to the log metadata under "tab" when a tab is opened; a value outside the
// enum gives an empty name.
std::string_view SocialArea::TabName(Tab tab) {
    switch (tab) {
        case Tab::Club:
            return "Club";
        case Tab::ClubRequests:
            return "ClubRequests";
        case Tab::Friends:
            return "Friends";
        case Tab::Chat:
            return "Chat";
        case Tab::Invites:
            return "Invites";
        case Tab::SocialPvp:
            return "SocialPvp";
    }
    return {};
}

// The Club tab needs both controllers, since it opens the list or the hub depending on the context
// and the player's membership. The results of LoadOf are dereferenced unchecked because each
// feature named here has an entry in its switch.
bool SocialGameState::CanLoadTab(Tab tab) {
    switch (tab) {
        case Tab::Club:
            return LoadOf(Feature::ClubList)->Controller.CanCreate() &&
                   LoadOf(Feature::ClubHub)->Controller.CanCreate();
        case Tab::ClubRequests:
            return LoadOf(Feature::ClubRequests)->Controller.CanCreate();
        case Tab::Friends:
            return LoadOf(Feature::FriendsList)->Controller.CanCreate();
        case Tab::Chat:
            return LoadOf(Feature::Chat)->Controller.CanCreate();
        case Tab::Invites:
            return LoadOf(Feature::Invites)->Controller.CanCreate();
        case Tab::SocialPvp:
            return LoadOf(Feature::SocialPvp)->Controller.CanCreate();
    }
    return false;
}

// Three tabs hang on the one Clubs lock, so they open and close together. Chat has no lock, and
// callers read an empty result as a tab that needs no unlocking.
std::optional<Gamedata::LockableFeature> SocialGameState::TabLock(Tab tab) {
    switch (tab) {
        case Tab::Club:
        case Tab::ClubRequests:
        case Tab::Invites:
            return LockableFeature::Clubs;
        case Tab::Friends:
            return LockableFeature::Friends;
        case Tab::SocialPvp:
            return LockableFeature::SocialPvp;
        case Tab::Chat:
            return std::nullopt;
    }
    return std::nullopt;
}

void SocialGameState::Entering(const Ref<ITransitionContext>& context) {
    // Cleared on each entry, because Exiting leaves it set and a set flag silences the failure
    // alert of the friends read.
    _isLeft = false;
    _dispatchSystem->Register(this);
    Ref<AContext> social = Cast<AContext>(context);
    // A context that is missing or not of the social area opens the Club tab. The plain
    // ClubContext is neither a list nor a hub context, so the player's membership then decides
    // between the two.
    if (!social) {
        social = New<ClubContext>();
    }
    _tabViewController = Scope().Instantiate<UI::TabViewController<SocialTabView>>();
    // The enum value serves as the button index, which is why the order of Tab has to match the
    // order of the buttons. The callback holds the context by reference count, keeping it alive
    // until the tabs are ready.
    _tabViewController->Initialize(static_cast<int>(social->SocialTab()),
                                   {this, [this, social] { TabsReady(social); }});
}

void SocialGameState::TabsReady(const Ref<AContext>& context) {
    // The first feature is loaded before the reads below are sent, so the screen does not wait for
    // their replies.
    LoadDefaultFeatureForTab(context->SocialTab(), context);
    _dispatchSystem->Dispatch(DClearUnlockedFeatureBadgeAction{LockableFeature::Clubs});
    // Invitations are requested only when clubs are unlocked, and the friends list below only when
    // friendly challenges are.
    if (_featureLockController->IsUnlocked(LockableFeature::Clubs, false)) {
        _clubServiceUtility->GetInvites();
    }
    if (_featureLockController->IsUnlocked(LockableFeature::SocialPvp, false)) {
        // The reply reaches the friends data through the player service's own reply hook. A read that fails
        // leaves the friends and their challenges as they were, which the player is told, rather than
        // nothing at all.
        _playerService->FriendsList(NewMessage<Serverproto::FriendsListRequest>(),
                                    {.success = {this, [] {}},
                                     .failure = {this,
                                                 [this](int64_t code) {
                                                     AlertFailure(*_dispatchSystem, *_lm, code,
                                                                  "COOP_INVITE_FRIENDS_LOAD_FAILED");
                                                 }},
                                     .silence = {this, [this] { return _isLeft; }}});
    }
}

void SocialGameState::Exiting() {
    AGameState::Exiting();
    // From here on the silence check of a friends read still under way answers true, so a late
    // failure raises no alert over the next screen.
    _isLeft = true;
    _dispatchSystem->Unregister(this);
    if (_tabViewController) {
        _tabViewController->Shutdown();
        _tabViewController = nullptr;
    }
}

void SocialGameState::HandleDispatchAction(DTabViewIndexSelectedAction action) {
    // The index is checked before the cast, so that no value outside the enum reaches the
    // switches. With Club as 0 and SocialPvp as 5, an index of -1 or 6 is logged and dropped, and
    // the shown feature stays.
    if (action.TabIndex < static_cast<int>(Tab::Club) || action.TabIndex > static_cast<int>(Tab::SocialPvp)) {
        LogError("No social tab has the index {0}", action.TabIndex);
        return;
    }
    const Tab tab = static_cast<Tab>(action.TabIndex);
    // A tapped tab whose feature the server switched off says so: the tab's lock refuses it in silence.
    if (const auto lock = TabLock(tab); lock && _featureLockController->IsDisabled(*lock)) {
        _featureLockController->ShowLockedMessage(*lock);
    }
    // Covered before loading, as the old controller goes before the new one is ready. A loaded
    // feature hides the scrims once it has initialized; the paths that keep or lose a feature
    // without making one call UncoverWithoutAController.
    CoverTheNextController();
    LoadDefaultFeatureForTab(tab, nullptr);
}

void SocialGameState::HandleDispatchAction(DLoadSocialFeatureAction action) {
    CoverTheNextController();
    LoadFeature(action.Feature, action.Context);
}

void SocialGameState::HandleDispatchAction(DSocialControllerInitialized) {
    // The flag is not reset on entry or exit, so this state object shows the placement once, after
    // the first feature to initialize. It is set before the dispatch, so another initialization
    // during that dispatch cannot show it twice.
    if (_hasShownSdkPlacement) {
        return;
    }
    _hasShownSdkPlacement = true;
    _dispatchSystem->Dispatch(DKelvoSdkShowVgp{.Placement = "club", .AllowGameStateRedirection = true});
}

// Chooses the feature that a tab opens with. The context may be null, as it is for a tapped tab;
// it then matches neither club context, and the player's record decides.
void SocialGameState::LoadDefaultFeatureForTab(Tab tab, const Ref<AContext>& context) {
    _dispatchSystem->Dispatch(DSetLogMetadataAction{"tab", std::string(TabName(tab)), false});
    // The lock is checked before anything is shut down, so a refused tab can leave the current
    // feature running.
    if (const auto lock = TabLock(tab); lock && !_featureLockController->IsUnlocked(*lock, true)) {
        KeepFeatureOrLeave();
        return;
    }
    switch (tab) {
        case Tab::Club:
            // An explicit list or hub context wins over membership, so a member can still be shown
            // the club list, or the hub of another club. Without one, a member gets the hub of
            // their own club by its id, and a player in no club gets the list.
            if (Cast<ClubListContext>(context)) {
                LoadFeature(Feature::ClubList, context);
            } else if (Cast<ClubHubContext>(context)) {
                LoadFeature(Feature::ClubHub, context);
            } else if (const auto& player = _playerDc->Record(); PlayerExtensions::IsInAnyClub(player)) {
                LoadFeature(Feature::ClubHub,
                            New<ClubHubContext>(player.club_id(), ClubHubRosterSortMode::Default));
            } else {
                LoadFeature(Feature::ClubList, context);
            }
            return;
        case Tab::ClubRequests:
            LoadFeature(Feature::ClubRequests, context);
            return;
        case Tab::Friends:
            LoadFeature(Feature::FriendsList, context);
            return;
        case Tab::Chat:
            LoadFeature(Feature::Chat, context);
            return;
        case Tab::Invites:
            LoadFeature(Feature::Invites, context);
            return;
        case Tab::SocialPvp:
            // Always a fresh friendly-challenge list, whatever was passed.
            LoadFeature(Feature::SocialPvp, New<SocialPvpModeGameState::SocialPvpContext>());
            return;
    }
}

// A refused tab keeps the feature that is shown and its tab. On the way in there is none yet, and the row of
// tabs alone would leave the player on an empty screen with no bar and no way back: so the player goes back
// to where they came from, as the home button's lock would have kept them there, with the message still up.
void SocialGameState::KeepFeatureOrLeave() {
    // A feature already on screen means the refusal came from a later switch, so the player can
    // stay where they are.
    if (_featureController) {
        if (_tabViewController) {
            // The tab row has already moved its selection to the refused tab; this puts it back on
            // the tab of the feature still shown.
            _tabViewController->RevertToPreviousSelectedIndex();
        }
        UncoverWithoutAController();
        return;
    }
    LogInfo("The social area opens no feature on its first tab; going back");
    _navigationTracker->NavigateBack();
}

// Replaces the shown feature. The order matters: whether the new controller can be created is
// settled first, while the old one can still be kept; then the old one is shut down, the HUD goes
// back to its default, and the new one is made.
void SocialGameState::LoadFeature(Feature feature, const Ref<AContext>& context) {
    const std::optional<FeatureLoad> load = LoadOf(feature);
    // A feature that this build cannot make leaves the one shown as it is, on its own tab.
    if (load && !load->Controller.CanCreate()) {
        LogWarning("The social feature {0} cannot be made", load->Controller.FullName());
        KeepFeatureOrLeave();
        return;
    }
    // Past this point the earlier feature is gone, so the failures below can only uncover the
    // screen, not return to it.
    ShutdownController();
    // Reset for each feature, so that HUD settings left by the previous one do not carry over. It
    // comes before the new controller is made, which can then apply its own.
    _hudController->Configure(DHudConfig::Default());
    _hudController->Show(true);
    // Reached only with a feature value that LoadOf does not know. The area is left with its tabs
    // and no feature, and no load is announced.
    if (!load) {
        UncoverWithoutAController();
        return;
    }
    // Set before the controller is made, so CurrentLogCategory already names the new feature
    // during its creation.
    _logCategory = load->Category;
    if (!CreateAndRegisterController(load->Controller, context)) {
        LogError("Could not make the social feature {0}", load->Controller.FullName());
        UncoverWithoutAController();
    }
    _dispatchSystem->Dispatch(DLoadedSocialFeatureAction{load->ReportedTab, feature});
}

}  // namespace Taviolo
