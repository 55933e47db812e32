// Campaigns: the list, the map of one with its battles and rewards, and a battle fought from it.

#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "framework/prefs/account_prefs.h"
#include "player/model/player_domain_controller.h"
#include "player/widgets/inventory_item_list_item.h"
#include "pve/campaign/map/campaign_battle_tile.h"
#include "pve/campaign/map/campaign_world.h"
#include "pve/campaign/screen/campaign_game_state.h"
#include "pve/campaign/selector/campaign_selector_game_state.h"
#include "pve/campaign/selector/campaign_selector_view.h"
#include "pve/campaign/widgets/campaign_node_details_view.h"
#include "sandbox/pve/campaign_content.h"
#include "support/battle_journey.h"
#include "units/widgets/unit_list_item.h"

namespace Taviolo {

class SquadSelectGameState;

namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

constexpr uint64_t HERO = 10001;
constexpr uint64_t VILLAIN = 10003;

class Campaign : public BattleJourney {
protected:
    /// Home's Battle button, then the campaigns' card.
    void OpenSelector() {
        StartAtHome();
        Tap("HomeView.BattleButton");
        WaitForView("HomeBattleSelectionView");
        Tap("HomeBattleSelectionView.GrandButton");
        WaitForState<CampaignSelectorGameState>();
    }

    Ref<CampaignSelectorListItem> Row(uint64_t campaignId) {
        for (const auto& row :
             FindAll<CampaignSelectorListItem>("CampaignSelectorView.CampaignScrollGroup")) {
            if (row->Campaign() && row->Campaign()->Campaign->Id() == campaignId) {
                return row;
            }
        }
        throw std::runtime_error("the campaign is not listed");
    }

    void OpenHeroCampaign() {
        OpenSelector();
        Tap(Row(HERO));
        WaitForState<CampaignGameState>();
        WaitForView("CampaignNodeDetailsView");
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

    /// Brings the battle into view, and taps its tile.
    void TapBattle(const DCampaignAddress& address) {
        const Ref<CampaignWorld> world = World();
        world->ScrollToAddress(address, true);
        WaitUntil([&] { return static_cast<bool>(world->FindMarker(address)->BattleTile()); },
                  "the battle's tile");
        Wait(1);
        Tap(world->FindMarker(address)->BattleTile());
    }

    /// Wins the node's battle as the squad screen would start it, with a squad of the journey's own.
    void FightAndWin(const DCampaignAddress& address) {
        WaitForState<SquadSelectGameState>();
        EnterBattle({.Squad = {1001, 1002, 1003}, .Waves = {{MUDLING}}, .SquadLevel = 40});
    }

    /// The rows of a list that stand for data.
    template <class Row>
    int Shown(std::string_view list) const {
        int count = 0;
        for (const auto& row : FindAll<Row>(list)) {
            count += row->IsVisible() ? 1 : 0;
        }
        return count;
    }

    void OpenBattleAt(const DCampaignAddress& address) {
        Server().Edit([address](Sandbox::World& world) { Sandbox::ProgressAt(world, address.ToProto()); });
    }
};

TEST_F(Campaign, TheHeroesCampaignIsListedWithItsStarsAndOpensOnABattle) {
    OpenSelector();
    Screenshot("campaign_selector");
    EXPECT_THAT(Texts("CampaignSelectorView"), Contains("The Heroes' Road"));
    EXPECT_THAT(Texts("CampaignSelectorView"), Contains("3/36"));

    Tap(Row(HERO));
    WaitForState<CampaignGameState>();
    EXPECT_THAT(Server().Calls(), Contains("campaign_detail"));
    WaitForView("CampaignNodeDetailsView");
    Wait(1);
    Screenshot("campaign_map");
    EXPECT_EQ(Text("CampaignNodeDetailsView.MissionTitleLabel"), "First Steps");
    EXPECT_EQ(Shown<UnitListItem>("CampaignNodeDetailsView.EnemiesScrollRect"), 2);
    EXPECT_GT(Shown<InventoryItemListItem>("CampaignNodeDetailsView.RewardsScrollRect"), 0);

    TapBattle({HERO, 0, 1, 0});
    EXPECT_EQ(Text("CampaignNodeDetailsView.MissionTitleLabel"), "Mud Ford");
}

TEST_F(Campaign, TheListAndTheMapFitWideAndSquareScreens) {
    const int nativeWidth = Screen::NativeWidth();
    const int nativeHeight = Screen::NativeHeight();
    const auto photograph = [&](const std::string& name) {
        for (const auto& [shape, width] : {std::pair{"16x9", 1600}, {"20x9", 2000}, {"4x3", 1200}}) {
            Screen::SetNativeSize(width, 900);
            Wait(0.5f);
            Screenshot(name + "_" + shape);
        }
        Screen::SetNativeSize(nativeWidth, nativeHeight);
        Wait(0.5f);
    };
    OpenSelector();
    photograph("campaign_selector");
    Tap(Row(HERO));
    WaitForView("CampaignNodeDetailsView");
    Wait(1);
    photograph("campaign_map");
    Tap("CampaignView.InfoButton");
    WaitForView("CampaignInfoPopupView");
    photograph("campaign_info");
}

TEST_F(Campaign, ALockedCampaignExplainsItsRequirements) {
    OpenSelector();
    Tap(Row(VILLAIN));
    WaitForView("CampaignEntryRequirementsPopupView");
    Screenshot("campaign_requirements");
    EXPECT_THAT(Text("CampaignEntryRequirementsPopupView.Text"), HasSubstr("Reach player level 12"));
    EXPECT_THAT(Text("CampaignEntryRequirementsPopupView.Text"), HasSubstr("Complete The Heroes' Road"));
}

}  // namespace
}  // namespace Taviolo
