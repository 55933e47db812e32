// A new player's first hours, from a new device: no dead end, no silent button, no screen that hides what it
// gives.

#include <array>

#include "app/kit/dialogs/system_dialog_manager.h"
#include "app/services/splash_screen.h"
#include "battle/squad/squad_select_game_state.h"
#include "engine/device/sign_in_service.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/ui/key.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "home/activities/player_activity_choose_reward_view.h"
#include "pve/campaign/map/campaign_battle_tile.h"
#include "pve/campaign/map/campaign_battle_tile_marker.h"
#include "pve/campaign/map/campaign_reward_tile.h"
#include "pve/campaign/map/campaign_world.h"
#include "sandbox/core/fault.h"
#include "sandbox/core/world.h"
#include "sandbox/pve/campaign_content.h"
#include "sandbox/sdk/plugins.h"
#include "store/pack_opening/pack_opening_card_widget.h"
#include "store/pack_opening/pack_opening_view.h"
#include "store/screen/store_game_state.h"
#include "support/battle_journey.h"
#include "support/engine/test_device.h"

namespace Taviolo {

class HomeGameState;

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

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

// --- Buttons that answer: each enabled button does something that the player sees, or says why not.

class NewPlayerButtons : public NewPlayer {
protected:
    static constexpr int CLUB_WAR_LEVEL = 12;
    static constexpr int EXPEDITIONS_LEVEL = 15;
    static constexpr int EVENTS_LEVEL = 9;
    static constexpr uint64_t HERO_CAMPAIGN = 10001;

    /// A new player who has played on to `level`, back at home after the next start.
    void PlayOnTo(int level) {
        StartAsNewPlayer();
        SetLevel(level);
        Restart();
    }

    /// Finds a club by its name and joins it from the club list.
    void JoinIronClub() {
        Tap("HomeView.SocialButton");
        WaitForView("ClubListView");
        TypeInto("ClubListView.SearchInput", "iron");
        User().PressKey(Key::Enter);
        Settle();
        Tap("ClubListView.ClubsScrollRect/ClubListItem[0]");
        TapText(Localize("CLUB_JOIN_BUTTON"));
        TapText(Localize("BUTTON_CONFIRM"));
        WaitForView("ClubHubView");
    }

    size_t Calls(const std::string& rpc) { return std::ranges::count(Server().Calls(), rpc); }
};

TEST_F(NewPlayerButtons, SupportOpensTheHelpPage) {
    StartAsNewPlayer();
    Tap("HudView.SettingsButton");
    WaitForView("SettingsView");
    Tap("SettingsView.SupportButton");
    EXPECT_THAT(Phone().Browser.OpenedUrls, Contains("https://taviolo.example/help"));
    EXPECT_THAT(Plugins().Support->CallsOf("showFAQs"), Not(IsEmpty()));
}

TEST_F(NewPlayerButtons, TheWarsDefencesOpenWhileSignUpsAreOpenAndSayWhyNotWhileClubsAreMatched) {
    PlayOnTo(CLUB_WAR_LEVEL);
    JoinIronClub();
    Tap("ClubHubView.ClubWarButton");
    WaitForView("ClubWarView");
    Tap("ClubWarView.SquadRosterButton");
    WaitForView("ClubWarSquadRosterPopupView");
    EXPECT_EQ(Calls("club_war_club_defenses"), 1u);
    // None of the player's own yet; the first row makes one.
    EXPECT_THAT(Text("ClubWarSquadRosterPopupView.HeaderLabel"), HasSubstr("0"));
    PhotographAtEveryShape("new_player_war_defences");
    PressBack();
    WaitUntilGone("ClubWarSquadRosterPopupView");

    // While the clubs are matched the roster cannot be changed, and the button says so.
    Server().Edit([](World& world) { world.Number("club_war.phase") = 1; });
    PressBack();
    Tap("ClubHubView.ClubWarButton");
    WaitForView("ClubWarView");
    Tap("ClubWarView.SquadRosterButton");
    WaitForText(Localize("CLUB_WAR_UNABLE_TO_EDIT_SQUADS"));
    EXPECT_FALSE(View("ClubWarSquadRosterPopupView"));
}

TEST_F(NewPlayerButtons, AMemberWhoChoosesTheExpeditionsDifficultyIsToldThatALeaderChooses) {
    PlayOnTo(EXPEDITIONS_LEVEL);
    JoinIronClub();
    PressBack();
    WaitForHome();
    Tap("HomeView.ClubDungeonButton");
    WaitForView("RaidSelectView");
    for (int index = 0; index < 4; ++index) {
        const std::string row = Format("RaidSelectView.RaidList/RaidSelectListItem[{0}]", index);
        if (IsShowing(row + "._title") && Text(row + "._title") == "Club Expedition") {
            Tap(row + "._mainButton");
            break;
        }
    }
    WaitUntil([this] { return IsShowing("ExpeditionFloorSelectView.SelectDifficulty"); },
              "the way to choose");
    Tap("ExpeditionFloorSelectView.SelectDifficulty");
    WaitForView("ExpeditionDifficultySelectView");
    Server().ClearCalls();
    Tap("ExpeditionDifficultySelectView.ScrollRect/DifficultySelectListItem[0]._button");
    WaitForText(Localize("CLUB_EXPEDITION_MUST_BE_LEADER_TO_START"));
    EXPECT_THAT(Server().Calls(), Not(Contains("start_expedition")));
    PhotographAtEveryShape("new_player_expedition_member");
}

TEST_F(NewPlayerButtons, ABattleBehindAnUnclaimedChestSaysToClaimIt) {
    StartAsNewPlayer();
    // The first map won, so that its last node's chest waits, and the next map's first battle reached.
    Server().Edit([](World& world) {
        const std::vector<std::array<uint32_t, 3>> won{{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 2, 1}, {0, 3, 0}};
        for (const auto& [map, node, battle] : won) {
            serverproto::CampaignIdentifier id;
            id.set_campaign_id(HERO_CAMPAIGN);
            id.set_map_index(map);
            id.set_node_index(node);
            id.set_battle_index(battle);
            Sandbox::ProgressAt(world, id).set_star_level(3);
            Sandbox::CountWin(world, id);
        }
        serverproto::CampaignIdentifier next;
        next.set_campaign_id(HERO_CAMPAIGN);
        next.set_map_index(1);
        Sandbox::ProgressAt(world, next);
    });
    Restart();
    Tap("HomeView.BattleButton");
    WaitForView("HomeBattleSelectionView");
    Tap("HomeBattleSelectionView.GrandButton");
    WaitForView("CampaignSelectorView");
    Settle();
    TapText("The Heroes' Road");
    WaitForView("CampaignNodeDetailsView");
    PressBack();
    WaitUntilGone("CampaignNodeDetailsView");
    TapText("Map 2");
    Wait(2);
    const DCampaignAddress next{HERO_CAMPAIGN, 1, 0, 0};
    Ref<CampaignWorld> world;
    for (const Ref<Scene>& scene : Scene::All()) {
        for (const Ref<SceneObject>& root : scene->Roots()) {
            if (const auto found = root->GetComponentInChildren<CampaignWorld>()) {
                world = found;
            }
        }
    }
    ASSERT_TRUE(world);
    Tap(world->FindMarker(next)->BattleTile());
    WaitForView("CampaignNodeDetailsView");
    Settle();
    EXPECT_FALSE(Cast<Selectable>(Find("CampaignNodeDetailsView.SelectHeroesButton"))->IsInteractable());
    Tap("CampaignNodeDetailsView.SelectHeroesButton");
    WaitForText(Localize("CAMPAIGN_BATTLE_CLAIM_REWARD_FIRST"));
    PhotographAtEveryShape("new_player_campaign_claim_first");
    EXPECT_FALSE(IsIn<SquadSelectGameState>());

    // Once the chest is claimed, the battle opens.
    PressBack();
    WaitUntilGone("CampaignNodeDetailsView");
    TapText("Map 1");
    Wait(2);
    const auto chest = world->GetComponentInChildren<CampaignRewardTile>();
    ASSERT_TRUE(chest && chest->Claimable());
    Tap(chest);
    WaitForView("PlayerActivityChooseRewardView");
    Tap(FindAll<PlayerActivityChooseRewardOptionContainer>("PlayerActivityChooseRewardView")[0]
            ->ClaimButton());
    EXPECT_THAT(Server().Calls(), Contains("claim_activity"));
}

TEST_F(NewPlayerButtons, AnEventsEnterBeforeActivateSaysToActivate) {
    PlayOnTo(EVENTS_LEVEL);
    Tap("HomeView.ScheduledEventsButton");
    WaitForView("ScheduledEventView");
    if (View("ResolvedEventMilestoneRewardsView")) {
        Tap("ResolvedEventMilestoneRewardsView.CloseHandlers[0]");
        WaitUntilGone("ResolvedEventMilestoneRewardsView");
    }
    const std::string row = "ScheduledEventView.EventGroupList/EventGroupListItem[0]";
    ASSERT_TRUE(IsShowing(row + "._activationButton"));
    Tap(row + "._enterButtonSmall");
    WaitForText(Localize("EVENT_GROUP_ACTIVATE_FIRST"));
    PhotographAtEveryShape("new_player_event_activate_first");
    Tap(row + "._activationButton");
    EXPECT_THAT(Server().Calls(), Contains("activate_event_group"));
}

}  // namespace
}  // namespace Taviolo
