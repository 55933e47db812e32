// Every way into a battle, tapped by a player on a slow network: twice 0.1 s apart while each answer comes a
// second late, once with its answer lost and again where the battle is still offered, once and then left
// by the back key pressed twice while the start is on its way, and once with a friend's invitation open and
// then left before the invitation's decline, which the start waits for, is answered. One battle starts for
// each start that the server answered, its price is taken once for each, the sandbox calls out no client
// fault, and the battle plays.
//
// CI plays a sample; `scripts/soak` plays every start, with BATTLE_STARTS=all. BATTLE_START=Name plays one.

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "battle/squad/squad_select_game_state.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "events/screen/event_group_list_item.h"
#include "events/screen/event_list_item.h"
#include "events/screen/event_view.h"
#include "events/screen/scheduled_event_game_state.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/states/game_state_machine.h"
#include "home/profile/player_profile_game_state.h"
#include "home/profile/player_profile_view.h"
#include "pve/campaign/battle/pve_battle_game_state.h"
#include "pve/campaign/map/campaign_battle_tile.h"
#include "pve/campaign/map/campaign_world.h"
#include "pve/campaign/screen/campaign_game_state.h"
#include "pve/campaign/selector/campaign_selector_game_state.h"
#include "pve/campaign/selector/campaign_selector_view.h"
#include "pve/model/campaign_address.h"
#include "pve/tower/screen/tower_game_state.h"
#include "pve/tower/screen/tower_scene.h"
#include "pve/tower/select/tower_select_game_state.h"
#include "pve/tower/select/tower_select_view.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/events/event_content.h"
#include "sandbox/pve/campaign_content.h"
#include "sandbox/pve/tower_content.h"
#include "social/club/dungeon/club_dungeon_map_list_item.h"
#include "social/club/dungeon/club_dungeon_map_widget.h"
#include "social/club/dungeon/club_dungeon_node_widget.h"
#include "social/pvp/arena/pvp_mode_list_item.h"
#include "support/battle_start_taps.h"
#include "support/sample_gamedata.h"

namespace Taviolo {
namespace {

/// The heroes' battle that may be fought only a few times a day.
const DCampaignAddress LIMITED_BATTLE{BattleWays::HERO_CAMPAIGN, 0, 2, 0};
constexpr int64_t TOWER_EVENT_ENTRY_COST = 2;
/// Where the sandbox keeps the player's standing in the club's dungeon.
constexpr const char* DUNGEON_STATUS = "club_dungeon.status";
/// The first friend listed, who is online.
constexpr const char* FIRST_FRIEND = "FriendsView.FriendsScrollRect/FriendListItem[0]";
/// The friend who is too busy when asked, and asks back a little later.
constexpr const char* BUSY_FRIEND = "Bramblewick";
constexpr float BUSY_FRIEND_CALLS_BACK_S = 11.0f;

class BattleStarts : public BattleStartTaps, public testing::WithParamInterface<std::string> {
public:
    /// The starts to play, by name: those that CI plays, every one for `scripts/soak`, or the one asked for.
    static std::vector<std::string> Chosen(const std::set<std::string>& sample = Sample()) {
        if (const char* one = std::getenv("BATTLE_START")) {
            return {one};
        }
        std::vector<std::string> names;
        const char* all = std::getenv("BATTLE_STARTS");
        for (const auto& [name, reach] : Reaches()) {
            if (all != nullptr || sample.contains(name)) {
                names.push_back(name);
            }
        }
        return names;
    }

protected:
    using Reach = Start (BattleStarts::*)();

    static const std::map<std::string, Reach>& Reaches() {
        static const std::map<std::string, Reach> reaches{
            {"CampaignBattle", &BattleStarts::CampaignBattle},
            {"CampaignReplay", &BattleStarts::CampaignReplay},
            {"CampaignNext", &BattleStarts::CampaignNext},
            {"CampaignsLastAttempt", &BattleStarts::CampaignsLastAttempt},
            {"TowerFloor", &BattleStarts::TowerFloor},
            {"TowerEventFloor", &BattleStarts::TowerEventFloor},
            {"EventTier", &BattleStarts::EventTier},
            {"EventTiersLastBattle", &BattleStarts::EventTiersLastBattle},
            {"CoopSearch", &BattleStarts::CoopSearch},
            {"CoopSearchesLastBattle", &BattleStarts::CoopSearchesLastBattle},
            {"RaidBattle", &BattleStarts::RaidBattle},
            {"ExpeditionRoom", &BattleStarts::ExpeditionRoom},
            {"ClubDungeonFloor", &BattleStarts::ClubDungeonFloor},
            {"ClubDungeonsLastAttempt", &BattleStarts::ClubDungeonsLastAttempt},
            {"ClubWarAttack", &BattleStarts::ClubWarAttack},
            {"KothAttack", &BattleStarts::KothAttack},
            {"ArenaSearch", &BattleStarts::ArenaSearch},
            {"LimitedTimeArena", &BattleStarts::LimitedTimeArena},
            {"FriendlyChallenge", &BattleStarts::FriendlyChallenge},
            {"CoopInvitation", &BattleStarts::CoopInvitation},
            {"CoopInvitationAccepted", &BattleStarts::CoopInvitationAccepted},
            {"KothChallenge", &BattleStarts::KothChallenge},
        };
        return reaches;
    }

    static const std::set<std::string>& Sample() {
        static const std::set<std::string> sample{"CampaignBattle", "CampaignReplay", "ArenaSearch"};
        return sample;
    }

    /// Opens the screen of the start named by the test's parameter.
    Start Open() {
        const auto found = Reaches().find(GetParam());
        if (found == Reaches().end()) {
            throw std::runtime_error("no start named " + GetParam());
        }
        return (this->*found->second)();
    }

    // --- The campaign

    /// What the campaign's battle takes to enter, as the server has it.
    std::vector<Cost> CampaignCost(const DCampaignAddress& address) {
        Cost cost;
        Server().Edit([&](Sandbox::World& world) {
            const Gamedata::BattleNode& battle = Sandbox::BattleOf(world, address.ToProto());
            cost = Item(battle.EntryCostId(), battle.EntryCostCount());
        });
        return {cost};
    }

    Start CampaignBattle() {
        const DCampaignAddress address{HERO_CAMPAIGN, 0, 1, 0};
        OpenCampaignSquad(address);
        return {.Button = "SquadSelectView.BattleButton",
                .Call = "pve_battle_start",
                .Costs = CampaignCost(address)};
    }

    /// The campaign's battle that may be fought a few times a day, won already, with one attempt left today.
    Start CampaignsLastAttempt() {
        Server().Edit([](Sandbox::World& world) {
            const serverproto::CampaignIdentifier id = LIMITED_BATTLE.ToProto();
            serverproto::CampaignProgress& progress = Sandbox::ProgressAt(world, id);
            progress.set_star_level(3);
            progress.set_limited_attempt_count(Sandbox::AttemptLimitOf(world, id) - 1);
            progress.set_limited_attempt_reset_time(world.DayEnd());
        });
        OpenCampaignSquad(LIMITED_BATTLE);
        return {.Button = "SquadSelectView.BattleButton",
                .Call = "pve_battle_start",
                .Costs = CampaignCost(LIMITED_BATTLE),
                .IsUsedUpByItsStart = true};
    }

    /// Wins the battle at the address, and waits for the victory screen's buttons.
    void WinCampaignBattle(const DCampaignAddress& address) {
        OpenCampaignSquad(address);
        Tap("SquadSelectView.BattleButton");
        WaitUntil([this] { return IsIn<PveBattleGameState>() && !View("BattleStateTransitionView"); },
                  "the battle");
        FightToTheEnd();
        WaitForView("BattleVictoryView");
        if (View("PlayerLevelUpView")) {
            WaitUntil([this] { return IsShowing("PlayerLevelUpView.Canvas"); },
                      "the card's animation to end");
            Tap("PlayerLevelUpView.CloseHandlers[0]");
        }
        WaitUntil([this] { return IsShowing("BattleVictoryView.ReplayBattleButton"); },
                  "the results' buttons");
        Settle();
    }

    Start CampaignReplay() {
        const DCampaignAddress address{HERO_CAMPAIGN, 0, 1, 0};
        WinCampaignBattle(address);
        return {.Button = "BattleVictoryView.ReplayBattleButton",
                .Call = "pve_battle_start",
                .Costs = CampaignCost(address)};
    }

    Start CampaignNext() {
        WinCampaignBattle({HERO_CAMPAIGN, 0, 1, 0});
        return {.Button = "BattleVictoryView.NextBattleButton",
                .Call = "pve_battle_start",
                .Costs = CampaignCost({HERO_CAMPAIGN, 0, 2, 0})};
    }

    // --- Towers

    Start TowerFloor() { return {.Button = OpenTowerFloorSquad(), .Call = "tower_battle_start"}; }

    Start TowerEventFloor() {
        BecomeSeasonedPlayer();
        StartAtHome();
        const auto id = NewMessage<Serverproto::TowerIdentifier>();
        id->set_tower_id(Sandbox::EMBER_TOWER_ID);
        id->set_map_id(0);
        Get<GameStateMachine>()->EnterState<TowerGameState>(New<TowerGameState::TowerEventContext>(id));
        OpenFloorSquad();
        return {.Button = "SquadSelectView.BattleButton",
                .Call = "tower_event_battle_start",
                .Costs = {Item(TOWER_ENERGY, TOWER_EVENT_ENTRY_COST)}};
    }

    // --- Events

    void WaitForList(AEventView::EventListType list) {
        WaitUntil(
            [this, list] {
                return View<ScheduledEventView>() && View<ScheduledEventView>()->ShownList() == list;
            },
            "the list");
    }

    /// Home's schedule, with the table of rewards that ran out closed.
    void OpenSchedule() {
        StartAtHome();
        Tap("HomeView.ScheduledEventsButton");
        WaitForState<ScheduledEventGameState>();
        WaitForView("ResolvedEventMilestoneRewardsView");
        Tap("ResolvedEventMilestoneRewardsView.CloseHandlers[0]");
        WaitUntilGone("ResolvedEventMilestoneRewardsView");
    }

    /// The open list's first tier, and its squad screen.
    void OpenFirstTierSquad() {
        WaitForList(AEventView::EventListType::EventTiers);
        View<ScheduledEventView>()->Fields().EventTierList->GoToIndex(0);
        Wait(0.3f);
        Tap("ScheduledEventView.EventTierList/EventTierListItem[0]._enterBattleButton");
        WaitForState<SquadSelectGameState>();
        WaitForView("SquadSelectView");
        Settle();
    }

    /// The enter button of the open group's row of an entry, brought into view and tapped.
    void TapEntry(uint64_t contentId) {
        std::vector<uint64_t> order;
        if (const auto* entries = View<ScheduledEventView>()->SelectedGroupEvents()) {
            for (const auto& entry : *entries) {
                order.push_back(entry->ContentId());
            }
        }
        const auto found = std::ranges::find(order, contentId);
        ASSERT_NE(found, order.end()) << "the entry is not listed";
        const int index = static_cast<int>(found - order.begin());
        View<ScheduledEventView>()->Fields().EventList->GoToIndex(index);
        Wait(0.3f);
        const auto rows = FindAll<EventListItem>("ScheduledEventView.EventList");
        for (size_t at = 0; at < rows.size(); ++at) {
            if (rows[at]->IsVisible() && rows[at]->ListItemDataIndex() == index) {
                Tap(Format("ScheduledEventView.EventList/EventListItem[{0}]._enterButton", at));
                return;
            }
        }
        FAIL() << "the entry's row is not in view";
    }

    /// The event's battles left for the day, as the server counts them.
    static Cost EventBattles(uint64_t eventContentId) {
        return {.What = Format("the battles of event {0}", eventContentId),
                .Held =
                    [eventContentId](Sandbox::World& world) {
                        return static_cast<int64_t>(
                            Sandbox::StatusOf(world, *Sandbox::FindEvent(world, eventContentId))
                                .battles_remaining());
                    },
                .PerStart = 1};
    }

    /// Leaves the event one battle for the day.
    void LeaveOneBattle(uint64_t eventContentId) {
        Server().Edit([eventContentId](Sandbox::World& world) {
            Sandbox::StatusOf(world, *Sandbox::FindEvent(world, eventContentId)).set_battles_remaining(1);
        });
    }

    /// The ember group, activated, its trial and the trial's first tier.
    Start EventTier() {
        BecomeSeasonedPlayer();
        OpenSchedule();
        const std::string row = "ScheduledEventView.EventGroupList/EventGroupListItem[0]";
        Tap(row + "._activationButton");
        Wait(1.0f);
        Tap(row + "._enterButtonSmall");
        WaitForList(AEventView::EventListType::Events);
        TapEntry(Sandbox::EMBER_TRIAL_ID);
        OpenFirstTierSquad();
        return {.Button = "SquadSelectView.BattleButton",
                .Call = "event_battle_start",
                .Costs = {EventBattles(Sandbox::EMBER_TRIAL_ID)}};
    }

    /// The same, with one battle of the trial left for the day.
    Start EventTiersLastBattle() {
        Server().Edit([](Sandbox::World& world) {
            Sandbox::StatusOf(world, *Sandbox::FindEvent(world, Sandbox::EMBER_TRIAL_ID))
                .set_battles_remaining(1);
        });
        Start start = EventTier();
        start.IsUsedUpByItsStart = true;
        return start;
    }

    /// The lantern group's co-op event, whose first tier searches for a partner.
    Start CoopSearch() {
        BecomeSeasonedPlayer();
        OpenSchedule();
        for (int drags = 0; drags < 6 && !IsIn<SquadSelectGameState>(); ++drags) {
            for (const auto& row : FindAll<EventGroupListItem>("ScheduledEventView.EventGroupList")) {
                const auto enter = row->GetTransform()->FindDescendant("_enterButtonSmall");
                if (row->IsVisible() && row->EventGroupId() == Sandbox::LANTERN_GROUP_ID && enter &&
                    enter->GetSceneObject()->IsActiveInHierarchy()) {
                    Tap(enter->GetSceneObject()->GetComponent<Button>());
                    WaitForList(AEventView::EventListType::Events);
                    Tap("ScheduledEventView.EventList/EventListItem[0]._enterButton");
                    OpenFirstTierSquad();
                    break;
                }
            }
            if (!IsIn<SquadSelectGameState>()) {
                Drag("ScheduledEventView.EventGroupList", {-600, 0});
                Wait(0.5f);
            }
        }
        return {.Button = "SquadSelectView.BattleButton",
                .Call = "coop_find_match",
                .Costs = {EventBattles(Sandbox::TWIN_LANTERNS_ID)},
                .WaitsInAPopup = true};
    }

    /// The same, with one battle of the lanterns left for the day.
    Start CoopSearchesLastBattle() {
        LeaveOneBattle(Sandbox::TWIN_LANTERNS_ID);
        Start start = CoopSearch();
        start.IsUsedUpByItsStart = true;
        return start;
    }

    // --- The club's co-op battles

    /// The club's leader has started the raid's Elder tier; from the hub to the squad screen of its battle.
    Start RaidBattle() { return {.Button = OpenRaidSquad(), .Call = "raid_battle_start"}; }

    /// The club has set out on the expedition; the squad screen of the first battle of a room of its first
    /// floor, as the board opens it.
    Start ExpeditionRoom() {
        return {.Button = OpenExpeditionSquad(), .Call = "club_expedition_battle_start"};
    }

    /// The dungeon's attempts left today, as the server counts them.
    static Cost DungeonAttempts() {
        return {.What = "the dungeon's attempts",
                .Held =
                    [](Sandbox::World& world) {
                        Serverproto::ClubDungeonStatusResponse status;
                        Sandbox::Answer(world, "club_dungeon_status", Serverproto::ClubDungeonStatusRequest(),
                                        status);
                        return static_cast<int64_t>(status.status().limited_attempts_remaining());
                    },
                .PerStart = 1};
    }

    /// The dungeon's floor where the sample player stands, the third of the first map.
    Start ClubDungeonFloor() {
        return {.Button = OpenClubDungeonSquad(),
                .Call = "club_dungeon_battle_start",
                .Costs = {DungeonAttempts()}};
    }

    /// The same, with one attempt of the dungeon left today.
    Start ClubDungeonsLastAttempt() {
        // The sandbox makes the status only for a player whom the clubs are open to.
        BecomeSeasonedPlayer();
        Server().Edit([](Sandbox::World& world) {
            // The status is made for a member of a club, which the player becomes by taps.
            world.Player().set_club_role(Serverproto::MEMBER_ROLE);
            Serverproto::ClubDungeonStatusResponse status;
            Sandbox::Answer(world, "club_dungeon_status", Serverproto::ClubDungeonStatusRequest(), status);
            world.Player().set_club_role(Serverproto::INVALID_ROLE);
            world.Record<Serverproto::ClubDungeonStatus>(DUNGEON_STATUS).set_limited_attempts_remaining(1);
        });
        Start start = ClubDungeonFloor();
        start.IsUsedUpByItsStart = true;
        return start;
    }

    /// Signed up for the club's war in its battle phase; the first defence of a rival's shrine.
    Start ClubWarAttack() { return {.Button = OpenClubWarSquad(), .Call = "club_war_battle_start"}; }

    // --- Player against player

    /// The hill's lobby, and its first opponent's squad screen.
    Start KothAttack() { return {.Button = OpenKothSquad(), .Call = "koth_battle_start"}; }

    /// The ranked arena's card, and its squad screen with the lobby over it.
    Start ArenaSearch() {
        return {.Button = OpenArenaSquad(), .Call = "pvp_find_match", .WaitsInAPopup = true};
    }

    /// The limited-time arena once it has opened, joined from its squad screen.
    Start LimitedTimeArena() {
        return {.Button = OpenLimitedTimeArenaSquad(),
                .Call = "limited_time_arena_battle_start",
                .WaitsInAPopup = true};
    }

    /// The friend who is online, challenged from the friendly mode's list, has taken the challenge up.
    Start FriendlyChallenge() {
        return {
            .Button = OpenFriendlyChallengeSquad(), .Call = "social_pvp_match", .IsUsedUpByItsStart = true};
    }

    // --- Co-op invitations

    /// The squad that an accepted invitation brings along: the one the lanterns were last fought with.
    void KeepLanternSquad() {
        Server().Edit([](Sandbox::World& world) {
            Serverproto::PlayerSquadSelection& squad = *world.Player().add_squad_selections();
            squad.set_game_mode(static_cast<int32_t>(Gamedata::GameMode::GAME_MODE_EVENT));
            squad.set_slot(Sandbox::TWIN_LANTERNS_ID);
            for (const uint64_t unit : {Sample::BRINDLE, Sample::TOLLA, Sample::WRENNA}) {
                squad.add_unit_ids(unit);
            }
            squad.set_leader_unit_id(Sample::BRINDLE);
        });
    }

    /// The co-op squad screen's popup of friends to invite, with the willing friend chosen.
    Start CoopInvitation() {
        CoopSearch();
        Tap("SquadSelectView.InviteFriendButton");
        WaitForView("BattleInviteFriendPopupView");
        Wait(0.5f);
        return {.Button = "BattleInviteFriendPopupView.InviteFriendButton",
                .Call = "coop_invite_to_match",
                .WaitsInAPopup = true};
    }

    /// The busy friend declines the player's invitation and sends their own a little later, which shows over
    /// the squad screen.
    Start CoopInvitationAccepted() {
        KeepLanternSquad();
        CoopSearch();
        Tap("SquadSelectView.InviteFriendButton");
        WaitForView("BattleInviteFriendPopupView");
        Wait(0.5f);
        TapText(BUSY_FRIEND);
        Tap("BattleInviteFriendPopupView.InviteFriendButton");
        WaitForText(Localize("COOP_INVITE_DECLINED_MATCH"));
        TapText(Localize("DIALOG_OK"));
        Wait(BUSY_FRIEND_CALLS_BACK_S);
        WaitUntil([this] { return IsShowing("BattleInviteMessageView.AcceptButton"); }, "the invitation");
        return {.Button = "BattleInviteMessageView.AcceptButton", .Call = "coop_accept_match"};
    }

    /// A friend's hill defence, challenged from their profile for practice.
    Start KothChallenge() {
        BecomeSeasonedPlayer();
        Server().Edit([](Sandbox::World& world) { Sandbox::Unlock(world, Gamedata::LockableFeature::Koth); });
        StartAtHome();
        Tap("HomeView.SocialButton");
        WaitForView("ClubListView");
        Tap("SocialTabView.FriendsTab");
        WaitForView("FriendsView");
        const std::string row = std::string(FIRST_FRIEND) + "._listItemButton";
        WaitUntil([&] { return IsShowing(row); }, "the friends");
        Tap(row);
        TapText("Profile");
        WaitForState<PlayerProfileGameState>();
        WaitForView("PlayerProfileView");
        std::string challenge;
        for (size_t squad = 0; squad < View<PlayerProfileView>()->Fields().Squads.size() && challenge.empty();
             ++squad) {
            const std::string button = Format("PlayerProfileView.Squads[{0}]._challengeButton", squad);
            if (IsShowing(button)) {
                challenge = button;
            }
        }
        if (challenge.empty()) {
            throw std::runtime_error("the friend's profile offers no challenge");
        }
        Tap(challenge);
        WaitForState<SquadSelectGameState>();
        WaitUntil([this] { return IsShowing("SquadSelectView.BattleButton"); }, "the squad");
        Settle();
        return {.Button = "SquadSelectView.BattleButton", .Call = "koth_challenge_battle_start"};
    }
};

TEST_P(BattleStarts, TappedTwiceStartOneBattle) {
    TapTwice(Open());
}

TEST_P(BattleStarts, TappedAgainAfterALostAnswerStartOneBattleMore) {
    TapAgainAfterALostAnswer(Open());
}

TEST_P(BattleStarts, LeftByTheBackKeyTwiceWhilePendingStartAtMostOneBattle) {
    BackKeyTwiceWhilePending(Open());
}

TEST_P(BattleStarts, LeftWhileAnOpenInvitationIsDeclinedStartNoBattle) {
    const Start start = Open();
    if (start.Call == "coop_accept_match") {
        GTEST_SKIP() << "the start is the answer to an invitation";
    }
    LeftWhileAnOpenInvitationIsDeclined(start);
}

TEST_P(BattleStarts, WithAnOpenInvitationDeclineItBeforeTheirStart) {
    const Start start = Open();
    if (start.Call == "coop_accept_match") {
        GTEST_SKIP() << "the start is the answer to an invitation";
    }
    DeclinesAnOpenInvitationFirst(start);
}

TEST_P(BattleStarts, UnderAPopupThatOpensWhilePendingKeepTheirScrimAndStartOneBattle) {
    const Start start = Open();
    if (start.WaitsInAPopup) {
        GTEST_SKIP() << start.Call << " waits in a popup of its own";
    }
    OpenAPopupWhilePending(start);
}

INSTANTIATE_TEST_SUITE_P(Each, BattleStarts, testing::ValuesIn(BattleStarts::Chosen()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

/// The same starts, with a friend's invitation that comes while they go out, or after they were refused. CI
/// plays the arena's search, the limited-time arena's and an expedition room's: the limited-time arena once
/// offered the invitation beside its search, and a refused expedition battle held invitations off.
class InvitedAtBattleStarts : public BattleStarts {
public:
    static const std::set<std::string>& Sample() {
        static const std::set<std::string> sample{"ArenaSearch", "LimitedTimeArena", "ExpeditionRoom"};
        return sample;
    }
};

TEST_P(InvitedAtBattleStarts, WithAnInvitationThatComesWhilePendingStartOneBattleAndDeclineIt) {
    const Start start = Open();
    if (start.Call == "coop_accept_match") {
        GTEST_SKIP() << "the start is the answer to an invitation";
    }
    AnInvitationWhilePendingWaits(start);
}

TEST_P(InvitedAtBattleStarts, RefusedOfferAnInvitationThatComesAfter) {
    const Start start = Open();
    if (start.Call == "coop_accept_match") {
        GTEST_SKIP() << "the start is the answer to an invitation";
    }
    AnInvitationAfterARefusalIsOffered(start);
}

INSTANTIATE_TEST_SUITE_P(Each, InvitedAtBattleStarts,
                         testing::ValuesIn(BattleStarts::Chosen(InvitedAtBattleStarts::Sample())),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

/// The same starts, refused by the server with each code that their call may be refused with, by its place
/// in `RefusalCodesOf`, the first being one that no handler returns: each refusal says something or leads
/// elsewhere, and leaves the screen usable. CI plays the code of no handler at a start of the campaign and
/// an expedition room's, the generic error at a co-op invitation's accept, and a raid's encounter already
/// dead, which leads back to the raid; `scripts/soak` plays every code of every start with
/// REFUSED_STARTS=all.
class RefusedBattleStarts : public BattleStarts {
public:
    /// The most codes of any call.
    static constexpr int MOST_CODES = 8;

    /// The cases, each a start and the place of its code: "RaidBattle_7".
    static std::vector<std::string> Cases() {
        static const std::set<std::string> sample{"CampaignBattle_0", "ExpeditionRoom_0",
                                                  "CoopInvitationAccepted_1", "RaidBattle_7"};
        const bool all = std::getenv("REFUSED_STARTS") != nullptr;
        std::vector<std::string> cases;
        for (const auto& [name, reach] : Reaches()) {
            for (int index = 0; index < MOST_CODES; ++index) {
                const std::string named = Format("{0}_{1}", name, index);
                if (all || sample.contains(named)) {
                    cases.push_back(named);
                }
            }
        }
        return cases;
    }

protected:
    /// Opens the start named by the case, and gives it with the place of its code.
    std::pair<Start, size_t> OpenTheCase() {
        const size_t cut = GetParam().rfind('_');
        const Start start = (this->*Reaches().at(GetParam().substr(0, cut)))();
        return {start, std::stoul(GetParam().substr(cut + 1))};
    }
};

TEST_P(RefusedBattleStarts, ShowWhyOrLeadOn) {
    const auto [start, index] = OpenTheCase();
    const std::vector<int> codes = RefusalCodesOf(start.Call);
    if (index >= codes.size()) {
        GTEST_SKIP() << start.Call << " has " << codes.size() << " codes";
    }
    EXPECT_THAT(SilentRefusals(start, codes[index]), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Each, RefusedBattleStarts, testing::ValuesIn(RefusedBattleStarts::Cases()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace Taviolo
