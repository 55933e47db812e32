// The hill's lobby: from home to the player's place and the opponents on offer, the rules, the cooldown
// that an attack leaves and the ways to skip it; and a skip that the server refuses.

#include "app/services/localization_extensions.h"
#include "battle/squad/squad_select_game_state.h"
#include "engine/core/format.h"
#include "engine/core/lists.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_graphic.h"
#include "framework/badges/badge.h"
#include "framework/localization/game_language.h"
#include "framework/localization/game_language_manager.h"
#include "framework/views/view.h"
#include "player/model/player_domain_controller.h"
#include "sandbox/core/fault.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/social/clubs.h"
#include "sdk/kelvo_sdk_actions.h"
#include "social/pvp/koth/koth_lobby_game_state.h"
#include "social/pvp/koth/koth_lobby_opponent_widget.h"
#include "social/pvp/koth/koth_lobby_view.h"
#include "support/journey.h"

namespace Taviolo {
namespace {

using Sandbox::Fault;
using Sandbox::World;
using testing::Contains;
using testing::HasSubstr;

class KothLobby : public Journey {
protected:
    void SetUp() override {
        SetLevel(12);
        // The hill is not offered to players yet; these journeys open it for their player alone.
        Server().Edit([](World& world) { Sandbox::Unlock(world, Gamedata::LockableFeature::Koth); });
        StartAtHome();
    }

    void OpenLobby() {
        Tap("HomeView.KothButton");
        WaitForView("KothLobbyView");
        WaitUntil([this] { return IsShowing("KothLobbyView.OpponentWidgets[0]._battleButton"); },
                  "the opponents");
    }

    static constexpr const char* CLAIM_HELP = "KothLobbyView.ClubSupportRequestButton._claimButton";

    bool HelpIsClaimable() const {
        return IsShowing(CLAIM_HELP) && Cast<Selectable>(Find(CLAIM_HELP))->IsInteractable();
    }

    /// The day's attacks used, in a club whose mate has answered the player's call for more, and the lobby
    /// opened with the help to claim.
    void OpenTheLobbyWithAMatesHelpToClaim() {
        Server().Edit([&](World& world) {
            world.DailyNumber("koth.attacks_used") = world.Constants().KothNumDailyAttacks();
            Sandbox::JoinFirstSampleClub(world);
            Sandbox::PostAnsweredSupport(world, serverproto::CLUB_SUPPORT_REQUEST_KOTH_ATTEMPT);
        });
        Restart();
        OpenLobby();
        WaitUntil([this] { return HelpIsClaimable(); }, "the help to claim");
    }

    void RestAfterAnAttack() {
        Server().Edit([](World& world) {
            world.Number("koth.cooldown_end") = static_cast<int64_t>(world.Now()) + 300;
        });
        Tap("KothLobbyView.RefreshOpponentsButton");
        WaitUntil([this] { return IsShowing("KothLobbyView.CooldownContainer"); }, "the cooldown");
    }
};

TEST_F(KothLobby, ThePlayerSeesTheirPlaceAndOpponentsAndAttacksOne) {
    OpenLobby();
    EXPECT_THAT(Server().Calls(), Contains("koth_lobby"));
    // The lobby's reply leaves the payout to the bands' preview.
    EXPECT_THAT(Server().Calls(), Contains("koth_rank_reward_preview"));
    EXPECT_EQ(Text("KothLobbyView.PlayerRankLabel"), Format(Localize("KOTH_LOBBY_PLAYER_RANK"), 18));
    EXPECT_EQ(Text("KothLobbyView.AttemptsLabel"), Format(Localize("KOTH_LOBBY_ATTEMPTS_REMAINING"), 0, 5));
    EXPECT_EQ(Text("KothLobbyView.OpponentWidgets[0]._rankLabel"),
              Format(Localize("KOTH_LOBBY_OPPONENT_RANK"), 17));
    EXPECT_TRUE(IsShowing("KothLobbyView.RewardIcon[0]"));
    EXPECT_FALSE(IsShowing("KothLobbyView.ClubSupportRequestButton"));
    EXPECT_TRUE(IsShowing("KothLobbyView.RefreshCooldownContainer"));
    PhotographAtEveryShape("koth_lobby");

    Tap("KothLobbyView.InfoButton");
    EXPECT_TRUE(IsShowing("KothLobbyView.InfoContainer"));
    PhotographAtEveryShape("koth_lobby_rules");
    PressBack();
    EXPECT_FALSE(IsShowing("KothLobbyView.InfoContainer"));
    EXPECT_TRUE(IsIn<KothLobbyGameState>());

    Tap("KothLobbyView.OpponentWidgets[0]._battleButton");
    WaitForState<SquadSelectGameState>();
}

// The opponents' Attack stands greyed while the squad rests after an attack: tapped, it says why, and leads
// to no battle.
TEST_F(KothLobby, AGreyedAttackWhileTheSquadRestsSaysWhy) {
    OpenLobby();
    RestAfterAnAttack();
    const std::string attack = "KothLobbyView.OpponentWidgets[0]._battleButton";
    ASSERT_FALSE(Cast<Selectable>(Find(attack))->IsInteractable());
    Tap(attack);
    WaitForText(Localize("KOTH_LOBBY_ATTACK_COOLDOWN_ACTIVE"));
    Settle();
    EXPECT_TRUE(IsIn<KothLobbyGameState>());
}

TEST_F(KothLobby, ARestSkippedForAVideoWhoseAnswerIsLostEndsOnceTheLobbyIsReadAgain) {
    OpenLobby();
    RestAfterAnAttack();
    // The server ends the rest, but its answer never comes: the client gives up after a minute.
    LoseTheAnswer({.Call = "koth_clear_cooldown", .Reads = {"player", "koth_lobby"}},
                  [this] { Tap("KothLobbyView.RefreshCooldownForAdButton"); });
    EXPECT_FALSE(IsShowing("KothLobbyView.CooldownContainer")) << "the rest is over";
    EXPECT_TRUE(View<KothLobbyView>()->Fields().OpponentWidgets[0]->BattleButton()->IsInteractable());
    EXPECT_EQ(std::ranges::count(Server().Calls(), "koth_clear_cooldown"), 1);
}

// A skip of the rest for a video that the server refuses, or answers with nonsense, lowers the waiting scrim:
// the lobby stays, resting, and can be tapped.
TEST_F(KothLobby, ARestSkippedForAVideoThatTheServerRefusesLeavesNoScrim) {
    OpenLobby();
    RestAfterAnAttack();
    AllowErrors();
    for (const Fault fault : {Fault::Fail(Serverproto::Error), Fault::Garble()}) {
        SCOPED_TRACE(fault.What == Fault::Kind::Fail ? "refused" : "garbled");
        Server().Inject("koth_clear_cooldown", fault);
        Tap("KothLobbyView.RefreshCooldownForAdButton");
        AnswerTheDialogsOfAFailure("the refused skip: ", 10.0f, [this] { return !View("LoadingScrimView"); });
        Settle();
        EXPECT_FALSE(View("LoadingScrimView")) << DescribeScreen();
        EXPECT_TRUE(CanTapAnything()) << "Nothing can be tapped. " << DescribeScreen();
        EXPECT_TRUE(IsIn<KothLobbyGameState>());
    }
}

// Home's sign of the hill tells when the rest after an attack is over, while the player waits on home for it;
// once the lobby has shown the hill open again, the sign says no more.
TEST_F(KothLobby, HomesSignTellsWhenTheRestIsOverUntilTheLobbyHasShownIt) {
    constexpr int REST_S = 20;
    const auto badge = [this] {
        for (const Ref<Badge>& each :
             View("HomeView")->GetSceneObject()->GetComponentsInChildren<Badge>(Search::IncludeInactive)) {
            if (each->HasSource(BadgingSource::Koth)) {
                return each->Count();
            }
        }
        ADD_FAILURE() << "home has no badge of the hill";
        return -1;
    };
    OpenLobby();
    Server().Edit(
        [](World& world) { world.Number("koth.cooldown_end") = static_cast<int64_t>(world.Now()) + REST_S; });
    Tap("KothLobbyView.RefreshOpponentsButton");
    WaitUntil([this] { return IsShowing("KothLobbyView.CooldownContainer"); }, "the cooldown");
    PressBack();
    WaitForView("HomeView");
    Settle();
    EXPECT_EQ(badge(), 0) << "the rest runs on";

    Wait(static_cast<float>(REST_S) + 1.0f);
    EXPECT_EQ(badge(), 1) << "the rest is over";
    PhotographAtEveryShape("home_hill_rested");

    OpenLobby();
    PressBack();
    WaitForView("HomeView");
    Settle();
    EXPECT_EQ(badge(), 0) << "the lobby has shown the hill open";
}

TEST_F(KothLobby, TheRestAfterAnAttackIsSkippedForGemsAndARefusedSkipExplainsItself) {
    OpenLobby();
    RestAfterAnAttack();
    EXPECT_FALSE(View<KothLobbyView>()->Fields().OpponentWidgets[0]->BattleButton()->IsInteractable());
    // The refreshed reply leaves the payout out; the band's payout stays.
    EXPECT_TRUE(IsShowing("KothLobbyView.RewardIcon[0]"));
    PhotographAtEveryShape("koth_lobby_cooldown");

    Server().Inject("koth_clear_cooldown", Fault::Fail(Serverproto::Error));
    Tap("KothLobbyView.RefreshCooldownButton");
    WaitForView("DialogView");
    Tap("DialogView.CostButtonOne");
    WaitUntil([this] { return Server().Calls().back() == "koth_clear_cooldown"; }, "the skip");
    WaitForView("DialogView");
    EXPECT_THAT(Texts("DialogView"), Contains(HasSubstr(Localize("RPC_ERROR_GENERIC"))));
    PhotographAtEveryShape("koth_lobby_skip_refused");
    Tap("DialogView.ButtonOne");
    Settle();
    EXPECT_FALSE(View("LoadingScrimView"));
    EXPECT_TRUE(IsShowing("KothLobbyView.CooldownContainer"));

    // A code of the server's that has no text of its own still says what went wrong.
    Server().Inject("koth_clear_cooldown", Fault::Fail(Serverproto::ClubWarInvalidPhase));
    const auto skips = [this] { return std::ranges::count(Server().Calls(), "koth_clear_cooldown"); };
    const auto skipsBefore = skips();
    Tap("KothLobbyView.RefreshCooldownButton");
    WaitForView("DialogView");
    Tap("DialogView.CostButtonOne");
    WaitUntil([&] { return skips() > skipsBefore; }, "the second skip");
    WaitForView("DialogView");
    EXPECT_THAT(Texts("DialogView"), Contains(HasSubstr("2019")));
    Tap("DialogView.ButtonOne");
    Settle();
    EXPECT_TRUE(IsShowing("KothLobbyView.CooldownContainer"));

    Tap("KothLobbyView.RefreshCooldownButton");
    WaitForView("DialogView");
    Tap("DialogView.CostButtonOne");
    WaitUntil([this] { return !IsShowing("KothLobbyView.CooldownContainer"); }, "the cooldown's end");
    EXPECT_TRUE(View<KothLobbyView>()->Fields().OpponentWidgets[0]->BattleButton()->IsInteractable());
}

// The ways to skip the rest stand under the player's place, each on a line of its own: the paid one names
// itself beside its price in words of one line, at their full size, at every shape and in the languages
// whose words run longer, as German's.
// The player's column and the opponents stand together in the middle of the screen, at every shape: as much
// room to the left of the player's column as to the right of the last opponent.
TEST_F(KothLobby, ThePlayersColumnAndTheOpponentsStandInTheMiddleAtEveryShape) {
    OpenLobby();
    const auto& fields = View<KothLobbyView>()->Fields();
    const Ref<Engine::RectTransform> column =
        Cast<Engine::RectTransform>(fields.PlayerRankLabel->GetTransform()->Parent()->Parent()->Parent());
    const Ref<Engine::RectTransform> screen =
        Cast<Engine::RectTransform>(View<KothLobbyView>()->GetSceneObject()->GetTransform());
    ASSERT_TRUE(column && screen);
    ASSERT_EQ(fields.OpponentWidgets.size(), 3U);
    AtEveryShape([&](const std::string& shape) {
        Settle();
        const float left = column->WorldCorners()[0].x - screen->WorldCorners()[0].x;
        const float right =
            screen->WorldCorners()[2].x -
            Cast<Engine::RectTransform>(fields.OpponentWidgets.back()->GetTransform())->WorldCorners()[2].x;
        EXPECT_GT(left, 0.0f) << shape;
        EXPECT_NEAR(left, right, 2.0f) << shape;
    });
}

TEST_F(KothLobby, TheWaysToSkipTheRestSetTheirWordsOnOneLineAtEveryShape) {
    for (const GameLanguage language : {GameLanguage::English, GameLanguage::German}) {
        if (language != Get<GameLanguageManager>()->Language()) {
            Tap("HudView.SettingsButton");
            WaitForView("SettingsView");
            Tap("SettingsView.LanguageButton");
            WaitForView("LanguageSelectView");
            TapText(GameLanguageUtility::GetLanguageNameText(language));
            WaitForHome();
        }
        OpenLobby();
        RestAfterAnAttack();
        const auto& fields = View<KothLobbyView>()->Fields();
        const std::vector<Ref<Engine::TextGraphic>> words{
            fields.RefreshCooldownButton->GetLabel(), fields.RefreshCooldownForAdButton->GetSceneObject()
                                                          ->GetComponentInChildren<Engine::TextGraphic>()};
        AtEveryShape([&](const std::string& shape) {
            Settle();
            for (const Ref<Engine::TextGraphic>& each : words) {
                ASSERT_TRUE(each);
                EXPECT_EQ(each->CurrentLayout().LineCount(), 1) << each->PlainText() << " at " << shape;
                EXPECT_FLOAT_EQ(each->CurrentLayout().FittedSize(), each->FontSize())
                    << each->PlainText() << " at " << shape;
            }
        });
        Tap("HudView.HomeButton");
        WaitForHome();
    }
}

}  // namespace
}  // namespace Taviolo

namespace Taviolo {
namespace {

TEST_F(KothLobby, TheEndOfTheHillsDayWhileTheLobbyIsOpenReloadsItOnce) {
    OpenLobby();
    Server().ClearCalls();
    Skip(TimeSpan::FromHours(13));
    WaitForView("DialogView");
    EXPECT_THAT(Texts("DialogView"), Contains(HasSubstr(Localize("KOTH_LOBBY_DAY_EXPIRED_TEXT"))));
    Wait(1.0f);
    Tap("DialogView.ButtonOne");
    WaitUntil([this] { return IsShowing("KothLobbyView.OpponentWidgets[0]._battleButton"); },
              "the new day's lobby");
    EXPECT_THAT(Server().Calls(), Contains("koth_lobby"));
    EXPECT_TRUE(IsIn<KothLobbyGameState>());
}

// The defence is set from the lobby on the squad screen's Set Squad button: an empty squad is refused at
// once, a refusal of the server keeps the screen as it was, and a stored defence is the hill's next defence
// squad, reported as prepared for defence before the screen goes back to the lobby.
TEST_F(KothLobby, TheDefenceIsSetOnTheSquadScreenAndAnEmptyOneIsRefusedAtOnce) {
    OpenLobby();
    Tap("KothLobbyView.SetDefenseButton");
    WaitForState<SquadSelectGameState>();
    WaitUntil([this] { return IsShowing("SquadSelectView.SetSquadButton"); }, "the squad");
    EXPECT_FALSE(IsShowing("SquadSelectView.BattleButton"));
    PhotographAtEveryShape("koth_set_defense");
    const auto sets = [this] {
        return std::ranges::count(Server().Calls(), std::string("set_squad_selection"));
    };

    Tap("SquadSelectView.ClearAllButton");
    Tap("SquadSelectView.SetSquadButton");
    WaitForText(Localize("SQUAD_SELECT_INCOMPLETE_SQUAD"));
    EXPECT_EQ(sets(), 0);

    // The player's own squad once more: Clear All left it, the automatic fill only runs at opening.
    Tap("HudView.BackButton");
    WaitForView("KothLobbyView");
    Tap("KothLobbyView.SetDefenseButton");
    WaitUntil([this] { return IsShowing("SquadSelectView.SetSquadButton"); }, "the squad");
    Server().Inject("set_squad_selection", Fault::Fail(Serverproto::Error));
    ExpectError("Failed to set squad, code: 2001");
    Tap("SquadSelectView.SetSquadButton");
    Settle();
    EXPECT_EQ(sets(), 1);
    EXPECT_TRUE(IsIn<SquadSelectGameState>());
    EXPECT_FALSE(View("LoadingScrimView"));

    const auto analytics = Watch<DKelvoSdkLogEventAction>();
    Tap("SquadSelectView.SetSquadButton");
    WaitForView("KothLobbyView");
    EXPECT_EQ(sets(), 2);
    const auto request =
        Server().LastRequest<Serverproto::SetPlayerSquadSelectionRequest>("set_squad_selection");
    EXPECT_EQ(request.squad_selection().game_mode(),
              static_cast<int32_t>(Gamedata::GameMode::GAME_MODE_KOTH_DEFENSE));
    EXPECT_FALSE(request.squad_selection().unit_ids().empty());
    const auto prepared = Lists::Filter(analytics->All<DKelvoSdkLogEventAction>(),
                                        [](const auto& event) { return event.St2 == "DEFENSE_PREPARE"; });
    ASSERT_EQ(prepared.size(), 1U);
    EXPECT_EQ(prepared.front().St3, "KOTH");
    const auto stored =
        Get<PlayerDomainController>()->GetSquadSelection(Gamedata::GameMode::GAME_MODE_KOTH_DEFENSE, 0);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->unit_ids_size(), request.squad_selection().unit_ids_size());
}

// A club mate has answered the player's call for more attacks: the day's attacks come back once. The help is
// spent, and stays spent when the attacks are used again and the lobby is opened afresh.
TEST_F(KothLobby, AClubMatesHelpGivesBackTheDaysAttacksOnce) {
    OpenTheLobbyWithAMatesHelpToClaim();
    EXPECT_EQ(Text("KothLobbyView.AttemptsLabel"), Format(Localize("KOTH_LOBBY_ATTEMPTS_REMAINING"), 5, 5));
    Tap(CLAIM_HELP);
    WaitUntil([this] { return CallsOf("refresh_koth_attempts") == 1; }, "the refill");
    Settle();
    EXPECT_EQ(Text("KothLobbyView.AttemptsLabel"), Format(Localize("KOTH_LOBBY_ATTEMPTS_REMAINING"), 0, 5));

    // The attacks given back are used too; the lobby read again offers the spent help no more.
    Server().Edit([](World& world) {
        world.DailyNumber("koth.attacks_used") = world.Constants().KothNumDailyAttacks();
    });
    Tap("HudView.HomeButton");
    WaitForHome();
    OpenLobby();
    Settle();
    EXPECT_EQ(Text("KothLobbyView.AttemptsLabel"), Format(Localize("KOTH_LOBBY_ATTEMPTS_REMAINING"), 5, 5));
    EXPECT_FALSE(HelpIsClaimable()) << "the help was spent";
    EXPECT_EQ(CallsOf("refresh_koth_attempts"), 1u);
}

// A club mate's help claimed with the answer lost: the server gives the day's attacks back and spends the
// help; the record and the lobby read again show the attacks, and the help is not offered to claim again.
TEST_F(KothLobby, AClubMatesHelpWhoseClaimAnswerIsLostShowsTheAttacksAndIsNotClaimedAgain) {
    OpenTheLobbyWithAMatesHelpToClaim();
    ExpectError("Failed to refresh koth attempts");
    LoseTheAnswer({.Call = "refresh_koth_attempts", .Reads = {"player", "koth_lobby"}},
                  [&] { Tap(CLAIM_HELP); });
    EXPECT_FALSE(View("DialogView"));
    EXPECT_EQ(Text("KothLobbyView.AttemptsLabel"), Format(Localize("KOTH_LOBBY_ATTEMPTS_REMAINING"), 0, 5));
    EXPECT_FALSE(HelpIsClaimable()) << "the help was spent on the server";
}

// A club mate's help whose claim the server refuses says so, and can be claimed again.
TEST_F(KothLobby, AClubMatesHelpThatTheServerRefusesSaysSoAndStaysToClaim) {
    OpenTheLobbyWithAMatesHelpToClaim();
    Server().Inject("refresh_koth_attempts", Sandbox::Fault::Fail(Serverproto::Error));
    ExpectError("Failed to refresh koth attempts");
    Tap(CLAIM_HELP);
    WaitForView("DialogView");
    EXPECT_TRUE(
        Shows(LocalizationExtensions::LocalizeErrorOrCode(*Get<LocalizationManager>(), Serverproto::Error)));
    Tap("DialogView.ButtonOne");
    WaitUntilGone("DialogView");
    Settle();
    EXPECT_TRUE(HelpIsClaimable());
    EXPECT_EQ(Text("KothLobbyView.AttemptsLabel"), Format(Localize("KOTH_LOBBY_ATTEMPTS_REMAINING"), 5, 5));
}

}  // namespace
}  // namespace Taviolo

namespace Taviolo {
namespace {

// Reading the opponents again is no opening of the lobby: when it fails, the lobby that was shown stays, with
// no dialog that ends play, and the next refresh brings the opponents in.
TEST_F(KothLobby, AFailedRefreshOfTheOpponentsKeepsTheLobbyAsItWas) {
    OpenLobby();
    const std::string shown = Text("KothLobbyView.OpponentWidgets[0]._rankLabel");
    Server().Inject("koth_lobby", Fault::Fail(Serverproto::Error));
    ExpectError("Failed to refresh the koth lobby: 2001");
    Tap("KothLobbyView.RefreshOpponentsButton");
    Settle();
    EXPECT_FALSE(View("SystemDialogView")) << "a failed refresh does not end play";
    EXPECT_TRUE(
        Shows(LocalizationExtensions::LocalizeErrorOrCode(*Get<LocalizationManager>(), Serverproto::Error)));
    EXPECT_FALSE(View("LoadingScrimView"));
    EXPECT_TRUE(IsIn<KothLobbyGameState>());
    EXPECT_TRUE(IsShowing("KothLobbyView.OpponentWidgets[0]._battleButton"));
    EXPECT_EQ(Text("KothLobbyView.OpponentWidgets[0]._rankLabel"), shown);

    Wait(2.5f);
    const auto reads = CallsOf("koth_lobby");
    Tap("KothLobbyView.RefreshOpponentsButton");
    WaitUntil([&] { return CallsOf("koth_lobby") > reads; }, "the second refresh");
    Settle();
    EXPECT_FALSE(View("LoadingScrimView"));
    EXPECT_TRUE(IsShowing("KothLobbyView.OpponentWidgets[0]._battleButton"));
}

}  // namespace
}  // namespace Taviolo
