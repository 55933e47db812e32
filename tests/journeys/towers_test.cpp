// Towers and instant battles: a beaten battle won again at once, and a tower climbed node by node.

#include <mutex>
#include <vector>

#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/player_domain_controller.h"
#include "pve/campaign/map/campaign_battle_tile.h"
#include "pve/campaign/map/campaign_world.h"
#include "pve/campaign/screen/campaign_game_state.h"
#include "pve/campaign/selector/campaign_selector_game_state.h"
#include "pve/campaign/selector/campaign_selector_view.h"
#include "pve/instant_battle/instant_battle_view.h"
#include "sandbox/pve/campaign_content.h"
#include "support/battle_journey.h"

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
/// Past the levels that open instant battles and towers.
constexpr int PLAYER_LEVEL = 10;

class Towers : public BattleJourney {
protected:
    void PhotographAtEveryShape(const std::string& name) {
        const std::pair<std::pair<int, int>, std::string> shapes[] = {
            {{1920, 1080}, "16x9"}, {{2400, 1080}, "20x9"}, {{1440, 1080}, "4x3"}};
        for (const auto& [size, label] : shapes) {
            Screen::SetNativeSize(size.first, size.second);
            Wait(0.3f);
            Screenshot(name + "_" + label);
        }
        Screen::SetNativeSize(1920, 1080);
        Wait(0.3f);
    }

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

    static Ref<CampaignWorld> World() {
        for (const Ref<Scene>& scene : Scene::All()) {
            for (const Ref<SceneObject>& root : scene->Roots()) {
                if (const auto world = root->GetComponentInChildren<CampaignWorld>()) {
                    return world;
                }
            }
        }
        throw std::runtime_error("no campaign world");
    }

    /// Home's Battle button, the heroes' campaign, its limited battle and the simulate button.
    void OpenInstantBattle() {
        StartAtHome();
        Tap("HomeView.BattleButton");
        WaitForView("HomeBattleSelectionView");
        Tap("HomeBattleSelectionView.GrandButton");
        WaitForState<CampaignSelectorGameState>();
        for (const auto& row :
             FindAll<CampaignSelectorListItem>("CampaignSelectorView.CampaignScrollGroup")) {
            if (row->Campaign() && row->Campaign()->Campaign->Id() == HERO) {
                Tap(row);
                break;
            }
        }
        WaitForState<CampaignGameState>();
        WaitForView("CampaignNodeDetailsView");
        const Ref<CampaignWorld> world = World();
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

}  // namespace

}  // namespace Taviolo
