// Towers and instant battles: a beaten battle won again at once, and a tower climbed node by node.

#include <atomic>
#include <limits>
#include <map>
#include <mutex>
#include <vector>

#include "battle/model/auto_battle.h"
#include "battle/squad/squad_select_game_state.h"
#include "battle/stage/battle_unit.h"
#include "engine/core/lists.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "events/model/event_actions.h"
#include "events/screen/event_list_item.h"
#include "events/screen/event_view.h"
#include "events/screen/scheduled_event_game_state.h"
#include "framework/popups/popup_actions.h"
#include "framework/prefs/account_prefs.h"
#include "framework/states/game_state_machine.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/screen/home_game_state.h"
#include "home/widgets/hud_item_component.h"
#include "player/model/player_actions.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_prefs_keys.h"
#include "pve/campaign/map/campaign_battle_tile.h"
#include "pve/campaign/map/campaign_world.h"
#include "pve/campaign/screen/campaign_game_state.h"
#include "pve/campaign/selector/campaign_selector_game_state.h"
#include "pve/campaign/selector/campaign_selector_view.h"
#include "pve/instant_battle/instant_battle_controller.h"
#include "pve/instant_battle/instant_battle_rewards_controller.h"
#include "pve/instant_battle/instant_battle_view.h"
#include "pve/tower/battle/tower_event_battle_game_state.h"
#include "pve/tower/model/tower_domain_controller.h"
#include "pve/tower/model/tower_map_event_model.h"
#include "pve/tower/screen/tower_game_state.h"
#include "pve/tower/screen/tower_scene.h"
#include "pve/tower/screen/tower_view.h"
#include "pve/tower/select/tower_select_game_state.h"
#include "pve/tower/select/tower_select_view.h"
#include "sandbox/core/fault.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/core/refusal.h"
#include "sandbox/events/event_content.h"
#include "sandbox/pve/campaign_content.h"
#include "sandbox/pve/tower_content.h"
#include "store/pack_opening/pack_opening_game_state.h"
#include "support/action_log.h"
#include "support/battle_journey.h"
#include "support/held_items.h"
#include "support/sample_gamedata.h"

namespace Taviolo {

namespace {

using testing::Contains;
using testing::ElementsAreArray;
using testing::Not;

constexpr uint64_t HERO = 10001;
constexpr uint64_t GEMS = 2;
constexpr uint64_t ENERGY = 50;
/// Three attempts a day, six energy each.
const DCampaignAddress LIMITED_NODE{HERO, 0, 2, 0};
constexpr int64_t ENTRY_COST = 6;
constexpr int64_t REFRESH_PRICE = 25;
constexpr uint64_t TOWER_ENERGY = 52;
constexpr int64_t TOWER_EVENT_ENTRY_COST = 2;
/// Past the levels that open instant battles and towers.
constexpr int PLAYER_LEVEL = 10;
/// How far the tower may stray between its floors' markers from one shape of the screen to another, as a
/// share of the way between them.
constexpr float TOWER_PLACE_TOLERANCE = 0.05f;
/// The health that a squad worn down by a run keeps: a blow fells each of its units.
constexpr float WORN_DOWN = 0.01f;
/// The floor of the first map's warden.
constexpr uint64_t WARDENS_FLOOR = 4;

class Towers : public BattleJourney {
protected:
    // --- Campaign

    /// The limited battle, won with every star and with all of today's attempts left.
    void WinLimitedNodeWithAllStars() {
        SetLevel(PLAYER_LEVEL);
        Server().Edit([](Sandbox::World& world) {
            serverproto::CampaignProgress& progress = Sandbox::ProgressAt(world, LIMITED_NODE.ToProto());
            progress.set_star_level(3);
            progress.set_limited_attempt_count(0);
            progress.set_limited_attempt_reset_time(world.DayEnd());
        });
    }

    /// Home's Battle button, the heroes' campaign, its limited battle and the simulate button.
    void OpenInstantBattle() {
        StartAtHome();
        OpenCampaignsFromHome();
        Tap(CampaignRow(HERO));
        WaitForState<CampaignGameState>();
        WaitForView("CampaignNodeDetailsView");
        const Ref<CampaignWorld> world = CampaignWorldShown();
        world->ScrollToAddress(LIMITED_NODE, true);
        WaitUntil([&] { return static_cast<bool>(world->FindMarker(LIMITED_NODE)->BattleTile()); },
                  "the battle's tile");
        Wait(1);
        Tap(world->FindMarker(LIMITED_NODE)->BattleTile());
        Tap("CampaignNodeDetailsView.SimButton");
        WaitForView("InstantBattleView");
    }

    int64_t Count(uint64_t item) { return Get<PlayerDomainController>()->GetItemCount(item); }

    std::string AttemptsLeft(int count) {
        return Format(Localize("INSTANT_BATTLE_ATTEMPTS_REMAINING"), count);
    }

    /// Keeps the order of the rewards of every instant battle reply, as the server sent them.
    std::vector<uint64_t> RecordRewardOrder() {
        Server().Override<serverproto::InstantBattleRequest, serverproto::InstantBattleResponse>(
            "instant_battle", [this](Sandbox::World& world, const serverproto::InstantBattleRequest& request,
                                     serverproto::InstantBattleResponse& response) {
                Sandbox::Answer(world, "instant_battle", request, response);
                const std::lock_guard lock(_rewardOrderMutex);
                _rewardOrder.clear();
                for (const auto& item : response.inventory_delta().items()) {
                    if (item.count() > 0) {
                        _rewardOrder.push_back(item.id());
                    }
                }
            });
        return {};
    }

    std::vector<uint64_t> RewardOrder() {
        const std::lock_guard lock(_rewardOrderMutex);
        return _rewardOrder;
    }

    static std::vector<uint64_t> Ids(const std::vector<serverproto::InventoryItem>& items) {
        std::vector<uint64_t> ids;
        for (const auto& item : items) {
            ids.push_back(item.id());
        }
        return ids;
    }

    // --- Towers

    /// Heroes strong enough to win every floor.
    void BecomeTowerClimber() {
        SetLevel(PLAYER_LEVEL);
        Server().Edit([](Sandbox::World& world) { RaiseToWinning(world); });
    }

    static serverproto::TowerIdentifier MapId(uint64_t towerId, uint64_t mapId) {
        serverproto::TowerIdentifier id;
        id.set_tower_id(towerId);
        id.set_map_id(mapId);
        return id;
    }

    void EditStatus(uint64_t towerId, uint64_t mapId,
                    const std::function<void(serverproto::TowerStatus&)>& edit) {
        Server().Edit(
            [=](Sandbox::World& world) { edit(Sandbox::OpenTowerMap(world, MapId(towerId, mapId))); });
    }

    serverproto::TowerStatus StatusOnServer(uint64_t towerId, uint64_t mapId) {
        serverproto::TowerStatus copy;
        Server().Edit([&](Sandbox::World& world) {
            if (const auto* status = Sandbox::FindTowerStatus(world, MapId(towerId, mapId))) {
                copy = *status;
            }
        });
        return copy;
    }

    /// A climber with energy for the tower event, whose first two floors they have beaten, on its map.
    void OpenTheTowerEventPastTwoFloors() {
        BecomeTowerClimber();
        Give(TOWER_ENERGY, 40);
        EditStatus(Sandbox::EMBER_TOWER_ID, 0, [](serverproto::TowerStatus& status) {
            status.set_current_node(2);
            status.set_highest_node_reached(2);
        });
        OpenTowerEventMap();
    }

    /// On the event's map, the beaten first floor's details and their instant win.
    void OpenTheFirstFloorsInstantWin() {
        Tap(View<TowerView>()->NodeWidgets().at(0)->ButtonRect());
        WaitUntil([this] { return IsShowing("CampaignNodeDetailsView.SimButton"); }, "the instant win");
        Tap("CampaignNodeDetailsView.SimButton");
        WaitForView("InstantBattleView");
    }

    /// The model that tops the tower of the scene: its place on the screen is the tower's axis.
    static Ref<MeshRenderer> RoofOf(const Ref<TowerScene>& scene) {
        Ref<MeshRenderer> roof;
        for (const Ref<SceneObject>& root : scene->GetSceneObject()->GetScene()->Roots()) {
            for (const Ref<MeshRenderer>& model : root->GetComponentsInChildren<MeshRenderer>()) {
                if (!roof || model->WorldBounds().Max().y > roof->WorldBounds().Max().y) {
                    roof = model;
                }
            }
        }
        return roof;
    }

    /// Expects the tower's part to stand at each shape where it stands at 16:9, in a share of the floors'
    /// spread.
    static void ExpectAlikeAtEveryShape(const std::map<std::string, float>& places) {
        for (const auto& [shape, place] : places) {
            EXPECT_NEAR(place, places.at("16x9"), TOWER_PLACE_TOLERANCE) << shape;
        }
    }

    /// The record that the screen shares with the status cache.
    Message<serverproto::TowerStatus> Status(uint64_t towerId, uint64_t mapId) const {
        return Get<TowerDomainController>()->GetTowerStatus(towerId, mapId);
    }

    /// Home's tower button, and the row of the map.
    void OpenTowerMapFromHome(uint64_t mapId) {
        StartAtHome();
        OpenTowerMap(mapId);
    }

    /// From home, the tower's map of that id.
    void OpenTowerMap(uint64_t mapId) {
        Tap("HomeView.TowerButton");
        WaitForState<TowerSelectGameState>();
        WaitForView("TowerSelectView");
        for (const auto& row : FindAll<TowerSelectListItem>("TowerSelectView.TowerListScrollRect")) {
            if (row->IsVisible() && row->TowerMap() && row->TowerMap()->id().map_id() == mapId) {
                Tap(Cast<Component>(row));
                break;
            }
        }
        WaitForTower();
    }

    /// The map of the ember tower event, from home.
    void OpenTowerEventMap() {
        StartAtHome();
        const auto id = NewMessage<Serverproto::TowerIdentifier>();
        id->set_tower_id(Sandbox::EMBER_TOWER_ID);
        id->set_map_id(0);
        Get<GameStateMachine>()->EnterState<TowerGameState>(New<TowerGameState::TowerEventContext>(id));
        WaitForTower();
    }

    /// Confirms the dialog's change, a call of `call` whose answer the server never gives although it makes
    /// it, and waits for the client to give up, read the record again and show the tower as the server has
    /// it.
    void ConfirmWithItsAnswerLost(std::string_view confirm, const std::string& call, std::string_view error) {
        const auto reads = std::ranges::count(Server().Calls(), "player");
        Server().LoseNextChangeOf(call);
        ExpectError(std::string(error));
        TapText(Localize(confirm));
        Wait(61.0f);
        EXPECT_EQ(Server().LostChanges(), 1u);
        WaitUntil([&] { return std::ranges::count(Server().Calls(), "player") > reads; },
                  "the record read again");
        WaitForTower();
        WaitUntil([this] { return !IsShowing("LoadingScrimView"); }, "the tower to be shown");
        Settle();
    }

    /// From a floor's details, its squad screen and the battle button, up to the battle of `TBattleState`
    /// once its way in has played.
    template <class TBattleState>
    void EnterTheFloorsBattle() {
        Tap("CampaignNodeDetailsView.SelectHeroesButton");
        WaitForState<SquadSelectGameState>();
        Tap("SquadSelectView.BattleButton");
        WaitUntil([this] { return IsIn<TBattleState>() && !View("BattleStateTransitionView"); },
                  "the battle");
    }

    /// The screen, once the sweep down the tower of a first visit is over.
    void WaitForTower() {
        WaitForState<TowerGameState>();
        WaitForView("TowerView");
        WaitUntil(
            [] {
                const auto scene = InScenes<TowerScene>();
                return scene && !scene->IsPlayingIntroAnimation();
            },
            "the intro");
        Settle();
    }

    std::mutex _rewardOrderMutex;
    std::vector<uint64_t> _rewardOrder;
};

TEST_F(Towers, ALimitedNodeIsWonAtOnceUntilItsAttemptsRunOutAndTheyAreBoughtBack) {
    WinLimitedNodeWithAllStars();
    Give(ENERGY, 100);
    Give(GEMS, 200);
    RecordRewardOrder();
    OpenInstantBattle();
    PhotographAtEveryShape("instant_battle");
    EXPECT_EQ(Text("InstantBattleView.AttemptsRemainingLabel"), AttemptsLeft(3));
    EXPECT_TRUE(IsShowing("InstantBattleView.SelectPrompt"));
    // The prompt says how much of the item each win takes, not only which item.
    EXPECT_EQ(Text("InstantBattleView.EntryCostAmountLabel"), std::to_string(ENTRY_COST));

    const int64_t energy = Count(ENERGY);
    Tap("InstantBattleView.AttemptsButtonContainer.SingleUse");
    WaitUntil([&] { return IsShowing("InstantBattleView.RewardScrollRoot"); }, "the rewards");
    EXPECT_EQ(Server().LastRequest<serverproto::InstantBattleRequest>("instant_battle").num_battles(), 1u);
    EXPECT_EQ(Count(ENERGY), energy - ENTRY_COST);
    EXPECT_EQ(Text("InstantBattleView.AttemptsRemainingLabel"), AttemptsLeft(2));
    ASSERT_FALSE(RewardOrder().empty());
    EXPECT_THAT(Ids(View<InstantBattleView>()->Rewards()), ElementsAreArray(RewardOrder()));
    PhotographAtEveryShape("instant_battle_rewards");

    // The maximum takes the two that are left.
    Tap("InstantBattleView.AttemptsButtonContainer.MaxUse");
    WaitUntil([&] { return Count(ENERGY) == energy - 3 * ENTRY_COST; }, "the second entry cost");
    EXPECT_EQ(Server().LastRequest<serverproto::InstantBattleRequest>("instant_battle").num_battles(), 2u);
    WaitUntil([&] { return IsShowing("InstantBattleView.RefreshAttemptsButton"); }, "the refresh button");
    EXPECT_FALSE(IsShowing("InstantBattleView.AttemptsButtonContainer.Root"));
    PhotographAtEveryShape("instant_battle_no_attempts");

    const int64_t gems = Count(GEMS);
    Tap("InstantBattleView.RefreshAttemptsButton");
    WaitForView("CampaignLimitedAttemptRefreshPopupView");
    Tap("CampaignLimitedAttemptRefreshPopupView.RefreshButton");
    WaitUntilGone("CampaignLimitedAttemptRefreshPopupView");
    EXPECT_THAT(Server().Calls(), Contains("buy_pve_refresh"));
    EXPECT_EQ(Count(GEMS), gems - REFRESH_PRICE);
    WaitUntil([&] { return IsShowing("InstantBattleView.AttemptsButtonContainer.Root"); }, "the attempts");
    EXPECT_EQ(Text("InstantBattleView.AttemptsRemainingLabel"), AttemptsLeft(3));
    // The rewards of the last battles stay in view.
    EXPECT_TRUE(IsShowing("InstantBattleView.RewardScrollRoot"));
    EXPECT_EQ(Count(GEMS), gems - REFRESH_PRICE);
    EXPECT_EQ(Count(ENERGY), energy - 3 * ENTRY_COST);
}

// A VIP has the perks' bonus attempts on top of a limited battle's own: with its own three used, the details
// count the VIP's two as left, the popup offers both, and the server takes them, up to the fifth; then the
// battle waits for its reset and offers the refresh, on the details as in the popup.
TEST_F(Towers, AVipsBonusAttemptsAreOfferedAndTakenAsTheServerCountsThem) {
    constexpr uint32_t OWN_ATTEMPTS = 3;
    constexpr uint32_t VIP_ATTEMPTS = 2;
    WinLimitedNodeWithAllStars();
    Server().Edit([](Sandbox::World& world) {
        world.Player().set_vip_expire_timestamp(world.Now() + 30 * 86400);
        Sandbox::ProgressAt(world, LIMITED_NODE.ToProto()).set_limited_attempt_count(OWN_ATTEMPTS);
    });
    Give(ENERGY, 100);
    OpenInstantBattle();
    EXPECT_EQ(Text("InstantBattleView.AttemptsRemainingLabel"), AttemptsLeft(VIP_ATTEMPTS));
    EXPECT_EQ(Text("CampaignNodeDetailsView.VipAttemptCountLabel"),
              Format(Localize("HARD_ATTEMPT_COUNT"), VIP_ATTEMPTS));
    EXPECT_FALSE(IsShowing("CampaignNodeDetailsView.LimitedAttemptHearts")) << "the battle's own are used";

    const int64_t energy = Count(ENERGY);
    Tap("InstantBattleView.AttemptsButtonContainer.MaxUse");
    WaitUntil([&] { return Count(ENERGY) == energy - VIP_ATTEMPTS * ENTRY_COST; }, "both entry costs");
    EXPECT_EQ(Server().LastRequest<serverproto::InstantBattleRequest>("instant_battle").num_battles(),
              VIP_ATTEMPTS);
    WaitUntil([&] { return IsShowing("InstantBattleView.RefreshAttemptsButton"); }, "the refresh button");
    uint64_t used = 0;
    Server().Edit([&](Sandbox::World& world) {
        used = Sandbox::ProgressAt(world, LIMITED_NODE.ToProto()).limited_attempt_count();
    });
    EXPECT_EQ(used, OWN_ATTEMPTS + VIP_ATTEMPTS);

    PressBack();
    WaitUntilGone("InstantBattleView");
    WaitUntil([this] { return IsShowing("CampaignNodeDetailsView.RefreshAttemptsButton"); }, "the refresh");
    EXPECT_EQ(Text("CampaignNodeDetailsView.LimitedAttemptLabel"),
              Localize("NODE_DETAILS_ATTEMPTS_RESET_IN"));
    EXPECT_FALSE(IsShowing("CampaignNodeDetailsView.SelectHeroesButton"));
}

TEST_F(Towers, ARefusedInstantBattleChangesNothing) {
    WinLimitedNodeWithAllStars();
    Give(ENERGY, 100);
    OpenInstantBattle();
    const int64_t energy = Count(ENERGY);
    Server().Inject("instant_battle", Sandbox::Fault::Fail(Serverproto::BadRequest));
    ExpectError("Failed to instant battle");
    Tap("InstantBattleView.AttemptsButtonContainer.SingleUse");
    WaitUntil([&] { return !IsShowing("LoadingScrimView"); }, "the scrim to go");
    EXPECT_THAT(Server().Calls(), Contains("instant_battle"));
    EXPECT_EQ(Count(ENERGY), energy);
    EXPECT_EQ(Text("InstantBattleView.AttemptsRemainingLabel"), AttemptsLeft(3));
    EXPECT_FALSE(IsShowing("InstantBattleView.RewardScrollRoot"));
    EXPECT_TRUE(IsShowing("InstantBattleView.AttemptsButtonContainer.SingleUse"));
}

TEST_F(Towers, AnInstantBattleWhoseAnswerIsLostShowsItsAttemptUsedOnceTheRecordIsReadAgain) {
    WinLimitedNodeWithAllStars();
    Give(ENERGY, 100);
    OpenInstantBattle();
    const int64_t energy = Count(ENERGY);

    // The server wins the battle and takes its cost and attempt, but its answer never comes: the client
    // gives up after a minute.
    ExpectError("Failed to instant battle");
    LoseTheAnswer({.Call = "instant_battle"},
                  [this] { Tap("InstantBattleView.AttemptsButtonContainer.SingleUse"); });
    EXPECT_EQ(Count(ENERGY), energy - ENTRY_COST);
    EXPECT_EQ(Text("InstantBattleView.AttemptsRemainingLabel"), AttemptsLeft(2));

    // The maximum now takes the two that are left, not the three that the server would refuse.
    Tap("InstantBattleView.AttemptsButtonContainer.MaxUse");
    WaitUntil([&] { return std::ranges::count(Server().Calls(), "instant_battle") == 2; }, "the battles");
    EXPECT_EQ(Server().LastRequest<serverproto::InstantBattleRequest>("instant_battle").num_battles(), 2u);
    WaitUntil([&] { return IsShowing("InstantBattleView.RefreshAttemptsButton"); }, "the refresh button");
    EXPECT_EQ(Count(ENERGY), energy - 3 * ENTRY_COST);
}

TEST_F(Towers, AnInstantBattleTappedTwiceWhileItIsAnsweredIsWonOnce) {
    WinLimitedNodeWithAllStars();
    Give(ENERGY, 100);
    OpenInstantBattle();
    const int64_t energy = Count(ENERGY);
    TapTwiceWhileTheAnswerIsLate("InstantBattleView.AttemptsButtonContainer.SingleUse", "instant_battle");
    WaitUntil([&] { return IsShowing("InstantBattleView.RewardScrollRoot"); }, "the rewards");
    Settle();
    EXPECT_EQ(std::ranges::count(Server().Calls(), "instant_battle"), 1);
    EXPECT_EQ(Count(ENERGY), energy - ENTRY_COST);
    EXPECT_EQ(Text("InstantBattleView.AttemptsRemainingLabel"), AttemptsLeft(2));
}

// The back key pressed twice while an instant win is on its way: the win lands once, and the battle's details
// count the attempt it used, whether the popup is still open or not.
TEST_F(Towers, AnInstantBattleLeftByTheBackKeyWhileItIsAnsweredIsWonOnceAndCounted) {
    WinLimitedNodeWithAllStars();
    Give(ENERGY, 100);
    OpenInstantBattle();
    const int64_t energy = Count(ENERGY);
    Server().Inject("instant_battle", Sandbox::Fault::Delay(TimeSpan::FromSeconds(2)));
    Tap("InstantBattleView.AttemptsButtonContainer.SingleUse");
    Wait(0.2f);
    PressBack();
    Wait(0.1f);
    PressBack();
    Wait(3);
    Settle();
    EXPECT_EQ(std::ranges::count(Server().Calls(), "instant_battle"), 1);
    EXPECT_EQ(Count(ENERGY), energy - ENTRY_COST);
    if (View("InstantBattleView")) {
        EXPECT_EQ(Text("InstantBattleView.AttemptsRemainingLabel"), AttemptsLeft(2));
        PressBack();
        WaitUntilGone("InstantBattleView");
    }
    EXPECT_TRUE(IsIn<CampaignGameState>());
    EXPECT_EQ(Text("CampaignNodeDetailsView.LimitedAttemptCountLabel"),
              Format(Localize("HARD_ATTEMPT_COUNT"), 2));
    const Ref<CampaignBattleTile> tile = CampaignWorldShown()->FindMarker(LIMITED_NODE)->BattleTile();
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->Model().LimitedAttemptsRemaining, 2u);
}

TEST_F(Towers, ALimitedBattleWithItsAttemptsUsedUpOpensOnTheRefreshNotOnBattles) {
    WinLimitedNodeWithAllStars();
    Server().Edit([](Sandbox::World& world) {
        Sandbox::ProgressAt(world, LIMITED_NODE.ToProto()).set_limited_attempt_count(3);
    });
    Give(ENERGY, 100);
    Give(GEMS, 200);
    StartAtHome();
    // As the item finder opens it, which does not look at the attempts first.
    Dispatch(DPopupRequestAction{TypeOf<InstantBattleController>(),
                                 New<InstantBattleController::CampaignContext>(LIMITED_NODE)});
    WaitForView("InstantBattleView");
    EXPECT_TRUE(IsShowing("InstantBattleView.RefreshAttemptsButton"));
    EXPECT_FALSE(IsShowing("InstantBattleView.NoAttemptsButtonContainer.Root"));
    EXPECT_FALSE(IsShowing("InstantBattleView.AttemptsButtonContainer.Root"));

    Tap("InstantBattleView.RefreshAttemptsButton");
    WaitForView("CampaignLimitedAttemptRefreshPopupView");
    Tap("CampaignLimitedAttemptRefreshPopupView.RefreshButton");
    WaitUntilGone("CampaignLimitedAttemptRefreshPopupView");
    WaitUntil([&] { return IsShowing("InstantBattleView.AttemptsButtonContainer.Root"); }, "the attempts");
    EXPECT_EQ(Text("InstantBattleView.AttemptsRemainingLabel"), AttemptsLeft(3));
    Tap("InstantBattleView.AttemptsButtonContainer.SingleUse");
    WaitUntil([&] { return IsShowing("InstantBattleView.RewardScrollRoot"); }, "the rewards");
    EXPECT_EQ(Server().LastRequest<serverproto::InstantBattleRequest>("instant_battle").num_battles(), 1u);
}

// The refresh's VIP button leads to the VIP's offer, so a VIP, who has it, is not shown one to tap in vain:
// the popup counts the VIP's attempts instead, and a player who becomes VIP while it shows loses the button.
TEST_F(Towers, TheRefreshOffersTheVipOnlyToWhoIsNotOne) {
    WinLimitedNodeWithAllStars();
    Server().Edit([](Sandbox::World& world) {
        Sandbox::ProgressAt(world, LIMITED_NODE.ToProto()).set_limited_attempt_count(3);
    });
    StartAtHome();
    const auto openTheRefresh = [this] {
        Dispatch(DPopupRequestAction{TypeOf<InstantBattleController>(),
                                     New<InstantBattleController::CampaignContext>(LIMITED_NODE)});
        WaitForView("InstantBattleView");
        Tap("InstantBattleView.RefreshAttemptsButton");
        WaitForView("CampaignLimitedAttemptRefreshPopupView");
        Settle();
    };
    openTheRefresh();
    EXPECT_TRUE(IsShowing("CampaignLimitedAttemptRefreshPopupView.VipButton"));
    EXPECT_TRUE(IsShowing("CampaignLimitedAttemptRefreshPopupView.VipBonusLockIcon"));
    // As the push that a purchase of the VIP brings.
    uint64_t expires = 0;
    Server().Edit([&](Sandbox::World& world) {
        expires = world.Now() + 86400;
        world.Player().set_vip_expire_timestamp(expires);
    });
    Dispatch(DPlayerVipStatusUpdatedAction{expires});
    Settle();
    EXPECT_FALSE(IsShowing("CampaignLimitedAttemptRefreshPopupView.VipButton"));
    EXPECT_TRUE(IsShowing("CampaignLimitedAttemptRefreshPopupView.VipAttemptsCountLabel"));
    Screenshot("attempts_refresh_of_a_vip");
}

// A run that the server holds past the map's last floor has climbed them all: the list counts the floors that
// there are, not more.
TEST_F(Towers, ARunPastTheLastFloorCountsTheFloorsThereAre) {
    BecomeTowerClimber();
    EditStatus(Sandbox::STANDARD_TOWER_ID, 0, [](serverproto::TowerStatus& status) {
        status.set_current_node(9);
        status.set_highest_node_reached(9);
    });
    StartAtHome();
    Tap("HomeView.TowerButton");
    WaitForView("TowerSelectView");
    Settle();
    EXPECT_THAT(Texts("TowerSelectView"), Contains("Floor 5 / 5"));
    EXPECT_THAT(Texts("TowerSelectView"), Not(Contains("Floor 9 / 5")));
}

TEST_F(Towers, AMapIsClimbedFromHomeAndItsLootOpensOnceCompletedOftenEnough) {
    BecomeTowerClimber();
    // The first map is done with; the second waits at its boss, completed once already.
    EditStatus(Sandbox::STANDARD_TOWER_ID, 0, [](serverproto::TowerStatus& status) {
        status.set_current_node(5);
        status.set_highest_node_reached(5);
        status.set_times_completed(2);
        status.set_claimed_progression_loot(true);
    });
    EditStatus(Sandbox::STANDARD_TOWER_ID, 1, [](serverproto::TowerStatus& status) {
        status.set_current_node(3);
        status.set_highest_node_reached(4);
        status.set_times_completed(1);
    });
    StartAtHome();
    Tap("HomeView.TowerButton");
    WaitForState<TowerSelectGameState>();
    WaitForView("TowerSelectView");
    EXPECT_THAT(Server().Calls(), Contains("tower"));
    EXPECT_THAT(Server().Calls(), Contains("tower_status"));
    PhotographAtEveryShape("tower_list");
    OpenTowerMapFromHome(1);
    EXPECT_EQ(Text("TowerView.TitleLabel"), Localize("TOWER_MAP_EMBER_NAME"));
    // The intro ends on the boss, whose details open.
    WaitForView("CampaignNodeDetailsView");
    PhotographAtEveryShape("tower_map");

    EnterTheFloorsBattle<TowerBattleGameState>();
    EXPECT_THAT(Server().Calls(), Contains("tower_battle_start"));
    const auto analytics = WatchAnalytics();
    FightToTheEnd();
    EXPECT_THAT(Server().Calls(), Contains("tower_battle_end"));
    const auto ended = Server().LastRequest<Serverproto::TowerBattleEndRequest>("tower_battle_end");
    EXPECT_TRUE(ended.win());
    EXPECT_THAT(ended.units(), testing::Not(testing::IsEmpty()));
    WaitForView("BattleVictoryView");
    // A tower counts no stars; each unit of the squad has a record of the health it ended with.
    const DKelvoSdkLogEventAction completed = BattleCompleted(*analytics);
    EXPECT_FALSE(completed.Val);
    EXPECT_EQ(Lists::ValueOr(completed.Data, "BATTLE_OUTCOME").As<std::string>(), "Win");
    const auto healths = Lists::Filter(analytics->All<DKelvoSdkLogEventAction>(),
                                       [](const auto& event) { return event.St2 == "CHARACTER_HEALTH"; });
    EXPECT_THAT(healths, testing::Not(testing::IsEmpty()));
    for (const DKelvoSdkLogEventAction& health : healths) {
        EXPECT_TRUE(health.Data.contains("HEALTH_SCORE"));
    }
    Screenshot("tower_victory");
    Tap("BattleVictoryView.ContinueButton");
    WaitForTower();
    const auto status = Status(Sandbox::STANDARD_TOWER_ID, 1);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->current_node(), 4u);
    EXPECT_EQ(status->times_completed(), 2u);
    EXPECT_TRUE(IsShowing("TowerView.CanClaimProgressionLootContainer"));
    PhotographAtEveryShape("tower_loot_ready");

    Tap("TowerView.ClaimProgressionLootButton");
    WaitUntil([&] { return status->claimed_progression_loot(); }, "the claim");
    EXPECT_THAT(Server().Calls(), Contains("claim_tower_progression_loot"));
    Screenshot("tower_chest_opening");
    // The chest opens for two seconds before the pack does.
    Wait(1.0f);
    EXPECT_TRUE(IsIn<TowerGameState>());
    WaitForState<PackOpeningGameState>();
    // Its Continue returns to the tower.
    LeaveTheReveal();
    EXPECT_TRUE(IsIn<TowerGameState>());
    EXPECT_TRUE(StatusOnServer(Sandbox::STANDARD_TOWER_ID, 1).claimed_progression_loot());
}

// A battle lost on a floor leaves its enemies as they were: the floor's details list them under "Enemies",
// with what health they kept, and the next battle there meets them so; once the floor is won, the next one's
// enemies stand at full health again.
TEST_F(Towers, AFloorsEnemiesKeepTheWoundsOfABattleLostAgainstThem) {
    // A run that has reached the first map's warden with a squad that the floors below have worn down to
    // its last breath.
    SetLevel(PLAYER_LEVEL);
    Server().Edit([](Sandbox::World& world) {
        serverproto::TowerStatus& run = Sandbox::OpenTowerMap(world, MapId(Sandbox::STANDARD_TOWER_ID, 0));
        run.set_current_node(WARDENS_FLOOR);
        run.set_highest_node_reached(WARDENS_FLOOR);
        for (const serverproto::Unit& unit : world.Player().unit_inventory()) {
            serverproto::UnitBattleState& worn = *run.add_unit_states();
            worn.set_definition_id(unit.definition_id());
            worn.set_is_alive(true);
            worn.set_health_percent(WORN_DOWN);
        }
    });
    OpenTowerMapFromHome(0);
    WaitForView("CampaignNodeDetailsView");
    Settle();
    EXPECT_TRUE(IsShowing("CampaignNodeDetailsView.PossibleEnemiesHeader"));
    EXPECT_FALSE(IsShowing("CampaignNodeDetailsView.EnemiesHeader"));
    EnterTheFloorsBattle<TowerBattleGameState>();
    FightToTheEnd();
    ASSERT_FALSE(Server().LastRequest<Serverproto::TowerBattleEndRequest>("tower_battle_end").win());
    const auto enemies = [this] {
        return Lists::Filter(StatusOnServer(Sandbox::STANDARD_TOWER_ID, 0).unit_states(),
                             [](const serverproto::UnitBattleState& state) { return state.is_enemy(); });
    };
    ASSERT_FALSE(enemies().empty()) << "the server keeps what the battle left of the enemies";
    EXPECT_TRUE(std::ranges::any_of(enemies(), [](const serverproto::UnitBattleState& state) {
        return state.health_percent() < 1.0f;
    })) << "the battle left its mark";
    WaitForView("BattleDefeatView");
    Tap("BattleDefeatView.ContinueButton");
    WaitForTower();
    WaitForView("CampaignNodeDetailsView");
    Settle();
    EXPECT_TRUE(IsShowing("CampaignNodeDetailsView.EnemiesHeader"));
    EXPECT_FALSE(IsShowing("CampaignNodeDetailsView.PossibleEnemiesHeader"));
    PhotographAtEveryShape("tower_wounded_enemies");

    // The squad rests and grows strong, and meets the warden again, who has kept its wounds.
    Server().Edit([](Sandbox::World& world) {
        RaiseToWinning(world);
        auto* states =
            Sandbox::OpenTowerMap(world, MapId(Sandbox::STANDARD_TOWER_ID, 0)).mutable_unit_states();
        states->erase(
            std::remove_if(states->begin(), states->end(),
                           [](const serverproto::UnitBattleState& state) { return !state.is_enemy(); }),
            states->end());
    });
    ComeBackHome();
    OpenTowerMap(0);
    WaitForView("CampaignNodeDetailsView");
    EnterTheFloorsBattle<TowerBattleGameState>();
    ASSERT_TRUE(WaitForTurn());
    EXPECT_TRUE(std::ranges::any_of(Enemies(), [](const Ref<BattleUnit>& enemy) {
        return enemy->UnitData()->health_percent() < 1.0f;
    })) << "the next battle meets them wounded";
    FightToTheEnd();
    EXPECT_TRUE(Server().LastRequest<Serverproto::TowerBattleEndRequest>("tower_battle_end").win());
    EXPECT_THAT(enemies(), testing::IsEmpty()) << "the next floor's enemies are whole";
}

// A tap on a tower still locked says why in a notice and opens nothing.
TEST_F(Towers, ALockedTowerSaysWhyAndOpensNothing) {
    BecomeTowerClimber();
    StartAtHome();
    Tap("HomeView.TowerButton");
    WaitForState<TowerSelectGameState>();
    WaitForView("TowerSelectView");
    Ref<TowerSelectListItem> locked;
    for (const auto& row : FindAll<TowerSelectListItem>("TowerSelectView.TowerListScrollRect")) {
        if (row->IsVisible() && row->TowerMap() && row->TowerMap()->id().map_id() == 2) {
            locked = row;
        }
    }
    ASSERT_TRUE(locked);
    Tap(Cast<Component>(locked));
    ASSERT_TRUE(IsShowing("AlertTextView.AlertLabelDefault"));
    EXPECT_EQ(Text("AlertTextView.AlertLabelDefault"), Localize("TOWER_SELECT_TOWER_LOCKED"));
    Settle();
    EXPECT_TRUE(IsIn<TowerSelectGameState>());
    EXPECT_TRUE(IsShowing("TowerSelectView"));
}

// The floors' markers stand on a canvas that keeps its width on a narrower screen and its height on a wider
// one, and the camera does the same: at every shape the tower stands where it does between the markers at
// 16:9, not pushed aside under the buttons on a narrower screen.
TEST_F(Towers, TheTowerStandsAmongItsFloorsAtEveryShape) {
    BecomeTowerClimber();
    OpenTowerMapFromHome(0);
    const Ref<TowerScene> scene = InScenes<TowerScene>();
    ASSERT_TRUE(scene);
    const Ref<MeshRenderer> roof = RoofOf(scene);
    ASSERT_TRUE(roof);
    std::map<std::string, float> between;
    AtEveryShape([&](const std::string& shape) {
        Settle();
        float left = std::numeric_limits<float>::max();
        float right = std::numeric_limits<float>::lowest();
        for (const Ref<RectTransform>& marker : scene->TowerNodeMarkers()) {
            left = std::min(left, OnScreen(marker).Center().x);
            right = std::max(right, OnScreen(marker).Center().x);
        }
        ASSERT_GT(right, left) << shape;
        const float axis = scene->SceneCamera()->WorldToScreenPoint(roof->WorldBounds().Center).x;
        between[shape] = (axis - left) / (right - left);
    });
    ExpectAlikeAtEveryShape(between);
}

// The floors stand on their storeys at every shape, as across them: at 4:3, which shows more of the world,
// the camera once grew its view above and below while the markers grew only upward, and they stood half a
// floor below their storeys. A drag on the ground below the floors climbs the tower at every shape.
TEST_F(Towers, TheFloorsStandOnTheirStoreysAndADragOnTheGroundClimbsAtEveryShape) {
    BecomeTowerClimber();
    OpenTowerMapFromHome(0);
    const Ref<TowerScene> scene = InScenes<TowerScene>();
    ASSERT_TRUE(scene);
    const Ref<MeshRenderer> roof = RoofOf(scene);
    ASSERT_TRUE(roof);
    std::map<std::string, float> below;
    AtEveryShape([&](const std::string& shape) {
        scene->GoToNodeIndex(0);
        Settle();
        const std::vector<Ref<RectTransform>>& markers = scene->TowerNodeMarkers();
        ASSERT_GE(markers.size(), 2U) << shape;
        // Across the screen the world and the markers scale alike: the floors' spread is the measure.
        const float spread = std::abs(OnScreen(markers[1]).Center().x - OnScreen(markers[0]).Center().x);
        ASSERT_GT(spread, 0.0f) << shape;
        const float top = scene->SceneCamera()->WorldToScreenPoint(roof->WorldBounds().Center).y;
        const float first = OnScreen(markers[0]).Center().y;
        below[shape] = (top - first) / spread;

        const float before = scene->ScrollPosition();
        // Screen points count up from the bottom: the finger goes down from near the bottom of 4:3's ground.
        User().PressAt({Screen::Size().x * 0.5f, Screen::Size().y * 0.22f});
        User().MoveBy({0.0f, -Screen::Size().y * 0.2f}, 0.5f);
        User().Release();
        Settle();
        EXPECT_GT(scene->ScrollPosition(), before + 0.02f) << shape;
    });
    ExpectAlikeAtEveryShape(below);
}

TEST_F(Towers, AScreenLeftWhileItsChestOpensOpensNoPack) {
    BecomeTowerClimber();
    EditStatus(Sandbox::STANDARD_TOWER_ID, 0, [](serverproto::TowerStatus& status) {
        status.set_current_node(5);
        status.set_highest_node_reached(5);
        status.set_times_completed(2);
    });
    OpenTowerMapFromHome(0);
    EXPECT_TRUE(IsShowing("TowerView.CanClaimProgressionLootContainer"));
    Tap("TowerView.ClaimProgressionLootButton");
    const auto status = Status(Sandbox::STANDARD_TOWER_ID, 0);
    WaitUntil([&] { return status && status->claimed_progression_loot(); }, "the claim");
    PressBack();
    WaitForState<TowerSelectGameState>();
    Wait(3.0f);
    EXPECT_TRUE(IsIn<TowerSelectGameState>());
    EXPECT_FALSE(IsIn<PackOpeningGameState>());
}

// A map completed often enough and begun again holds its loot until the run is over: the claim, which the
// server would refuse, is not offered meanwhile.
TEST_F(Towers, LootEarnedInARunBegunAgainWaitsForTheRunsEnd) {
    BecomeTowerClimber();
    EditStatus(Sandbox::STANDARD_TOWER_ID, 0, [](serverproto::TowerStatus& status) {
        status.set_current_node(1);
        status.set_highest_node_reached(5);
        status.set_times_completed(2);
    });
    OpenTowerMapFromHome(0);
    EXPECT_FALSE(IsShowing("TowerView.CanClaimProgressionLootContainer"));
    EXPECT_THAT(Server().Calls(), Not(Contains("claim_tower_progression_loot")));
}

// While a claimed chest opens, its claim is gone: nothing stands there to tap that would do nothing.
TEST_F(Towers, AClaimedChestOffersNoClaimWhileItOpens) {
    BecomeTowerClimber();
    EditStatus(Sandbox::STANDARD_TOWER_ID, 0, [](serverproto::TowerStatus& status) {
        status.set_current_node(5);
        status.set_highest_node_reached(5);
        status.set_times_completed(2);
    });
    OpenTowerMapFromHome(0);
    Tap("TowerView.ClaimProgressionLootButton");
    const auto status = Status(Sandbox::STANDARD_TOWER_ID, 0);
    WaitUntil([&] { return status && status->claimed_progression_loot(); }, "the claim");
    EXPECT_TRUE(IsIn<TowerGameState>());
    EXPECT_FALSE(IsShowing("TowerView.CanClaimProgressionLootContainer"));
    WaitForState<PackOpeningGameState>();
}

// A popup that opens while the loot's claim is on its way leaves its scrim up: a second tap claims nothing
// more, and the one answer opens the chest.
TEST_F(Towers, APopupThatOpensWhileTheLootsClaimIsOnItsWayLeavesItsScrimUp) {
    BecomeTowerClimber();
    EditStatus(Sandbox::STANDARD_TOWER_ID, 0, [](serverproto::TowerStatus& status) {
        status.set_current_node(5);
        status.set_highest_node_reached(5);
        status.set_times_completed(2);
    });
    OpenTowerMapFromHome(0);
    const std::string claim = "TowerView.ClaimProgressionLootButton";
    OpenAPopupUnderALateAnswer(
        {.Call = "claim_tower_progression_loot"}, [&] { Tap(claim); }, UiDriver::PointOn(Find(claim)));
    EXPECT_TRUE(StatusOnServer(Sandbox::STANDARD_TOWER_ID, 0).claimed_progression_loot());
}

TEST_F(Towers, LootWhoseClaimAnswerIsLostIsCountedAndNotOfferedAgainOnceTheTowerIsReadAgain) {
    BecomeTowerClimber();
    EditStatus(Sandbox::STANDARD_TOWER_ID, 0, [](serverproto::TowerStatus& status) {
        status.set_current_node(5);
        status.set_highest_node_reached(5);
        status.set_times_completed(2);
    });
    OpenTowerMapFromHome(0);
    ASSERT_TRUE(IsShowing("TowerView.CanClaimProgressionLootContainer"));
    const auto reads = std::ranges::count(Server().Calls(), "player");
    // The server hands out the loot, but its answer comes after the client has given up on it.
    Server().Inject("claim_tower_progression_loot", Sandbox::Fault::Delay(TimeSpan::FromSeconds(9)));
    ExpectError("Failed to claim progression loot");
    Tap("TowerView.ClaimProgressionLootButton");
    WaitUntil([&] { return std::ranges::count(Server().Calls(), "player") > reads; },
              "the record read again");
    WaitForTower();
    WaitUntil([this] { return !IsShowing("LoadingScrimView"); }, "the tower to be shown");
    Settle();
    const auto status = Status(Sandbox::STANDARD_TOWER_ID, 0);
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->claimed_progression_loot());
    EXPECT_FALSE(IsShowing("TowerView.CanClaimProgressionLootContainer")) << "the loot is not offered again";
    EXPECT_THAT(CountsOtherwiseThanTheServer(Server(), *Get<PlayerDomainController>()), testing::IsEmpty());
}

// The tower's VIP block offers the VIP to who is not one: while the server holds the VIP switched off, where
// its tap would do nothing, it is not shown, though its own feature is open.
TEST_F(Towers, TheVipBlockIsNotShownWhileTheVipIsSwitchedOff) {
    BecomeTowerClimber();
    Server().Edit([](Sandbox::World& world) {
        Sandbox::Unlock(world, Gamedata::LockableFeature::VipTowerInstantBattle);
        world.Player().add_disabled_features(static_cast<uint64_t>(Gamedata::LockableFeature::Vip));
    });
    OpenTowerMapFromHome(0);
    EXPECT_FALSE(IsShowing("TowerView.AutoWinButton"));
    EXPECT_FALSE(IsShowing("TowerView.VipContainer"));
}

TEST_F(Towers, ARunBeginsAnewAndAVipWinsUpToItsBestFloorAtOnce) {
    BecomeTowerClimber();
    Server().Edit(
        [](Sandbox::World& world) { world.Player().set_vip_expire_timestamp(world.Now() + 86400); });
    EditStatus(Sandbox::STANDARD_TOWER_ID, 0, [](serverproto::TowerStatus& status) {
        status.set_current_node(1);
        status.set_highest_node_reached(3);
    });
    OpenTowerMapFromHome(0);

    Tap("TowerView.InfoButton");
    WaitForView("ItemRewardsPreviewView");
    EXPECT_EQ(Text("ItemRewardsPreviewView.DescriptionLabel"), Localize("TOWER_DETAILS_DESCRIPTION"));
    PhotographAtEveryShape("tower_rewards_preview");
    PressBack();
    WaitUntilGone("ItemRewardsPreviewView");

    Tap("TowerView.AutoWinButton");
    WaitForView("DialogView");
    TapText(Localize("TOWER_AUTO_WIN_ALERT_CONFIRM"));
    WaitForView("InstantBattleRewardsView");
    EXPECT_THAT(Server().Calls(), Contains("tower_auto_win"));
    PhotographAtEveryShape("tower_auto_win_rewards");
    Server().ClearCalls();
    Tap("InstantBattleRewardsView.DoneButton");
    WaitUntilGone("InstantBattleRewardsView");
    // Its close reloads the screen.
    WaitUntil(
        [this] {
            const auto status = Status(Sandbox::STANDARD_TOWER_ID, 0);
            return status && status->current_node() == 3;
        },
        "the screen reloaded");
    EXPECT_THAT(Server().Calls(), Contains("tower_status"));
    WaitForTower();

    Tap("TowerView.RefreshButton");
    WaitForView("DialogView");
    TapText(Localize("TOWER_REFRESH_BUTTON"));
    WaitUntil(
        [this] {
            const auto status = Status(Sandbox::STANDARD_TOWER_ID, 0);
            return status && status->current_node() == 0;
        },
        "the run begun anew");
    EXPECT_THAT(Server().Calls(), Contains("refresh_tower"));
    WaitForTower();
    EXPECT_GT(StatusOnServer(Sandbox::STANDARD_TOWER_ID, 0).refresh_timestamp(), 0u);
    EXPECT_TRUE(IsShowing("TowerView.RefreshTimerLabel"));
    EXPECT_FALSE(View<TowerView>()->Fields().RefreshButton->Interactable());
    PhotographAtEveryShape("tower_refreshed");

    // While the timer runs a tap on the restart says so, and asks nothing of the server.
    Server().ClearCalls();
    Tap("TowerView.RefreshButton");
    WaitForText(Localize("TOWER_REFRESH_INACTIVE"));
    EXPECT_FALSE(View("DialogView"));
    EXPECT_THAT(Server().Calls(), Not(Contains("refresh_tower")));
}

// Instant wins switched off by the server, whose rewards popup the VIP's win at once shows: the win still
// moves the screen on to the floor the server has climbed to, and offers no second win.
TEST_F(Towers, AVipsWinAtOnceWithInstantWinsSwitchedOffStillMovesTheScreenOn) {
    BecomeTowerClimber();
    Server().Edit([](Sandbox::World& world) {
        world.Player().set_vip_expire_timestamp(world.Now() + 86400);
        world.Player().add_disabled_features(static_cast<uint64_t>(Gamedata::LockableFeature::InstantBattle));
    });
    EditStatus(Sandbox::STANDARD_TOWER_ID, 0, [](serverproto::TowerStatus& status) {
        status.set_current_node(1);
        status.set_highest_node_reached(3);
    });
    OpenTowerMapFromHome(0);
    Tap("TowerView.AutoWinButton");
    WaitForView("DialogView");
    TapText(Localize("TOWER_AUTO_WIN_ALERT_CONFIRM"));
    Settle();
    if (View("InstantBattleRewardsView")) {
        Tap("InstantBattleRewardsView.DoneButton");
        WaitUntilGone("InstantBattleRewardsView");
    }
    WaitUntil(
        [this] {
            const auto status = Status(Sandbox::STANDARD_TOWER_ID, 0);
            return status && status->current_node() == 3;
        },
        "the screen moved on");
    WaitForTower();
}

TEST_F(Towers, ANewRunWhoseAnswerIsLostIsShownBegunAndNotOfferedAgainOnceTheTowerIsReadAgain) {
    BecomeTowerClimber();
    EditStatus(Sandbox::STANDARD_TOWER_ID, 0, [](serverproto::TowerStatus& status) {
        status.set_current_node(3);
        status.set_highest_node_reached(3);
    });
    OpenTowerMapFromHome(0);
    Tap("TowerView.RefreshButton");
    WaitForView("DialogView");

    // The server begins the run anew, but its answer never comes: the client gives up after a minute.
    ConfirmWithItsAnswerLost("TOWER_REFRESH_BUTTON", "refresh_tower", "request tower refresh failed");
    const auto status = Status(Sandbox::STANDARD_TOWER_ID, 0);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->current_node(), 0u);
    EXPECT_TRUE(IsShowing("TowerView.RefreshTimerLabel"));
    EXPECT_FALSE(View<TowerView>()->Fields().RefreshButton->Interactable()) << "no second run is offered";
    EXPECT_EQ(std::ranges::count(Server().Calls(), "refresh_tower"), 1);
}

// A new run that the server refuses says why, leaves the climb where it was and is offered again.
TEST_F(Towers, ANewRunThatTheServerRefusesSaysWhyAndIsOfferedAgain) {
    BecomeTowerClimber();
    EditStatus(Sandbox::STANDARD_TOWER_ID, 0, [](serverproto::TowerStatus& status) {
        status.set_current_node(3);
        status.set_highest_node_reached(3);
    });
    OpenTowerMapFromHome(0);
    Tap("TowerView.RefreshButton");
    WaitForView("DialogView");
    Server().Inject("refresh_tower", Sandbox::Fault::Fail(Serverproto::Error));
    ExpectError("request tower refresh failed, code: 2001");
    TapText(Localize("TOWER_REFRESH_BUTTON"));
    WaitUntil([this] { return Server().Unanswered("refresh_tower") == 0 && !View("DialogView"); },
              "the refusal");
    Settle();
    EXPECT_TRUE(View("AlertTextView")) << "the refusal says why";
    Server().ClearFaults();
    const auto status = Status(Sandbox::STANDARD_TOWER_ID, 0);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->current_node(), 3u);
    EXPECT_TRUE(View<TowerView>()->Fields().RefreshButton->Interactable());
    EXPECT_FALSE(View("LoadingScrimView"));
}

TEST_F(Towers, ATowerEventCompletionWhoseAnswerIsLostIsPaidOnceAndNotOfferedAgain) {
    BecomeTowerClimber();
    Give(GEMS, 200);
    OpenTowerEventMap();
    const int64_t gems = Count(GEMS);
    Tap("TowerView.TowerEventAutoCompleteButton");
    WaitForView("DialogView");

    // The server completes the run and takes the gems, but its answer never comes.
    ConfirmWithItsAnswerLost("TOWER_AUTO_WIN_ALERT_CONFIRM", "tower_event_auto_win",
                             "request tower autowin failed");
    int64_t gemsOnServer = 0;
    Server().Edit([&](Sandbox::World& world) { gemsOnServer = Sandbox::CountOf(world, GEMS); });
    EXPECT_LT(Count(GEMS), gems);
    EXPECT_EQ(Count(GEMS), gemsOnServer) << "the gems as the server has them";
    const auto status = Status(Sandbox::EMBER_TOWER_ID, 0);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->current_node(), StatusOnServer(Sandbox::EMBER_TOWER_ID, 0).current_node());

    Tap("TowerView.TowerEventAutoCompleteButton");
    Wait(0.5f);
    EXPECT_EQ(std::ranges::count(Server().Calls(), "tower_event_auto_win"), 1) << "paid once";
    EXPECT_FALSE(View("DialogView"));
}

TEST_F(Towers, ATowerEventWhoseTopBarCurrencyTheGameDataLacksStillShowsItsEnergy) {
    constexpr uint64_t UNKNOWN_ITEM = 999999;
    Server().Override<serverproto::TowerRequest, serverproto::TowerResponse>(
        "tower", [](Sandbox::World& world, auto& request, auto& response) {
            for (const serverproto::Tower& tower : Sandbox::AllTowers(world)) {
                if (std::ranges::find(request.towers_def_ids(), tower.def_id()) ==
                    request.towers_def_ids().end()) {
                    continue;
                }
                serverproto::Tower& sent = *response.add_towers() = tower;
                for (serverproto::TowerMap& map : *sent.mutable_maps()) {
                    map.set_hud_currency(UNKNOWN_ITEM);
                }
            }
        });
    BecomeTowerClimber();
    Give(TOWER_ENERGY, 40);
    ExpectError("Could not find Gamedata.InventoryItem with ContentId: 999999");
    OpenTowerEventMap();
    EXPECT_TRUE(IsShowing("TowerView.TowerEventAutoCompleteButton"));
    const auto slots = FindAll<HudItemComponent>("HudView");
    EXPECT_TRUE(std::ranges::any_of(slots, [](const auto& slot) {
        return slot->ItemContentId() == TOWER_ENERGY && slot->GetSceneObject()->IsActiveInHierarchy();
    })) << "the tower event's energy in the top bar";
}

// A map that the server sends without floors: the list and the screen still open, and nothing is offered.
TEST_F(Towers, AMapWithoutFloorsOpensAndOffersNothing) {
    Server().Override<serverproto::TowerRequest, serverproto::TowerResponse>(
        "tower", [](Sandbox::World& world, auto& request, auto& response) {
            for (const serverproto::Tower& tower : Sandbox::AllTowers(world)) {
                const bool asked = request.towers_def_ids().empty()
                                       ? tower.def_id() == Sandbox::STANDARD_TOWER_ID
                                       : std::ranges::find(request.towers_def_ids(), tower.def_id()) !=
                                             request.towers_def_ids().end();
                if (asked) {
                    serverproto::Tower& sent = *response.add_towers() = tower;
                    sent.mutable_maps(0)->clear_nodes();
                }
            }
        });
    BecomeTowerClimber();
    OpenTowerMapFromHome(0);
    Settle();
    Wait(1);
    EXPECT_TRUE(IsIn<TowerGameState>()) << DescribeScreen();
    EXPECT_TRUE(View<TowerView>()->NodeWidgets().empty());
    PhotographAtEveryShape("tower_without_floors");
}

// A map of a kind that the client does not know, as a newer server may send, is climbed as the tower that
// it was opened from: its floor's battle took no tap.
TEST_F(Towers, AMapOfAnUnknownKindIsClimbedAsTheTowerItWasOpenedFrom) {
    constexpr int UNKNOWN_KIND = 7;
    Server().ChangeAnswers([](const std::string& rpcName, google::protobuf::Message& answer) {
        if (rpcName != "tower") {
            return false;
        }
        for (serverproto::Tower& tower :
             *dynamic_cast<serverproto::TowerResponse&>(answer).mutable_towers()) {
            for (serverproto::TowerMap& map : *tower.mutable_maps()) {
                map.set_tower_type(static_cast<serverproto::TowerType>(UNKNOWN_KIND));
            }
        }
        return true;
    });
    BecomeTowerClimber();
    OpenTowerMapFromHome(0);
    WaitForView("CampaignNodeDetailsView");
    Settle();
    EnterTheFloorsBattle<TowerBattleGameState>();
    EXPECT_THAT(Server().Calls(), testing::Contains("tower_battle_start")) << DescribeScreen();
}

TEST_F(Towers, AMapThatTheTowerLacksLeadsHome) {
    BecomeTowerClimber();
    StartAtHome();
    ExpectError(
        "Tower Initialize failed.  Null?: _towerView=False _towerMap=True _towerStatus=True "
        "_towerScene=True");
    // Read as a 32-bit index this id would be the first map.
    const auto id = NewMessage<Serverproto::TowerIdentifier>();
    id->set_tower_id(Sandbox::STANDARD_TOWER_ID);
    id->set_map_id(uint64_t{1} << 32);
    Get<GameStateMachine>()->EnterState<TowerGameState>(New<TowerGameState::TowerContext>(id));
    Wait(1.0f);
    WaitForState<HomeGameState>();
}

TEST_F(Towers, ABeatenFloorOfATowerEventIsWonAtOnceFromItsMap) {
    OpenTheTowerEventPastTwoFloors();
    EXPECT_TRUE(IsShowing("TowerView.TowerEventAutoCompleteButton"));
    EXPECT_FALSE(IsShowing("TowerView.ShipmentButton"));
    PhotographAtEveryShape("tower_event_map");

    // The first floor is beaten: its details offer the instant win in place of the battle.
    Tap(View<TowerView>()->NodeWidgets().at(0)->ButtonRect());
    WaitUntil([this] { return IsShowing("CampaignNodeDetailsView.SimButton"); }, "the instant win");
    EXPECT_FALSE(IsShowing("CampaignNodeDetailsView.SelectHeroesButton"));
    Tap("CampaignNodeDetailsView.SimButton");
    WaitForView("InstantBattleView");
    const int64_t energy = Count(TOWER_ENERGY);
    Tap("InstantBattleView.NoAttemptsButtonContainer.MinUse");
    WaitUntil([&] { return IsShowing("InstantBattleView.RewardScrollRoot"); }, "the rewards");
    const auto asked =
        Server().LastRequest<serverproto::InstantBattleTowerEventRequest>("instant_battle_tower_event");
    EXPECT_EQ(asked.num_battles(), 1u);
    EXPECT_EQ(asked.tower_id().tower_id(), Sandbox::EMBER_TOWER_ID);
    EXPECT_EQ(Count(TOWER_ENERGY), energy - TOWER_EVENT_ENTRY_COST);
    PhotographAtEveryShape("tower_event_instant_battle");
}

// Instant wins switched off by the server: a beaten floor's details show the instant win locked, as the
// campaign's do, and a tap on it says so and wins nothing.
TEST_F(Towers, ABeatenFloorsInstantWinSwitchedOffSaysSoAndWinsNothing) {
    Server().Edit([](Sandbox::World& world) {
        world.Player().add_disabled_features(static_cast<uint64_t>(Gamedata::LockableFeature::InstantBattle));
    });
    OpenTheTowerEventPastTwoFloors();
    Tap(View<TowerView>()->NodeWidgets().at(0)->ButtonRect());
    WaitUntil([this] { return IsShowing("CampaignNodeDetailsView.SimButton"); }, "the instant win");
    Tap("CampaignNodeDetailsView.SimButton");
    Settle();
    Wait(2);
    EXPECT_FALSE(View("InstantBattleView"));
    EXPECT_TRUE(Shows(Localize("FEATURE_LOCKED_GENERIC"))) << DescribeScreen();
    EXPECT_THAT(Server().Calls(), Not(Contains("instant_battle_tower_event")));
}

// A map done with, its loot taken: its next-map button tapped twice 0.1 s apart opens the next map once.
TEST_F(Towers, TheNextMapTappedTwiceOpensIt) {
    BecomeTowerClimber();
    EditStatus(Sandbox::STANDARD_TOWER_ID, 0, [](serverproto::TowerStatus& status) {
        status.set_current_node(5);
        status.set_highest_node_reached(5);
        status.set_times_completed(2);
        status.set_claimed_progression_loot(true);
    });
    EditStatus(Sandbox::STANDARD_TOWER_ID, 1, [](serverproto::TowerStatus&) {});
    StartAtHome();
    const auto id = NewMessage<Serverproto::TowerIdentifier>();
    id->set_tower_id(Sandbox::STANDARD_TOWER_ID);
    id->set_map_id(0);
    Get<GameStateMachine>()->EnterState<TowerGameState>(New<TowerGameState::TowerContext>(id));
    WaitForTower();
    WaitUntil([this] { return IsShowing("TowerView.NextTowerButton"); }, "the next map's button");
    const auto reads = std::ranges::count(Server().Calls(), "tower_status");
    const Vector2 on = UiDriver::PointOn(Find("TowerView.NextTowerButton"));
    User().TapAt(on);
    Wait(0.1f);
    User().TapAt(on);
    WaitForTower();
    Settle();
    EXPECT_EQ(Text("TowerView.TitleLabel"), Localize("TOWER_MAP_EMBER_NAME"));
    EXPECT_EQ(std::ranges::count(Server().Calls(), "tower_status"), reads + 1) << "the next map, once";
}

// Shipments switched off by the server: the tower's shipments button says so when tapped, and the player
// stays on the tower.
TEST_F(Towers, TheShipmentsSwitchedOffSaySoFromTheTower) {
    Server().Edit([](Sandbox::World& world) {
        world.Player().add_disabled_features(static_cast<uint64_t>(Gamedata::LockableFeature::Shipments));
    });
    BecomeTowerClimber();
    StartAtHome();
    const auto id = NewMessage<Serverproto::TowerIdentifier>();
    id->set_tower_id(Sandbox::STANDARD_TOWER_ID);
    id->set_map_id(0);
    Get<GameStateMachine>()->EnterState<TowerGameState>(New<TowerGameState::TowerContext>(id));
    WaitForTower();
    WaitUntil([this] { return IsShowing("TowerView.ShipmentButton"); }, "the shipments button");
    Tap("TowerView.ShipmentButton");
    Settle();
    EXPECT_TRUE(IsIn<TowerGameState>());
    EXPECT_TRUE(Shows(Localize("FEATURE_LOCKED_GENERIC"))) << DescribeScreen();
}

TEST_F(Towers, ATowerEventFloorWonAtOnceWhoseAnswerIsLostShowsWhatItTookAndGaveOnceTheRecordIsReadAgain) {
    OpenTheTowerEventPastTwoFloors();
    OpenTheFirstFloorsInstantWin();
    const int64_t energy = Count(TOWER_ENERGY);

    // The server wins the floor and takes its cost, but its answer never comes.
    ExpectError("Failed to instant win tower event battle");
    LoseTheAnswer({.Call = "instant_battle_tower_event"},
                  [this] { Tap("InstantBattleView.NoAttemptsButtonContainer.MinUse"); });
    EXPECT_EQ(Count(TOWER_ENERGY), energy - TOWER_EVENT_ENTRY_COST);
    for (const uint64_t itemId : {Sample::GOLD, Sample::GEMS, TOWER_ENERGY}) {
        int64_t held = 0;
        Server().Edit([&](Sandbox::World& world) { held = Sandbox::CountOf(world, itemId); });
        EXPECT_EQ(Count(itemId), held) << "item " << itemId;
    }
    EXPECT_TRUE(IsShowing("InstantBattleView.NoAttemptsButtonContainer.MinUse"));

    Tap("InstantBattleView.NoAttemptsButtonContainer.MinUse");
    WaitUntil([&] { return IsShowing("InstantBattleView.RewardScrollRoot"); }, "the rewards");
    EXPECT_EQ(std::ranges::count(Server().Calls(), "instant_battle_tower_event"), 2);
    EXPECT_EQ(Count(TOWER_ENERGY), energy - 2 * TOWER_EVENT_ENTRY_COST);
}

TEST_F(Towers, ATowerEventFloorWonAtOnceTappedTwiceWhileItIsAnsweredIsWonOnce) {
    OpenTheTowerEventPastTwoFloors();
    OpenTheFirstFloorsInstantWin();
    const int64_t energy = Count(TOWER_ENERGY);
    TapTwiceWhileTheAnswerIsLate("InstantBattleView.NoAttemptsButtonContainer.MinUse",
                                 "instant_battle_tower_event");
    WaitUntil([&] { return IsShowing("InstantBattleView.RewardScrollRoot"); }, "the rewards");
    Settle();
    EXPECT_EQ(std::ranges::count(Server().Calls(), "instant_battle_tower_event"), 1);
    EXPECT_EQ(Count(TOWER_ENERGY), energy - TOWER_EVENT_ENTRY_COST);
}

TEST_F(Towers, ATowerEventCompletedAtOnceReloadsOnItsTopAndOffersNoSecondCompletion) {
    BecomeTowerClimber();
    Give(GEMS, 200);
    OpenTowerEventMap();
    const int64_t gems = Count(GEMS);
    Tap("TowerView.TowerEventAutoCompleteButton");
    WaitForView("DialogView");
    TapText(Localize("TOWER_AUTO_WIN_ALERT_CONFIRM"));
    WaitForView("InstantBattleRewardsView");
    EXPECT_THAT(Server().Calls(), Contains("tower_event_auto_win"));
    EXPECT_LT(Count(GEMS), gems);
    Server().ClearCalls();
    Tap("InstantBattleRewardsView.DoneButton");
    WaitUntilGone("InstantBattleRewardsView");
    // Its close reloads the screen, on the run that the server has finished.
    WaitUntil(
        [this] {
            const auto status = Status(Sandbox::EMBER_TOWER_ID, 0);
            return status &&
                   status->current_node() == StatusOnServer(Sandbox::EMBER_TOWER_ID, 0).current_node();
        },
        "the screen reloaded");
    EXPECT_THAT(Server().Calls(), Contains("tower_status"));
    WaitForTower();
    Server().ClearCalls();
    Tap("TowerView.TowerEventAutoCompleteButton");
    // The button still stands on the map, and says why it does nothing.
    WaitForText(Localize("TOWER_EVENT_COMPLETE_ALERT"));
    EXPECT_THAT(Server().Calls(), Not(Contains("tower_event_auto_win")));
    EXPECT_FALSE(View("DialogView"));
}

// The event tower's completion has no reply hook: the screen gives the inventory what the answer holds, once
// the rewards popup is asked for, and nothing for an answer that holds no delta.
TEST_F(Towers, ATowerEventCompletedAtOnceGivesItsDeltaAfterItsRewardsOpenAndNoneWhenItHasNone) {
    BecomeTowerClimber();
    const auto complete = [this] {
        Give(GEMS, 200);
        OpenTowerEventMap();
        const auto log = New<ActionLog<DPopupRequestAction, DInventoryDeltaAction>>();
        Get<DispatchSystem>()->Register(log.Get());
        Tap("TowerView.TowerEventAutoCompleteButton");
        WaitForView("DialogView");
        TapText(Localize("TOWER_AUTO_WIN_ALERT_CONFIRM"));
        WaitForView("InstantBattleRewardsView");
        Get<DispatchSystem>()->Unregister(log.Get());
        const std::vector<DPopupRequestAction> popups = log->All<DPopupRequestAction>();
        EXPECT_TRUE(std::ranges::any_of(popups, [](const DPopupRequestAction& popup) {
            return popup.PopupControllerType == TypeOf<InstantBattleRewardsController>();
        })) << log->Names();
        return log->Names();
    };
    const serverproto::TowerStatus before = StatusOnServer(Sandbox::EMBER_TOWER_ID, 0);
    EXPECT_EQ(complete(), "DPopupRequestAction DInventoryDeltaAction");

    // The same climb again, not yet completed.
    Quit();
    EditStatus(Sandbox::EMBER_TOWER_ID, 0, [before](serverproto::TowerStatus& status) { status = before; });
    Server().Override<Serverproto::TowerEventAutoWinRequest, Serverproto::TowerEventAutoWinResponse>(
        "tower_event_auto_win", [](Sandbox::World& world, const auto& request, auto& response) {
            Sandbox::Answer(world, "tower_event_auto_win", request, response);
            response.clear_inventory_delta();
        });
    EXPECT_EQ(complete(), "DPopupRequestAction") << "a completion that holds no delta gives none";
}

TEST_F(Towers, ATowerEventsFloorIsFoughtWithItsOwnAutoBattleAndReportedAsTheEvents) {
    BecomeTowerClimber();
    Give(TOWER_ENERGY, 40);
    OpenTowerEventMap();
    // The intro ends on the first floor, whose details open.
    WaitUntil([this] { return IsShowing("CampaignNodeDetailsView.SelectHeroesButton"); }, "the floor");
    EnterTheFloorsBattle<TowerEventBattleGameState>();
    EXPECT_THAT(Server().Calls(), Contains("tower_event_battle_start"));
    ASSERT_TRUE(WaitForTurn());
    Tap("BattleAutoBattleView.SpeedButton");
    Tap("BattleAutoBattleView.PlayToggle");
    WaitForTheEnd();
    // Auto battle and its speed are remembered for tower events alone.
    const auto prefs = Get<AccountPrefs>();
    EXPECT_TRUE(prefs->GetPlayerBool(PlayerPrefsKeys::AUTOBATTLE_ENABLED_TOWER_EVENT_PLAYER_PREF_KEY));
    EXPECT_FALSE(prefs->GetPlayerBool(PlayerPrefsKeys::AUTOBATTLE_ENABLED_TOWER_PLAYER_PREF_KEY));
    EXPECT_EQ(prefs->GetPlayerInt(PlayerPrefsKeys::AUTOBATTLE_SPEED_TOWER_EVENT_PLAYER_PREF_KEY),
              static_cast<int>(AutoBattle::Speed::Medium));
    EXPECT_EQ(prefs->GetPlayerInt(PlayerPrefsKeys::AUTOBATTLE_SPEED_TOWER_PLAYER_PREF_KEY), 0);
    EXPECT_THAT(Server().Calls(), Not(Contains("tower_battle_end")));
    const auto ended =
        Server().LastRequest<Serverproto::TowerEventBattleEndRequest>("tower_event_battle_end");
    EXPECT_TRUE(ended.win());
    WaitForView("BattleVictoryView");
    Tap("BattleVictoryView.ContinueButton");
    WaitForTower();
    EXPECT_TRUE(IsShowing("TowerView.TowerEventAutoCompleteButton"));
}

TEST_F(Towers, AFloorsEndAnsweredAfterThePlayerHasGoneHomeIsRecordedButLeadsNowhere) {
    BecomeTowerClimber();
    Give(TOWER_ENERGY, 40);
    StartAtHome();
    const auto id = NewMessage<Serverproto::TowerIdentifier>();
    id->set_tower_id(Sandbox::EMBER_TOWER_ID);
    id->set_map_id(0);
    Get<GameStateMachine>()->EnterState<TowerGameState>(New<TowerGameState::TowerEventContext>(id));
    WaitForTower();
    WaitUntil([this] { return IsShowing("CampaignNodeDetailsView.SelectHeroesButton"); }, "the floor");
    EnterTheFloorsBattle<TowerEventBattleGameState>();
    const auto analytics = WatchAnalytics();
    LeaveWhileTheEndIsReported("tower_event_battle_end", 5.0f);
    EXPECT_TRUE(IsIn<HomeGameState>());
    EXPECT_FALSE(View("BattleVictoryView"));
    // Each unit's health is still recorded, from the squad as the battle ended.
    EXPECT_NO_THROW(BattleCompleted(*analytics));
    const auto healths = Lists::Filter(analytics->All<DKelvoSdkLogEventAction>(),
                                       [](const auto& event) { return event.St2 == "CHARACTER_HEALTH"; });
    EXPECT_THAT(healths, testing::Not(testing::IsEmpty()));
}

// The server moves the run on, but the floor's end answer never comes: the client leads home and, when the
// tower opens again, it stands on the floor after the one won, as the server has it.
TEST_F(Towers, AFloorWonWhoseEndAnswerIsLostIsShownWonWhenTheTowerOpensAgain) {
    BecomeTowerClimber();
    OpenTowerMapFromHome(0);
    WaitUntil([this] { return IsShowing("CampaignNodeDetailsView.SelectHeroesButton"); }, "the floor");
    EnterTheFloorsBattle<TowerBattleGameState>();
    ExpectError("End tower battle call failed, code: ");
    LoseTheAnswer({.Call = "tower_battle_end"}, [this] { FightToTheRefusedResult(); });
    EXPECT_TRUE(Server().LastRequest<Serverproto::TowerBattleEndRequest>("tower_battle_end").win());
    WaitForState<HomeGameState>();
    EXPECT_FALSE(View("BattleVictoryView"));
    ASSERT_EQ(StatusOnServer(Sandbox::STANDARD_TOWER_ID, 0).current_node(), 1u);

    OpenTowerMap(0);
    const auto status = Status(Sandbox::STANDARD_TOWER_ID, 0);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->current_node(), 1u);
    EXPECT_EQ(status->highest_node_reached(), 1u);
    // The floor won is beaten: a tap on it says so, and offers no battle.
    Tap(View<TowerView>()->NodeWidgets().at(0)->ButtonRect());
    WaitForText(Localize("TOWER_NODE_COMPLETED_ALERT"));
}

TEST_F(Towers, TheEventsTowerRowOpensTheTowerOnItsMapAndFloors) {
    BecomeTowerClimber();
    StartAtHome();
    Tap("HomeView.ScheduledEventsButton");
    WaitForState<ScheduledEventGameState>();
    WaitForView("ResolvedEventMilestoneRewardsView");
    Tap("ResolvedEventMilestoneRewardsView.CloseHandlers[0]");
    WaitUntilGone("ResolvedEventMilestoneRewardsView");
    const std::string group = "ScheduledEventView.EventGroupList/EventGroupListItem[0]";
    Tap(group + "._activationButton");
    Wait(1.0f);
    Tap(group + "._enterButtonSmall");
    WaitUntil(
        [this] {
            return View<ScheduledEventView>() &&
                   View<ScheduledEventView>()->ShownList() == AEventView::EventListType::Events;
        },
        "the events");

    // The map is the tower's own, and the schedule brought the player's status on it.
    const auto* entries = View<ScheduledEventView>()->SelectedGroupEvents();
    ASSERT_TRUE(entries);
    Ref<TowerMapEventModel> entry;
    int index = 0;
    for (; index < static_cast<int>(entries->size()); ++index) {
        if ((entry = Cast<TowerMapEventModel>((*entries)[static_cast<size_t>(index)]))) {
            break;
        }
    }
    ASSERT_TRUE(entry);
    const serverproto::TowerIdentifier mapId = entry->TowerEventMap->id();
    EXPECT_EQ(mapId.tower_id(), Sandbox::EMBER_TOWER_ID);
    uint64_t floors = 0;
    Server().Edit([&](Sandbox::World& world) {
        floors = static_cast<uint64_t>(Sandbox::TowerMapOf(world, mapId).nodes_size());
    });
    EXPECT_EQ(entry->TowerEventMap->node_count(), floors);
    EXPECT_TRUE(Status(mapId.tower_id(), mapId.map_id()));
    View<ScheduledEventView>()->Fields().EventList->GoToIndex(index);
    Wait(0.3f);
    PhotographAtEveryShape("events_tower_row");

    const auto rows = FindAll<EventListItem>("ScheduledEventView.EventList");
    size_t at = 0;
    while (at < rows.size() && !(rows[at]->IsVisible() && rows[at]->ListItemDataIndex() == index)) {
        ++at;
    }
    ASSERT_LT(at, rows.size()) << "the tower event's row is not in view";
    Tap("ScheduledEventView.EventList/EventListItem[" + std::to_string(at) + "]._enterButton");
    WaitForTower();
    EXPECT_TRUE(IsShowing("TowerView.TowerEventAutoCompleteButton"));
    EXPECT_EQ(Text("TowerView.TitleLabel"), Localize("TOWER_MAP_FORGE_NAME"));
    EXPECT_EQ(View<TowerView>()->NodeWidgets().size(), floors);
    PhotographAtEveryShape("events_tower_map");

    PressBack();
    WaitForState<ScheduledEventGameState>();
    WaitUntil(
        [this] {
            return View<ScheduledEventView>() &&
                   View<ScheduledEventView>()->ShownList() == AEventView::EventListType::Events;
        },
        "back on the events");
}

/// A scheduled event's tier, as its screen opens the popup: several battles, one request each.
class TowerEventSeries : public Towers {
protected:
    static constexpr uint64_t EVENT_ID = 7091;

    void PutStatus(uint64_t battlesRemaining) {
        const auto status = NewMessage<Serverproto::EventStatus>();
        status->set_event_content_id(EVENT_ID);
        status->set_battles_remaining(battlesRemaining);
        Dispatch(DEventStatusUpdatedAction{status});
    }

    /// Each battle grants gold and gems; the battle numbered `cooldownAfter` starts a long cooldown, and the
    /// one numbered `failing` is refused.
    void AnswerBattles(int cooldownAfter, int failing) {
        Server().Override<serverproto::InstantBattleEventRequest, serverproto::InstantBattleEventResponse>(
            "instant_battle_event", [this, cooldownAfter, failing](
                                        Sandbox::World& world, const serverproto::InstantBattleEventRequest&,
                                        serverproto::InstantBattleEventResponse& response) {
                const int battle = ++_battles;
                Sandbox::RefuseUnless(battle != failing, Serverproto::BadRequest, "refused");
                Sandbox::Grant(world, response.mutable_inventory_delta(), world.GoldId(), 100);
                Sandbox::Grant(world, response.mutable_inventory_delta(), world.GemsId(), 1);
                serverproto::EventStatus& status = *response.mutable_updated_status();
                status.set_event_content_id(EVENT_ID);
                status.set_battles_remaining(static_cast<uint64_t>(5 - battle));
                if (battle == cooldownAfter) {
                    status.set_next_battle_cooldown_timestamp(world.Now() + 3600);
                }
            });
    }

    void OpenSeries() {
        const auto eventId = NewMessage<Serverproto::EventIdentifier>();
        eventId->set_event_content_id(EVENT_ID);
        const auto event = NewMessage<Serverproto::Event>();
        event->set_content_id(EVENT_ID);
        OpenPopup<InstantBattleController>(New<InstantBattleController::EventContext>(
            EventGameStateContext::EventType::Scheduled, eventId, event, 0, 0, 5));
        WaitForView("InstantBattleView");
    }

    std::atomic<int> _battles{0};
};

// The cooldown between an event's battles ends with the popup open: its buttons come back, and the next
// battle goes out, rather than the popup saying the battles are back and offering none.
TEST_F(TowerEventSeries, TheBattlesComeBackWhenTheCooldownEndsWithThePopupOpen) {
    constexpr uint64_t COOLDOWN_S = 30;
    SetLevel(PLAYER_LEVEL);
    StartAtHome();
    PutStatus(5);
    Server().Override<serverproto::InstantBattleEventRequest, serverproto::InstantBattleEventResponse>(
        "instant_battle_event", [this](Sandbox::World& world, const serverproto::InstantBattleEventRequest&,
                                       serverproto::InstantBattleEventResponse& response) {
            const int battle = ++_battles;
            Sandbox::Grant(world, response.mutable_inventory_delta(), world.GoldId(), 100);
            serverproto::EventStatus& status = *response.mutable_updated_status();
            status.set_event_content_id(EVENT_ID);
            status.set_battles_remaining(static_cast<uint64_t>(5 - battle));
            status.set_next_battle_cooldown_timestamp(world.Now() + COOLDOWN_S);
        });
    OpenSeries();
    Tap("InstantBattleView.AttemptsButtonContainer.SingleUse");
    WaitUntil([this] { return IsShowing("InstantBattleView.AttemptCooldownNode"); }, "the cooldown");
    EXPECT_FALSE(IsShowing("InstantBattleView.AttemptsButtonContainer.Root"));

    Wait(static_cast<float>(COOLDOWN_S) + 1.5f);
    EXPECT_FALSE(IsShowing("InstantBattleView.AttemptCooldownNode")) << DescribeScreen();
    ASSERT_TRUE(IsShowing("InstantBattleView.AttemptsButtonContainer.Root"));
    EXPECT_EQ(Text("InstantBattleView.AttemptsRemainingLabel"), AttemptsLeft(4));
    Tap("InstantBattleView.AttemptsButtonContainer.SingleUse");
    WaitUntil([this] { return _battles.load() == 2; }, "the next battle");
}

TEST_F(TowerEventSeries, StopsAtTheServersCooldownAndSumsTheRewardsPerItem) {
    SetLevel(PLAYER_LEVEL);
    StartAtHome();
    PutStatus(5);
    AnswerBattles(3, 0);
    OpenSeries();
    EXPECT_EQ(Text("InstantBattleView.AttemptsRemainingLabel"), AttemptsLeft(5));
    Tap("InstantBattleView.AttemptsButtonContainer.MaxUse");
    WaitUntil([this] { return IsShowing("InstantBattleView.RewardScrollRoot"); }, "the rewards");
    EXPECT_EQ(_battles.load(), 3);
    const auto rewards = View<InstantBattleView>()->Rewards();
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[0].count(), 300);
    EXPECT_EQ(rewards[1].count(), 3);
    EXPECT_TRUE(IsShowing("InstantBattleView.AttemptCooldownNode"));
    PhotographAtEveryShape("instant_battle_event_cooldown");
}

TEST_F(TowerEventSeries, AFailedBattleStopsTheSeriesWithOnlyTheWonOnesCounted) {
    SetLevel(PLAYER_LEVEL);
    StartAtHome();
    PutStatus(5);
    AnswerBattles(0, 2);
    OpenSeries();
    ExpectError("Failed to instant battle event id 7091 tier index 0");
    Tap("InstantBattleView.AttemptsButtonContainer.MaxUse");
    WaitUntil([this] { return IsShowing("InstantBattleView.RewardScrollRoot"); }, "the rewards");
    EXPECT_EQ(_battles.load(), 2);
    const auto rewards = View<InstantBattleView>()->Rewards();
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[0].count(), 100);
    EXPECT_EQ(Text("InstantBattleView.AttemptsRemainingLabel"), AttemptsLeft(4));
}

TEST_F(TowerEventSeries, ASeriesWhoseFirstBattleFailsLeavesThePopupAsItWas) {
    SetLevel(PLAYER_LEVEL);
    StartAtHome();
    PutStatus(5);
    AnswerBattles(0, 1);
    OpenSeries();
    ExpectError("Failed to instant battle event id 7091 tier index 0");
    Tap("InstantBattleView.AttemptsButtonContainer.SingleUse");
    WaitUntil([this] { return _battles.load() == 1 && !IsShowing("LoadingScrimView"); }, "the request");
    Wait(0.5f);
    EXPECT_FALSE(IsShowing("InstantBattleView.RewardScrollRoot"));
    EXPECT_EQ(Text("InstantBattleView.AttemptsRemainingLabel"), AttemptsLeft(5));
}

TEST_F(TowerEventSeries, UsedUpBattlesAreBoughtBackForTheNextRefreshsPrice) {
    SetLevel(PLAYER_LEVEL);
    Give(GEMS, 100);
    StartAtHome();
    PutStatus(0);
    Server()
        .Override<serverproto::RefreshEventBattleLimitRequest, serverproto::RefreshEventBattleLimitResponse>(
            "refresh_battle_limit",
            [](Sandbox::World& world, const serverproto::RefreshEventBattleLimitRequest& request,
               serverproto::RefreshEventBattleLimitResponse& response) {
                Sandbox::RefuseUnless(request.event_content_id() == EVENT_ID &&
                                      !request.use_free_club_support());
                Sandbox::Take(world, response.mutable_inventory_delta(), world.GemsId(), 30);
                serverproto::EventStatus& status = *response.mutable_status();
                status.set_event_content_id(EVENT_ID);
                status.set_battles_remaining(5);
                status.set_battle_limit_refreshed_count(1);
            });
    const auto eventId = NewMessage<Serverproto::EventIdentifier>();
    eventId->set_event_content_id(EVENT_ID);
    const auto event = NewMessage<Serverproto::Event>();
    event->set_content_id(EVENT_ID);
    auto& price = *event->add_battle_limit_refresh_cost();
    price.set_item_id(GEMS);
    price.set_count(30);
    OpenPopup<InstantBattleController>(New<InstantBattleController::EventContext>(
        EventGameStateContext::EventType::Scheduled, eventId, event, 0, 0, 0));
    WaitForView("InstantBattleView");
    EXPECT_TRUE(IsShowing("InstantBattleView.RefreshAttemptsButton"));
    const int64_t gems = Count(GEMS);
    Tap("InstantBattleView.RefreshAttemptsButton");
    WaitForView("DialogView");
    EXPECT_THAT(Texts("DialogView"), Contains(Localize("EVENT_BATTLE_REFRESH_CONFIRM_PROMPT")));
    PhotographAtEveryShape("instant_battle_event_refresh");
    TapText(Localize("DIALOG_BUY"));
    WaitUntil([&] { return Count(GEMS) == gems - 30; }, "the price");
    EXPECT_THAT(Server().Calls(), Contains("refresh_battle_limit"));
    WaitUntil([this] { return IsShowing("InstantBattleView.AttemptsButtonContainer.Root"); },
              "the battles back");
    EXPECT_EQ(Text("InstantBattleView.AttemptsRemainingLabel"), AttemptsLeft(5));
}

TEST_F(TowerEventSeries, ARefreshWhoseAnswerIsLostIsPaidOnceAndItsBattlesShownOnceTheRecordIsReadAgain) {
    SetLevel(PLAYER_LEVEL);
    Give(GEMS, 100);
    // The server keeps the event's status in the player's record, as it hands it over.
    Server().Edit([](Sandbox::World& world) {
        serverproto::EventStatus& status = *world.Player().add_event_status();
        status.set_event_content_id(EVENT_ID);
        status.set_battles_remaining(0);
    });
    Server()
        .Override<serverproto::RefreshEventBattleLimitRequest, serverproto::RefreshEventBattleLimitResponse>(
            "refresh_battle_limit",
            [](Sandbox::World& world, const serverproto::RefreshEventBattleLimitRequest& request,
               serverproto::RefreshEventBattleLimitResponse& response) {
                for (serverproto::EventStatus& status : *world.Player().mutable_event_status()) {
                    if (status.event_content_id() != request.event_content_id()) {
                        continue;
                    }
                    Sandbox::CallOutUnless(status.battles_remaining() == 0, Serverproto::BadRequest,
                                           "battles are left");
                    Sandbox::Take(world, response.mutable_inventory_delta(), world.GemsId(), 30);
                    status.set_battles_remaining(5);
                    status.set_battle_limit_refreshed_count(1);
                    *response.mutable_status() = status;
                }
            });
    StartAtHome();
    const auto eventId = NewMessage<Serverproto::EventIdentifier>();
    eventId->set_event_content_id(EVENT_ID);
    const auto event = NewMessage<Serverproto::Event>();
    event->set_content_id(EVENT_ID);
    for (const int price : {30, 60}) {
        auto& cost = *event->add_battle_limit_refresh_cost();
        cost.set_item_id(GEMS);
        cost.set_count(price);
    }
    OpenPopup<InstantBattleController>(New<InstantBattleController::EventContext>(
        EventGameStateContext::EventType::Scheduled, eventId, event, 0, 0, 0));
    WaitForView("InstantBattleView");
    const int64_t gems = Count(GEMS);
    Tap("InstantBattleView.RefreshAttemptsButton");
    WaitForView("DialogView");

    // The server gives the battles back for the price, but its answer never comes.
    const auto reads = std::ranges::count(Server().Calls(), "player");
    Server().LoseNextChangeOf("refresh_battle_limit");
    ExpectError("Failed to refresh event battle limit for event " + std::to_string(EVENT_ID));
    TapText(Localize("DIALOG_BUY"));
    Wait(61.0f);
    EXPECT_EQ(Server().LostChanges(), 1u);
    WaitUntil([&] { return std::ranges::count(Server().Calls(), "player") > reads; },
              "the record read again");
    WaitUntil([this] { return !IsShowing("LoadingScrimView"); }, "the scrim to go");
    Settle();
    EXPECT_EQ(Count(GEMS), gems - 30);
    EXPECT_EQ(Text("InstantBattleView.AttemptsRemainingLabel"), AttemptsLeft(5));
    EXPECT_FALSE(IsShowing("InstantBattleView.RefreshAttemptsButton")) << "no second refresh is offered";
    EXPECT_TRUE(IsShowing("InstantBattleView.AttemptsButtonContainer.Root"));
    EXPECT_EQ(std::ranges::count(Server().Calls(), "refresh_battle_limit"), 1);
}

}  // namespace

}  // namespace Taviolo
