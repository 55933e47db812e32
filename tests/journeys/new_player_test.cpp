// A new player's first hours, from a new device: no dead end, no silent button, no screen that hides what it
// gives.

#include "app/kit/dialogs/system_dialog_manager.h"
#include "app/services/splash_screen.h"
#include "engine/device/sign_in_service.h"
#include "engine/scene/runtime.h"
#include "engine/ui/rect_transform.h"
#include "sandbox/core/fault.h"
#include "store/pack_opening/pack_opening_card_widget.h"
#include "store/pack_opening/pack_opening_view.h"
#include "store/screen/store_game_state.h"
#include "support/battle_journey.h"
#include "support/engine/test_device.h"

namespace Taviolo {

class HomeGameState;

namespace {

using namespace testing;

class NewPlayer : public BattleJourney {
protected:
    /// Plays the first start as a new player does: past the intro as a guest, through the first battle and
    /// the age gate to home.
    void StartAsNewPlayer(const std::function<void()>& signIn = {}) {
        Launch();
        Tap("TitleView.SkipIntroCinematicButton");
        if (signIn) {
            signIn();
        } else {
            TapText("Play as guest");
        }
        WaitForText("Tap to continue");
        Tap("TitleView.TapToContinueButton");
        ASSERT_TRUE(WaitForTurn());
        FightToTheEnd();
        WaitForView("PlayerLevelUpView");
        Tap("PlayerLevelUpView.CloseHandlers[0]");
        Tap("BattleVictoryView.ContinueButton");
        Tap("AgeGateNameView.AcceptButton");
        WaitForHome();
        // The day's login rewards come first; they stay for later.
        WaitForView("DailyLoginAndRewardTabView");
        PressBack();
        WaitUntilGone("DailyLoginAndRewardTabView");
    }

    bool IsDialogShowing() const { return Get<SystemDialogManager>()->IsAnyDialogShowing(); }
    Serverproto::AuthTokenRequest SignInRequest() {
        return Server().LastRequest<Serverproto::AuthTokenRequest>("auth_token");
    }
    int SignIns() { return static_cast<int>(std::ranges::count(Server().Calls(), "auth_token")); }
};

TEST_F(NewPlayer, EscapeAtHomeAsksWhetherToQuitAndDoesNothingElse) {
    StartAsNewPlayer();
    PressBack();
    WaitForText("Quit the game?");
    PhotographAtEveryShape("new_player_quit_dialog");
    EXPECT_FALSE(Runtime::IsQuitting());
    // A second Escape closes the question; the game goes on at home, drawing.
    PressBack();
    WaitUntil([&] { return !IsDialogShowing(); }, "the question to close");
    EXPECT_FALSE(Runtime::IsQuitting());
    EXPECT_TRUE(IsIn<HomeGameState>());

    PressBack();
    TapText("Keep Playing");
    EXPECT_FALSE(IsDialogShowing());
    EXPECT_FALSE(Runtime::IsQuitting());

    PressBack();
    TapText("Quit");
    EXPECT_TRUE(Runtime::IsQuitting());
}

TEST_F(NewPlayer, ADeviceWithoutAGamesAccountSaysSoOnceAndGoesOnAsAGuest) {
    Phone().SignIn.Error = std::string(SignInService::UNAVAILABLE);
    StartAsNewPlayer([this] {
        WaitForText(Localize("AUTH_GAME_CENTER_DIALOG_TEXT"));
        WaitUntil([] { return !SplashScreen::Instance(); }, "the logos to make way");
        PhotographAtEveryShape("new_player_no_games_account");
        // Nothing here can be signed in to, so nothing offers to try again.
        EXPECT_FALSE(Shows(Localize("AUTH_GOOGLE_PLAY_GAMES_DIALOG_BUTTON_SIGN_IN")));
        TapText("Play as guest");
    });
    EXPECT_EQ(SignInRequest().auth_type(), Serverproto::ANON_ANDROID);
    EXPECT_EQ(Phone().SignIn.Attempts, 1);

    // The next start asks the platform again, silently, and goes on as the same guest.
    const std::string guest = SignInRequest().anon_id();
    Quit();
    Server().ClearCalls();
    Launch();
    WaitUntil([this] { return SignIns() == 1; }, "the sign-in");
    EXPECT_FALSE(IsDialogShowing());
    Tap("TitleView.TapToContinueButton");
    WaitForHome();
    EXPECT_EQ(Phone().SignIn.Attempts, 2);
    EXPECT_EQ(SignInRequest().anon_id(), guest);
}

TEST_F(NewPlayer, ASignInRetriedFromTheGuestQuestionReachesHome) {
    // The first attempt is cancelled; the account is there on the second.
    StartAsNewPlayer([this] {
        WaitForText(Localize("AUTH_GOOGLE_PLAY_GAMES_DIALOG_TEXT"));
        Phone().SignIn.AccountId = "games-50";
        TapText("Sign in");
    });
    EXPECT_EQ(Phone().SignIn.Attempts, 2);
    EXPECT_EQ(SignInRequest().auth_type(), Serverproto::GOOGLE_PLAY);
    EXPECT_EQ(SignInRequest().auth_data_gpgs().player_id(), "games-50");
}

TEST_F(NewPlayer, AFailedSignInAfterTheNoAccountNoticeIsRetriedWithoutTellingItAgain) {
    Phone().SignIn.Error = std::string(SignInService::UNAVAILABLE);
    Server().Inject("auth_token", Sandbox::Fault::Fail(Serverproto::Error));
    ExpectError("auth failed: 2001");
    ExpectError("Auto auth failed: FailureAuthToken");
    Launch();
    Tap("TitleView.SkipIntroCinematicButton");
    TapText("Play as guest");
    WaitForText(Localize("CONNECTION_FAILURE_DIALOG_TEXT"));
    Tap("SystemDialogView.ButtonOne");
    WaitForText("Tap to continue");
    EXPECT_FALSE(Shows(Localize("AUTH_GAME_CENTER_DIALOG_TEXT")));
    EXPECT_EQ(SignInRequest().auth_type(), Serverproto::ANON_ANDROID);
}

TEST_F(NewPlayer, ASevenCardHeroChestIsTurnedCardByCardToItsEnd) {
    StartAsNewPlayer();
    Tap("HomeView.StoreButton");
    WaitForState<StoreGameState>();
    WaitForView("StoreView");
    Tap("StoreTabView.TabScrollRect/StoreUiTab[1]");
    Settle();
    // The Hero Chest, for gold, which asks for a second tap to confirm.
    const std::string buy =
        "StoreView.MediumStoreItemScrollRect/StoreItemWidget[0]._buyButtons."
        "_buyWithIngameCurrencyButton";
    Tap(buy);
    Tap(buy);
    WaitForView("PackOpeningView");
    const auto view = View<PackOpeningView>();

    std::vector<int> groups;
    while (!view->AllPackItemsShown()) {
        WaitUntil([&] { return std::ranges::any_of(view->Cards(), &PackOpeningCardWidget::CardButtonReady); },
                  "a card to turn");
        int turned = 0;
        for (const auto& card : view->Cards()) {
            if (card->CardButtonReady()) {
                Tap(card->CardButton());
                ++turned;
            }
        }
        groups.push_back(turned);
        WaitForText(Localize("PACK_OPENING_CONTINUE"));
        if (groups.size() == 1) {
            EXPECT_EQ(Text("PackOpeningView.PackGroupLabel"), "5 / 7");
            PhotographAtEveryShape("new_player_hero_chest_first_group");
            // Both ways on show: neither may hide the other, at any shape of the screen.
            AtEveryShape([&](const std::string& shape) {
                Wait(0.1f);
                const Rect next = Cast<RectTransform>(Find("PackOpeningView.ContinueButton")->GetTransform())
                                      ->ScreenBounds();
                const Rect skip =
                    Cast<RectTransform>(Find("PackOpeningView.FastFowardButton")->GetTransform())
                        ->ScreenBounds();
                EXPECT_FALSE(next.Overlaps(skip)) << shape;
            });
        }
        TapText(Localize("PACK_OPENING_CONTINUE"));
    }
    EXPECT_THAT(groups, ElementsAre(5, 2));
    EXPECT_EQ(view->CardsRevealed(), 7);
    EXPECT_THAT(view->SummaryItems(), SizeIs(7));
    Wait(1.0f);
    PhotographAtEveryShape("new_player_hero_chest_summary");
    TapText(Localize("PACK_OPENING_CONTINUE"));
    WaitForState<StoreGameState>();
}

}  // namespace
}  // namespace Taviolo
