// The player's profile from the home badge, its edit popup, and another player's profile from the arena
// leaderboard.

#include "engine/core/lists.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/toggle.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "home/model/alert_text_actions.h"
#include "home/profile/player_profile_game_state.h"
#include "home/profile/player_profile_view.h"
#include "home/widgets/player_list_item.h"
#include "player/model/player_domain_controller.h"
#include "sandbox/core/fault.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/player_rules.h"
#include "social/pvp/leaderboard/pvp_leaderboard_popup_controller.h"
#include "social/pvp/leaderboard/pvp_leaderboard_popup_view.h"
#include "support/action_log.h"
#include "support/journey.h"
#include "units/widgets/spell_list_item.h"
#include "units/widgets/unit_list_item.h"

namespace Taviolo {
namespace {

using Sandbox::Fault;
using Sandbox::World;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;

constexpr const char* BENEFITS_TOGGLE = "PlayerProfileView.BenefitsVisibleToggle";
constexpr uint64_t VIP_DAYS_S = 3 * 24 * 3600;
/// The crest of the sandbox's first club.
constexpr uint64_t LANTERN_CREST = 14101;

class PlayerProfile : public Journey {
protected:
    void OpenOwnProfile() {
        SetLevel(10);
        StartAtHome();
        Tap("HomeView.PlayerXpContainer");
        WaitForView("PlayerProfileView");
        Settle();
    }

    /// Opens, as a member of a sample club in that role, the profile of a player who is in no club: one who
    /// shows their benefits, or the first who keeps them to themselves.
    std::string OpenProfileOfAPlayerWithoutAClubAs(Serverproto::ClubRole role, bool showsBenefits = true) {
        SetLevel(30);
        Server().Edit([role](World& world) {
            world.Player().set_club_id("sandbox-club-1");
            world.Player().set_club_name("Lantern Keepers");
            world.Player().set_club_avatar_id(LANTERN_CREST);
            world.Player().set_club_role(role);
        });
        StartAtHome();
        const std::string invitee = Sandbox::SamplePlayerId("RIVL", showsBenefits ? 5 : 2);
        Enter<PlayerProfileGameState>(New<PlayerProfileGameState::RemotePlayerTransitionContext>(invitee));
        WaitForView("PlayerProfileView");
        Settle();
        return invitee;
    }
};

TEST_F(PlayerProfile, TheHomeBadgeOpensTheEditableOwnProfile) {
    OpenOwnProfile();
    EXPECT_TRUE(IsIn<PlayerProfileGameState>());
    const auto request = Server().LastRequest<Serverproto::PlayerProfileRequest>("player_profile");
    EXPECT_FALSE(request.include_player());
    EXPECT_EQ(Text("PlayerProfileView.PvpRank"), Localize("PLAYER_PROFILE_PVP_RANK_NONE"));
    EXPECT_EQ(Text("PlayerProfileView.PvpHighestRank"), Localize("PLAYER_PROFILE_PVP_RANK_NONE"));
    // The hill is open at this level, and home tells the place it gives a newcomer, at its foot.
    Serverproto::KothLobbyResponse hill;
    Server().Edit(
        [&](World& world) { Sandbox::Answer(world, "koth_lobby", Serverproto::KothLobbyRequest(), hill); });
    ASSERT_NE(hill.player_rank(), 0);
    EXPECT_EQ(Text("PlayerProfileView.KothRank"), std::to_string(hill.player_rank()));
    EXPECT_EQ(Text("PlayerProfileView.ClubName"), Localize("PLAYER_PROFILE_NO_CLUB"));
    EXPECT_TRUE(IsShowing("PlayerProfileView.UsernameAvatarEditIcon"));
    EXPECT_FALSE(IsShowing("PlayerProfileView.AddFriendButton"));
    EXPECT_TRUE(IsShowing("PlayerProfileView.ActiveBenefitsLocalPlayer.Root"));
    // Neither VIP nor a pass: the card says so rather than standing empty.
    EXPECT_EQ(Text("PlayerProfileView.ActiveBenefitsLocalPlayer.NoBenefitsRoot"),
              Localize("PLAYER_PROFILE_NO_BENEFITS"));
    EXPECT_TRUE(IsShowing("PlayerProfileView.ActiveBenefitsLocalPlayer.NoBenefitsRoot"));
    EXPECT_TRUE(IsShowing("PlayerProfileView.PlayerXpContainer._progressBar"));
    // No squad saved and no trophy won: the column of squads and trophies says so rather than standing empty.
    EXPECT_FALSE(IsShowing("PlayerProfileView.TrophyRoot"));
    EXPECT_TRUE(IsShowing("PlayerProfileView.ShowcaseEmptyRoot"));
    EXPECT_EQ(Text("PlayerProfileView.ShowcaseEmptyLabel"), Localize("PLAYER_PROFILE_SHOWCASE_EMPTY"));
    PhotographAtEveryShape("player_profile_own");

    Tap("PlayerProfileView.UsernameAvatarEditButton");
    WaitForView("PlayerProfileEditPopupView");
    Settle();
    PhotographAtEveryShape("player_profile_edit");
    // The tab that shows stands lit, and the other one dimmed; a tap on that one swaps them.
    const auto tint = [this](std::string_view tab) {
        const Ref<Button> button = Cast<Button>(Find(Format("PlayerProfileEditPopupView.{0}", tab)));
        return button->TargetGraphic()->Tint().r;
    };
    EXPECT_GT(tint("AvatarButtonToggle"), tint("FrameButtonToggle"));
    Tap("PlayerProfileEditPopupView.FrameButtonToggle");
    Wait(0.2f);
    EXPECT_TRUE(IsShowing("PlayerProfileEditPopupView.FrameListRoot"));
    EXPECT_GT(tint("FrameButtonToggle"), tint("AvatarButtonToggle"));
    // Too short a name is refused before anything is sent.
    TypeInto("PlayerProfileEditPopupView.UsernameInput", "Bo");
    EXPECT_TRUE(IsShowing("PlayerProfileEditPopupView.UsernameWarning"));
    EXPECT_FALSE(Cast<Button>(Find("PlayerProfileEditPopupView.ApplyButton"))->Interactable());
    // The greyed Apply says why when tapped, and sends nothing.
    const auto alerts = New<ActionLog<DAlertTextAction>>();
    Get<DispatchSystem>()->Register(alerts.Get());
    Tap("PlayerProfileEditPopupView.ApplyButton");
    Settle();
    Get<DispatchSystem>()->Unregister(alerts.Get());
    EXPECT_THAT(
        Lists::Transform(alerts->All<DAlertTextAction>(), [](const auto& alert) { return alert.Text; }),
        testing::ElementsAre(Localize("PLAYER_PROFILE_EDIT_NAME_WARNING")));
    EXPECT_THAT(Server().Calls(), testing::Not(testing::Contains("update_player_profile")));
    EXPECT_TRUE(IsShowing("PlayerProfileEditPopupView"));
    // A blank is not taken, and the player is told why.
    // Typed without the wait for the screen to settle, which the alert would not outlast.
    Tap("PlayerProfileEditPopupView.UsernameInput");
    User().Type(Find("PlayerProfileEditPopupView.UsernameInput"), "Bright fox");
    WaitForText(Localize("INPUT_REFUSED_NAME_CHARACTER"));
    EXPECT_EQ(Text("PlayerProfileEditPopupView.UsernameInput"), "Brightfox");
    EXPECT_FALSE(IsShowing("PlayerProfileEditPopupView.UsernameWarning"));
    Tap("PlayerProfileEditPopupView.ApplyButton");
    WaitUntilGone("PlayerProfileEditPopupView");
    EXPECT_EQ(
        Server().LastRequest<Serverproto::UpdatePlayerProfileRequest>("update_player_profile").new_username(),
        "Brightfox");
    EXPECT_TRUE(Shows("Brightfox"));
}

// A squad of far power ratings shows the largest power there is, never a sum that wrapped round to a small
// one.
TEST_F(PlayerProfile, ASquadOfFarPowerShowsNoPowerThatWrappedRound) {
    Server().Edit([](World& world) {
        serverproto::PlayerSquadSelection& squad = *world.Player().add_squad_selections();
        squad.set_game_mode(static_cast<int32_t>(Gamedata::GameMode::GAME_MODE_KOTH_DEFENSE));
        for (serverproto::Unit& unit : *world.Player().mutable_unit_inventory()) {
            unit.set_power_rating(std::numeric_limits<uint64_t>::max() / 2 + 1);
            if (squad.unit_ids_size() < 3) {
                squad.add_unit_ids(unit.definition_id());
            }
        }
    });
    OpenOwnProfile();
    EXPECT_THAT(Texts("PlayerProfileView"), Contains(HasSubstr("18,446,744,073,709,551,615")));
}

// A VIP player may hide their benefits from others. A change the server refuses is taken back, to what the
// server last took, so that the profile does not claim benefits hidden that others still see.
TEST_F(PlayerProfile, ABenefitsChoiceTheServerRefusesIsTakenBack) {
    Server().Edit([](World& world) {
        world.Player().set_vip_expire_timestamp(world.Now() + VIP_DAYS_S);
        world.Player().set_are_active_benefits_visible(true);
    });
    OpenOwnProfile();
    ASSERT_TRUE(IsShowing(BENEFITS_TOGGLE));
    const auto isOn = [this] { return Find(BENEFITS_TOGGLE)->GetComponent<Toggle>()->IsOn(); };
    const auto recordSays = [this] {
        return Get<PlayerDomainController>()->Player()->are_active_benefits_visible();
    };
    const auto requests = [this] {
        return std::ranges::count(Server().Calls(), std::string("set_active_benefits_are_visible"));
    };
    ASSERT_TRUE(isOn());
    EXPECT_FALSE(IsShowing("PlayerProfileView.ActiveBenefitsLocalPlayer.NoBenefitsRoot"));
    // The VIP badge sits inside the benefits card, at its first badge place, at every shape.
    AtEveryShape([this](const std::string& shape) {
        Settle();
        const Rect card = OnScreen("PlayerProfileView.ActiveBenefitsLocalPlayer.Root");
        const Rect badge = OnScreen("PlayerProfileView.ActiveBenefitsLocalPlayer.VIPBadgeButton");
        EXPECT_TRUE(card.Contains(badge.Min()) && card.Contains(badge.Max())) << shape;
        Screenshot("player_profile_benefits_" + shape);
    });

    // Hidden, and the server takes it.
    Tap(BENEFITS_TOGGLE);
    WaitUntil([&] { return requests() == 1; }, "the choice");
    Settle();
    EXPECT_FALSE(isOn());
    EXPECT_FALSE(recordSays());
    EXPECT_FALSE(Server().Player().are_active_benefits_visible());

    // Shown again, but refused: back to hidden, and nothing more is sent.
    Server().Inject("set_active_benefits_are_visible", Fault::Fail(Serverproto::Error));
    ExpectError("Error setting active benefits are visible");
    Tap(BENEFITS_TOGGLE);
    WaitUntil([&] { return requests() == 2; }, "the refused choice");
    Settle();
    EXPECT_FALSE(isOn());
    EXPECT_FALSE(recordSays());
    EXPECT_EQ(requests(), 2);

    // The switch still works after it.
    Tap(BENEFITS_TOGGLE);
    WaitUntil([&] { return requests() == 3; }, "the choice again");
    Settle();
    EXPECT_TRUE(isOn());
    EXPECT_TRUE(recordSays());
    EXPECT_TRUE(Server().Player().are_active_benefits_visible());
}

// A benefits choice whose answer is lost is not taken back: the server holds it, the record is read again,
// and the switch shows what the server holds, and the next tap changes it from there.
TEST_F(PlayerProfile, ABenefitsChoiceWhoseAnswerIsLostShowsAsTheServerHoldsIt) {
    Server().Edit([](World& world) {
        world.Player().set_vip_expire_timestamp(world.Now() + VIP_DAYS_S);
        world.Player().set_are_active_benefits_visible(true);
    });
    OpenOwnProfile();
    ASSERT_TRUE(IsShowing(BENEFITS_TOGGLE));
    const auto isOn = [this] { return Find(BENEFITS_TOGGLE)->GetComponent<Toggle>()->IsOn(); };
    ASSERT_TRUE(isOn());
    ExpectError("Error setting active benefits are visible");
    LoseTheAnswer({.Call = "set_active_benefits_are_visible"}, [this] { Tap(BENEFITS_TOGGLE); });
    EXPECT_FALSE(Server().Player().are_active_benefits_visible());
    EXPECT_FALSE(isOn()) << "hidden, as the server holds it";
    EXPECT_FALSE(Get<PlayerDomainController>()->Player()->are_active_benefits_visible());

    Tap(BENEFITS_TOGGLE);
    Settle();
    EXPECT_TRUE(isOn());
    EXPECT_TRUE(Server().Player().are_active_benefits_visible());
}

// The request names the whole profile to hold, so a new name keeps the background that the player chose.
TEST_F(PlayerProfile, ANewNameKeepsTheVipBackground) {
    Server().Edit([](World& world) { world.Player().set_show_vip_profile_bg(true); });
    OpenOwnProfile();
    Tap("PlayerProfileView.UsernameAvatarEditButton");
    WaitForView("PlayerProfileEditPopupView");
    Settle();
    TypeInto("PlayerProfileEditPopupView.UsernameInput", "Brightfox");
    Tap("PlayerProfileEditPopupView.ApplyButton");
    WaitUntilGone("PlayerProfileEditPopupView");
    EXPECT_EQ(Server().Player().username(), "Brightfox");
    EXPECT_TRUE(Server().Player().show_vip_profile_bg());
}

// The server tells of a VIP background chosen elsewhere while the game runs: a new name afterwards sends the
// choice as the server now has it, and does not take it back.
TEST_F(PlayerProfile, ANewNameKeepsAVipBackgroundThatThePushTold) {
    OpenOwnProfile();
    Server().Edit([](World& world) { world.Player().set_show_vip_profile_bg(true); });
    serverproto::ShowVipProfileBgUpdated update;
    update.set_show_vip_profile_bg(true);
    Server().Push(serverproto::SHOW_VIP_PROFILE_BG_DYNAMIC_MESSAGE, update);
    Settle();
    Tap("PlayerProfileView.UsernameAvatarEditButton");
    WaitForView("PlayerProfileEditPopupView");
    Settle();
    TypeInto("PlayerProfileEditPopupView.UsernameInput", "Brightfox");
    Tap("PlayerProfileEditPopupView.ApplyButton");
    WaitUntilGone("PlayerProfileEditPopupView");
    EXPECT_TRUE(
        Server().LastRequest<Serverproto::UpdatePlayerProfileRequest>("update_player_profile").show_vip_bg());
    EXPECT_TRUE(Server().Player().show_vip_profile_bg());
}

TEST_F(PlayerProfile, APopupThatOpensWhileANewNameIsOnItsWayLeavesItsScrimUp) {
    OpenOwnProfile();
    Tap("PlayerProfileView.UsernameAvatarEditButton");
    WaitForView("PlayerProfileEditPopupView");
    Settle();
    TypeInto("PlayerProfileEditPopupView.UsernameInput", "Brightfox");
    const std::string apply = "PlayerProfileEditPopupView.ApplyButton";
    OpenAPopupUnderALateAnswer(
        {.Call = "update_player_profile"}, [&] { Tap(apply); }, UiDriver::PointOn(Find(apply)));
    EXPECT_EQ(Server().Player().username(), "Brightfox");
    EXPECT_TRUE(Shows("Brightfox"));
}

// A frame that the player holds is put on from the frames tab, and taken off again by the entry without one.
TEST_F(PlayerProfile, AFrameIsPutOnAndTakenOff) {
    constexpr uint64_t COPPER_FRAME = 21301;
    constexpr std::string_view ROW = "PlayerProfileEditPopupView.FramesScrollRect/PlayerProfileFrameListItem";
    const auto openTheFrames = [&] {
        Tap("PlayerProfileView.UsernameAvatarEditButton");
        WaitForView("PlayerProfileEditPopupView");
        Settle();
        Tap("PlayerProfileEditPopupView.FrameButtonToggle");
        Settle();
    };
    const auto previewShowsAFrame = [this] {
        return Find("PlayerProfileEditPopupView.PlayerAvatar._frame")->GetComponent<RawImage>()->IsEnabled();
    };
    OpenOwnProfile();
    openTheFrames();
    EXPECT_FALSE(previewShowsAFrame());
    // The entry without a frame first, marked as worn, then the frame that a new player holds.
    EXPECT_TRUE(IsShowing(Format("{0}[0]._noSelectionState", ROW)));
    EXPECT_FALSE(IsShowing(Format("{0}[0]._selectionBorder", ROW)));
    ASSERT_TRUE(IsShowing(Format("{0}[1]._frameImage", ROW)));
    Tap(Format("{0}[1]._button", ROW));
    Settle();
    EXPECT_TRUE(IsShowing(Format("{0}[1]._selectionBorder", ROW)));
    EXPECT_TRUE(previewShowsAFrame());
    PhotographAtEveryShape("player_profile_edit_frames");
    Tap("PlayerProfileEditPopupView.ApplyButton");
    WaitUntilGone("PlayerProfileEditPopupView");
    EXPECT_EQ(Server().Player().profile_frame_id(), COPPER_FRAME);
    EXPECT_EQ(Get<PlayerDomainController>()->Player()->profile_frame_id(), COPPER_FRAME);

    openTheFrames();
    Tap(Format("{0}[0]._button", ROW));
    Settle();
    EXPECT_FALSE(previewShowsAFrame());
    Tap("PlayerProfileEditPopupView.ApplyButton");
    WaitUntilGone("PlayerProfileEditPopupView");
    EXPECT_EQ(
        Server().LastRequest<Serverproto::UpdatePlayerProfileRequest>("update_player_profile").new_frame_id(),
        0u);
    EXPECT_EQ(Server().Player().profile_frame_id(), 0u);
    EXPECT_EQ(Get<PlayerDomainController>()->Player()->profile_frame_id(), 0u);
}

TEST_F(PlayerProfile, SavingWithoutAChangeSendsNothing) {
    OpenOwnProfile();
    Tap("PlayerProfileView.AvatarButton");
    WaitForView("PlayerProfileEditPopupView");
    Settle();
    Tap("PlayerProfileEditPopupView.ApplyButton");
    WaitUntilGone("PlayerProfileEditPopupView");
    EXPECT_THAT(Server().Calls(), Not(Contains("update_player_profile")));
}

TEST_F(PlayerProfile, ALeaderboardRowOpensThatPlayersProfileWhoCanBeAskedAsAFriend) {
    SetLevel(30);
    StartAtHome();
    OpenPopup<PvpLeaderboardPopupController>();
    WaitForView("PvpLeaderboardPopupView");
    Settle();
    const auto view = View<PvpLeaderboardPopupView>();
    ASSERT_TRUE(view);
    const auto rows = FindAll<PlayerListItem>("PvpLeaderboardPopupView.ScrollRect");
    const auto rival = std::ranges::find_if(rows, [](const auto& row) {
        return row->Data() && !row->Data()->IsLocalPlayer && UiDriver::CanReach(row);
    });
    ASSERT_NE(rival, rows.end());
    const std::string name = (*rival)->Data()->Username();
    Tap(*rival);
    WaitForView("PlayerProfileView");
    Settle();
    EXPECT_TRUE(Server().LastRequest<Serverproto::PlayerProfileRequest>("player_profile").include_player());
    EXPECT_TRUE(Shows(name));
    EXPECT_FALSE(IsShowing("PlayerProfileView.UsernameAvatarEditIcon"));
    // Their avatar is theirs to change: it opens no edit here, and takes no tap.
    EXPECT_FALSE(IsInteractable("PlayerProfileView.AvatarButton"));
    ASSERT_TRUE(IsShowing("PlayerProfileView.AddFriendButton"));
    // Another player's progress is not told: the name stands alone in the middle of its plate.
    EXPECT_FALSE(IsShowing("PlayerProfileView.PlayerXpContainer._progressBar"));
    const auto bounds = [this](std::string_view path) {
        return Cast<RectTransform>(Find(path)->GetTransform())->ScreenBounds();
    };
    EXPECT_NEAR(bounds("PlayerProfileView.PlayerXpContainer._playerNameLabel").Center().y,
                bounds("PlayerProfileView.PlayerXpContainer").Center().y, 2.0f);
    // The id reads as its two halves, a group of four either side of the blank.
    const std::string id = Server().LastRequest<Serverproto::PlayerProfileRequest>("player_profile").id();
    ASSERT_EQ(id.size(), 8u);
    EXPECT_EQ(Text("PlayerProfileView.PlayerIDLabel"), id.substr(0, 4) + " " + id.substr(4));
    // Their saved squads stand in the column, and below them their trophies. The squads' cards only show
    // what they fight with, and take no tap.
    EXPECT_TRUE(IsShowing("PlayerProfileView.Squads[0]"));
    int cards = 0;
    for (const auto& card : FindAll<Button>("PlayerProfileView.Squads[0]")) {
        if (card->GetComponentInParent<UnitListItem>() || card->GetComponentInParent<SpellListItem>()) {
            ++cards;
            EXPECT_FALSE(UiDriver::IsReachable(card)) << card->GetSceneObject()->Path();
        }
    }
    EXPECT_GT(cards, 0);
    EXPECT_TRUE(IsShowing("PlayerProfileView.TrophyRoot") ||
                IsShowing("PlayerProfileView.ShowcaseEmptyRoot"));
    PhotographAtEveryShape("player_profile_remote");
    // On a slow network, with a popup opened over the request on its way.
    const std::string add = "PlayerProfileView.AddFriendButton";
    OpenAPopupUnderALateAnswer(
        {.Call = "friends_list_modify"}, [&] { Tap(add); }, UiDriver::PointOn(Find(add)));
    EXPECT_FALSE(IsShowing(add));
}

// Other players have won trophies and pins too, and some hold benefits: their shelf shows each trophy, a
// player who has won none yet has the card that says so, their pins are counted, and the benefits that they
// show are badged.
TEST_F(PlayerProfile, AnotherPlayersShelfPinsAndBenefitsShowWhatTheyHold) {
    SetLevel(30);
    StartAtHome();
    const struct {
        int Rival;
        int Trophies;
        int Pins;
        bool IsVip;
        bool HasPass;
    } rivals[] = {{1, 4, 0, true, false}, {3, 2, 2, false, true}, {5, 0, 4, false, false}};
    for (const auto& rival : rivals) {
        const std::string id = Sandbox::SamplePlayerId("RIVL", rival.Rival);
        SCOPED_TRACE(id);
        Enter<PlayerProfileGameState>(New<PlayerProfileGameState::RemotePlayerTransitionContext>(id));
        WaitForView("PlayerProfileView");
        Settle();
        EXPECT_EQ(IsShowing("PlayerProfileView.TrophyRoot"), rival.Trophies > 0);
        EXPECT_EQ(IsShowing("PlayerProfileView.ShowcaseEmptyRoot"), rival.Trophies == 0);
        if (rival.Trophies == 0) {
            EXPECT_EQ(Text("PlayerProfileView.ShowcaseEmptyLabel"),
                      Localize("PLAYER_PROFILE_TROPHIES_EMPTY"));
        } else {
            EXPECT_EQ(Cast<WrappedScrollRect>(Find("PlayerProfileView.TrophyScrollRect"))->DataCount(),
                      rival.Trophies);
            EXPECT_THAT(Texts("PlayerProfileView.TrophyScrollRect"),
                        Contains(Localize("ITEM_NAME_EMBER_CREST")));
        }
        EXPECT_EQ(Text("PlayerProfileView.PinCountLabel"), std::to_string(rival.Pins));
        const std::string benefits = "PlayerProfileView.ActiveBenefitsRemotePlayer";
        EXPECT_EQ(IsShowing(benefits + ".VIPBadgeButton"), rival.IsVip);
        EXPECT_EQ(IsShowing(benefits + ".PassportBadgeButton"), rival.HasPass);
        EXPECT_EQ(IsShowing(benefits + ".NoBenefitsRoot"), !rival.IsVip && !rival.HasPass);
        PhotographAtEveryShape("player_profile_remote_" + std::to_string(rival.Rival));
        Tap("HudView.HomeButton");
        WaitForHome();
    }
}

TEST_F(PlayerProfile, AClubLeaderInvitesAnotherPlayerFromTheirProfileOnce) {
    const std::string invitee = OpenProfileOfAPlayerWithoutAClubAs(Serverproto::LEADER_ROLE);
    ASSERT_TRUE(IsShowing("PlayerProfileView.InviteToClubButton"));
    Tap("PlayerProfileView.InviteToClubButton");
    WaitForText(Localize("CLUB_INVITE_SENT_SUCCESS"));
    const auto& request = Server().LastRequest<Serverproto::ClubInviteRequest>("invite_to_club");
    EXPECT_EQ(request.player_id(), invitee);
    EXPECT_TRUE(request.club_id().empty());
    TapText(Localize("DIALOG_OK"));

    // A second invitation of the same player is turned down, and says so.
    Tap("PlayerProfileView.InviteToClubButton");
    const std::string refused = Localize("CLUB_INVITE_SEND_FAILED_ERROR");
    const std::string refusedStart = refused.substr(0, refused.find('{'));
    WaitUntil(
        [&] {
            return std::ranges::any_of(Texts(), [&](const std::string& text) {
                return !refusedStart.empty() && text.starts_with(refusedStart);
            });
        },
        "the refusal");
    EXPECT_EQ(std::ranges::count(Server().Calls(), "invite_to_club"), 2);
}

TEST_F(PlayerProfile, AClubMemberWithoutRankInvitesAnotherPlayerToo) {
    const std::string invitee = OpenProfileOfAPlayerWithoutAClubAs(Serverproto::MEMBER_ROLE);
    ASSERT_TRUE(IsShowing("PlayerProfileView.InviteToClubButton"));
    Tap("PlayerProfileView.InviteToClubButton");
    WaitForText(Localize("CLUB_INVITE_SENT_SUCCESS"));
    EXPECT_EQ(Server().LastRequest<Serverproto::ClubInviteRequest>("invite_to_club").player_id(), invitee);
}

// A player who keeps their benefits to themselves may still be asked into the club.
TEST_F(PlayerProfile, APlayerWhoHidesTheirBenefitsIsInvitedToo) {
    const std::string invitee = OpenProfileOfAPlayerWithoutAClubAs(Serverproto::LEADER_ROLE, false);
    ASSERT_FALSE(IsShowing("PlayerProfileView.ActiveBenefitsRemotePlayer.Root"));
    ASSERT_TRUE(IsShowing("PlayerProfileView.InviteToClubButton"));
    PhotographAtEveryShape("player_profile_invite");
    Tap("PlayerProfileView.InviteToClubButton");
    WaitForText(Localize("CLUB_INVITE_SENT_SUCCESS"));
    EXPECT_EQ(Server().LastRequest<Serverproto::ClubInviteRequest>("invite_to_club").player_id(), invitee);
}

// Another player's club, named on their profile, opens from its button.
TEST_F(PlayerProfile, AnotherPlayersClubOpensFromTheirProfile) {
    SetLevel(30);
    StartAtHome();
    Enter<PlayerProfileGameState>(
        New<PlayerProfileGameState::RemotePlayerTransitionContext>(Sandbox::SamplePlayerId("RIVL", 1)));
    WaitForView("PlayerProfileView");
    Settle();
    const std::string club = Text("PlayerProfileView.ClubName");
    ASSERT_NE(club, Localize("PLAYER_PROFILE_NO_CLUB"));
    Tap("PlayerProfileView.ClubButton");
    WaitForView("ClubHubView");
    Settle();
    EXPECT_TRUE(Shows(club));
}

TEST_F(PlayerProfile, AFailedProfileRequestGoesHome) {
    SetLevel(10);
    StartAtHome();
    ExpectError("request player profile failed");
    Server().Inject("player_profile", Fault::Fail(Serverproto::Error));
    Tap("HomeView.PlayerXpContainer");
    WaitForHome();
    EXPECT_FALSE(View("PlayerProfileView"));
}

}  // namespace
}  // namespace Taviolo
