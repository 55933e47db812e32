// The home screen's widgets and the popups that they open: the battle modes, item details and activities.

#include "app/services/splash_screen.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/features/feature_controller.h"
#include "framework/states/game_state_machine.h"
#include "home/battle_select/home_battle_selection_controller.h"
#include "home/battle_select/home_battle_selection_view.h"
#include "home/model/home_actions.h"
#include "home/model/title_actions.h"
#include "home/services/title_controller.h"
#include "player/item_details/inventory_item_details_controller.h"
#include "support/journey.h"

namespace Taviolo {

class CampaignSelectorGameState;
class HomeGameState;

namespace {

using testing::Contains;
using testing::Not;

/// Stands in for the campaigns' list until that screen is built: it only tells that it was asked for.
class CampaignListStandIn final : public AGameState {
public:
    static inline bool s_entered = false;

    void Entering(const Ref<ITransitionContext>&) override { s_entered = true; }
};

REGISTER_TYPE(CampaignListStandIn);

/// A home with nothing on it but the place for popups, while the home screen itself is not there.
class BareHomeController final : public AFeatureController {
public:
    void Initialize(const Ref<GameStateTransitionContext>& context) override {
        AFeatureController::Initialize(context);
        FeatureInitializeFinish(context);
    }
};

REGISTER_TYPE(BareHomeController);

class BareHomeState final : public AGameState {
public:
    void Entering(const Ref<ITransitionContext>& context) override {
        _dispatch->Dispatch(DHideTitleViewAction{});
        _dispatch->Dispatch(DHideScrimsAction{});
        CreateAndRegisterController<BareHomeController>(context);
    }

private:
    Inject<DispatchSystem> _dispatch{this};
};

REGISTER_TYPE(BareHomeState);

/// Whether the game has a home screen of its own, seen before a journey puts a stand-in in its place.
struct HomeProbe {
    HomeProbe() {
        if (!HasHome()) {
            TypeOf<HomeGameState>().SetFactory(
                [](Container* scope) -> Ref<Object> { return scope->Instantiate<BareHomeState>(); });
        }
    }

    static bool HasHome() {
        static const bool hasHome = TypeOf<HomeGameState>().CanCreate();
        return hasHome;
    }
};

class HomeWidgets : private HomeProbe, public Journey {
protected:
    HomeWidgets() {
        CampaignListStandIn::s_entered = false;
        if (!TypeOf<CampaignSelectorGameState>().CanCreate()) {
            TypeOf<CampaignSelectorGameState>().SetFactory(
                [](Container* scope) -> Ref<Object> { return scope->Instantiate<CampaignListStandIn>(); });
        }
    }

    /// Home as it comes up for a returning player: the real screen once there is one, else the bare stand-in.
    void StartAtHome() {
        if (HomeProbe::HasHome()) {
            Journey::StartAtHome();
            return;
        }
        BecomeReturningPlayer();
        Launch();
        SplashScreen::Instance()->GetSceneObject()->Destroy();
        WaitUntil([this] { return IsStandIn() && !Get<TitleController>()->IsActive(); }, "home");
        Settle();
    }

    bool IsStandIn() const {
        const auto current = Get<GameStateMachine>()->Current();
        return current && current->As(TypeOf<BareHomeState>()) != nullptr;
    }

    /// The popup as home opens it, with the sections of the sandbox's home reply.
    void OpenBattleSelection() {
        const auto home = NewMessage<Serverproto::HomeBattleSelectResponse>();
        home->add_bonus_loot_game_mode_ids(10001);
        const auto pvp = NewMessage<Serverproto::HomePvpResponse>();
        pvp->set_home_pvp_asset("ui_battle_modes/arena");
        OpenPopup<HomeBattleSelectionController>(New<HomeBattleSelectionController::Context>(pvp, home));
        WaitForView("HomeBattleSelectionView");
    }

    bool WasCampaignListEntered() const {
        const auto current = Get<GameStateMachine>()->Current();
        return CampaignListStandIn::s_entered ||
               (current && current->As(TypeOf<CampaignSelectorGameState>()) != nullptr);
    }
};

TEST_F(HomeWidgets, TheModePopupShowsItsLocksBonusLootAndTheArenasRewards) {
    StartAtHome();
    OpenBattleSelection();
    Screenshot("home_battle_selection");

    EXPECT_TRUE(IsShowing("HomeBattleSelectionView.GrandBonusLootContainer"));
    EXPECT_EQ(Text("HomeBattleSelectionView.GrandBonusLootLabel"), "Bonus Loot!");
    // The arena opens at level 7, and no limited-time arena runs.
    EXPECT_TRUE(IsShowing("HomeBattleSelectionView.PvpButton/PvpLock"));
    EXPECT_FALSE(IsShowing("HomeBattleSelectionView.LimitedTimeArenaActiveContainer"));
    // The arena's profile shows off two rewards; the other slots are hidden and the row is two slots wide.
    EXPECT_TRUE(IsShowing("HomeBattleSelectionView.PvpModeShowcaseItems[0]"));
    EXPECT_TRUE(IsShowing("HomeBattleSelectionView.PvpModeShowcaseItems[1]"));
    EXPECT_FALSE(IsShowing("HomeBattleSelectionView.PvpModeShowcaseItems[2]"));
    const auto& fields = View<HomeBattleSelectionView>()->Fields();
    EXPECT_FLOAT_EQ(fields.PvpModeShowcaseItemsNode->Size().x, 2 * fields.PvpModeShowcaseItemSize->Size().x);

    // A locked arena takes the tap and goes nowhere.
    Tap("HomeBattleSelectionView.PvpButton");
    EXPECT_TRUE(View("HomeBattleSelectionView"));

    Tap("HomeBattleSelectionView.GrandButton");
    WaitUntil([this] { return WasCampaignListEntered(); }, "the campaigns' list");
}

TEST_F(HomeWidgets, ABattleSelectReplyWhileOpenMovesTheBonusLootMarker) {
    StartAtHome();
    OpenPopup<HomeBattleSelectionController>(New<HomeBattleSelectionController::Context>());
    WaitForView("HomeBattleSelectionView");
    EXPECT_FALSE(IsShowing("HomeBattleSelectionView.GrandBonusLootContainer"));

    const auto home = NewMessage<Serverproto::HomeBattleSelectResponse>();
    home->add_bonus_loot_game_mode_ids(10001);
    Dispatch(DHomeBattleSelectResponse{home});
    Settle();
    EXPECT_TRUE(IsShowing("HomeBattleSelectionView.GrandBonusLootContainer"));

    Dispatch(DHomeBattleSelectResponse{NewMessage<Serverproto::HomeBattleSelectResponse>()});
    Settle();
    EXPECT_FALSE(IsShowing("HomeBattleSelectionView.GrandBonusLootContainer"));
}

TEST_F(HomeWidgets, AnArenaPlayerSeesTheArenaOpenAndTheFriendlyCardLocked) {
    SetLevel(7);
    StartAtHome();
    OpenBattleSelection();
    EXPECT_FALSE(IsShowing("HomeBattleSelectionView.PvpButton/PvpLock"));
    EXPECT_FALSE(IsShowing("HomeBattleSelectionView.SocialPvpLockObject"));
    EXPECT_TRUE(View<HomeBattleSelectionView>()->Fields().PvpButtonUiInputSquish->IsEnabled());
}

}  // namespace
}  // namespace Taviolo
