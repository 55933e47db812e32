// Every list of players that offers an action on a row offers on the player's own row none that a player
// cannot take on themselves: no gift, no friend request, no removal or promotion, no block or report. Each
// list is one case; its other rows offer the action, so that the case is known to look in the right place.

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/key.h"
#include "sandbox/core/player_rules.h"
#include "support/journey.h"

namespace Taviolo {
namespace {

constexpr int CLUB_WAR_LEVEL = 12;
constexpr const char* OWN_NAME = "Wanderer";
constexpr int MAX_ROWS = 40;

class OwnRows;

/// A list of players, how a player reaches it, and what its rows offer.
struct PlayerList {
    std::string Name;
    std::function<void(OwnRows&)> Open;
    /// The list, and the name of its rows' objects.
    std::string List;
    std::string Row;
    /// The widget of a row whose tap opens its menu; empty where the actions stand on the row itself.
    std::string MenuOpener;
    /// The keys of the actions that the player's own row must not offer.
    std::vector<std::string> Actions;
};

class OwnRows : public Journey, public testing::WithParamInterface<PlayerList> {
public:
    void JoinAClubFromTheHub() {
        SetLevel(CLUB_WAR_LEVEL);
        StartAtHome();
        JoinClubFromHome();
    }

    void SignUpForTheWar() {
        JoinAClubFromTheHub();
        Tap("ClubHubView.ClubWarButton");
        WaitForView("ClubWarView");
        Tap("ClubWarView.MemberRegisterButton");
        Tap("ClubWarMemberRegisterPopupView.RegisterButton");
        WaitUntilGone("ClubWarMemberRegisterPopupView");
        Tap("ClubWarView.RegisteredMembersButton");
        WaitForView("ClubWarMembersPopupView");
    }

    void SearchForFriends(const std::string& text) {
        SetLevel(8);
        StartAtHome();
        Tap("HomeView.SocialButton");
        WaitForView("ClubListView");
        Tap("SocialTabView.FriendsTab");
        WaitForView("FriendsView");
        TypeInto("FriendsView.SearchInput", text);
        User().PressKey(Key::Enter);
        Settle();
    }

    void SayInTheChat() {
        SetLevel(3);
        StartAtHome();
        Tap("ChatPreviewView.ChatButton");
        WaitForView("ChatView");
        TypeInto("ChatView.InputField", "Who is up for the marsh?");
        User().PressKey(Key::Enter);
        Settle();
        WaitForText("Who is up for the marsh?");
    }

    void OpenTheHillsLeaderboard() {
        SetLevel(CLUB_WAR_LEVEL);
        Server().Edit([](Sandbox::World& world) { Sandbox::Unlock(world, Gamedata::LockableFeature::Koth); });
        StartAtHome();
        Tap("HomeView.KothButton");
        WaitForView("KothLobbyView");
        Tap("KothLobbyView.LeaderboardButton");
        WaitForView("KothLeaderboardView");
        WaitUntil([this] { return !IsShowing("KothLeaderboardView.LoadingScrim"); }, "the ranks");
    }

protected:
    /// The paths of the rows that show, in the list's order.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (int index = 0; index < MAX_ROWS; ++index) {
            const std::string row = Format("{0}/{1}[{2}]", GetParam().List, GetParam().Row, index);
            if (!IsShowing(row)) {
                break;
            }
            rows.push_back(row);
        }
        return rows;
    }

    bool IsOwn(const std::string& row) const {
        const std::vector<std::string> texts = Texts(row);
        return std::ranges::find(texts, OWN_NAME) != texts.end();
    }

    /// The texts of what the row offers: its own, or those of the menu that its tap opened, which is then
    /// closed again.
    std::vector<std::string> Offered(const std::string& row) {
        const PlayerList& list = GetParam();
        if (list.MenuOpener.empty()) {
            return Texts(row);
        }
        // A row that shows no way to its menu offers nothing, as the chat's own lines do.
        if (!IsShowing(row + list.MenuOpener)) {
            return {};
        }
        Tap(row + list.MenuOpener);
        Settle();
        // A row leads to a menu of actions, or to the player's profile, which offers its own.
        for (const char* menu : {"GenericActionPopupView", "PlayerProfileView"}) {
            if (View(menu)) {
                const std::vector<std::string> offered = Texts(menu);
                PressBack();
                WaitUntilGone(menu);
                WaitForView(list.List.substr(0, list.List.find('.')));
                Settle();
                return offered;
            }
        }
        return {};
    }

    /// The actions of the list that the texts name.
    std::vector<std::string> ActionsAmong(const std::vector<std::string>& texts) const {
        std::vector<std::string> named;
        for (const std::string& key : GetParam().Actions) {
            if (std::ranges::find(texts, Localize(key)) != texts.end()) {
                named.push_back(key);
            }
        }
        return named;
    }
};

TEST_P(OwnRows, OfferNothingThatThePlayerCannotDoToThemselves) {
    const PlayerList& list = GetParam();
    list.Open(*this);
    PhotographAtEveryShape("own_row_" + list.Row);
    const std::vector<std::string> rows = Rows();
    const auto own = std::ranges::find_if(rows, [this](const std::string& row) { return IsOwn(row); });
    // Another player's row that leads to a menu: a line of the game's own in the chat leads nowhere.
    const auto other = std::ranges::find_if(rows, [&](const std::string& row) {
        return !IsOwn(row) && (list.MenuOpener.empty() || IsShowing(row + list.MenuOpener));
    });
    ASSERT_NE(own, rows.end()) << list.Name << " shows no row of the player's. " << DescribeScreen();
    ASSERT_NE(other, rows.end()) << list.Name << " shows no other player. " << DescribeScreen();

    EXPECT_FALSE(ActionsAmong(Offered(*other)).empty())
        << "another player's row of " << list.Name << " offers none of the actions. " << DescribeScreen();
    EXPECT_THAT(ActionsAmong(Offered(*own)), testing::IsEmpty())
        << "the player's own row of " << list.Name << " offers these. " << DescribeScreen();
}

INSTANTIATE_TEST_SUITE_P(
    Each, OwnRows,
    testing::Values(PlayerList{.Name = "the club war's members signed up",
                               .Open = [](OwnRows& journey) { journey.SignUpForTheWar(); },
                               .List = "ClubWarMembersPopupView.MembersScrollRect",
                               .Row = "PlayerListItem",
                               .Actions = {"CLUB_WAR_MEMBERS_SEND_GIFT"}},
                    PlayerList{.Name = "the friend search",
                               .Open = [](OwnRows& journey) { journey.SearchForFriends("de"); },
                               .List = "FriendsView.PlayersScrollRect",
                               .Row = "PlayerSearchListItem",
                               .Actions = {"PLAYER_ROW_ADD_FRIEND"}},
                    PlayerList{.Name = "the club's roster",
                               .Open = [](OwnRows& journey) { journey.JoinAClubFromTheHub(); },
                               .List = "ClubHubView.RosterScrollRect",
                               .Row = "ClubHubRosterListItem",
                               .MenuOpener = "._listItemButton",
                               .Actions = {"CLUB_ROSTER_KICK_BUTTON", "CLUB_ROSTER_PROMOTE_BUTTON",
                                           "CLUB_ROSTER_DEMOTE_BUTTON", "FRIEND_GIFT_FRIEND_SEND_A_GIFT"}},
                    PlayerList{.Name = "the chat",
                               .Open = [](OwnRows& journey) { journey.SayInTheChat(); },
                               .List = "ChatView.FeedScrollRect",
                               .Row = "ChatMessageListItem",
                               .MenuOpener = "._avatarButton",
                               .Actions = {"FRIEND_ADD", "CHAT_PLAYER_BLOCK_BUTTON",
                                           "CHAT_PLAYER_REPORT_BUTTON", "CLUB_INVITE_BUTTON"}},
                    PlayerList{.Name = "the hill's leaderboard",
                               .Open = [](OwnRows& journey) { journey.OpenTheHillsLeaderboard(); },
                               .List = "KothLeaderboardView.ScrollRect",
                               .Row = "PlayerListItem",
                               .MenuOpener = "._listItemButton",
                               .Actions = {"PLAYER_PROFILE_ADD_FRIEND", "PLAYER_PROFILE_INVITE_TO_CLUB"}}),
    [](const testing::TestParamInfo<PlayerList>& info) {
        std::string name;
        bool upper = true;
        for (const char c : info.param.Name) {
            if (c == '\'') {
                continue;
            }
            if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
                upper = true;
                continue;
            }
            name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
            upper = false;
        }
        return name;
    });

}  // namespace
}  // namespace Taviolo
