/*
 * Checks which actions a service dispatches when a reply arrives, and which of them it dispatches
 * again when the same reply comes from the cache. The services talk to a held server, which keeps
 * a call until the test supplies the reply, and a log on the dispatcher notes the actions in
 * order. Most tests go through one helper that makes a call twice and gives both halves as text,
 * or they look into the logged actions for their contents. The home tests at the end work by
 * sections instead, since one home request can be answered partly from the cache and partly by the
 * server.
 */
#include "app/services/bootstrap_config.h"
#include "battle/model/battle_actions.h"
#include "engine/scene/runtime.h"
#include "events/arena/model/lta_actions.h"
#include "events/expedition/model/expedition_actions.h"
#include "events/model/daily_reward_actions.h"
#include "events/model/event_actions.h"
#include "events/raid/model/raid_actions.h"
#include "framework/time/procrastinator.h"
#include "gamedata/gamedata_manager.h"
#include "home/model/home_actions.h"
#include "home/services/home_service_utility.h"
#include "net/services/battle_service.h"
#include "net/services/campaign_service.h"
#include "net/services/club_service.h"
#include "net/services/event_service.h"
#include "net/services/expedition_service.h"
#include "net/services/home_service.h"
#include "net/services/leaderboard_service.h"
#include "net/services/lta_service.h"
#include "net/services/player_service.h"
#include "net/services/raid_service.h"
#include "net/services/store_service.h"
#include "net/services/tower_service.h"
#include "player/model/player_actions.h"
#include "pve/campaign/model/campaign_actions.h"
#include "pve/tower/model/tower_actions.h"
#include "social/chat/model/chat_actions.h"
#include "social/club/model/club_actions.h"
#include "social/club/model/club_domain_controller.h"
#include "social/leaderboard_challenge/model/leaderboard_challenge_actions.h"
#include "social/pvp/model/pvp_actions.h"
#include "store/model/store_actions.h"
#include "support/action_log.h"
#include "support/held_calls.h"
#include "support/player_fixture.h"

namespace Taviolo {
namespace {

using namespace Serverproto;

using HookLog = ActionLog<
    DInventoryDeltaAction, DExpireRpcCacheAction, DPlayerActivityClaimedAction, DPlayerTotalSpendChangeAction,
    DPlayerChangeAction, DChatHistoryChangeAction, DDailyRewardClaimedAction, DDailyLoginBonusClaimedAction,
    DClubFetchedAction, DClubDungeonProgressAction, DRaidStatusesLoadedAction, DRaidStatusLoadedAction,
    DEventMilestoneRewardsResolvedAction, DMilestoneRewardStatusFetchedAction, DExpeditionUnitsStatusChanged,
    DExpeditionStatusLoaded, DExpeditionBoardLayoutChangedAction, DBattleStartedAction, DStoreResponseAction,
    DBuyStoreItemInventoryDeltaAction, DNextFreeStoreItemTimeChangeAction, DDailyRewardPurchasedAction,
    DStampStatusAction, DHyperDriveRewards, DScheduledEventListUpdatedAction, DTowerStatusUpdatedAction,
    DLeaderboardChallengeDefinitionsLoadedAction, DLeaderboardChallengeLeaderboardLoadedAction,
    DLtaRegistrationUpdatedAction, DCampaignProgressUpdatedAction, DEventStatusUpdatedAction,
    DEventStatusesUpdatedAction, DPvpScoreUpdateAction, DDailyLoginClaimedAction,
    DDailyLoginExpiredDayBoughtAction, DEnergyRefreshAction, DClaimDailyEnergyGiftAction>;

/// The player's model hears no actions here unless a test registers it again.
class ReplyHooks : public PlayerFixture {
protected:
    // The bindings must stand before a test creates a service, as services take their server from
    // the container. One held server is bound for both interfaces, so the calls of the services
    // made here end up in the same place. The members are already built when this body runs, so
    // they can be bound and registered.
    ReplyHooks() {
        _container->BindInstance(_server).AlsoAs<IServiceManager, IGameServiceTransport>();
        _container->BindInstance(_procrastinator);
        _container->Bind<BootstrapConfig>();
        _container->Bind<GamedataManager>();
        _container->Bind<ClubDomainController>();
        _dispatch->Unregister(_playerDC.Get());
        _dispatch->Register(_log.Get());
    }

    /// Makes the call twice, and gives the actions of the server's reply, a bar, and those of the cached one.
    template <class Service, class Stub, class Request, class Response>
    std::string Answer(void (Stub::*call)(const Message<Request>&, RpcCallbacks<Response>),
                       const std::string& reply) {
        // A new service for every call keeps one row's replies from answering the next. The log is
        // cleared here and not between the two calls, so afterwards it holds the actions of both,
        // the server's first.
        const auto service = New<Service>();
        _log->Clear();
        (*service.*call)(NewMessage<Request>(), {});
        _server->Reply(*FromText<Response>(reply), true);
        // Taken before the second call, as the log goes on growing.
        const std::string fresh = _log->Names();

        bool answered = false;
        (*service.*call)(NewMessage<Request>(), {.success = {Unowned, [&] { answered = true; }}});
        // A cached answer may be put off to a later tick, so time and the procrastinator are moved
        // on once before the answer is looked for. No second Reply is given: the callback can run
        // only if the cache answers.
        _runtime.Step(0.1);
        _procrastinator->TickUpdate();
        // Without this check a row that expects nothing after the bar would also pass when the
        // second call was never answered.
        EXPECT_TRUE(answered);
        // The whole log starts with the fresh part, so cutting that off leaves the cached part
        // with its leading space. With "A" fresh and "A A" in all, the result is "A | A"; with no
        // actions at all it is " |". That is why the expected texts keep a space before the bar.
        return fresh + " |" + _log->Names().substr(fresh.size());
    }

    Runtime _runtime;
    Ref<HeldCalls> _server = New<HeldCalls>();
    Ref<Procrastinator> _procrastinator = New<Procrastinator>();
    // After Answer the log still holds both halves, so at(0) of a type is the one from the
    // server's reply if that reply dispatched any.
    Ref<HookLog> _log = New<HookLog>();
};

// The request and response types are deduced from the method's pointer. Service is named apart
// from Stub because a pointer to an inherited method has the type of the base class that declares
// it, and the base is not what should be created.
#define ANSWER(Service, Call, reply) Answer<Service>(&Service::Call, reply)

TEST_F(ReplyHooks, ActionsFollowWhatTheReplyHoldsAndWhetherItIsCached) {
    // Builds the expected text for a reply that acts the same when it comes from the cache: "X"
    // becomes "X | X".
    const auto alike = [](const std::string& actions) { return actions + " | " + actions; };
    // The calls are made here, row after row, while the array is filled; the loop below only
    // compares. Rows for one call with differing replies show what an action hangs on.
    // BuyPveRefresh, for one, gives an inventory action for a delta, a progress action for
    // progress, both for both and none for an empty reply. ClaimActivity holds back the grant
    // until the reply says validated, but expires the cache either way.
    const std::pair<std::string, std::string> cases[] = {
        {ANSWER(PlayerService, ClaimActivity, "inventory_delta {}"), alike("DExpireRpcCacheAction")},
        {ANSWER(PlayerService, ClaimActivity, "validated: true inventory_delta {}"),
         alike("DInventoryDeltaAction DPlayerActivityClaimedAction DExpireRpcCacheAction")},
        {ANSWER(PlayerService, Player, "player {}"),
         alike("DPlayerTotalSpendChangeAction DPlayerChangeAction DChatHistoryChangeAction")},
        {ANSWER(PlayerService, Player, ""), alike("DPlayerTotalSpendChangeAction DChatHistoryChangeAction")},
        {ANSWER(PlayerService, ClaimDailyReward, "inventory_delta {} DailyReward {}"),
         alike("DDailyRewardClaimedAction DInventoryDeltaAction")},
        {ANSWER(PlayerService, ClaimDailyLoginBonus, "inventory_delta {}"), " |"},
        {ANSWER(PlayerService, ClaimDailyLoginBonus, "validated: true inventory_delta {}"),
         alike("DInventoryDeltaAction DDailyLoginBonusClaimedAction")},
        {ANSWER(PlayerService, ClaimDailyLogin, "inventory_delta {} today_bonus_eligibility_time: 5"),
         alike("DInventoryDeltaAction DDailyLoginClaimedAction")},
        {ANSWER(PlayerService, BuyExpiredDailyLogin, ""), alike("DDailyLoginExpiredDayBoughtAction")},
        {ANSWER(PlayerService, ClaimStreakReward, "inventory_delta {} streakReward {}"),
         alike("DInventoryDeltaAction")},
        {ANSWER(PlayerService, EnergyRefresh, "inventory_delta {} daily_purchases: 2"),
         alike("DInventoryDeltaAction DEnergyRefreshAction")},
        {ANSWER(PlayerService, ClaimEnergyGift, "daily_gifts {}"), alike("DClaimDailyEnergyGiftAction")},
        {ANSWER(PlayerService, AdRewardedEnergy, "inventory_delta {} daily_ad_reward_count: 1"), " |"},
        {ANSWER(PlayerService, AdRewardedEnergy, "validated: true inventory_delta {}"),
         alike("DInventoryDeltaAction")},
        {ANSWER(PlayerService, GenerateBonusEnergy, "validated: true bonus_generate_end_timestamp: 9"), " |"},
        {ANSWER(PlayerService, ConvertGemsToCurrency, "delta {}"), alike("DInventoryDeltaAction")},
        {ANSWER(CampaignService, BuyPveRefresh, "inventory_delta {} updated_progress {}"),
         alike("DInventoryDeltaAction DCampaignProgressUpdatedAction")},
        {ANSWER(CampaignService, BuyPveRefresh, "inventory_delta {}"), alike("DInventoryDeltaAction")},
        {ANSWER(CampaignService, BuyPveRefresh, "updated_progress {}"),
         alike("DCampaignProgressUpdatedAction")},
        {ANSWER(CampaignService, BuyPveRefresh, ""), " |"},
        {ANSWER(CampaignService, CampaignDetail, "normal_maps {} hard_maps {}"), " |"},
        // Each status of the maps, in order; a cached reply brings nothing new.
        {ANSWER(TowerService, TowerStatus, "statuses {} statuses {} status {}"),
         "DTowerStatusUpdatedAction DTowerStatusUpdatedAction |"},
        {ANSWER(TowerService, ClaimTowerProgressionLoot, "inventory_delta {}"),
         alike("DInventoryDeltaAction")},
        {ANSWER(TowerService, Tower, "towers {}"), " |"},
        {ANSWER(TowerService, RefreshTower, ""), " |"},
        {ANSWER(ClubService, CreateClub, ""), " |"},
        {ANSWER(ClubService, GetClub, "club {id: 'another'}"), " |"},
        {ANSWER(ClubService, InviteToClub, "inventory_delta {}"), "DInventoryDeltaAction |"},
        {ANSWER(RaidService, StartRaid, "inventory_delta {} status {}"),
         "DInventoryDeltaAction DRaidStatusLoadedAction | DInventoryDeltaAction"},
        {ANSWER(RaidService, ForfeitRaid, ""), " |"},
        {ANSWER(ExpeditionService, GetExpeditionStatus,
                "resolved_milestone_rewards {} status {milestone_rewards {items {count: -3}}}"),
         "DExpeditionUnitsStatusChanged DInventoryDeltaAction DEventMilestoneRewardsResolvedAction "
         "DInventoryDeltaAction DExpeditionStatusLoaded |"},
        {ANSWER(ExpeditionService, GetExpeditionDefinition, "status {milestone_rewards {units {}}}"),
         "DExpeditionUnitsStatusChanged |"},
        {ANSWER(ExpeditionService, DeployUnits, "updated_layout {}"), " |"},
        {ANSWER(ExpeditionService, DeployUnits, "layout_changed: true"), " |"},
        {ANSWER(ExpeditionService, DeployUnits, "inventory_delta {} layout_changed: true updated_layout {}"),
         "DExpeditionBoardLayoutChangedAction DInventoryDeltaAction |"},
        {ANSWER(ExpeditionService, ClaimChestRoom, "reward {} inventory_delta {} updated_layout {}"),
         "DExpeditionBoardLayoutChangedAction DInventoryDeltaAction |"},
        {ANSWER(ExpeditionService, ClaimChestRoom, "reward {}"), " |"},
        {ANSWER(ExpeditionService, ClaimReward, "inv_delta {} season_id: 4"), "DInventoryDeltaAction |"},
        {ANSWER(BattleService, RaidBattleEnd, "inventory_delta {} raid_status {} milestone_status {}"),
         "DRaidStatusLoadedAction DMilestoneRewardStatusFetchedAction DInventoryDeltaAction | "
         "DInventoryDeltaAction"},
        {ANSWER(StoreService, BuyStoreItem, "refreshed_store {}"),
         alike("DPlayerTotalSpendChangeAction DExpireRpcCacheAction")},
        {ANSWER(StoreService, BuyStoreItem,
                "refreshed_store {tabs {}} inventory_delta {} next_free_store_item_timestamp: 1 "
                "daily_reward_id: 1 store_stamp_rewards {} progression_info {}"),
         alike("DStoreResponseAction DInventoryDeltaAction DBuyStoreItemInventoryDeltaAction "
               "DNextFreeStoreItemTimeChangeAction DPlayerTotalSpendChangeAction DDailyRewardPurchasedAction "
               "DStampStatusAction DHyperDriveRewards DExpireRpcCacheAction")},
        {ANSWER(StoreService, StampStatus, ""), alike("DStampStatusAction")},
        {ANSWER(EventService, GetScheduledEvents, "tower_event_statuses {} resolved_milestone_rewards {}"),
         "DScheduledEventListUpdatedAction DTowerStatusUpdatedAction DInventoryDeltaAction "
         "DEventMilestoneRewardsResolvedAction DLeaderboardChallengeDefinitionsLoadedAction |"},
        {ANSWER(LtaService, LimitedTimeArenaRegistration, "inventory_delta {}"),
         "DInventoryDeltaAction DLtaRegistrationUpdatedAction |"},
    };
    // Counts from 1, so that a failure names its row in the table.
    int row = 0;
    for (const auto& [actions, expected] : cases) {
        SCOPED_TRACE(++row);
        EXPECT_EQ(actions, expected);
    }
}

TEST_F(ReplyHooks, BattleRepliesApplyWhatTheyHoldAndSomeOnlyWhenFresh) {
    const auto alike = [](const std::string& actions) { return actions + " | " + actions; };
    // Calls that look alike differ in what a cached reply does. PveBattleEnd applies its delta
    // again from the cache, while KothBattleResult applies it for the server's reply alone and
    // leaves the half after the bar empty.
    const std::pair<std::string, std::string> cases[] = {
        {ANSWER(BattleService, PveBattleEnd, "inventory_delta {} updated_progress {}"),
         alike("DInventoryDeltaAction DCampaignProgressUpdatedAction")},
        {ANSWER(BattleService, PveBattleEnd, ""), " |"},
        {ANSWER(BattleService, InstantBattle, "updated_progress {}"),
         alike("DCampaignProgressUpdatedAction")},
        {ANSWER(BattleService, EventBattleStart, "inventory_delta {}"),
         alike("DBattleStartedAction DInventoryDeltaAction")},
        {ANSWER(BattleService, EventBattleEnd, "updated_status {}"), alike("DEventStatusUpdatedAction")},
        {ANSWER(BattleService, InstantBattleEvent, "inventory_delta {}"), alike("DInventoryDeltaAction")},
        // Even without statuses the daily events hear of the win-all once.
        {ANSWER(BattleService, InstantBattleAllDailyEvents, ""), alike("DEventStatusesUpdatedAction")},
        {ANSWER(BattleService, TowerBattleStart, ""), alike("DBattleStartedAction")},
        {ANSWER(BattleService, TowerEventBattleStart, "inventory_delta {}"), alike("DInventoryDeltaAction")},
        {ANSWER(BattleService, TowerAutoWin, "inventory_delta {}"), alike("DInventoryDeltaAction")},
        // The event tower's screen applies its own automatic win.
        {ANSWER(BattleService, TowerEventAutoWin, "inventory_delta {}"), " |"},
        {ANSWER(BattleService, InstantBattleTowerEvent, "inventory_delta {}"),
         alike("DInventoryDeltaAction")},
        {ANSWER(BattleService, KothBattleResult, "inventory_delta {}"), "DInventoryDeltaAction |"},
        {ANSWER(BattleService, ClubWarBattleResult, "inventory_delta {}"), alike("DInventoryDeltaAction")},
        {ANSWER(BattleService, LimitedTimeArenaBattleResult, "inventory_delta {}"),
         "DInventoryDeltaAction |"},
        {ANSWER(BattleService, ClubExpeditionBattleStart, "inventory_delta {}"), "DInventoryDeltaAction |"},
        {ANSWER(BattleService, ClubExpeditionBattleEnd, "inventory_delta {}"), "DInventoryDeltaAction |"},
        {ANSWER(BattleService, RaidBattleStart, "inventory_delta {}"), alike("DInventoryDeltaAction")},
        {ANSWER(BattleService, RaidBattleQuit, "raid_status {}"), "DRaidStatusLoadedAction |"},
        {ANSWER(BattleService, MultiplayerBattleResult, "inventory_delta {} pvp_score {}"),
         alike("DInventoryDeltaAction DPvpScoreUpdateAction")},
        {ANSWER(BattleService, SocialPvpMatch, "inventory_delta {}"), "DInventoryDeltaAction |"},
    };
    int row = 0;
    for (const auto& [actions, expected] : cases) {
        SCOPED_TRACE(++row);
        EXPECT_EQ(actions, expected);
    }
}

TEST_F(ReplyHooks, EveryBattleStartsCostIsMarkedAsSuch) {
    // The parameter is unused but matters: passing ANSWER as the argument makes the call run
    // before the body reads the log, so the types are those of that very call.
    const auto deltaTypes = [this](const std::string&) {
        std::vector<DInventoryDeltaAction::Type> types;
        for (const DInventoryDeltaAction& delta : _log->All<DInventoryDeltaAction>()) {
            types.push_back(delta.DeltaType);
        }
        return types;
    };
    using Type = DInventoryDeltaAction::Type;
    // Two entries, since Answer gets two replies and both the fresh and the cached one dispatch
    // the delta. The mark must be on both.
    const auto fresh = testing::ElementsAre(Type::BattleStart, Type::BattleStart);
    EXPECT_THAT(deltaTypes(ANSWER(BattleService, EventBattleStart, "inventory_delta {}")), fresh);
    EXPECT_THAT(deltaTypes(ANSWER(BattleService, TowerEventBattleStart, "inventory_delta {}")), fresh);
    EXPECT_THAT(deltaTypes(ANSWER(BattleService, RaidBattleStart, "inventory_delta {}")), fresh);
    // The counterpart: the same delta at the end of a battle is no cost of starting one and stays
    // unmarked.
    EXPECT_THAT(deltaTypes(ANSWER(BattleService, TowerBattleEnd, "inventory_delta {}")),
                testing::ElementsAre(Type::None, Type::None));
}

TEST_F(ReplyHooks, AStreakRewardReachesTheInventory) {
    // The fixture took the player's model off the dispatcher. Here it must listen again, or the
    // grant would be logged and never counted.
    _dispatch->Register(_playerDC.Get());
    // Called once and not through Answer. This call dispatches its delta for a cached reply too,
    // so making it twice would count 10 in place of 5.
    New<PlayerService>()->ClaimStreakReward(NewMessage<ClaimStreakRewardRequest>());
    _server->Reply(*FromText<ClaimStreakRewardResponse>("inventory_delta {items {id: 1 count: 5}}"));
    EXPECT_EQ(_playerDC->GetItemCount(Sample::GOLD), 5);
}

TEST_F(ReplyHooks, ARaidStatusGrantsOnceAndAnnouncesOnlyTheGains) {
    // The items have the counts 5, 0 (left unset) and -2, which makes one gain, one that changes
    // nothing and one that was spent. Nothing follows the bar, so a cached status does not grant a
    // second time.
    EXPECT_EQ(
        ANSWER(RaidService, GetRaidStatus, "inventory_delta {items [{count: 5}, {}, {count: -2}] units {}}"),
        "DRaidStatusesLoadedAction DInventoryDeltaAction DEventMilestoneRewardsResolvedAction |");
    // The inventory gets the delta whole, with what was spent in it, since the player's counts
    // have to follow that as well.
    EXPECT_EQ(_log->All<DInventoryDeltaAction>().at(0).Delta->items_size(), 3);
    // What is announced as a reward is cut down to the count above zero; the units stay.
    EXPECT_EQ(_log->All<DEventMilestoneRewardsResolvedAction>().at(0).Delta->ShortDebugString(),
              "items { count: 5 } units { }");
}

TEST_F(ReplyHooks, ABattlesCostIsMarkedAndFollowsItsStart) {
    // Only the start of the text is compared, because this test is about the order within the
    // server's reply: the battle's start comes first and its cost after it.
    EXPECT_TRUE(ANSWER(BattleService, PveBattleStart, "inventory_delta {}")
                    .starts_with("DBattleStartedAction DInventoryDeltaAction |"));
    EXPECT_EQ(_log->All<DInventoryDeltaAction>().at(0).DeltaType, DInventoryDeltaAction::Type::BattleStart);

    // A match found for a social battle also carries a delta, but not one marked as the cost of a
    // start.
    EXPECT_EQ(ANSWER(BattleService, SocialPvpMatch, "inventory_delta {}"), "DInventoryDeltaAction |");
    EXPECT_EQ(_log->All<DInventoryDeltaAction>().at(0).DeltaType, DInventoryDeltaAction::Type::None);
}

TEST_F(ReplyHooks, ActivityResultsAreThoseOfOnePlayer) {
    // 257 is 256 + 1, so both players have the same lowest byte. If the ids were compared after
    // narrowing to eight bits, both would match and two results would come out.
    const auto ended = FromText<BattleLib_UpdateResult::BattleEnded>(
        "player_results {player_id: 257 activity_trackers {value: 9}}"
        "player_results {player_id: 1 activity_trackers {activity_id: 2 tracker_id: 3 value: 4}}");
    google::protobuf::RepeatedPtrField<BattleActivityResult> results;
    // The method is static and appends to the list it is given, so the test needs neither a
    // service instance nor a reply.
    BattleService::GetBattleActivityResults(&results, 1, *ended);
    ASSERT_EQ(results.size(), 1);
    // The id of the player is written into the result beside the tracker's own three values.
    EXPECT_TRUE(Equals(results[0],
                       *FromText<BattleActivityResult>(
                           "battle_player_id: 1 activity_def_id: 2 tracker_def_id: 3 activity_value: 4")));
}

// Only members that the club's roster holds count: the server may still list one who has left, further on
// than anyone who stayed.
TEST_F(ReplyHooks, TheClubStandsWhereItsFurthestMemberDoes) {
    // The controller has to be initialized before the club is dispatched, since it learns the
    // roster from that action; the dungeon's answer is then measured against that roster.
    const auto club = _container->Resolve<ClubDomainController>();
    club->Initialize();
    _dispatch->Dispatch(DClubFetchedAction{
        FromText<Club>("roster [{player {id: 'a'}}, {player {id: 'b'}}, {player {id: 'c'}}]")});
    // Places compare by map first and by node within a map. Member a stands at 2/3 and b at 2/1,
    // so a leads. c has node 12 but no map, which counts as 0 and loses to both. "gone" at 4/1 and
    // the entry without an id at map 3 are further on, but neither is in the roster. The player's
    // own place, 1/9, is behind a.
    ANSWER(ClubService, ClubDungeonStatus,
           "status {current_map: 1 current_node: 9 other_players [{public_id: 'a' current_map: 2 "
           "current_node: 3}, "
           "{public_id: 'gone' current_map: 4 current_node: 1}, {public_id: 'b' current_map: 2 current_node: "
           "1}, "
           "{public_id: 'c' current_node: 12}, {current_map: 3}]}");
    club->Shutdown();
    const auto progress = _log->All<DClubDungeonProgressAction>().at(0);
    EXPECT_EQ(progress.ClubCurrentMap, 2);
    EXPECT_EQ(progress.ClubCurrentNode, 3);
    // The player's own node comes from the status itself and not from the list of others.
    EXPECT_EQ(progress.PlayerCurrentNode, 9);
}

// An answer without a status tells of no dungeon that the player can take part in: the badge that an earlier
// answer lit goes out.
TEST_F(ReplyHooks, ADungeonStatusWithoutAStatusTellsOfNoPartToTake) {
    // The action is dispatched even though the reply is empty, and again from the cache, so
    // listeners can clear what they showed before.
    EXPECT_EQ(ANSWER(ClubService, ClubDungeonStatus, ""),
              "DClubDungeonProgressAction | DClubDungeonProgressAction");
    const auto progress = _log->All<DClubDungeonProgressAction>().at(0);
    // With no status to read, the action carries the empty values and not those of an earlier
    // answer.
    EXPECT_FALSE(progress.CanParticipate);
    EXPECT_EQ(progress.DungeonId, "");
}

TEST_F(ReplyHooks, OnlyAReplyWithAJoinLockChangesThePlayersOwn) {
    // The first reply sets the lock and the second has none. The 7 must outlast the second, where
    // copying an unset field would have put it back to 0. The player's model is off the dispatcher
    // in this fixture, so the change does not reach it as an action.
    ANSWER(ClubService, KickClubMember, "joinLock {left_club_timestamp: 7}");
    ANSWER(ClubService, KickClubMember, "");
    EXPECT_EQ(_playerDC->Record().left_club_timestamp(), 7);
}

TEST_F(ReplyHooks, ABoardKeepsTheServersOrder) {
    // Rank 2 is sent before rank 1 on purpose: a board sorted by rank would swap them, and the
    // checks by position below would fail.
    EXPECT_EQ(ANSWER(LeaderboardService, GetLeaderboardChallengeGlobalLeaderboard,
                     "entries [{rank: 2 player {club_role: LEADER_ROLE}}, {rank: 1 player {club_role: "
                     "CO_LEADER_ROLE}}]"),
              "DLeaderboardChallengeLeaderboardLoadedAction |");
    const auto board = _log->All<DLeaderboardChallengeLeaderboardLoadedAction>().at(0);
    // The reply does not name its board; the type follows from the call that was made.
    EXPECT_EQ(board.Type, LeaderboardChallengeTypes::Global);
    EXPECT_EQ(board.Leaderboard.at(0).Rank, 2);
    // The player was sent without a level, which reads as 0 and does not drop the entry.
    EXPECT_EQ(board.Leaderboard.at(0).Level, 0);
    EXPECT_TRUE(board.Leaderboard.at(0).IsClubLeader);
    // A co-leader is not shown as the leader.
    EXPECT_FALSE(board.Leaderboard.at(1).IsClubLeader);
}

// Tests the home call, whose request lists sections that are cached one by one. Ask sends a
// request and Reply answers the part that went to the server. Both feed one list of what the
// callers' callbacks heard, so a test can tell what came at once from what came with the reply.
class HomeParts : public ReplyHooks {
protected:
    using Heard = std::vector<std::string>;

    /// Gives what is left of the request.
    std::string Ask(const std::string& parts, bool silent = false) {
        // The home service takes the sections that it can serve from the cache out of this very
        // request. What is left after the call is therefore what the server is asked for, and an
        // empty text means that nothing was left to ask.
        const auto request = FromText<HomeRequest>(parts);
        // Cleared by Ask but not by Reply, so after a Reply the list holds the cached sections
        // first and then the server's.
        _heard.clear();
        // The callbacks may run long after Ask has returned, when Reply is called, so silent is
        // captured by value; a reference to the parameter would dangle by then.
        _home->Home(request, {.success = {Unowned,
                                          [this](const Message<HomeResponse>& response) {
                                              _heard.push_back(response->ShortDebugString());
                                          }},
                              .done = {Unowned, [this] { _heard.push_back("done"); }},
                              .silence = {Unowned, [silent] { return silent; }}});
        return request->ShortDebugString();
    }

    // Unlike Answer this passes no second argument: what is kept depends on the cache settings
    // that the reply itself carries.
    void Reply(const std::string& parts) { _server->Reply(*FromText<HomeResponse>(parts)); }

    // Meant to be joined to a section's name: "home_inbox" + KEEP gives the field
    // home_inbox_cache_settings. The tests count on the expiry time not being reached, so that a
    // section leaves the cache by an explicit drop alone.
    const std::string KEEP = "_cache_settings {expire_timestamp: 99999999999 num_to_keep: 1} ";
    // Spelled just as ShortDebugString prints it, so the same text serves as input to a reply and
    // as the expected result.
    const std::string INBOX = "home_inbox { unread_count: 3 }";
    Ref<HomeService> _home = New<HomeService>();
    Heard _heard;
};

TEST_F(HomeParts, CachedPartsComeAtOnceAndOnlyTheRestIsSent) {
    // Protobuf prints fields by their number, so the sections must be listed in that order for the
    // text to come back unchanged.
    const std::string parts = "home_store { } home_inbox { } home_showcase { }";
    // Nothing is cached yet, so the request goes out whole.
    EXPECT_EQ(Ask(parts), parts);
    // The inbox and the showcase come with cache settings and the store without.
    Reply(INBOX + "home_inbox" + KEEP + "home_store {} home_showcase {} home_showcase" + KEEP);

    // The inbox is served from the cache. The store is asked for again, and so is the showcase, in
    // spite of the settings that came with it.
    EXPECT_EQ(Ask(parts), "home_store { } home_showcase { }");
    // The cached section is heard before the server has answered, and "done" is not, since part of
    // the request is still open.
    EXPECT_EQ(_heard, Heard{INBOX});
    Reply("home_store {}");
    // "done" comes once, after the last part, and not once for each source.
    EXPECT_EQ(_heard, (Heard{INBOX, "home_store { }", "done"}));

    Ask("home_inbox {}");
    // With all of it cached the call ends by itself, with no Reply needed.
    EXPECT_EQ(_heard, (Heard{INBOX, "done"}));
    // A silenced call is still served from the cache, as the emptied request shows, but neither
    // its success nor its done callback is run.
    EXPECT_EQ(Ask("home_inbox {}", true), "");
    EXPECT_EQ(_heard, Heard{});
    // The first two asks reached the server; the last two were answered without it.
    EXPECT_EQ(_server->CallCount, 2);
}

TEST_F(HomeParts, APartIsCachedUnderItsOwnRpcUnlessTheCallWasSilenced) {
    const std::string arenas = "home_lta_status_request { }";
    // The silenced call goes first. If its reply had been cached, the second round would find the
    // section and its request would come back empty.
    for (const bool silent : {true, false}) {
        EXPECT_EQ(Ask(arenas, silent), arenas);
        Reply("home_lta_status_response {} home_lta_status_response" + KEEP);
    }
    EXPECT_EQ(Ask(arenas), "");
    // The cache entry goes by the name of the rpc, which differs from the names of the request and
    // response fields. Expiring it by that name makes the next ask go to the server again.
    _home->ExpireResponseCache("home_lta_statuses");
    EXPECT_EQ(Ask(arenas), arenas);
    // Answers the call that the last ask left held, so that none is open when the test ends.
    Reply("");
}

/// A club change drops every cached section that belongs to the club that was left: another club's war and
/// inventory would otherwise show until the server's expiry time, once the player had joined a new one.
TEST_F(HomeParts, AClubChangeDropsTheSectionsOfTheClubLeft) {
    // Bound before the utility is made, so that the utility works on this service, whose cache the
    // test fills, and not on another one.
    _container->BindInstance(_home);
    const auto utility = _container->Instantiate<HomeServiceUtility>();
    // From here on the utility listens for the change of club; dispatched any earlier, the action
    // would pass it by.
    utility->Initialize();
    const std::string clubParts =
        "home_club_dungeon_status { } home_club_donations { } home_club_invites { } home_club_war { } "
        "home_club_inventory_request { }";
    EXPECT_EQ(Ask(clubParts), clubParts);
    // Each of the five sections comes with settings of its own. The inventory is named differently
    // in the request and in the response, so its settings go by the response's name.
    Reply("home_club_dungeon_status {} home_club_dungeon_status" + KEEP + "home_club_donations {} " +
          "home_club_donations" + KEEP + "home_club_war {} home_club_war" + KEEP + "home_club_invites {} " +
          "home_club_invites" + KEEP + "home_club_inventory_response {} home_club_inventory_response" + KEEP);
    // Shows that all five are cached, so that the full request further down can only come from the
    // change of club.
    EXPECT_EQ(Ask(clubParts), "");

    _dispatch->Dispatch(DPlayerClubChangedAction{});
    // All five are asked for again. One section left in the cache would be missing from this text.
    EXPECT_EQ(Ask(clubParts), clubParts);
    Reply("");
    utility->Shutdown();
}

}  // namespace
}  // namespace Taviolo
