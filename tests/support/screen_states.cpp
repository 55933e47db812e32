#include "support/screen_states.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/format.h"
#include "engine/core/lists.h"
#include "engine/ui/button.h"
#include "engine/ui/key.h"
#include "events/screen/event_group_list_item.h"
#include "events/screen/event_view.h"
#include "framework/time/chronos.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/events/event_content.h"
#include "sandbox/pve/tower_content.h"
#include "sandbox/social/club_war.h"
#include "sandbox/social/clubs.h"
#include "sandbox/social/king_of_the_hill.h"
#include "social/club_war/map/club_war_node_overlay.h"
#include "social/club_war/map/club_war_view.h"
#include "social/pvp/arena/pvp_mode_list_item.h"
#include "support/sample_gamedata.h"

namespace Taviolo {

namespace {

/// What a server that fails answers.
constexpr int REFUSAL = Serverproto::Error;
/// The war of the fenlands.
constexpr uint64_t WAR_DEFINITION = 15001;
/// A base of the player's club, and one of a rival's beside it.
constexpr std::string_view OWN_BASE = "eel_ford";
constexpr std::string_view RIVALS_BASE = "heron_bridge";
/// A rival's base beside one of the club's, which its holders may leave with no squad on it.
constexpr std::string_view BASE_BESIDE = "west_pass";
/// The buy button of the gems sold as a gift, on the store's tab of its own.
constexpr const char* GIFT_OFFER =
    "StoreView.MediumStoreItemScrollRect/StoreItemWidget[0]._buyButtons._buyWithRealCurrencyButton";
/// The rest between a beaten attempt of the raid and the next.
constexpr int64_t RAID_REST_S = 24 * 3600;
/// The level at which the pin book opens.
constexpr int PINS_LEVEL = 5;
/// The first battle's achievement, whose claim brings the first pin.
constexpr uint64_t FIRST_STEPS_ACHIEVEMENT = 9201;
/// The book's collections, each without a page: the limited and the season's sets stay away as long as
/// the player owns none of their pins.
constexpr std::string_view PAGELESS_PIN_BOOK =
    "{pin_page_collection: [{id: 21003, pages: []}, {id: 21004, pages: []}, {id: 21005, pages: []}]}";
/// What a lost battle left of a tower floor's enemies.
constexpr float WOUNDED_HEALTH = 0.4f;
/// The words of a list that came back empty. While its answer is on its way a list is not known to be empty,
/// so none of them may show then.
constexpr std::string_view EMPTY_LIST_KEYS[] = {"INBOX_EMPTY",
                                                "LTA_LEADERBOARD_EMPTY",
                                                "KOTH_BATTLE_HISTORY_EMPTY",
                                                "LC_NO_ENTRIES",
                                                "CLUB_LEADERBOARD_NO_ENTRIES",
                                                "CLUB_LIST_NO_CLUBS_FOUND",
                                                "CLUB_INVITES_MANAGEMENT_EMPTY",
                                                "CLUB_INVITES_LIST_EMPTY",
                                                "CLUB_DONATE_NO_REQUESTS",
                                                "FRIENDS_NONE",
                                                "FRIENDS_NO_INVITES",
                                                "FRIENDS_NO_CHALLENGES",
                                                "FRIENDS_SEARCH_NONE",
                                                "RAID_NO_MEMBER_DAMAGE",
                                                "EXP_BOSS_ROOM_NO_LEADERBOARD",
                                                "EVENT_NO_EVENTS",
                                                "PLAYER_PROFILE_TROPHIES_EMPTY"};
/// The warden's room of the expedition's first floor.
constexpr int WARDENS_ROOM_X = 2;
constexpr int WARDENS_ROOM_Y = 4;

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

void ScreenStates::ReachTheState(const State& state) {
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
            HoldTheAnswerTo(state.Call, STATE_HELD_S);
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
    if (state.How == Answer::Late || state.How == Answer::Refused) {
        ExpectNoEmptyListWhileHeld(state);
    }
}

void ScreenStates::ExpectNoEmptyListWhileHeld(const State& state) const {
    // A state may name such words as what it shows, as the schedule does when the server refuses it.
    std::vector<std::string> named;
    for (const std::string& part : state.Parts) {
        std::ranges::copy(Texts(part), std::back_inserter(named));
    }
    for (const std::string_view key : EMPTY_LIST_KEYS) {
        const std::string words = Localize(key);
        if (Lists::Contains(named, words)) {
            continue;
        }
        EXPECT_FALSE(Lists::Any(Texts(), [&](const std::string& text) { return text == words; }))
            << state.Name << ": \"" << words << "\" shows while the list is "
            << (state.How == Answer::Late ? "still on its way" : "refused, and so not known");
    }
}

void ScreenStates::LeaveTheState(const State& state) {
    if (state.Unlocks) {
        Skip(state.Unlocks(*this) - Chronos::SyncedRealTimeUtc() + TimeSpan::FromSeconds(1));
        for (const std::string& part : state.After) {
            WaitUntil([&] { return IsShowing(part); }, part);
        }
        Settle();
        for (const std::string& part : state.Parts) {
            EXPECT_FALSE(IsShowing(part))
                << state.Name << ": " << part << " outlives the lock that it counts to";
        }
        return;
    }
    ASSERT_EQ(state.How, Answer::Late) << state.Name << " holds no answer";
    Wait(STATE_HELD_S);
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

void ScreenStates::OpenTheProfileEdit() {
    Tap("HomeView.PlayerXpContainer");
    WaitForView("PlayerProfileView");
    Settle();
    Tap("PlayerProfileView.AvatarButton");
    WaitForView("PlayerProfileEditPopupView");
    Settle();
}

void ScreenStates::SignUpForTheWar(Serverproto::ClubRole role, int64_t phase) {
    BecomeSeasonedPlayer();
    JoinLanternKeepers(role);
    Server().Edit([phase](Sandbox::World& world) {
        world.Number("club_war.phase") = phase;
        auto& war = *world.Record<Serverproto::ClubWarResponse>("club_war.registered").mutable_war();
        war.set_definition_id(WAR_DEFINITION);
        war.add_registered_player_ids(world.Player().id());
    });
}

void ScreenStates::OpenTheWar() {
    Tap("HomeView.ClubWarButton");
    WaitForView("ClubWarView");
    WaitUntil([this] { return !View<ClubWarView>()->NodeOverlays().empty(); }, "the war's bases");
    Settle();
}

void ScreenStates::OpenTheBase(std::string_view nodeId) {
    const std::vector<Ref<ClubWarNodeOverlay>>& overlays = View<ClubWarView>()->NodeOverlays();
    const auto base = std::ranges::find_if(
        overlays, [nodeId](const Ref<ClubWarNodeOverlay>& each) { return each->Id() == nodeId; });
    if (base == overlays.end()) {
        throw std::runtime_error("the war's map has no base " + std::string(nodeId));
    }
    Tap((*base)->NodeButton());
    WaitForView("ClubWarNodePopupView");
}

void ScreenStates::OpenTheFriendlyChallenges() {
    Tap("HomeView.BattleButton");
    WaitForView("HomeBattleSelectionView");
    Tap("HomeBattleSelectionView.SocialPvpButton");
    WaitForView("SocialPvpModeView");
    Tap("SocialPvpModeView.EnterSocialPvp");
    WaitForView("FriendsView");
    Settle();
}

void ScreenStates::OpenTheLeaderboardChallenge(uint64_t challengeId) {
    Tap("HomeView.ScheduledEventsButton");
    WaitForView("ScheduledEventView");
    CloseTheResolvedRewards();
    TapTheScheduledRowOf(challengeId);
    WaitForView("LeaderboardChallengeView");
}

void ScreenStates::OpenTheRaid(int row) {
    Tap("HomeView.ClubDungeonButton");
    WaitForView("RaidSelectView");
    const std::string card = Format("RaidSelectView.RaidList/RaidSelectListItem[{0}]", row);
    WaitUntil([&] { return IsShowing(card); }, "the hub's rows");
    Tap(card + "._enterButton");
    WaitForView("RaidDetailsSummaryView");
    Settle();
}

void ScreenStates::OpenTheRaidsTab(int tab) {
    Tap(Format("RaidDetailsTabView.TabGroup/Tab[{0}]", tab));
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
    const auto profileEdit = [](ScreenStates& self) { self.OpenTheProfileEdit(); };
    // A player of that level who has claimed the first battle's achievement, and so holds its pin among the
    // avatars to choose from.
    const auto pinHeld = [](int value) {
        return [value](ScreenStates& self) {
            self.SetLevel(value);
            self.Server().Edit([](Sandbox::World& world) { ClaimActivity(world, FIRST_STEPS_ACHIEVEMENT); });
        };
    };
    const auto war = [](ScreenStates& self) { self.OpenTheWar(); };
    const auto signedUp = [](Serverproto::ClubRole role, int64_t phase) {
        return [role, phase](ScreenStates& self) { self.SignUpForTheWar(role, phase); };
    };
    const auto base = [](std::string_view nodeId) {
        return [nodeId](ScreenStates& self) { self.OpenTheBase(nodeId); };
    };
    // A member of a club whose leader has started the raid's Elder tier; and one whose raids the server has
    // then changed so.
    const auto raider = [](ScreenStates& self) { self.StartTheRaidsTier(1); };
    const auto raiderWith = [raider](Sandbox::World::Task edit) {
        return [raider, edit](ScreenStates& self) {
            raider(self);
            self.Server().Edit(edit);
        };
    };
    // A member of that club whose raid's status the server has then changed so.
    const auto raiderWithStatus =
        [raiderWith](std::function<void(Sandbox::World&, Serverproto::RaidStatus&)> edit) {
            return raiderWith([edit](Sandbox::World& world) {
                edit(world, world.Record<Serverproto::RaidStatus>("raids.thornwood.status"));
            });
        };
    // A moment that the server holds, in seconds: the raid's status names it, or a number of the world.
    const auto serverTime = [](std::function<int64_t(Sandbox::World&)> read) {
        return [read](ScreenStates& self) {
            int64_t at = 0;
            self.Server().Edit([&at, read](Sandbox::World& world) { at = read(world); });
            return Chronos::FromServerTimestampS(static_cast<uint64_t>(at));
        };
    };
    const auto raidStatusTime = [serverTime](int64_t (Serverproto::RaidStatus::*field)() const) {
        return serverTime([field](Sandbox::World& world) {
            return (world.Record<Serverproto::RaidStatus>("raids.thornwood.status").*field)();
        });
    };
    const auto numberTime = [serverTime](std::string key) {
        return serverTime([key](Sandbox::World& world) { return world.Number(key); });
    };
    // The raid's first row and its units' tab.
    const auto raidsUnits = [](ScreenStates& self) {
        self.OpenTheRaid();
        self.OpenTheRaidsTab(3);
    };
    // A member signed up for the war in its battle, whose club holds a base beside a rival's left undefended.
    const auto besideAnUndefendedBase = [](ScreenStates& self) {
        self.SignUpForTheWar(Serverproto::MEMBER_ROLE, WAR_BATTLE);
        self.Server().Edit(
            [](Sandbox::World& world) { Sandbox::LeaveTheBaseUndefended(world, std::string(BASE_BESIDE)); });
    };
    // A state of a board: the player that the seed makes, at the screen of the way, opens it by the ask.
    const auto ofTheBoard = [](auto seed, auto way, auto ask) {
        return [=](State state) {
            state.Seed = seed;
            state.Way = way;
            state.Ask = ask;
            return state;
        };
    };
    const auto ofTheDungeonsBoard = ofTheBoard(member, dungeon, dungeonBoard);
    const auto ofTheHillsBoard = ofTheBoard(seasoned, hill, hillBoard);
    const auto ofTheArenasBoard = ofTheBoard(seasoned, arena, arenaBoard);
    // The expedition warden's room of a seasoned player out on the expedition, on its board's tab.
    const auto ofTheWardensBoard = ofTheBoard(
        [](ScreenStates& self) {
            self.BecomeSeasonedPlayer();
            self.SetOutOnTheExpedition();
            self.OpenTheWardensRoom();
        },
        [](ScreenStates& self) {
            self.OpenExpeditionBoard();
            self.TapExpeditionRoom(WARDENS_ROOM_X, WARDENS_ROOM_Y);
            self.WaitForView("ExpeditionBossRoomView");
            self.Settle();
        },
        [](ScreenStates& self) { self.Tap("ExpeditionBossRoomView.LeftPanelTabGroup/Tab[1]"); });
    // A board whose call the server refused: its view says so.
    const auto refusedBoard = [](std::string name, std::string call, std::string view) {
        return State{.Name = std::move(name),
                     .Call = std::move(call),
                     .How = Refused,
                     .Parts = {view + ".ErrorLabel"}};
    };
    const auto noFriends = [](ScreenStates& self) {
        self.SetLevel(8);
        self.Server().Edit([](Sandbox::World& world) {
            world.Record<Serverproto::FriendsListResponse>("friends").clear_friends();
        });
    };
    const auto pinBook = [](ScreenStates& self) {
        self.OpenTheCollection();
        self.OpenThePinBook();
    };
    return {
        // The club leaderboards: the board on its way, refused, empty, and the chosen club's page on its way.
        ofTheDungeonsBoard({.Name = "ClubLeaderboard/Late",
                            .Call = "club_leaderboard",
                            .How = Late,
                            .Parts = {"ClubLeaderboardView.LoadingScrim"},
                            .After = {"ClubLeaderboardView.ClubLeaderboardList/ClubLeaderboardListItem[0]"}}),
        ofTheDungeonsBoard(
            refusedBoard("ClubLeaderboard/Refused", "club_leaderboard", "ClubLeaderboardView")),
        ofTheDungeonsBoard({.Name = "ClubLeaderboard/Empty",
                            .Call = "club_leaderboard",
                            .How = Empty,
                            .Parts = {"ClubLeaderboardView.NoEntriesLabel"}}),
        ofTheDungeonsBoard({.Name = "ClubLeaderboard/ClubLate",
                            .Call = "get_club",
                            .How = Late,
                            .Parts = {"ClubLeaderboardView.LoadingClubScrim"},
                            .After = {"ClubLeaderboardView.ClubButton"}}),
        // The inbox, on its way from the server.
        {.Name = "Inbox/Late",
         .Call = "get_inbox_messages",
         .How = Late,
         .Seed = level(30),
         .Ask = tap({"HomeView.InboxButton"}),
         .Parts = {"LoadingScrimView.LightScrim"},
         .After = {"InboxView.MessageScrollRect/InboxMessageListItem[0]"}},
        // The friends of a player with none, on their way from the server.
        {.Name = "Friends/ListLate",
         .Call = "friends_list",
         .How = Late,
         .Seed = noFriends,
         .Ask = friends,
         .Parts = {"LoadingScrimView.LightScrim"},
         .After = {"FriendsView.NoFriendsLabel"}},
        // The friends of a player who has some, refused by the server: none is known to be there or not.
        {.Name = "Friends/ListRefused",
         .Call = "friends_list",
         .How = Refused,
         .Seed = level(8),
         .Ask = friends,
         .Parts = {"FriendsView.FriendsToggle"}},
        // The hill's board and the arena's, on their way and refused.
        ofTheHillsBoard({.Name = "HillLeaderboard/Late",
                         .Call = "leaderboard",
                         .How = Late,
                         .Parts = {"KothLeaderboardView.LoadingScrim"},
                         .After = {"KothLeaderboardView.ScrollRect"}}),
        ofTheHillsBoard(refusedBoard("HillLeaderboard/Refused", "leaderboard", "KothLeaderboardView")),
        ofTheArenasBoard({.Name = "ArenaLeaderboard/Late",
                          .Call = "leaderboard",
                          .How = Late,
                          .Parts = {"PvpLeaderboardPopupView.LoadingScrim",
                                    "PvpLeaderboardPopupView.TabGroupInputBlocker"},
                          .After = {"PvpLeaderboardPopupView.ScrollRect"}}),
        ofTheArenasBoard(refusedBoard("ArenaLeaderboard/Refused", "leaderboard", "PvpLeaderboardPopupView")),
        // The club search of a player in no club, on its way.
        {.Name = "ClubSearch/Late",
         .Call = "filter_clubs",
         .How = Late,
         .Seed = level(30),
         .Ask = [](ScreenStates& self) { self.Tap("HomeView.SocialButton"); },
         .Parts = {"ClubListView.LoadingScrim"},
         .After = {"ClubListView.ClubsScrollRect/ClubListItem[0]"}},
        // and refused: no club is known to match or not.
        {.Name = "ClubSearch/Refused",
         .Call = "filter_clubs",
         .How = Refused,
         .Seed = level(30),
         .Ask = [](ScreenStates& self) { self.Tap("HomeView.SocialButton"); },
         .Parts = {"ClubListView.SearchInput"}},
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
        // A search that the server refused has not found that no one matches: the field shows, and the words
        // of an empty search must not.
        {.Name = "Friends/SearchRefused",
         .Call = "find_player",
         .How = Refused,
         .Seed = level(8),
         .Way = friends,
         .Ask = search("tansy"),
         .Parts = {"FriendsView.SearchInput"}},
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
        // The player's own profile: a name too short to keep, and the frames' tab.
        {.Name = "ProfileEdit/NameTooShort",
         .Seed = pinHeld(10),
         .Way = profileEdit,
         .Ask = [](ScreenStates& self) { self.TypeInto("PlayerProfileEditPopupView.UsernameInput", "Bo"); },
         .Parts = {"PlayerProfileEditPopupView.UsernameWarning"}},
        {.Name = "ProfileEdit/Frames",
         .Seed = level(10),
         .Way = profileEdit,
         .Ask = tap({"PlayerProfileEditPopupView.FrameButtonToggle"}),
         .Parts = {"PlayerProfileEditPopupView.FrameListRoot"}},
        // The war: signed up in its registration; a rival's base in the fog of the planning; the club's own
        // base, whose popup steps through the club's bases; a rival's base that an officer may mark; one left
        // undefended beside the club's, which may be taken, and is rebuilt once taken.
        {.Name = "ClubWar/SignedUp",
         .Seed =
             [](ScreenStates& self) {
                 self.JoinLanternKeepers(Serverproto::MEMBER_ROLE);
                 self.SetLevel(12);
             },
         .Way = war,
         .Ask = tap({"ClubWarView.MemberRegisterButton", "ClubWarMemberRegisterPopupView.RegisterButton"}),
         .Parts = {"ClubWarView.MemberUnregisterButton"}},
        {.Name = "ClubWarBase/Fogged",
         .Seed = signedUp(Serverproto::MEMBER_ROLE, WAR_PLANNING),
         .Way = war,
         .Ask = base(RIVALS_BASE),
         .Parts = {"ClubWarNodePopupView.FogContainer"}},
        {.Name = "ClubWarBase/Own",
         .Seed = signedUp(Serverproto::MEMBER_ROLE, WAR_BATTLE),
         .Way = war,
         .Ask = base(OWN_BASE),
         .Parts = {"ClubWarNodePopupView.CycleLeftButton", "ClubWarNodePopupView.CycleRightButton"}},
        {.Name = "ClubWarBase/ToMark",
         .Seed = signedUp(Serverproto::CO_LEADER_ROLE, WAR_BATTLE),
         .Way = war,
         .Ask = base(RIVALS_BASE),
         .Parts = {"ClubWarNodePopupView.TargetButton"}},
        {.Name = "ClubWarBase/Undefended",
         .Seed = besideAnUndefendedBase,
         .Way = war,
         .Ask = base(BASE_BESIDE),
         .Parts = {"ClubWarNodePopupView.CaptureButton"}},
        {.Name = "ClubWarBase/Taken",
         .Seed = besideAnUndefendedBase,
         .Way =
             [](ScreenStates& self) {
                 self.OpenTheWar();
                 self.OpenTheBase(BASE_BESIDE);
             },
         .Ask = tap({"ClubWarNodePopupView.CaptureButton"}),
         .Parts = {"ClubWarNodePopupView.RebuildContainer"}},
        // The hill: its rules, and the rest after an attack.
        {.Name = "Hill/Rules",
         .Seed = seasoned,
         .Way = hill,
         .Ask = tap({"KothLobbyView.InfoButton"}),
         .Parts = {"KothLobbyView.InfoContainer"}},
        {.Name = "Hill/Resting",
         .Seed =
             [seasoned](ScreenStates& self) {
                 seasoned(self);
                 self.Server().Edit([](Sandbox::World& world) { Sandbox::StartTheHillsCooldown(world); });
             },
         .Ask = hill,
         .Parts = {"KothLobbyView.CooldownContainer"},
         .Unlocks = numberTime("koth.cooldown_end")},
        // The raid under way that no club mate has fought yet; its units' tab, with
        // units fallen until their refresh, the filter of tiers open, and the spells' page.
        // The same raid whose club's damage the server refused: nobody is known to have fought or not.
        {.Name = "Raid/MatesDamageRefused",
         .Call = "get_raid_club_members_damage",
         .How = Refused,
         .Seed = raider,
         .Ask = [](ScreenStates& self) { self.OpenTheRaid(); },
         .Parts = {"RaidDetailsSummaryView.InProgressContent"}},
        {.Name = "Raid/NoMateHasFought",
         .Call = "get_raid_club_members_damage",
         .How = Empty,
         .Seed = raider,
         .Ask = [](ScreenStates& self) { self.OpenTheRaid(); },
         .Parts = {"RaidDetailsSummaryView.InProgressContent",
                   "RaidDetailsSummaryView.NoClubMemberDamageContainer"}},
        // The court of rogues, which lets in units of one star or more and sells its wares in the store.
        {.Name = "Raid/Rules",
         .Seed = raiderWith([](Sandbox::World& world) { world.Number("raids.bramble_court") = 1; }),
         .Ask = [](ScreenStates& self) { self.OpenTheRaid(1); },
         .Parts = {"RaidDetailsSummaryView.RequirementsContainer", "RaidDetailsSummaryView.Stars[0]",
                   "RaidDetailsSummaryView.StoreButton"}},
        // The court listed before it opens, whose tiers wait for its opening.
        {.Name = "RaidTiers/NotOpenYet",
         .Seed = raiderWith([](Sandbox::World& world) {
             world.Number("raids.bramble_court") = 1;
             world.Number("raids.bramble.opens") = static_cast<int64_t>(world.Now()) + RAID_REST_S;
         }),
         .Way = [](ScreenStates& self) { self.OpenTheRaid(1); },
         .Ask = tap({"RaidDetailsSummaryView.StartRaidButton"}),
         .Parts = {"RaidTierSelectView.OpenInContent"},
         // Once it opens, the club battles' hub offers it afresh.
         .After = {"RaidSelectView"},
         .Unlocks = numberTime("raids.bramble.opens")},
        // The day's battles all fought, until they come back; and the warden beaten, until the next attempt.
        {.Name = "Raid/OutOfBattles",
         .Seed = raiderWithStatus([](Sandbox::World& world, Serverproto::RaidStatus& status) {
             status.set_remaining_attempts(0);
             status.set_next_attempts_refresh_time(static_cast<int64_t>(world.DayEnd()));
         }),
         .Ask = [](ScreenStates& self) { self.OpenTheRaid(); },
         .Parts = {"RaidDetailsSummaryView.WaitingForRefreshContainer"},
         .Unlocks = raidStatusTime(&Serverproto::RaidStatus::next_attempts_refresh_time)},
        {.Name = "Raid/Beaten",
         .Seed = raiderWithStatus([](Sandbox::World& world, Serverproto::RaidStatus& status) {
             status.set_current_state(Serverproto::FINISHED);
             status.set_currenthealth(0.0f);
             status.set_end_time(static_cast<int64_t>(world.Now()) + RAID_REST_S);
         }),
         .Ask = [](ScreenStates& self) { self.OpenTheRaid(); },
         .Parts = {"RaidDetailsSummaryView.CooldownContent[0]"},
         .Unlocks = raidStatusTime(&Serverproto::RaidStatus::end_time)},
        {.Name = "RaidUnits/Fallen",
         .Seed = raiderWithStatus([](Sandbox::World& world, Serverproto::RaidStatus& status) {
             Serverproto::UnitBattleState& fallen = *status.add_unit_status();
             fallen.set_definition_id(world.Player().unit_inventory(0).definition_id());
             fallen.set_health_percent(0.0f);
             status.set_next_unit_spell_refresh_time(static_cast<int64_t>(world.Now()) + 3600);
         }),
         .Way = [](ScreenStates& self) { self.OpenTheRaid(); },
         .Ask = [](ScreenStates& self) { self.OpenTheRaidsTab(3); },
         .Parts = {"RaidDetailsUnitsView.UnitSpellRefreshContainer"},
         .Unlocks = raidStatusTime(&Serverproto::RaidStatus::next_unit_spell_refresh_time)},
        {.Name = "RaidUnits/Filter",
         .Seed = raider,
         .Way = raidsUnits,
         .Ask = tap({"RaidDetailsUnitsView.FilterButton"}),
         .Parts = {"RaidDetailsUnitsView.FilterContainer", "RaidDetailsUnitsView.Scrim"}},
        {.Name = "RaidUnits/Spells",
         .Seed = raider,
         .Way = raidsUnits,
         .Ask = tap({"RaidDetailsUnitsView.SpellsToggle"}),
         .Parts = {"RaidDetailsUnitsView.SpellsCanvas"}},
        // The expedition: the leader marking rooms for the club, and the warden's room's board, which no club
        // mate has fought on yet.
        {.Name = "Expedition/Marking",
         .Seed =
             [](ScreenStates& self) {
                 self.BecomeSeasonedPlayer();
                 self.SetOutOnTheExpedition();
                 self.JoinLanternKeepers(Serverproto::LEADER_ROLE);
             },
         .Way = [](ScreenStates& self) { self.OpenExpeditionBoard(); },
         .Ask = tap({"ExpeditionBoardView.MarkRoomButton"}),
         .Parts = {"ExpeditionBoardView.RoomMarkingContent"}},
        ofTheWardensBoard({.Name = "ExpeditionWarden/NoOneOnTheBoard",
                           .Call = "get_expedition_boss_leaderboard",
                           .How = Empty,
                           .Parts = {"ExpeditionBossRoomView.EmptyLeaderboardNode"}}),
        // The same board refused by the server: nobody is known to have fought the warden or not.
        ofTheWardensBoard({.Name = "ExpeditionWarden/BoardRefused",
                           .Call = "get_expedition_boss_leaderboard",
                           .How = Refused,
                           .Parts = {"ExpeditionBossRoomView.LeaderboardScrollRect"}}),
        // The friendly challenges when none is under way, and the friends beside them again.
        {.Name = "FriendlyChallenges/None",
         .Seed =
             [](ScreenStates& self) {
                 self.SetLevel(8);
                 self.Server().Edit([](Sandbox::World& world) {
                     auto& friends = world.Record<Serverproto::FriendsListResponse>("friends");
                     for (Serverproto::Friend& each : *friends.mutable_friends()) {
                         each.mutable_socialpvpstats()->clear_activeinvitereceived();
                         each.mutable_socialpvpstats()->clear_activeinvitesent();
                     }
                 });
             },
         .Way = [](ScreenStates& self) { self.OpenTheFriendlyChallenges(); },
         .Ask = tap({"FriendsView.SocialPvpToggle"}),
         .Parts = {"FriendsView.NoSocialPvpChallengesLabel"}},
        {.Name = "FriendlyChallenges/BackToTheFriends",
         .Seed = level(8),
         .Way = [](ScreenStates& self) { self.OpenTheFriendlyChallenges(); },
         .Ask = tap({"FriendsView.SocialPvpToggle", "FriendsView.FriendsToggle"}),
         .Parts = {"FriendsView.SocialPvpBadge"}},
        // A leaderboard challenge's standings that nobody is on yet.
        {.Name = "LeaderboardChallenge/NoOneYet",
         .Call = "get_leaderboard_challenge_leaderboard",
         .How = Empty,
         .Seed = level(15),
         .Ask = [](ScreenStates& self) { self.OpenTheLeaderboardChallenge(Sandbox::EMBER_SPRINT_ID); },
         .Parts = {"LeaderboardChallengeView.NoLeaderboardEntries"}},
        // The schedule with nothing on it, one that the server refused, which shows it so, and a group's
        // events beside the link to its wares in the store.
        {.Name = "Schedule/NothingOn",
         .Call = "get_scheduled_events",
         .How = Empty,
         .Seed = level(15),
         .Ask = tap({"HomeView.ScheduledEventsButton"}),
         .Parts = {"ScheduledEventView.NoEventsLabel"}},
        {.Name = "Schedule/Refused",
         .Call = "get_scheduled_events",
         .How = Refused,
         .Seed = level(15),
         .Ask = tap({"HomeView.ScheduledEventsButton"}),
         .Parts = {"ScheduledEventView.NoEventsLabel"}},
        {.Name = "Schedule/StoreLink",
         .Seed = level(15),
         .Way =
             [](ScreenStates& self) {
                 self.Tap("HomeView.ScheduledEventsButton");
                 self.WaitForView("ScheduledEventView");
                 self.CloseTheResolvedRewards();
             },
         .Ask = [](ScreenStates& self) { self.OpenTheScheduledGroup(Sandbox::LANTERN_GROUP_ID); },
         .Parts = {"ScheduledEventView.StoreDeepLinkRoot"}},
        // The pin book narrowed to one collection; and a book whose collections have no pages yet.
        {.Name = "PinBook/Filtered",
         .Seed = level(PINS_LEVEL),
         .Way = pinBook,
         .Ask =
             [](ScreenStates& self) { self.ChooseThePinsFilter(self.Localize("PIN_COLLECTION_ADVENTURE")); },
         .Parts = {"PinCollectionView.ActiveFilterLabel"}},
        {.Name = "PinBook/NoPages",
         .Seed =
             [](ScreenStates& self) {
                 self.SetLevel(PINS_LEVEL);
                 self.Server().SetGamedata(SampleGamedataFileWith(PAGELESS_PIN_BOOK));
             },
         .Ask = pinBook,
         .Parts = {"PinCollectionView.NoPinsLabel"}},
        // A tower's floor whose enemies a battle lost against them left wounded: they stand under their own
        // heading, no longer among the possible ones.
        {.Name = "Tower/WoundedEnemies",
         .Seed =
             [](ScreenStates& self) {
                 self.BecomeSeasonedPlayer();
                 self.Server().Edit([](Sandbox::World& world) {
                     Serverproto::TowerIdentifier first;
                     first.set_tower_id(Sandbox::STANDARD_TOWER_ID);
                     first.set_map_id(0);
                     Sandbox::WoundTheFloorsEnemies(world, first, WOUNDED_HEALTH);
                 });
             },
         .Ask = [](ScreenStates& self) { self.OpenTheFirstTowersFloor(); },
         .Parts = {"CampaignNodeDetailsView.EnemiesHeader"}},
        // The store's gift of gems, opened again from the celebration of one bought for a friend, whose
        // choice
        // of friends cannot be had.
        {.Name = "FriendsGift/NoOneToChoose",
         .Call = "friends_list",
         .How = Refused,
         .Seed = level(8),
         .Way =
             [](ScreenStates& self) {
                 self.OpenFriends();
                 self.Tap("FriendsView.FriendsScrollRect/FriendListItem[0]._utilityButton");
                 self.WaitForView("StoreItemDetailsView");
                 self.Settle();
                 self.Tap("StoreItemDetailsView.BuyButtons._buyWithRealCurrencyButton");
                 self.WaitForView("FriendsGiftCelebrationView");
                 self.WaitUntil(
                     [&self] { return !self.Text("FriendsGiftCelebrationView.NameLabel").empty(); },
                     "the friend's name");
                 self.Tap("FriendsGiftCelebrationView.ContinueButton");
                 self.WaitUntilGone("FriendsGiftCelebrationView");
                 self.WaitUntil([&self] { return self.IsShowing(GIFT_OFFER); }, "the gift's tab");
                 self.Settle();
             },
         .Ask = tap({GIFT_OFFER}),
         .Parts = {"FriendsGiftView.NoFriendsLabel"}},
        // Every friend given a gift today: the time until the next one.
        {.Name = "Friends/GiftsSent",
         .Seed = level(8),
         .Way = friends,
         .Ask = tap({"FriendsView.SendGiftToAll"}),
         .Parts = {"FriendsView.GiftCountDownTimerLabel"},
         // The day's gifts come back as the day ends.
         .Unlocks = serverTime([](Sandbox::World& world) { return static_cast<int64_t>(world.DayEnd()); })},
    };
}

}  // namespace Taviolo
