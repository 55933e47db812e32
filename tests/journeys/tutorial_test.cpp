// A new player's first battle, and the films that play outside battles.

#include <algorithm>
#include <cmath>

#include "app/kit/dialogs/system_dialog_manager.h"
#include "battle/cinematics/show_cinematic_game_state.h"
#include "battle/model/battle_actions.h"
#include "battle/stage/battle_unit.h"
#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas.h"
#include "framework/views/view_controller.h"
#include "player/model/player_domain_controller.h"
#include "sandbox/core/inventory.h"
#include "support/battle_journey.h"

namespace Taviolo {

class HomeGameState;
class StandaloneIntroCinematicGameState;
class TutorialBattleGameState;

namespace {

using namespace testing;

constexpr float HINT_PATIENCE_S = 60.0f;

class Tutorial : public BattleJourney {
protected:
    void LaunchPastTheIntro() {
        Launch();
        Tap("TitleView.SkipIntroCinematicButton");
        TapText("Play as guest");
    }

    void ShowFilm(const std::string& environment, const std::string& cinematic) {
        Serverproto::PendingRaidReward reward;
        reward.set_raid_title_key("BATTLE_RESULTS_VICTORY");
        reward.set_cinematic_environment(environment);
        reward.set_cinematic_asset(cinematic);
        Get<GameStateMachine>()->EnterState<ShowCinematicGameState>(
            New<ShowCinematicGameState::TransitionContext>(reward, *Get<LocalizationManager>(),
                                                           DGameStateEnvelope{TypeOf<HomeGameState>()}));
        Step(2);
    }
};

TEST_F(Tutorial, ANewPlayerFightsPassesTheAgeGateAndNeverSeesTheBattleAgain) {
    LaunchPastTheIntro();
    WaitForText("Tap to continue");
    Wait(3);
    EXPECT_TRUE(IsIn<TutorialBattleGameState>());
    EXPECT_THAT(Allies(), IsEmpty());

    Tap("TitleView.TapToContinueButton");
    ASSERT_TRUE(WaitForTurn());
    Screenshot("tutorial_battle");
    EXPECT_THAT(Allies(), SizeIs(3));
    FightToTheEnd();
    EXPECT_EQ(Server().LastRequest<Serverproto::PveBattleEndRequest>("pve_battle_end").star_level(), 3);
    // The battle's guidance, once each, at the start of the player's first three turns.
    const auto hint = [this](std::string_view key, int cardsPlayed) {
        return AllOf(Field(&TakenHint::Text, Localize(key)), Field(&TakenHint::CardsPlayed, cardsPlayed));
    };
    EXPECT_THAT(TakenHints(), ElementsAre(hint("BATTLE_HINT_WELCOME", 0), hint("BATTLE_HINT_TARGET", 0),
                                          hint("BATTLE_HINT_HEALTH", 1), hint("BATTLE_HINT_TURN_ORDER", 2)));

    WaitForView("PlayerLevelUpView");
    Tap("PlayerLevelUpView.CloseHandlers[0]");
    Wait(2);
    Screenshot("tutorial_victory");
    Tap("BattleVictoryView.ContinueButton");
    Tap("AgeGateNameView.AcceptButton");
    WaitForHome();
    // The tutorial's battle is the campaign's first, won with its stars: the day's campaign wins count it.
    EXPECT_EQ(Text("HomeView.HomeDailyActivityButton._nameText"),
              Localize("DAILY_ACTIVITY_WIN_BATTLES_DESC"));
    EXPECT_EQ(Text("HomeView.HomeDailyActivityButton._progressText"), "1 / 3");

    Quit();
    Server().ClearCalls();
    Launch();
    Tap("TitleView.TapToContinueButton");
    WaitForHome();
    EXPECT_THAT(Server().Calls(), Not(Contains("pve_battle_start")));
    EXPECT_THAT(Server().Downloads(), Each(Not(AnyOf("gamedata-static.bin", "Loc_English.txt"))));
}

// The first battle's hint to choose a target points at an enemy that is not the target already, as the first
// enemy is from the start, and the tap that it asks for makes that one the target.
TEST_F(Tutorial, TheHintToChooseATargetPointsAtAnEnemyNotYetChosen) {
    LaunchPastTheIntro();
    const auto targets = Watch<DBattleSelectTargetAction>();
    WaitForText("Tap to continue");
    Tap("TitleView.TapToContinueButton");
    const std::string text = Localize("BATTLE_HINT_TARGET");
    // The welcome first, and then the hint, left showing.
    for (float waitedS = 0; !(View("TutorialPointAtView") && Shows(text)); waitedS += FRAME_S) {
        ASSERT_LT(waitedS, HINT_PATIENCE_S) << "no hint to choose a target. " << DescribeScreen();
        Step();
        if (View("TutorialMessageBubbleView")) {
            TakeHint();
        }
    }
    ASSERT_FALSE(targets->All<DBattleSelectTargetAction>().empty()) << "no enemy is the target yet";
    const Engine::Ref<BattleUnit> chosen = targets->All<DBattleSelectTargetAction>().back().Target;
    ASSERT_GE(Enemies().size(), 2U);
    // The enemy that the pointer stands on.
    const Vector3 tip = Find("TutorialPointAtView.PointerPosition")->GetTransform()->Position();
    const auto distance = [&](const Engine::Ref<BattleUnit>& unit) {
        const Vector3 at = Camera::Main()->WorldToScreenPoint(unit->GetHitPositionNoRaycast());
        return std::hypot(at.x - tip.x, at.y - tip.y);
    };
    const std::vector<Engine::Ref<BattleUnit>> enemies = Enemies();
    const Engine::Ref<BattleUnit> pointed = *std::ranges::min_element(enemies, {}, distance);
    EXPECT_NE(pointed, chosen) << "the hint points at the enemy that is the target already";

    ASSERT_TRUE(TakeHint());
    WaitUntil([&] { return targets->All<DBattleSelectTargetAction>().back().Target == pointed; },
              "the enemy pointed at to be the target");
}

TEST_F(Tutorial, ABattleThatCannotStartIsFatalAndOneThatCannotEndIsFoughtAgain) {
    Server().Inject("pve_battle_start", Fault::Fail(Serverproto::Error));
    LaunchPastTheIntro();
    WaitUntil(
        [this] { return Get<SystemDialogManager>()->IsShowing(SystemDialogManager::FATAL_ERROR_DIALOG_ID); });
    Tap("SystemDialogView.ButtonOne");

    ExpectError("End battle call failed, code: 2001");
    Server().Inject("pve_battle_end", Fault::Fail(Serverproto::Error));
    Tap("TitleView.TapToContinueButton");
    // The battle says that its result was not taken before it leads back.
    ASSERT_TRUE(PlayCardsUntilShown("SystemDialogView.ButtonOne")) << DescribeScreen();
    EXPECT_THAT(Texts("SystemDialogView"), Contains(HasSubstr(Localize("BATTLE_RESULT_FAILED"))));
    Tap("SystemDialogView.ButtonOne");
    WaitForTheEnd();
    Tap("TitleView.TapToContinueButton");
    EXPECT_TRUE(WaitForTurn());
}

// A skip on the first victory ends the tutorial there: none of its tips comes afterwards, at home or at the
// levels that would have brought them, while those of the features that follow it still do.
TEST_F(Tutorial, ASkipOnTheFirstVictoryLeavesNoneOfTheTutorialsTipsToCome) {
    LaunchPastTheIntro();
    WaitForText("Tap to continue");
    Tap("TitleView.TapToContinueButton");
    ASSERT_TRUE(WaitForTurn());
    FightToTheEnd();
    WaitForView("PlayerLevelUpView");
    Tap("PlayerLevelUpView.CloseHandlers[0]");
    WaitForView("BattleVictoryView");
    Wait(1);
    Tap("BattleVictoryView.SkipTutorialButton");
    TapText(Localize("SKIP_TUTORIAL_CONFIRM"));
    WaitForText(Localize("SKIP_TUTORIAL_COMPLETED"));
    Tap("DialogView.ButtonOne");
    Tap("AgeGateNameView.AcceptButton");
    WaitForHome();
    Wait(3);
    EXPECT_FALSE(View("TutorialMessageBubbleView")) << DescribeScreen();
    EXPECT_FALSE(View("TutorialPointAtView")) << DescribeScreen();
    // What the tips would have led the player through is done, and the record read again says so: the villain
    // tip's unit and spell are theirs.
    constexpr uint64_t SKIPS_UNIT = 1011;
    constexpr uint64_t SKIPS_SPELL = 3004;
    EXPECT_TRUE(Get<PlayerDomainController>()->GetUnit(SKIPS_UNIT));
    EXPECT_TRUE(Get<PlayerDomainController>()->GetSpell(SKIPS_SPELL));

    // Past the tutorial's levels: the features of level 5 are introduced, and nothing of levels 2 and 3.
    constexpr int64_t XP_TO_LEVEL_FIVE = 100000;
    Server().Edit([](Sandbox::World& world) {
        Sandbox::Grant(world, nullptr, OrEmpty(world.Constants().PlayerLevelTable()).XpInventoryItem(),
                       XP_TO_LEVEL_FIVE);
    });
    ASSERT_GE(Server().Player().level(), 5U);
    const Serverproto::Player player = Server().Player();
    const auto& tips = player.unlocked_contextual_message_group_ids();
    EXPECT_THAT(tips, IsSupersetOf({19005U, 19006U}));
    EXPECT_THAT(tips, Each(Not(AnyOf(19001U, 19002U, 19003U, 19004U, 19008U))));
    Quit();
    Launch();
    Tap("TitleView.TapToContinueButton");
    WaitForHome();
    WaitForText(Localize("TIP_DAILY_EVENTS_INTRO"));
    EXPECT_FALSE(Shows(Localize("TIP_INBOX_INTRO")));
}

TEST_F(Tutorial, TheIntroCanBeWatchedAgain) {
    StartAtHome();
    Enter<StandaloneIntroCinematicGameState>();
    EXPECT_EQ(Time::Scale(), 1.5f);
    Tap("TitleView.SkipIntroCinematicButton");
    WaitForHome();
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_FALSE(View("TitleView"));
}

// The app's dialogs hide while the intro plays. However the player leaves a replay of it, a fatal error
// afterwards shows a dialog whose button they can tap, and which leads back into the game.
TEST_F(Tutorial, AFatalErrorAfterAReplayOfTheIntroCanBeAnswered) {
    using Dialogs = SystemDialogManager;
    struct Exit {
        std::string Name;
        std::function<void()> Leave;
        /// Whose choice brings the next content fetch, which fails.
        std::string Language;
    };
    const std::vector<Exit> exits{
        {"Back", [this] { PressBack(); }, "Deutsch"},
        {"End", [this] { Wait(60); }, "English"},
    };
    StartAtHome();
    ExpectError("Failed to retreive metadata");
    for (const Exit& exit : exits) {
        SCOPED_TRACE(exit.Name);
        Tap("HudView.SettingsButton");
        WaitForView("SettingsView");
        Tap("SettingsView.WatchIntroCinematicButton");
        WaitForView("TitleView");
        Wait(2);
        exit.Leave();
        WaitUntilGone("TitleView");
        WaitForHome();
        // The download overlay hid itself for the intro too.
        EXPECT_TRUE(Get<ViewController>()->FindView("DownloadOverlayView")->Fields().MainCanvas->IsEnabled());
        if (!IsShowing("SettingsView")) {
            Tap("HudView.SettingsButton");
            WaitForView("SettingsView");
        }

        Server().Inject("meta", Fault::Fail(Serverproto::Error));
        Tap("SettingsView.LanguageButton");
        WaitForView("LanguageSelectView");
        TapText(exit.Language);
        WaitUntil([this] { return Get<Dialogs>()->IsShowing(Dialogs::FATAL_ERROR_DIALOG_ID); }, "the dialog");
        Wait(1);
        PhotographAtEveryShape("FatalErrorAfterTheIntro" + exit.Name);
        ASSERT_TRUE(UiDriver::CanReach(Find("SystemDialogView.ButtonOne")));
        Tap("SystemDialogView.ButtonOne");
        WaitForHome();
        EXPECT_FALSE(Get<Dialogs>()->IsAnyDialogShowing());
    }
}

TEST_F(Tutorial, AFilmLeadsOnWhenItEndsIsSkippedOrIsMissing) {
    StartAtHome();
    ShowFilm("env_cavern/cavern", "battle_stage/BossEntrance");
    WaitForText("Raid complete: Victory!");
    Screenshot("film");
    WaitForHome();

    ShowFilm("env_cavern/cavern", "battle_stage/BossEntrance");
    Tap("ShowCinematicView.SkipButton");
    EXPECT_FALSE(View("ShowCinematicView"));

    ExpectError("didn't resolve to a scene");
    ShowFilm("battle_stage/BossEntrance", "battle_stage/BossEntrance");
    WaitForHome();
}

}  // namespace
}  // namespace Taviolo
