// The club war from the club hub: the map of the fenlands, signing up while registration is open, the members
// signed up, the clubs' score cards once the war is on, and a war that cannot be fetched.

#include <array>
#include <atomic>
#include <cmath>
#include <map>
#include <memory>
#include <optional>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/badges/badge.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/time/chronos.h"
#include "home/model/alert_text_actions.h"
#include "player/model/player_domain_controller.h"
#include "sandbox/core/fault.h"
#include "sandbox/core/inventory.h"
#include "social/club_war/map/club_war_controller.h"
#include "social/club_war/map/club_war_game_state.h"
#include "social/club_war/map/club_war_node_overlay.h"
#include "social/club_war/map/club_war_scene_edge.h"
#include "social/club_war/map/club_war_view.h"
#include "social/club_war/model/club_war_domain_controller.h"
#include "social/club_war/rewards/club_war_reward_tiers_list_item.h"
#include "social/club_war/rewards/club_war_reward_tiers_view.h"
#include "social/club_war/rewards/club_war_rewards_chest_list_item.h"
#include "social/club_war/widgets/club_war_health_bar.h"
#include "social/hub/social_game_state.h"
#include "store/pack_opening/pack_opening_game_state.h"
#include "store/screen/store_game_state.h"
#include "support/held_items.h"
#include "support/journey.h"
#include "support/sample_gamedata.h"
#include "units/details/unit_details_game_state.h"

namespace Taviolo {
namespace {

using testing::Contains;

class ClubWarJourney : public Journey {
protected:
    static constexpr int WAR_LEVEL = 12;
    static constexpr int64_t BATTLE_PHASE = 3;
    /// The registration of the war after one that has ended, whose chests are out.
    static constexpr int64_t WAR_ENDED = 7;

    void StartInClubHub() {
        SetLevel(WAR_LEVEL);
        StartAtHome();
        JoinClubFromHome();
    }

    void OpenWar() {
        StartInClubHub();
        Tap("ClubHubView.ClubWarButton");
        WaitForView("ClubWarView");
    }

    void SetPhase(int64_t phase) {
        Server().Edit([phase](World& world) { world.Number("club_war.phase") = phase; });
    }

    /// A second past the end of the war's phase, as the client last heard it.
    void SkipToThePhasesEnd() {
        Skip(Get<ClubWarDomainController>()->CurrentPhaseEndTime() - Chronos::SyncedRealTimeUtc() +
             TimeSpan::FromSeconds(1));
    }

    Ref<ClubWarNodeOverlay> Overlay(std::string_view nodeId) {
        for (const Ref<ClubWarNodeOverlay>& overlay : View<ClubWarView>()->NodeOverlays()) {
            if (overlay->Id() == nodeId) {
                return overlay;
            }
        }
        ADD_FAILURE() << "no overlay for " << nodeId;
        return nullptr;
    }

    Ref<ClubWarRewardsChestListItem> Chest(int index) {
        const auto list = Cast<WrappedScrollRect>(Find("ClubWarRewardsPopupView.Rewards"));
        return Cast<ClubWarRewardsChestListItem>(list->GetItem(index));
    }

    void OpenRewards() {
        Tap("ClubWarView.RewardsButton");
        WaitForView("ClubWarRewardsPopupView");
    }

    size_t Calls(const std::string& rpc) { return std::ranges::count(Server().Calls(), rpc); }

    /// What a base's name, bar and pips draw: the plate as wide as the name, the bar and the pips, not the
    /// room that the bar leaves beside a short name.
    static Rect BarOnScreen(const Ref<ClubWarNodeOverlay>& overlay) {
        const auto bars = overlay->GetComponentsInChildren<ClubWarHealthBar>();
        if (bars.empty()) {
            return Rect{};
        }
        std::optional<Rect> drawn;
        for (const auto& image : bars.front()->GetComponentsInChildren<Image>()) {
            const Rect rect = OnScreen(image);
            drawn = drawn ? drawn->Union(rect) : rect;
        }
        return drawn.value_or(OnScreen(bars.front()));
    }

    /// At every shape, no base's name, bar or models lie under the chat strip or the given parts of the map's
    /// head, and no two bases' names and bars touch.
    void ExpectBasesInTheOpen(const std::string& name, const std::vector<std::string>& head) {
        AtEveryShape([&](const std::string& shape) {
            Wait(0.5f);
            Screenshot(name + "_" + shape);
            std::vector<std::pair<std::string, Rect>> covers{
                {"the chat", OnScreen("ChatPreviewView.ChatButton")}};
            for (const std::string& path : head) {
                covers.emplace_back(path, OnScreen(path));
            }
            const auto overlays = View<ClubWarView>()->NodeOverlays();
            for (size_t i = 0; i < overlays.size(); ++i) {
                const Rect bar = BarOnScreen(overlays[i]);
                const Rect base = ModelsOnScreen(overlays[i]->FollowTarget());
                for (const auto& [cover, rect] : covers) {
                    EXPECT_FALSE(bar.Overlaps(rect))
                        << shape << ": " << overlays[i]->Id() << "'s name under " << cover;
                    EXPECT_FALSE(base.Overlaps(rect))
                        << shape << ": " << overlays[i]->Id() << "'s base under " << cover;
                }
                for (size_t j = i + 1; j < overlays.size(); ++j) {
                    EXPECT_FALSE(bar.Overlaps(BarOnScreen(overlays[j])))
                        << shape << ": " << overlays[i]->Id() << " and " << overlays[j]->Id();
                }
            }
        });
    }
};

TEST_F(ClubWarJourney, DuringRegistrationThePlayerSignsUpAndSeesWhoElseHas) {
    OpenWar();
    EXPECT_THAT(Server().Calls(), Contains("club_war"));
    EXPECT_EQ(Text("ClubWarView.PhaseHeaderLabel"), Localize("CLUB_WAR_PHASE_HEADER_REGISTRATION"));
    EXPECT_EQ(Text("ClubWarView.RegistrationLabel"), Localize("CLUB_WAR_REGISTER_POPUP_TEXT"));
    EXPECT_TRUE(IsShowing("ClubWarView.RegistrationContainer"));
    EXPECT_FALSE(IsShowing("ClubWarView.TeamsContainer"));
    EXPECT_TRUE(IsShowing("ClubWarView.MemberRegisterButton"));
    EXPECT_FALSE(IsShowing("ClubWarView.MemberUnregisterButton"));
    // Iron Acorn's two members have signed up; the player makes three in the roster.
    EXPECT_EQ(Text("ClubWarView.RegisteredMembersLabel"), "2 / 3");
    EXPECT_EQ(View<ClubWarView>()->NodeOverlays().size(), 13u);
    PhotographAtEveryShape("club_war_registration");
    // A base's name stands on a dark plate no wider than the name needs, so that its club's colour reads on a
    // building of that colour; one that no club holds, free to capture, reads in the plain colour on its own.
    for (const auto& [node, root] : {std::pair{"eel_ford", "_normalNodeRoot"},
                                     {"reedhold", "_homeBaseRoot"},
                                     {"lantern_isle", "_normalNodeRoot"}}) {
        const Ref<Transform> plate =
            Overlay(node)->GetTransform()->Find(std::string("_healthBar/") + root + "/Plate");
        ASSERT_TRUE(plate) << node;
        EXPECT_TRUE(plate->Find("Background")->GetSceneObject()->IsActiveInHierarchy()) << node;
        const Rect name = OnScreen(plate->GetComponentInChildren<TextGraphic>());
        const Rect onScreen = OnScreen(plate);
        EXPECT_TRUE(onScreen.Contains(name.Center())) << node;
        EXPECT_LT(onScreen.width, OnScreen(Overlay(node)->GetComponentInChildren<ClubWarHealthBar>()).width)
            << node;
        EXPECT_LT(onScreen.width - name.width, 40.0f) << node;
    }
    const Ref<TextGraphic> free = Overlay("lantern_isle")->GetComponentInChildren<TextGraphic>();
    ASSERT_TRUE(free);
    EXPECT_EQ(free->Text(), Localize("CLUB_WAR_NODE_LANTERN_ISLE"));
    EXPECT_GT(free->GetColor().a, 0.9f) << "the name of a base that no club holds reads";

    // The bases do not open before the war begins, and each, the player's, the other clubs' and the free
    // ones, says so when tapped.
    const auto alerts = Watch<DAlertTextAction>();
    for (const Ref<ClubWarNodeOverlay>& overlay : View<ClubWarView>()->NodeOverlays()) {
        const size_t before = alerts->All<DAlertTextAction>().size();
        Tap(overlay->NodeButton());
        Settle();
        const auto told = alerts->All<DAlertTextAction>();
        ASSERT_EQ(told.size(), before + 1) << overlay->Id() << " says nothing";
        EXPECT_EQ(told.back().Text, Localize("CLUB_WAR_INVALID_PHASE_FOR_NODE_DETAILS")) << overlay->Id();
        EXPECT_FALSE(IsShowing("ClubWarNodePopupView"));
    }
    ExpectBasesInTheOpen("club_war_registration_map", {"ClubWarView.RegistrationContainer"});

    Tap("ClubWarView.MemberRegisterButton");
    WaitForView("ClubWarMemberRegisterPopupView");
    EXPECT_EQ(Calls("club_war_register_member"), 0u);
    PhotographAtEveryShape("club_war_register");
    Tap("ClubWarMemberRegisterPopupView.RegisterButton");
    WaitUntilGone("ClubWarMemberRegisterPopupView");
    Settle();
    EXPECT_EQ(Calls("club_war_register_member"), 1u);
    EXPECT_FALSE(IsShowing("ClubWarView.MemberRegisterButton"));
    EXPECT_TRUE(IsShowing("ClubWarView.MemberUnregisterButton"));
    EXPECT_EQ(Text("ClubWarView.RegisteredMembersLabel"), "3 / 3");
    // The banner no longer asks the player to sign up, but says that they have.
    EXPECT_EQ(Text("ClubWarView.RegistrationLabel"), Localize("CLUB_WAR_REGISTERED_TEXT"));
    PhotographAtEveryShape("club_war_registered");

    Tap("ClubWarView.RegisteredMembersButton");
    WaitForView("ClubWarMembersPopupView");
    EXPECT_EQ(Text("ClubWarView.RegisteredMembersLabel"), "3 / 3");
    EXPECT_EQ(Text("ClubWarMembersPopupView.MembersNeededLabel"),
              Format(Localize("CLUB_WAR_NEED_MEMBERS_TEXT"), 5));
    EXPECT_EQ(Cast<WrappedScrollRect>(Find("ClubWarMembersPopupView.MembersScrollRect"))->DataCount(), 3);
    PhotographAtEveryShape("club_war_members");
    PressBack();
    WaitUntilGone("ClubWarMembersPopupView");

    // Leaving again asks first, and the sign-up button comes back.
    Tap("ClubWarView.MemberUnregisterButton");
    TapText(Localize("CLUB_WAR_MEMBER_UNREGISTER_BUTTON"));
    Settle();
    EXPECT_EQ(Calls("club_war_unregister_member"), 1u);
    EXPECT_TRUE(IsShowing("ClubWarView.MemberRegisterButton"));
    EXPECT_EQ(Text("ClubWarView.RegisteredMembersLabel"), "2 / 3");
}

// On a slow network the sign-up waits under its scrim: a popup that opens meanwhile leaves it up, and taps on
// the war's sign-up button reach nothing.
// A hero's screen steers the camera by a lens of its own; the map, seen again after it, is framed as it was
// the first time, each base where it stood and as large, not seen close up from where the map began.
TEST_F(ClubWarJourney, TheMapIsFramedAsBeforeAfterAHerosScreen) {
    OpenWar();
    Wait(0.5f);
    const auto where = [this] {
        std::map<std::string, Rect> bars;
        for (const Ref<ClubWarNodeOverlay>& overlay : View<ClubWarView>()->NodeOverlays()) {
            bars[overlay->Id()] = BarOnScreen(overlay);
        }
        return bars;
    };
    const std::map<std::string, Rect> first = where();
    Tap("HudView.HomeButton");
    WaitForView("HomeView");
    Enter<UnitDetailsGameState>(
        New<UnitDetailsGameState::Context>(Get<PlayerDomainController>()->Record().id(), Sample::PASK));
    WaitForView("UnitDetailsView");
    Wait(1.5f);
    Tap("HudView.HomeButton");
    WaitForView("HomeView");
    Tap("HomeView.SocialButton");
    WaitForView("ClubHubView");
    Tap("ClubHubView.ClubWarButton");
    WaitForView("ClubWarView");
    Wait(0.5f);
    const std::map<std::string, Rect> again = where();
    ASSERT_EQ(again.size(), first.size());
    for (const auto& [node, bar] : first) {
        const Rect seen = again.at(node);
        EXPECT_NEAR(seen.Center().x, bar.Center().x, 2.0f) << node;
        EXPECT_NEAR(seen.Center().y, bar.Center().y, 2.0f) << node;
    }
    ExpectBasesInTheOpen("club_war_map_after_a_hero", {"ClubWarView.RegistrationContainer"});
}

TEST_F(ClubWarJourney, APopupThatOpensWhileTheSignUpIsOnItsWayLeavesItsScrimUp) {
    OpenWar();
    const Vector2 signUp = UiDriver::PointOn(Find("ClubWarView.MemberRegisterButton"));
    Tap("ClubWarView.MemberRegisterButton");
    WaitForView("ClubWarMemberRegisterPopupView");
    OpenAPopupUnderALateAnswer(
        {.Call = "club_war_register_member"},
        [this] { Tap("ClubWarMemberRegisterPopupView.RegisterButton"); }, signUp);
    EXPECT_FALSE(IsShowing("LoadingScrimView"));
    EXPECT_FALSE(View("ClubWarMemberRegisterPopupView")) << "a tap under the scrim opened the sign-up again";
    EXPECT_EQ(Text("ClubWarView.RegisteredMembersLabel"), "3 / 3");
}

// The sign-up and its withdrawal, each taken by the server with its answer lost: the record and the war are
// read again, the map shows the player signed up or not as the server has it, no alert says that it failed,
// and neither is sent twice.
TEST_F(ClubWarJourney, ASignUpAndAWithdrawalWhoseAnswersAreLostShowAsTheServerHasThem) {
    OpenWar();
    ExpectError("register member failed");
    const auto alerts = Watch<DAlertTextAction>();
    Tap("ClubWarView.MemberRegisterButton");
    WaitForView("ClubWarMemberRegisterPopupView");
    LoseTheAnswer({.Call = "club_war_register_member", .Reads = {"player", "club_war"}},
                  [this] { Tap("ClubWarMemberRegisterPopupView.RegisterButton"); });
    EXPECT_FALSE(View("DialogView"));
    EXPECT_FALSE(IsShowing("ClubWarView.MemberRegisterButton")) << "the player is signed up on the server";
    EXPECT_TRUE(IsShowing("ClubWarView.MemberUnregisterButton"));
    EXPECT_EQ(Text("ClubWarView.RegisteredMembersLabel"), "3 / 3");

    Tap("ClubWarView.MemberUnregisterButton");
    LoseTheAnswer({.Call = "club_war_unregister_member", .Reads = {"player", "club_war"}},
                  [this] { TapText(Localize("CLUB_WAR_MEMBER_UNREGISTER_BUTTON")); });
    EXPECT_FALSE(View("DialogView"));
    EXPECT_TRUE(IsShowing("ClubWarView.MemberRegisterButton")) << "the player is off the war on the server";
    EXPECT_FALSE(IsShowing("ClubWarView.MemberUnregisterButton"));
    EXPECT_EQ(Text("ClubWarView.RegisteredMembersLabel"), "2 / 3");
    EXPECT_THAT(alerts->All<DAlertTextAction>(), testing::IsEmpty());
}

TEST_F(ClubWarJourney, InBattleTheClubsScoreCardsAndTheirTerritoryShow) {
    SetPhase(BATTLE_PHASE);
    OpenWar();
    EXPECT_EQ(Text("ClubWarView.PhaseHeaderLabel"), Localize("CLUB_WAR_PHASE_HEADER_BATTLE"));
    EXPECT_TRUE(IsShowing("ClubWarView.TeamsContainer"));
    EXPECT_FALSE(IsShowing("ClubWarView.RegistrationContainer"));
    EXPECT_TRUE(IsShowing("ClubWarView.TeamAWidget"));
    EXPECT_TRUE(IsShowing("ClubWarView.TeamCWidget"));
    // The player's club holds Reedhold, Eel Ford, Willow Mill, Lantern Isle and Frog Hollow, all joined.
    const auto& edges = View<ClubWarView>()->Edges();
    const auto connected = std::ranges::count_if(edges, [](const auto& edge) { return edge->IsConnected(); });
    EXPECT_EQ(connected, 6);
    // The map's cards count the bases each club holds beside their flag, the home base not among them.
    EXPECT_TRUE(IsShowing("ClubWarView.TeamAWidget._nodesLabel"));
    EXPECT_EQ(Text("ClubWarView.TeamAWidget._nodesLabel"), "4");
    // Every base, its name and its bar stand clear of the score cards, the chat and each other, however wide
    // the screen.
    EXPECT_TRUE(IsShowing("ChatPreviewView.ChatButton"));
    ExpectBasesInTheOpen("club_war_battle",
                         {"ClubWarView.TeamAWidget", "ClubWarView.TeamBWidget", "ClubWarView.TeamCWidget"});

    Tap("ClubWarView.InfoOpenButton");
    Settle();
    EXPECT_TRUE(IsShowing("ClubWarView.InfoRoot"));
    PressBack();
    Settle();
    EXPECT_FALSE(IsShowing("ClubWarView.InfoRoot"));
    EXPECT_TRUE(IsIn<ClubWarGameState>());

    // A rival's score card opens that club's hub.
    Tap("ClubWarView.TeamBWidget");
    WaitForView("ClubHubView");
    EXPECT_TRUE(IsIn<SocialGameState>());
}

// While the clubs fight, each tick of the war gives every club the points of the bases it holds joined to its
// home base: the scores that the next fetch shows have grown by the rates that the map shows.
TEST_F(ClubWarJourney, InBattleEachTickAddsToTheClubsScoresWhatTheirBasesBring) {
    SetPhase(BATTLE_PHASE);
    OpenWar();
    const auto war = Get<ClubWarDomainController>();
    const Gamedata::ClubWar* definition = war->Definition();
    ASSERT_NE(definition, nullptr);
    std::map<Gamedata::ClubWarTeam, uint64_t> before;
    std::map<Gamedata::ClubWarTeam, uint64_t> perTick;
    for (const auto team :
         {Gamedata::ClubWarTeam::TeamA, Gamedata::ClubWarTeam::TeamB, Gamedata::ClubWarTeam::TeamC}) {
        before[team] = war->GetClubForTeam(team)->score();
        bool bonus = false;
        perTick[team] = static_cast<uint64_t>(std::lround(
            war->PointsPerSecond(team, bonus) * static_cast<float>(definition->PointTickFrequencyS())));
    }
    // Iron Acorn's four bases joined to Reedhold bring 4 a tick of 90 seconds.
    EXPECT_EQ(Text("ClubWarView.TeamAWidget._scoreLabel"), "6,980");
    EXPECT_EQ(perTick[Gamedata::ClubWarTeam::TeamA], 4u);
    EXPECT_EQ(Text("ClubWarView.TeamAWidget._pointRateLabel"),
              Format(Localize("CLUB_WAR_POINTS_PER_MINUTE"), 2));
    const size_t fetched = Calls("club_war");
    Wait(war->RefreshWarRateS() + 1.0f);
    WaitUntil([&] { return Calls("club_war") > fetched; }, "the war fetched again");
    Settle();
    for (const auto& [team, score] : before) {
        EXPECT_EQ(war->GetClubForTeam(team)->score(), score + perTick[team]) << static_cast<int>(team);
    }
    EXPECT_EQ(Text("ClubWarView.TeamAWidget._scoreLabel"), "6,984");
}

// The club came second in the war that has just ended; a club mate has opened the first of its four chests.
TEST_F(ClubWarJourney, TheClubsChestsShowWhoOpenedThemAndThePlayerOpensOne) {
    SetPhase(WAR_ENDED);
    OpenWar();
    OpenRewards();
    EXPECT_TRUE(IsShowing("ClubWarRewardsPopupView.SecondPlaceRoot"));
    EXPECT_FALSE(IsShowing("ClubWarRewardsPopupView.FirstPlaceRoot"));
    EXPECT_FALSE(IsShowing("ClubWarRewardsPopupView.NoRewardsContainer"));
    EXPECT_EQ(Cast<WrappedScrollRect>(Find("ClubWarRewardsPopupView.Rewards"))->DataCount(), 4);
    EXPECT_TRUE(Chest(0)->IsOpen());
    EXPECT_FALSE(Chest(1)->IsOpen());
    PhotographAtEveryShape("club_war_rewards");

    Tap(Chest(0)->ClickHandler());
    WaitForView("ClubWarRewardChestPopupView");
    EXPECT_EQ(Text("ClubWarRewardChestPopupView.ChestName"), Localize("CLUB_WAR_CHEST_SILVER"));
    EXPECT_FALSE(Text("ClubWarRewardChestPopupView.PlayerName").empty());
    PhotographAtEveryShape("club_war_reward_chest");
    PressBack();
    WaitUntilGone("ClubWarRewardChestPopupView");
    EXPECT_EQ(Calls("club_war_open_reward"), 0u);

    Tap(Chest(1)->ClickHandler());
    WaitForState<PackOpeningGameState>();
    // Its Continue returns to the war with the rewards popup the chest was opened from.
    LeaveTheReveal();
    EXPECT_TRUE(IsIn<ClubWarGameState>());
    EXPECT_TRUE(IsShowing("ClubWarRewardsPopupView"));
    EXPECT_EQ(Server().LastRequest<serverproto::ClubWarOpenRewardRequest>("club_war_open_reward").id(),
              "fenlands-chest-2");
}

TEST_F(ClubWarJourney, APlayerWhoHasOpenedAChestCannotOpenAnother) {
    SetPhase(WAR_ENDED);
    OpenWar();
    Server().Edit([](World& world) {
        auto& rewards = world.Record<serverproto::ClubWarRewardsResponse>("club_war.rewards");
        rewards.set_place(1);
    });
    OpenRewards();
    Tap(Chest(1)->ClickHandler());
    WaitForState<PackOpeningGameState>();

    Enter<ClubWarGameState>();
    WaitForView("ClubWarView");
    OpenRewards();
    EXPECT_TRUE(Chest(1)->IsOpen());
    Tap(Chest(2)->ClickHandler());
    WaitForText(Localize("CLUB_WAR_REWARDS_PLAYER_ALREADY_OPENED"));
    EXPECT_EQ(Calls("club_war_open_reward"), 1u);
}

// A club with no war to its end yet has no place (0) and no chests: the popup says that its first war is
// still to end, not that a war left it none, and logs nothing. A war gives one of three places; a place the
// popup has no decoration for shows none and is logged. An empty list leaves the place's decoration standing.
TEST_F(ClubWarJourney, TheRewardsShowTheClubsPlaceAndNoneBeforeItsFirstWarHasEnded) {
    struct Case {
        uint64_t Place;
        const char* Root;
        const char* Empty;
    };
    const Case cases[] = {{0, nullptr, "CLUB_WAR_REWARDS_NO_WAR_YET"},
                          {1, "FirstPlaceRoot", "CLUB_WAR_REWARDS_NONE"},
                          {3, "ThirdPlaceRoot", "CLUB_WAR_REWARDS_NONE"},
                          {4, nullptr, "CLUB_WAR_REWARDS_NONE"}};
    ExpectError("Unknown place 4");
    OpenWar();
    for (const Case& each : cases) {
        SCOPED_TRACE(each.Place);
        Server().Edit([&each](World& world) {
            world.Record<Serverproto::ClubWarRewardsResponse>("club_war.rewards").set_place(each.Place);
        });
        OpenRewards();
        Settle();
        for (const char* root : {"FirstPlaceRoot", "SecondPlaceRoot", "ThirdPlaceRoot"}) {
            EXPECT_EQ(IsShowing(std::string("ClubWarRewardsPopupView.") + root),
                      each.Root != nullptr && std::string_view(root) == each.Root)
                << root;
        }
        EXPECT_TRUE(IsShowing("ClubWarRewardsPopupView.NoRewardsContainer"));
        EXPECT_EQ(Text("ClubWarRewardsPopupView.NoRewardsLabel"), Localize(each.Empty));
        PressBack();
        WaitUntilGone("ClubWarRewardsPopupView");
    }
}

// A club mate opens a chest while the list stands open: the player's tap on it says that it has gone, the
// list is fetched again and shows it opened, and the player opens another.
TEST_F(ClubWarJourney, AChestThatCannotBeOpenedSaysWhyAndTheListIsFetchedAgain) {
    SetPhase(WAR_ENDED);
    OpenWar();
    OpenRewards();
    EXPECT_EQ(Calls("club_war_rewards"), 1u);
    ASSERT_FALSE(Chest(1)->IsOpen());
    Server().Edit([](World& world) {
        auto& chests =
            *world.Record<serverproto::ClubWarRewardsResponse>("club_war.rewards").mutable_club_war_rewards();
        *chests.Mutable(1)->mutable_profile() = chests.Get(0).profile();
    });
    Tap(Chest(1)->ClickHandler());
    WaitForText(Localize("RPC_ERROR_CLUB_WAR_REWARD_ALREADY_CLAIMED"));
    TapText(Localize("DIALOG_OK"));
    WaitUntil([this] { return Calls("club_war_rewards") == 2; }, "the rewards fetched again");
    Settle();
    EXPECT_TRUE(IsShowing("ClubWarRewardsPopupView"));
    EXPECT_TRUE(IsIn<ClubWarGameState>());
    EXPECT_TRUE(Chest(1)->IsOpen());
    Tap(Chest(2)->ClickHandler());
    WaitForState<PackOpeningGameState>();
    EXPECT_EQ(Server().LastRequest<serverproto::ClubWarOpenRewardRequest>("club_war_open_reward").id(),
              "fenlands-chest-3");
}

TEST_F(ClubWarJourney, AChestWhoseOpeningAnswerIsLostCountsItsRewardsOnceTheRecordIsReadAgain) {
    SetPhase(WAR_ENDED);
    OpenWar();
    OpenRewards();
    // The server opens the chest, but its answer never comes: the client gives up after a minute.
    const size_t reads = Calls("player");
    Server().LoseNextChangeOf("club_war_open_reward");
    Tap(Chest(1)->ClickHandler());
    Wait(61.0f);
    EXPECT_EQ(Server().LostChanges(), 1u);
    WaitUntil([&] { return Calls("player") == reads + 1; }, "the record read again");
    TapText(Localize("DIALOG_OK"));
    WaitUntil([this] { return !IsShowing("LoadingScrimView"); }, "the chests to settle");
    Settle();

    EXPECT_THAT(CountsOtherwiseThanTheServer(Server(), *Get<PlayerDomainController>()), testing::IsEmpty());
    EXPECT_TRUE(Chest(1)->IsOpen());
    Tap(Chest(2)->ClickHandler());
    WaitForText(Localize("CLUB_WAR_REWARDS_PLAYER_ALREADY_OPENED"));
    EXPECT_EQ(Calls("club_war_open_reward"), 1u);
}

// Home's war sign names the phase, and the war's badges tell what waits: the sign-up until the player has
// looked at it, a chest of the last war until the player has opened one. What home reads again keeps them so.
TEST_F(ClubWarJourney, HomeTellsTheWarsPhaseAndItsBadgesWhatWaits) {
    const auto badge = [this](int index) {
        return Cast<Badge>(Find(Format("ClubWarView.Badges[{0}]", index)))->Count();
    };
    const auto backHomeAndIntoTheWar = [this] {
        PressBack();
        WaitForView("HomeView");
        Settle();
        EXPECT_TRUE(Server().LastRequest<serverproto::HomeRequest>("home").has_home_club_war());
        EXPECT_EQ(Text("HomeView.ClubWarPhaseLabel"), Localize("CLUB_WAR_PHASE_HEADER_REGISTRATION"));
        Tap("HomeView.ClubWarButton");
        WaitForView("ClubWarView");
        Settle();
    };
    constexpr int SIGN_UP = 0;
    constexpr int CHESTS = 1;

    SetPhase(WAR_ENDED);
    StartInClubHub();
    backHomeAndIntoTheWar();
    EXPECT_EQ(badge(SIGN_UP), 1);
    EXPECT_EQ(badge(CHESTS), 1);

    Tap("ClubWarView.MemberRegisterButton");
    WaitForView("ClubWarMemberRegisterPopupView");
    EXPECT_EQ(badge(SIGN_UP), 0);
    PressBack();
    WaitUntilGone("ClubWarMemberRegisterPopupView");
    OpenRewards();
    Tap(Chest(1)->ClickHandler());
    WaitForState<PackOpeningGameState>();
    LeaveTheReveal();
    EXPECT_TRUE(IsIn<ClubWarGameState>());
    EXPECT_EQ(badge(CHESTS), 0);
    PressBack();
    WaitUntilGone("ClubWarRewardsPopupView");

    backHomeAndIntoTheWar();
    EXPECT_EQ(badge(SIGN_UP), 0) << "the sign-up was looked at in this phase";
    EXPECT_EQ(badge(CHESTS), 0) << "the player has opened a chest";
}

// The club's power of 18,450 falls in the Oak tier, the second of four from the top.
TEST_F(ClubWarJourney, TheRewardTiersMarkTheClubsOwnAndShowWhatAChestMayHold) {
    OpenWar();
    Tap("ClubWarView.TieredRewardsInfoButton");
    WaitForView("ClubWarRewardTiersView");
    EXPECT_THAT(Server().Calls(), Contains("club_war_tiered_rewards"));
    EXPECT_EQ(View<ClubWarRewardTiersView>()->CurrentTier(), 1);
    const auto list = Cast<WrappedScrollRect>(Find("ClubWarRewardTiersView.RewardsScrollRect"));
    EXPECT_EQ(list->DataCount(), 4);
    WaitUntil([&list] { return list->GetItem(1) != nullptr; }, "the club's tier");
    const auto ownTier = Cast<ClubWarRewardTiersListItem>(list->GetItem(1));
    EXPECT_EQ(ownTier->HighlightedRangeText(),
              Format(Localize("PASSPORT_SEASON_PREVIEW_DATE_RANGE"), "15,001", "40,000"));
    PhotographAtEveryShape("club_war_reward_tiers");

    Tap(ownTier->FirstPlaceChest());
    WaitForView("LootTableInfoPopupView");
    // The first place's trophy stands above the list of drops, not behind it, at every shape of the screen.
    AtEveryShape([&](const std::string& shape) {
        Wait(0.5f);
        Screenshot("club_war_reward_tier_chest_" + shape);
        EXPECT_TRUE(IsShowing("LootTableInfoPopupView.ChestImageRank1")) << shape;
        EXPECT_FALSE(IsShowing("LootTableInfoPopupView.ChestImageRank2")) << shape;
        const Rect trophy =
            Cast<RectTransform>(Find("LootTableInfoPopupView.ChestImageRank1")->GetTransform())
                ->ScreenBounds();
        const Rect drops = Cast<RectTransform>(Find("LootTableInfoPopupView.ChanceDropsRoot")->GetTransform())
                               ->ScreenBounds();
        EXPECT_FALSE(trophy.Overlaps(drops)) << shape;
    });
}

// Tiers that cannot be had say so, whether the server refused them or never answered, and the button opens
// them once they can.
TEST_F(ClubWarJourney, RewardTiersThatCannotBeHadSaySo) {
    OpenWar();
    const auto alerts = Watch<DAlertTextAction>();
    ExpectError("Failed to get club tiered reward previews");
    for (const Fault& fault : {Fault::Fail(Serverproto::Error), Fault::Drop()}) {
        alerts->Clear();
        Server().Inject("club_war_tiered_rewards", fault);
        Tap("ClubWarView.TieredRewardsInfoButton");
        Settle();
        EXPECT_THAT(alerts->All<DAlertTextAction>(),
                    testing::ElementsAre(
                        testing::Field(&DAlertTextAction::Text, Localize("CLUB_WAR_REWARD_TIERS_ERROR"))));
        EXPECT_FALSE(View("ClubWarRewardTiersView"));
        EXPECT_FALSE(View("LoadingScrimView"));
    }
    Tap("ClubWarView.TieredRewardsInfoButton");
    WaitForView("ClubWarRewardTiersView");
}

// The war's chests that cannot be had say so, as the popup that would show them closes; a chest popup
// opened afresh shows them.
TEST_F(ClubWarJourney, ChestsThatCannotBeHadSaySo) {
    SetPhase(WAR_ENDED);
    OpenWar();
    const auto alerts = Watch<DAlertTextAction>();
    ExpectError("Failed to get rewards data");
    ExpectError("Failed to initialize");
    for (const Fault& fault : {Fault::Fail(Serverproto::Error), Fault::Drop()}) {
        alerts->Clear();
        Server().Inject("club_war_rewards", fault);
        Tap("ClubWarView.RewardsButton");
        Settle();
        EXPECT_THAT(alerts->All<DAlertTextAction>(),
                    testing::Contains(
                        testing::Field(&DAlertTextAction::Text, Localize("CLUB_WAR_REWARD_TIERS_ERROR"))));
        EXPECT_FALSE(View("ClubWarRewardsPopupView"));
        EXPECT_FALSE(View("LoadingScrimView"));
    }
    OpenRewards();
}

TEST_F(ClubWarJourney, AMembersGiftButtonLeadsToTheStoresFriendGift) {
    OpenWar();
    Tap("ClubWarView.RegisteredMembersButton");
    WaitForView("ClubWarMembersPopupView");
    Tap("ClubWarMembersPopupView.MembersScrollRect/PlayerListItem[0]/_utilityButton");
    WaitForState<StoreGameState>();
}

TEST_F(ClubWarJourney, TheWarIsFetchedAgainEveryFewMinutesAndStartsOverWhenItsPhaseEnds) {
    OpenWar();
    EXPECT_EQ(Calls("club_war"), 2u);  // the hub's and the screen's
    Wait(ClubWarDomainController::MIN_REFRESH_WAR_RATE_S + 31.0f);
    EXPECT_EQ(Calls("club_war"), 3u);

    // On to the end of the phase, as the war tells it.
    SkipToThePhasesEnd();
    Step(2);
    WaitForText(Localize("CLUB_WAR_EXPIRED_TEXT"));
    Wait(2.0f);
    EXPECT_EQ(Calls("club_war"), 3u);
    PhotographAtEveryShape("club_war_expired");
    TapText(Localize("DIALOG_OK"));
    WaitUntil([this] { return Calls("club_war") == 4; }, "the war fetched again");
    WaitForView("ClubWarView");
    EXPECT_TRUE(IsIn<ClubWarGameState>());
}

// A server late to move on past the phase's end: the screen tells the end once, and while the war that it
// reads still shows the ended phase, reads it again every few seconds rather than tell the end again at each
// reload; once the server has moved on, the screen shows the next phase.
TEST_F(ClubWarJourney, AServerLateToMoveOnPastThePhasesEndIsToldItOnce) {
    OpenWar();
    const int64_t ended = Get<ClubWarDomainController>()->CurrentPhaseEndTime().ToUnixSeconds();
    const auto lateReads = std::make_shared<std::atomic<int>>(3);
    Server().ChangeAnswers([ended, lateReads](const std::string& rpcName, Sandbox::ProtoMessage& answer) {
        auto* reply = dynamic_cast<Serverproto::ClubWarResponse*>(&answer);
        if (rpcName != "club_war" || reply == nullptr || !reply->has_war() ||
            static_cast<int64_t>(reply->war().phase_end_time()) <= ended || lateReads->fetch_sub(1) <= 0) {
            return false;
        }
        reply->mutable_war()->set_phase_end_time(static_cast<uint64_t>(ended));
        return true;
    });
    SkipToThePhasesEnd();
    Step(2);
    WaitForText(Localize("CLUB_WAR_EXPIRED_TEXT"));
    TapText(Localize("DIALOG_OK"));
    constexpr float WHILE_THE_SERVER_IS_LATE_S = 25.0f;
    Wait(WHILE_THE_SERVER_IS_LATE_S);
    WaitUntil([this] { return IsIn<ClubWarGameState>() && View("ClubWarView"); }, "the war entered again");
    Settle();
    EXPECT_LE(lateReads->load(), 0) << "the war is read again while the server is late";
    EXPECT_FALSE(Shows(Localize("CLUB_WAR_EXPIRED_TEXT"))) << "the end is told once";
    EXPECT_GT(Get<ClubWarDomainController>()->CurrentPhaseEndTime(), Chronos::SyncedRealTimeUtc())
        << "the next phase shows";
    Server().ChangeAnswers(nullptr);
}

// A home base has no details to open while the war is on either: a tap on one says why.
TEST_F(ClubWarJourney, AHomeBaseTappedInTheWarSaysItCannotBeAttacked) {
    SetPhase(BATTLE_PHASE);
    OpenWar();
    const auto alerts = Watch<DAlertTextAction>();
    Tap(Overlay("reedhold")->NodeButton());
    Settle();
    ASSERT_THAT(alerts->All<DAlertTextAction>(), testing::SizeIs(1));
    EXPECT_EQ(alerts->All<DAlertTextAction>()[0].Text, Localize("CLUB_WAR_HOME_BASE_CLOSED"));
    EXPECT_FALSE(View("ClubWarNodePopupView"));
    Tap(Overlay("frog_hollow")->NodeButton());
    WaitForView("ClubWarNodePopupView");
}

// The phase ends while a popup of the war stands open: the word that the war has moved on comes over it, and
// its answer reloads the war.
TEST_F(ClubWarJourney, APhaseThatEndsUnderAnOpenPopupIsToldOverIt) {
    struct Case {
        int64_t Phase;
        const char* Opener;
        const char* Popup;
    };
    constexpr std::array cases{
        Case{0, "ClubWarView.RegisteredMembersButton", "ClubWarMembersPopupView"},
        Case{BATTLE_PHASE, "ClubWarView.TieredRewardsInfoButton", "ClubWarRewardTiersView"},
        Case{BATTLE_PHASE, "ClubWarView.SquadRosterButton", "ClubWarSquadRosterPopupView"},
        Case{BATTLE_PHASE, "frog_hollow", "ClubWarNodePopupView"}};
    SetPhase(cases[0].Phase);
    OpenWar();
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].Popup);
        if (std::string_view(cases[i].Opener).starts_with("ClubWarView.")) {
            Tap(cases[i].Opener);
        } else {
            Tap(Overlay(cases[i].Opener)->NodeButton());
        }
        WaitForView(cases[i].Popup);
        Settle();
        // On to the end of the phase; the next one is what the reload shows.
        SkipToThePhasesEnd();
        Step(2);
        WaitForText(Localize("CLUB_WAR_EXPIRED_TEXT"));
        if (i + 1 < cases.size()) {
            SetPhase(cases[i + 1].Phase);
        }
        TapText(Localize("DIALOG_OK"));
        WaitUntil(
            [this, &each = cases[i]] {
                return IsIn<ClubWarGameState>() && View("ClubWarView") && !View(each.Popup);
            },
            "the war reloaded");
        Settle();
    }
}

TEST_F(ClubWarJourney, ARefreshRedrawsTheLinesOfTerritoryLostAndKeepsTheWarWhenItsReplyHasNone) {
    SetPhase(BATTLE_PHASE);
    OpenWar();
    const auto connected = [this] {
        const auto& edges = View<ClubWarView>()->Edges();
        return std::ranges::count_if(edges, [](const auto& edge) { return edge->IsConnected(); });
    };
    EXPECT_EQ(connected(), 6);

    // A reply without its war is no news: the map keeps the war it holds.
    Server().Inject("club_war", Fault::Empty());
    ExpectError("club war reply carried no war");
    Wait(ClubWarDomainController::MIN_REFRESH_WAR_RATE_S + 31.0f);
    EXPECT_EQ(Calls("club_war"), 3u);
    EXPECT_TRUE(Get<ClubWarDomainController>()->Definition());
    EXPECT_EQ(Text("ClubWarView.PhaseHeaderLabel"), Localize("CLUB_WAR_PHASE_HEADER_BATTLE"));
    EXPECT_EQ(connected(), 6);
    EXPECT_EQ(Text("ClubWarView.TeamAWidget._nodesLabel"), "4");

    // A rival takes Frog Hollow: at the next refresh its lines no longer join the club's territory.
    Server().Edit([](World& world) {
        world.Record<Serverproto::ClubWarNodeDetailResponse>("club_war.node.frog_hollow")
            .set_owner_team_id(2);
    });
    Wait(ClubWarDomainController::MIN_REFRESH_WAR_RATE_S + 31.0f);
    EXPECT_EQ(Calls("club_war"), 4u);
    EXPECT_EQ(Text("ClubWarView.TeamAWidget._nodesLabel"), "3");
    EXPECT_LT(connected(), 6);
    EXPECT_GT(connected(), 0);
    for (const auto& edge : View<ClubWarView>()->Edges()) {
        if (edge->IsConnected()) {
            EXPECT_NE(edge->NodeAId(), "frog_hollow");
            EXPECT_NE(edge->NodeBId(), "frog_hollow");
        }
    }
    PhotographAtEveryShape("club_war_territory_lost");
}

TEST_F(ClubWarJourney, AWarThatCannotBeFetchedReturnsHome) {
    StartInClubHub();
    Server().Inject("club_war", Fault::Fail(Serverproto::Error));
    ExpectError("failed to retrieve club war. Error code [2001]");
    ExpectError("Failed to initialize club war");
    Tap("ClubHubView.ClubWarButton");
    WaitForHome();
}

}  // namespace
}  // namespace Taviolo
