// The player's profile from the home badge, its edit popup, and another player's profile from the arena
// leaderboard.

#include "home/profile/player_profile_game_state.h"
#include "home/profile/player_profile_view.h"
#include "home/widgets/player_list_item.h"
#include "social/pvp/leaderboard/pvp_leaderboard_popup_controller.h"
#include "social/pvp/leaderboard/pvp_leaderboard_popup_view.h"
#include "support/journey.h"

namespace Taviolo {
namespace {

using testing::Contains;
using testing::Not;

class PlayerProfile : public Journey {
protected:
    void OpenOwnProfile() {
        SetLevel(10);
        StartAtHome();
        Tap("HomeView.PlayerXpContainer");
        WaitForView("PlayerProfileView");
        Settle();
    }
};

TEST_F(PlayerProfile, TheHomeBadgeOpensTheEditableOwnProfile) {
    OpenOwnProfile();
    EXPECT_TRUE(IsIn<PlayerProfileGameState>());
    const auto request = Server().LastRequest<Serverproto::PlayerProfileRequest>("player_profile");
    EXPECT_FALSE(request.include_player());
    EXPECT_EQ(Text("PlayerProfileView.PvpRank"), Localize("PLAYER_PROFILE_PVP_RANK_NONE"));
    EXPECT_EQ(Text("PlayerProfileView.PvpHighestRank"), Localize("PLAYER_PROFILE_PVP_RANK_NONE"));
    EXPECT_EQ(Text("PlayerProfileView.KothRank"), Localize("PLAYER_PROFILE_PVP_RANK_NONE"));
    EXPECT_EQ(Text("PlayerProfileView.ClubName"), Localize("PLAYER_PROFILE_NO_CLUB"));
    EXPECT_TRUE(IsShowing("PlayerProfileView.UsernameAvatarEditIcon"));
    EXPECT_FALSE(IsShowing("PlayerProfileView.AddFriendButton"));
    EXPECT_TRUE(IsShowing("PlayerProfileView.ActiveBenefitsLocalPlayer.Root"));
    EXPECT_TRUE(IsShowing("PlayerProfileView.PlayerXpContainer._progressBar"));
    PhotographAtEveryShape("player_profile_own");

    Tap("PlayerProfileView.UsernameAvatarEditButton");
    WaitForView("PlayerProfileEditPopupView");
    Settle();
    PhotographAtEveryShape("player_profile_edit");
    // Too short a name is refused before anything is sent.
    TypeInto("PlayerProfileEditPopupView.UsernameInput", "Bo");
    EXPECT_TRUE(IsShowing("PlayerProfileEditPopupView.UsernameWarning"));
    EXPECT_FALSE(Cast<Button>(Find("PlayerProfileEditPopupView.ApplyButton"))->Interactable());
    TypeInto("PlayerProfileEditPopupView.UsernameInput", "Brightfox");
    EXPECT_FALSE(IsShowing("PlayerProfileEditPopupView.UsernameWarning"));
    Tap("PlayerProfileEditPopupView.ApplyButton");
    WaitUntilGone("PlayerProfileEditPopupView");
    EXPECT_EQ(
        Server().LastRequest<Serverproto::UpdatePlayerProfileRequest>("update_player_profile").new_username(),
        "Brightfox");
    EXPECT_TRUE(Shows("Brightfox"));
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
    PhotographAtEveryShape("player_profile_remote");
    Tap("PlayerProfileView.AddFriendButton");
    Settle();
    EXPECT_THAT(Server().Calls(), Contains("friends_list_modify"));
    EXPECT_FALSE(IsShowing("PlayerProfileView.AddFriendButton"));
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
