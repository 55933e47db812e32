#include "support/screen_states.h"

#include <algorithm>
#include <stdexcept>

#include "engine/ui/key.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/social/clubs.h"
#include "social/pvp/arena/pvp_mode_list_item.h"

namespace Taviolo {

namespace {

/// What a server that fails answers.
constexpr int REFUSAL = Serverproto::Error;

}  // namespace

const std::vector<ScreenStates::State>& ScreenStates::States() {
    static const std::vector<State> states = MakeStates();
    return states;
}

const ScreenStates::State& ScreenStates::StateNamed(std::string_view name) {
    const auto found = std::ranges::find(States(), name, &State::Name);
    if (found == States().end()) {
        throw std::runtime_error("no such state: " + std::string(name));
    }
    return *found;
}

std::vector<std::string> ScreenStates::Names() {
    std::vector<std::string> names;
    for (const State& state : States()) {
        names.push_back(state.Name);
    }
    return names;
}

void ScreenStates::Reach(const State& state) {
    if (state.Seed) {
        state.Seed(*this);
    }
    StartAtHome();
    if (state.Way) {
        state.Way(*this);
    }
    switch (state.How) {
        case Answer::Plainly:
            break;
        case Answer::Late:
            HoldTheAnswerTo(state.Call, LATE_S);
            break;
        case Answer::Refused:
            // The client says in its log that the server failed it; that is the state.
            AllowErrors();
            Server().Inject(state.Call, Fault::Fail(REFUSAL));
            break;
        case Answer::Empty:
            Server().Inject(state.Call, Fault::Empty());
            break;
    }
    state.Ask(*this);
    for (const std::string& part : state.Parts) {
        WaitUntil([&] { return IsShowing(part); }, part);
    }
    Settle();
    for (const std::string& part : state.Parts) {
        ASSERT_TRUE(IsShowing(part)) << state.Name << ": " << part << " went once the screen settled";
    }
}

void ScreenStates::LeaveTheState(const State& state) {
    ASSERT_EQ(state.How, Answer::Late) << state.Name << " holds no answer";
    Wait(LATE_S);
    for (const std::string& part : state.After) {
        WaitUntil([&] { return IsShowing(part); }, part);
    }
    Settle();
    for (const std::string& part : state.Parts) {
        EXPECT_FALSE(IsShowing(part)) << state.Name << ": " << part << " stays once the answer has come";
    }
}

void ScreenStates::BecomeAClubMember() {
    SetLevel(30);
    Server().Edit([](Sandbox::World& world) { Sandbox::JoinFirstSampleClub(world); });
}

void ScreenStates::OpenSocial() {
    Tap("HomeView.SocialButton");
    WaitForView("SocialTabView");
}

void ScreenStates::OpenFriends() {
    OpenSocial();
    Tap("SocialTabView.FriendsTab");
    WaitForView("FriendsView");
    Settle();
}

void ScreenStates::SearchForPlayers(std::string_view text) {
    TypeInto("FriendsView.SearchInput", text);
    User().PressKey(Key::Enter);
}

void ScreenStates::OpenTheDungeon() {
    OpenSocial();
    WaitForView("ClubHubView");
    Tap("ClubHubView.ClubDungeonButton");
    WaitForView("ClubDungeonView");
    Settle();
}

void ScreenStates::OpenTheHill() {
    Tap("HomeView.KothButton");
    WaitForView("KothLobbyView");
    WaitUntil([this] { return IsShowing("KothLobbyView.OpponentWidgets[0]._battleButton"); },
              "the opponents");
    Settle();
}

void ScreenStates::OpenTheArenaLobby() {
    const std::vector<Ref<PvpModeListItem>> rows = OpenPvpModes();
    if (rows.empty()) {
        throw std::runtime_error("no modes against other players");
    }
    Tap(rows.front()->PvpButton());
    WaitUntil([this] { return IsShowing("PvpLobbyView.LeaderboardButton"); }, "the lobby");
    Settle();
}

std::vector<ScreenStates::State> ScreenStates::MakeStates() {
    using enum Answer;
    const auto member = [](ScreenStates& self) { self.BecomeAClubMember(); };
    const auto seasoned = [](ScreenStates& self) {
        self.BecomeSeasonedPlayer();
        self.Server().Edit(
            [](Sandbox::World& world) { Sandbox::Unlock(world, Gamedata::LockableFeature::Koth); });
    };
    const auto level = [](int value) { return [value](ScreenStates& self) { self.SetLevel(value); }; };
    const auto dungeon = [](ScreenStates& self) { self.OpenTheDungeon(); };
    const auto dungeonBoard = [](ScreenStates& self) {
        self.Tap("ClubDungeonView.LeaderboardButton");
        self.WaitForView("ClubLeaderboardView");
    };
    const auto hill = [](ScreenStates& self) { self.OpenTheHill(); };
    const auto hillBoard = [](ScreenStates& self) {
        self.Tap("KothLobbyView.LeaderboardButton");
        self.WaitForView("KothLeaderboardView");
    };
    const auto arena = [](ScreenStates& self) { self.OpenTheArenaLobby(); };
    const auto arenaBoard = [](ScreenStates& self) {
        self.Tap("PvpLobbyView.LeaderboardButton");
        self.WaitForView("PvpLeaderboardPopupView");
    };
    const auto friends = [](ScreenStates& self) { self.OpenFriends(); };
    const auto search = [](std::string_view text) {
        return [text](ScreenStates& self) { self.SearchForPlayers(text); };
    };
    const auto tap = [](std::vector<std::string> paths) {
        return [paths](ScreenStates& self) {
            for (const std::string& path : paths) {
                self.Tap(path);
            }
        };
    };
    const auto noFriends = [](ScreenStates& self) {
        self.SetLevel(8);
        self.Server().Edit([](Sandbox::World& world) {
            world.Record<Serverproto::FriendsListResponse>("friends").clear_friends();
        });
    };
    return {
        // The club leaderboards: the board on its way, refused, empty, and the chosen club's page on its way.
        {.Name = "ClubLeaderboard/Late",
         .Call = "club_leaderboard",
         .How = Late,
         .Seed = member,
         .Way = dungeon,
         .Ask = dungeonBoard,
         .Parts = {"ClubLeaderboardView.LoadingScrim"},
         .After = {"ClubLeaderboardView.ClubLeaderboardList/ClubLeaderboardListItem[0]"}},
        {.Name = "ClubLeaderboard/Refused",
         .Call = "club_leaderboard",
         .How = Refused,
         .Seed = member,
         .Way = dungeon,
         .Ask = dungeonBoard,
         .Parts = {"ClubLeaderboardView.ErrorLabel"}},
        {.Name = "ClubLeaderboard/Empty",
         .Call = "club_leaderboard",
         .How = Empty,
         .Seed = member,
         .Way = dungeon,
         .Ask = dungeonBoard,
         .Parts = {"ClubLeaderboardView.NoEntriesLabel"}},
        {.Name = "ClubLeaderboard/ClubLate",
         .Call = "get_club",
         .How = Late,
         .Seed = member,
         .Way = dungeon,
         .Ask = dungeonBoard,
         .Parts = {"ClubLeaderboardView.LoadingClubScrim"},
         .After = {"ClubLeaderboardView.ClubButton"}},
        // The hill's board and the arena's, on their way and refused.
        {.Name = "HillLeaderboard/Late",
         .Call = "leaderboard",
         .How = Late,
         .Seed = seasoned,
         .Way = hill,
         .Ask = hillBoard,
         .Parts = {"KothLeaderboardView.LoadingScrim"},
         .After = {"KothLeaderboardView.ScrollRect"}},
        {.Name = "HillLeaderboard/Refused",
         .Call = "leaderboard",
         .How = Refused,
         .Seed = seasoned,
         .Way = hill,
         .Ask = hillBoard,
         .Parts = {"KothLeaderboardView.ErrorLabel"}},
        {.Name = "ArenaLeaderboard/Late",
         .Call = "leaderboard",
         .How = Late,
         .Seed = seasoned,
         .Way = arena,
         .Ask = arenaBoard,
         .Parts = {"PvpLeaderboardPopupView.LoadingScrim", "PvpLeaderboardPopupView.TabGroupInputBlocker"},
         .After = {"PvpLeaderboardPopupView.ScrollRect"}},
        {.Name = "ArenaLeaderboard/Refused",
         .Call = "leaderboard",
         .How = Refused,
         .Seed = seasoned,
         .Way = arena,
         .Ask = arenaBoard,
         .Parts = {"PvpLeaderboardPopupView.ErrorLabel"}},
        // The club search of a player in no club, on its way.
        {.Name = "ClubSearch/Late",
         .Call = "filter_clubs",
         .How = Late,
         .Seed = level(30),
         .Ask = [](ScreenStates& self) { self.Tap("HomeView.SocialButton"); },
         .Parts = {"ClubListView.LoadingScrim"},
         .After = {"ClubListView.ClubsScrollRect/ClubListItem[0]"}},
        // The friends: a search on its way, and one that finds no one.
        {.Name = "Friends/SearchLate",
         .Call = "find_player",
         .How = Late,
         .Seed = level(8),
         .Way = friends,
         .Ask = search("tansy"),
         .Parts = {"FriendsView.LoadingScrim"},
         .After = {"FriendsView.PlayersScrollRect/PlayerSearchListItem[0]"}},
        {.Name = "Friends/NoOneFound",
         .Call = "find_player",
         .How = Empty,
         .Seed = level(8),
         .Way = friends,
         .Ask = search("nobody by this name"),
         .Parts = {"FriendsView.NoPlayerFoundLabel"}},
        // A player without friends, on the friends' tab and on the invitations'.
        {.Name = "Friends/None", .Seed = noFriends, .Ask = friends, .Parts = {"FriendsView.NoFriendsLabel"}},
        {.Name = "Friends/NoInvitations",
         .Seed = noFriends,
         .Way = friends,
         .Ask = tap({"FriendsView.InvitesToggle"}),
         .Parts = {"FriendsView.NoFriendsInvitesLabel", "FriendsView.InvitePendingToggle",
                   "FriendsView.InviteSentToggle"}},
        // The invitations sent, beside the received ones' tab and its badge; and the friends again, with the
        // invitations' badge.
        {.Name = "Friends/InvitationsSent",
         .Seed = level(8),
         .Way = friends,
         .Ask = tap({"FriendsView.InvitesToggle", "FriendsView.InviteSentToggle"}),
         .Parts = {"FriendsView.InviteSentToggle", "FriendsView.InvitePendingBadge"}},
        {.Name = "Friends/BackFromTheInvitations",
         .Seed = level(8),
         .Way = friends,
         .Ask = tap({"FriendsView.InvitesToggle", "FriendsView.FriendsToggle"}),
         .Parts = {"FriendsView.InviteBadge"}},
        // Every friend given a gift today: the time until the next one.
        {.Name = "Friends/GiftsSent",
         .Seed = level(8),
         .Way = friends,
         .Ask = tap({"FriendsView.SendGiftToAll"}),
         .Parts = {"FriendsView.GiftCountDownTimerLabel"}},
    };
}

}  // namespace Taviolo
