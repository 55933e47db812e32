// What happens between two screens: the feature locks, and the checks for new content and a new day.

#include "app/kit/dialogs/system_dialog_manager.h"
#include "app/services/feature_lock_controller.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "framework/assets/asset_dependent_initializer.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/prefs/account_prefs.h"
#include "gamedata/gamedata_manager.h"
#include "home/screen/home_game_state.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_prefs_keys.h"
#include "support/journey.h"

namespace Taviolo {

class RaidSelectGameState;
/// Never defined, so never made.
class UnbuiltGameState;

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::Not;
using Feature = Gamedata::LockableFeature;

/// A screen with nothing to load: its start ends as it is entered.
class EmptyState final : public AGameState {
    void Entering(const Ref<ITransitionContext>&) override { UncoverWithoutAController(); }
};
REGISTER_TYPE(EmptyState);

class StateChange : public Journey {
protected:
    /// The calls that the next change of state makes.
    std::vector<std::string> Leave() {
        Server().ClearCalls();
        Enter<EmptyState>();
        return Server().Calls();
    }
};

TEST_F(StateChange, ContentIsCheckedEveryFiveMinutesAndThePlayerEveryDay) {
    StartAtHome();
    EXPECT_THAT(Leave(), IsEmpty());

    Skip(TimeSpan::FromSeconds(300));
    EXPECT_THAT(Leave(), ElementsAre("meta"));
    EXPECT_THAT(Server().Downloads(), Not(Contains("manifest")));
    EXPECT_THAT(Leave(), IsEmpty());

    Skip(TimeSpan::FromHours(13));
    EXPECT_THAT(Leave(), IsSupersetOf({"meta", "player"}));
    EXPECT_FALSE(Get<PlayerDomainController>()->HasDayEnded());
}

TEST_F(StateChange, NewGameDataBringsANewRecordAndCatalogue) {
    StartAtHome();
    const std::string oldVersion = Get<GamedataManager>()->LoadedVersion();
    Server().Republish();
    Get<GameStateMachine>()->ForceContentFetchNextTransition();
    EXPECT_THAT(Leave(), IsSupersetOf({"meta", "player", "iap_catalog"}));
    EXPECT_NE(Get<GamedataManager>()->LoadedVersion(), oldVersion);
}

TEST_F(StateChange, AnUpdateThatFailsHalfwayShowsItsDialogAndTheRetryReloadsTheAssets) {
    StartAtHome();
    Server().Republish();
    Server().Inject("gamedata-static.bin", Fault::Fail(404));
    ExpectError("404");
    Get<GameStateMachine>()->ForceContentFetchNextTransition();
    Get<GameStateMachine>()->EnterState<EmptyState>();
    WaitForView("SystemDialogView");
    EXPECT_TRUE(Get<IAssetDependentInitializer>()->HasReleasedAssets());

    Tap("SystemDialogView.ButtonOne");
    WaitForHome();
    EXPECT_FALSE(Get<IAssetDependentInitializer>()->HasReleasedAssets());
}

// An update gives the assets of a new version: what the screens that stay (the top bar, the home) held of
// the old one they give back under it, and never in place of what the screens that come load again.
TEST_F(StateChange, AnUpdateLeavesEveryScreenItsPictures) {
    const auto pictures = [this] {
        int count = 0;
        for (const Ref<AView>& view : Get<ViewController>()->Views()) {
            if (!view || !view->HasFields() || !view->IsShowing()) {
                continue;
            }
            for (const Ref<RawImage>& image : view->GetSceneObject()->GetComponentsInChildren<RawImage>()) {
                count += image->GetTexture() ? 1 : 0;
            }
            for (const Ref<Image>& image : view->GetSceneObject()->GetComponentsInChildren<Image>()) {
                count += image->GetSprite() ? 1 : 0;
            }
        }
        return count;
    };
    StartAtHome();
    Enter<EmptyState>();
    ComeBackHome();
    const int before = pictures();
    ASSERT_GT(before, 0);

    Server().ClearCalls();
    Server().Republish();
    Get<GameStateMachine>()->ForceContentFetchNextTransition();
    Enter<EmptyState>();
    ASSERT_THAT(Server().Downloads(), Contains("manifest"));
    ComeBackHome();
    EXPECT_EQ(pictures(), before) << "home, once the new version has come";
    Enter<EmptyState>();
    ComeBackHome();
    EXPECT_EQ(pictures(), before) << "home, after a round trip in the new version";
}

TEST_F(StateChange, ALockedFeatureSaysWhyAndADisabledOneStaysSilent) {
    using Listener = FeatureLockController::RecentlyUnlockedListener;
    StartAtHome();
    const auto locks = Get<FeatureLockController>();
    const Ref<AGameState> home = Get<GameStateMachine>()->Current();
    Get<GameStateMachine>()->EnterState<RaidSelectGameState>();
    WaitForView("SystemDialogView");
    EXPECT_EQ(Text("SystemDialogView.Text"), locks->GetLockedMessage(Feature::Clubs));
    EXPECT_EQ(Get<GameStateMachine>()->Current(), home);
    Tap("SystemDialogView.ButtonOne");

    SetLevel(6);
    Settle();
    EXPECT_TRUE(locks->IsUnlocked(TypeOf<RaidSelectGameState>(), false));
    EXPECT_FALSE(locks->IsUnlocked(Gamedata::DeepLinkLocation::Pvp, false));
    EXPECT_THAT(locks->GetRecentlyUnlockedFeatures(Listener::PlayerLevelUp), Contains(Feature::Clubs));
    locks->ClearRecentlyUnlockedFeatures(Listener::PlayerLevelUp);
    EXPECT_THAT(locks->GetRecentlyUnlockedFeatures(Listener::PlayerLevelUp), IsEmpty());
    // Home, standing as the unlock is told, opens the clubs' lock at once, and has nothing left to open.
    EXPECT_THAT(locks->GetRecentlyUnlockedFeatures(Listener::Home), IsEmpty());
    // A number past the last feature names none, though its low byte would name the inbox.
    const uint64_t pastTheLast = 256 + static_cast<uint64_t>(Feature::Inbox);
    const std::string inboxBadge = std::string(PlayerPrefsKeys::UNLOCKED_FEATURE_BADGE_KEY) + "Inbox";
    Get<AccountPrefs>()->SetPlayerBool(inboxBadge, false);
    Dispatch(DLockableFeatureUpdatedDynamicMessage{pastTheLast, true});
    EXPECT_THAT(locks->GetRecentlyUnlockedFeatures(Listener::PlayerLevelUp), IsEmpty());
    EXPECT_FALSE(Get<AccountPrefs>()->GetPlayerBool(inboxBadge));

    Dispatch(DDisabledFeatureUpdatedDynamicMessage{static_cast<uint64_t>(Feature::Clubs), true});
    EXPECT_FALSE(locks->IsUnlocked(Feature::Clubs, true));
    EXPECT_TRUE(locks->IsUnlocked(Feature::Clubs));
    EXPECT_FALSE(Get<SystemDialogManager>()->IsAnyDialogShowing());
}

TEST_F(StateChange, AScreenThatCannotBeMadeTakesDownTheScrimThatCoveredTheWayThere) {
    StartAtHome();
    ExpectError("Could not instantiate new game state");
    Get<GameStateMachine>()->EnterState<UnbuiltGameState>(nullptr, DShowScrimAction::ForStateChange());
    Settle();
    EXPECT_FALSE(View("LoadingScrimView"));
    EXPECT_TRUE(IsIn<HomeGameState>());
    Tap("HomeView.BattleButton");
    WaitForView("HomeBattleSelectionView");
}

}  // namespace
}  // namespace Taviolo
