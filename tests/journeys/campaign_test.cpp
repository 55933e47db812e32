// Campaigns: the list, the map of one with its battles and rewards, and a battle fought from it.

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "battle/services/battle_state_transition_controller.h"
#include "battle/squad/squad_select_game_state.h"
#include "battle/widgets/battle_restriction_unit_list_item.h"
#include "engine/animation/line_renderer.h"
#include "engine/core/lists.h"
#include "engine/core/reflection.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text_graphic.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "framework/prefs/account_prefs.h"
#include "framework/states/game_state_machine.h"
#include "framework/text/time_format_util.h"
#include "framework/time/chronos.h"
#include "framework/views/view_controller.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/activities/player_activity_choose_reward_view.h"
#include "home/widgets/hud_item_component.h"
#include "home/widgets/seeker_view.h"
#include "net/services/battle_service.h"
#include "player/inventory/inventory_game_state.h"
#include "player/item_details/bonus_loot_details_popup_view.h"
#include "player/model/level_up_actions.h"
#include "player/model/player_domain_controller.h"
#include "player/widgets/inventory_item_icon_widget.h"
#include "player/widgets/inventory_item_list_item.h"
#include "player/widgets/loot_table_info_list_item.h"
#include "pve/campaign/battle/pve_battle_game_state.h"
#include "pve/campaign/map/campaign_battle_tile.h"
#include "pve/campaign/map/campaign_world.h"
#include "pve/campaign/model/campaign_actions.h"
#include "pve/campaign/popups/campaign_info_popup_view.h"
#include "pve/campaign/screen/campaign_controller.h"
#include "pve/campaign/screen/campaign_game_state.h"
#include "pve/campaign/screen/campaign_map_selector_component.h"
#include "pve/campaign/screen/campaign_view.h"
#include "pve/campaign/selector/campaign_selector_game_state.h"
#include "pve/campaign/selector/campaign_selector_view.h"
#include "pve/campaign/widgets/campaign_node_details_view.h"
#include "pve/mini_details/mini_ability_details_controller.h"
#include "pve/mini_details/mini_ability_details_view.h"
#include "sandbox/core/inventory.h"
#include "sandbox/pve/campaign_content.h"
#include "sandbox/social/clubs.h"
#include "support/action_log.h"
#include "support/acts_on_shown.h"
#include "support/battle_journey.h"
#include "support/sample_gamedata.h"
#include "units/widgets/unit_list_item.h"

namespace Taviolo {

class HomeGameState;

namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

constexpr uint64_t HERO = 10001;
constexpr uint64_t HERO_HARD = 10002;
/// How far a point of a trail may stand from the node it is drawn to, in world units, and how long the map is
/// given to lay itself out after the screen changes its shape.
constexpr float TRAIL_TOLERANCE = 0.01f;
constexpr float SHAPE_SETTLE_S = 0.3f;
constexpr uint64_t VILLAIN = 10003;

class Campaign : public BattleJourney {
protected:
    Campaign() {
        // Heroes strong enough to win every sample battle.
        Server().Edit([](Sandbox::World& world) { RaiseToWinning(world); });
    }

    /// Home's Battle button, then the campaigns' card.
    void OpenSelector() {
        StartAtHome();
        OpenCampaignsFromHome();
    }

    Ref<CampaignSelectorListItem> Row(uint64_t campaignId) { return CampaignRow(campaignId); }

    void OpenHeroCampaign() {
        OpenSelector();
        Tap(Row(HERO));
        WaitForState<CampaignGameState>();
        WaitForView("CampaignNodeDetailsView");
    }

    /// The chest at the end of the first map, its activity done and so ready to be claimed.
    static void FillTheFirstMapsChest(Sandbox::World& world) {
        for (serverproto::PlayerActivity& activity : *world.Player().mutable_activities()) {
            if (activity.definition_id() == 10201) {
                activity.set_current_value(activity.required_value());
            }
        }
    }
    /// From a battle's details, back to the map and on to the chest at the end of the first map.
    Ref<CampaignRewardTile> TheFirstMapsChest() {
        PressBack();
        const Ref<CampaignWorld> world = CampaignWorldShown();
        world->ScrollToAddress({HERO, 0, 3, 0}, true);
        Wait(2);
        return world->GetComponentInChildren<CampaignRewardTile>();
    }

    /// The battle whose attempts run out within a day, with its three used up.
    static constexpr DCampaignAddress LIMITED{HERO, 0, 2, 0};
    static void UseUpTheLimitedAttempts(Sandbox::World& world) {
        serverproto::CampaignProgress& progress = Sandbox::ProgressAt(world, LIMITED.ToProto());
        progress.set_limited_attempt_count(3);
        progress.set_limited_attempt_reset_time(world.DayEnd());
    }
    /// Opens the details of that battle, its attempts used up, for a player with gems to buy them back.
    void OpenTheLimitedBattleWithItsAttemptsUsedUp() {
        Server().Edit(&UseUpTheLimitedAttempts);
        Give(2, 200);
        OpenHeroCampaign();
        TapBattle(LIMITED);
    }

    /// Brings the battle into view, and taps its tile.
    void TapBattle(const DCampaignAddress& address) {
        const Ref<CampaignWorld> world = CampaignWorldShown();
        world->ScrollToAddress(address, true);
        WaitUntil([&] { return static_cast<bool>(world->FindMarker(address)->BattleTile()); },
                  "the battle's tile");
        Wait(1);
        Tap(world->FindMarker(address)->BattleTile());
    }

    /// Starts the squad screen's battle with the squad it has filled.
    void StartAskedForBattle() {
        WaitForState<SquadSelectGameState>();
        Tap("SquadSelectView.BattleButton");
        WaitUntil([this] { return IsIn<PveBattleGameState>() && !View("BattleStateTransitionView"); },
                  "the battle");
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

    /// The first battle, won with every star, won again at once by `use` ("MinUse" or "MaxUse") from level
    /// `level` just short of the XP of the level at `levelIndex`; the level's card comes and is closed.
    void WinTheFirstBattleAtOnceThroughTheLevelUp(uint64_t level, size_t levelIndex, std::string_view use,
                                                  std::optional<int64_t> energy = std::nullopt) {
        Server().Edit([level, levelIndex, energy](Sandbox::World& world) {
            world.Player().set_level(level);
            Sandbox::ProgressAt(world, DCampaignAddress{HERO, 0, 0, 0}.ToProto()).set_star_level(3);
            const Gamedata::PlayerLevelTable& table = OrEmpty(world.Constants().PlayerLevelTable());
            Sandbox::SetCount(world, table.XpInventoryItem(),
                              List(table.Levels())[levelIndex]->XpRequired() - 1);
            if (energy) {
                Sandbox::SetCount(world, Sample::PVE_ENERGY, *energy);
            }
        });
        OpenHeroCampaign();
        if (Text("CampaignNodeDetailsView.MissionTitleLabel") != "First Steps") {
            TapBattle({HERO, 0, 0, 0});
            WaitForView("CampaignNodeDetailsView");
        }
        Tap("CampaignNodeDetailsView.SimButton");
        WaitForView("InstantBattleView");
        Settle();
        Tap("InstantBattleView.NoAttemptsButtonContainer." + std::string(use));
        WaitForView("PlayerLevelUpView");
        WaitUntil([this] { return IsShowing("PlayerLevelUpView.Canvas"); }, "the card's animation to end");
        Tap("PlayerLevelUpView.CloseHandlers[0]");
        WaitUntilGone("PlayerLevelUpView");
        Settle();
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

// A campaign is new until its map has been opened once, also one that has no introduction to show: then the
// list drops its "New!", and keeps it off after the game starts again.
TEST_F(Campaign, ACampaignOpenedOnceIsNewNoMoreThoughItHasNoIntroduction) {
    OpenSelector();
    EXPECT_THAT(Texts("CampaignSelectorView"), Contains("New!"));
    Tap(Row(HERO));
    WaitForState<CampaignGameState>();
    WaitForView("CampaignNodeDetailsView");
    EXPECT_FALSE(View("CampaignInfoPopupView")) << "the heroes' campaign has no introduction";

    Quit();
    OpenSelector();
    EXPECT_THAT(Texts("CampaignSelectorView"), Not(Contains("New!")));
    EXPECT_THAT(Texts("CampaignSelectorView"), Contains("The Heroes' Road"));
}

TEST_F(Campaign, TheListAndTheMapFitWideAndSquareScreens) {
    OpenSelector();
    // Campaigns that leave room at the row's ends stand in its middle, not all to its left with the rest of
    // the screen empty.
    AtEveryShape(
        [&](const std::string& shape) {
            Wait(0.5f);
            Screenshot("campaign_selector_" + shape);
            float left = Screen::Size().x;
            float right = 0;
            for (const auto& row :
                 FindAll<CampaignSelectorListItem>("CampaignSelectorView.CampaignScrollGroup")) {
                if (row->IsVisible()) {
                    const Rect bounds = Cast<RectTransform>(row->GetTransform())->ScreenBounds();
                    left = std::min(left, bounds.x);
                    right = std::max(right, bounds.XMax());
                }
            }
            ASSERT_LT(left, right) << shape;
            EXPECT_NEAR(left, Screen::Size().x - right, 2.0f) << shape;
        },
        900);
    Wait(0.5f);
    Tap(Row(HERO));
    WaitForView("CampaignNodeDetailsView");
    Wait(1);
    AtEveryShape(
        [&](const std::string& shape) {
            Wait(0.5f);
            Screenshot("campaign_map_" + shape);
            const auto placed = [](const Ref<Component>& widget) {
                return Cast<RectTransform>(widget->GetTransform());
            };
            const Rect panel = placed(Find("CampaignNodeDetailsView.Root"))->ScreenBounds();
            std::vector<Ref<RectTransform>> bar = {placed(Find("HudView.HomeButton"))};
            for (const Ref<HudItemComponent>& slot : FindAll<HudItemComponent>("HudView")) {
                bar.push_back(placed(slot));
            }
            for (const Ref<RectTransform>& widget : bar) {
                EXPECT_FALSE(panel.Overlaps(widget->ScreenBounds()))
                    << shape << ": " << widget->Name() << " over the battle's details";
            }
            // Within the screen and against its right edge, so that no strip of the map shows beside it, and
            // leaving the map the larger part of it.
            EXPECT_GE(panel.y, 0.0f) << shape;
            EXPECT_LE(panel.XMax(), Screen::Size().x) << shape;
            EXPECT_NEAR(panel.XMax(), Screen::Size().x, 1.0f) << shape;
            EXPECT_LT(panel.width, Screen::Size().x / 2) << shape;
        },
        900);
    Wait(0.5f);
    Tap("CampaignView.InfoButton");
    WaitForView("CampaignInfoPopupView");
    PhotographAtEveryShape("campaign_info", 900, 0.5f);
}

// A campaign whose game data tells nothing of it offers no information that would open an empty popup.
TEST_F(Campaign, ACampaignThatTellsNothingOfItselfOffersNoInformation) {
    StartAtHome();
    Get<GamedataDomainController>()->SetGamedata(SampleGamedataWith(
        "{campaign: [{id: " + std::to_string(HERO) + ", info: {info_string: [], icons: []}}]}"));
    OpenCampaignsFromHome();
    Tap(Row(HERO));
    WaitForState<CampaignGameState>();
    WaitForView("CampaignNodeDetailsView");
    Settle();
    EXPECT_FALSE(IsShowing("CampaignView.InfoButton"));
}

// A first visit of a campaign brings its introduction with the guide beside it. The guide stands at the
// popup's anchor at every shape of the window, also once the window has changed shape with the popup open,
// and it goes with its own disappearance when the popup closes.
TEST_F(Campaign, TheIntroductionsGuideStandsAtItsAnchorAtEveryShapeAndVanishesOnClose) {
    constexpr DCampaignAddress VILLAINS_FIRST{VILLAIN, 0, 0, 0};
    SetLevel(30);
    StartAtHome();
    Server().Edit([&](Sandbox::World& world) { Sandbox::ProgressAt(world, VILLAINS_FIRST.ToProto()); });
    Enter<CampaignGameState>(
        New<CampaignGameState::Context>(VILLAINS_FIRST, CampaignGameState::Context::ViewMode::Map));
    WaitForView("CampaignInfoPopupView");
    Ref<SeekerView> guide;
    for (const Ref<UI::AView>& view : Get<UI::ViewController>()->Views()) {
        if (const auto seeker = Cast<SeekerView>(view); seeker && seeker->IsShowing()) {
            guide = seeker;
        }
    }
    ASSERT_TRUE(guide) << "the introduction of a first visit shows the guide";
    const auto& fields = guide->Fields();
    WaitUntil([&] { return fields.SeekerImageRootCanvasGroup->Alpha() == 1.0f; }, "the guide's figure");
    const auto popup = View<CampaignInfoPopupView>();
    AtEveryShape([&](const std::string& shape) {
        Wait(0.8f);
        const Vector3 anchor = popup->SeekerAnchor()->Position();
        const Vector3 proxy = fields.PointAtProxy->Position();
        EXPECT_NEAR(proxy.x, anchor.x, 1.0f) << shape << ": the guide follows the popup's anchor";
        EXPECT_NEAR(proxy.y, anchor.y, 1.0f) << shape;
        const Rect figure = fields.SeekerImageRoot->ScreenBounds();
        EXPECT_GE(figure.x, 0.0f) << shape << ": the guide stands on the screen";
        EXPECT_LE(figure.XMax(), Screen::Size().x) << shape;
        EXPECT_GE(figure.y, 0.0f) << shape;
        EXPECT_LE(figure.YMax(), Screen::Size().y) << shape;
    });
    PhotographAtEveryShape("campaign_info_guide", 1080, 0.8f);

    Tap("CampaignInfoPopupView.CloseHandlers[0]");
    WaitUntilGone("CampaignInfoPopupView");
    ASSERT_TRUE(guide->HasFields()) << "the guide plays its disappearance before it goes";
    EXPECT_FALSE(guide->Fields().SeekerImageRoot->GetSceneObject()->IsActiveSelf()) << "the guide disappears";
    Wait(guide->Fields().DisappearHideDelayS + 0.5f);
    for (const Ref<UI::AView>& view : Get<UI::ViewController>()->Views()) {
        const auto seeker = Cast<SeekerView>(view);
        EXPECT_FALSE(seeker && seeker.Get() == guide.Get())
            << "the popup's guide is let go once it has vanished";
    }
}

// Without a boss among the enemies the boss card's slot takes no room: the enemies start at the panel's edge,
// in line with their heading and the rewards below. With a boss, its card stands there and the enemies
// follow.
TEST_F(Campaign, TheEnemiesStartAtThePanelsEdgeUnlessABossStandsThere) {
    OpenBattleAt({HERO, 1, 2, 0});
    OpenHeroCampaign();
    const auto bounds = [this](std::string_view path) {
        return Cast<RectTransform>(Find(path)->GetTransform())->ScreenBounds();
    };
    struct Case {
        DCampaignAddress Address;
        const char* Title;
        bool Boss;
    };
    for (const Case& battle :
         {Case{{HERO, 0, 1, 0}, "Mud Ford", false}, Case{{HERO, 0, 3, 0}, "Thorn Hollow", false},
          Case{{HERO, 1, 2, 0}, "Gloomwyrm's Lair", true}}) {
        TapBattle(battle.Address);
        WaitUntil([&] { return Text("CampaignNodeDetailsView.MissionTitleLabel") == battle.Title; },
                  battle.Title);
        AtEveryShape(
            [&](const std::string& shape) {
                Wait(0.6f);
                Screenshot(std::string("campaign_enemies_") + battle.Title + "_" + shape);
                const Ref<UnitListItem> boss =
                    Cast<UnitListItem>(Find("CampaignNodeDetailsView.BossListItem"));
                ASSERT_TRUE(boss);
                EXPECT_EQ(boss->GetSceneObject()->IsActiveInHierarchy(), battle.Boss)
                    << battle.Title << " at " << shape;
                const Rect rewards = bounds("CampaignNodeDetailsView.RewardsScrollRect");
                const Rect enemies = bounds("CampaignNodeDetailsView.EnemiesScrollRect");
                if (battle.Boss) {
                    const Rect card = bounds("CampaignNodeDetailsView.BossListItem");
                    EXPECT_LE(card.x - rewards.x, 10.0f) << battle.Title << " at " << shape;
                    EXPECT_GE(enemies.x, card.XMax()) << battle.Title << " at " << shape;
                } else {
                    EXPECT_NEAR(enemies.x, rewards.x, 1.0f) << battle.Title << " at " << shape;
                }
            },
            900);
    }
}

// The trails between the map's nodes are drawn again whenever the screen changes its shape, also when only
// its height changes, as from 4:3 back to 16:9, which moves the nodes that stand on the map's bottom.
TEST_F(Campaign, TheTrailsFollowTheNodesWheneverTheScreenChangesItsShape) {
    OpenHeroCampaign();
    const Ref<CampaignWorld> world = CampaignWorldShown();
    const auto trailsFollowTheNodes = [&](const std::string& shape) {
        const auto markers = world->GetComponentsInChildren<CampaignBattleTileMarker>();
        ASSERT_FALSE(markers.empty());
        for (const Ref<LineRenderer>& line : world->GetComponentsInChildren<LineRenderer>()) {
            for (const Vector3& point : line->Positions) {
                const Vector3 at = line->GetTransform()->TransformPoint(point);
                const float nearest = std::ranges::min(Lists::Transform(markers, [&](const auto& marker) {
                    return Distance(marker->GetTransform()->Position().XY(), at.XY());
                }));
                EXPECT_LT(nearest, TRAIL_TOLERANCE) << shape << ": a point of " << line->Name();
            }
        }
    };
    AtEveryShape([&](const std::string& shape) {
        Wait(SHAPE_SETTLE_S);
        trailsFollowTheNodes(shape);
    });
    Wait(SHAPE_SETTLE_S);
    trailsFollowTheNodes("the first shape again");
}

// The heroes' road has a hard twin, further behind. Once the window has taken every shape and come back,
// each line of the map holds the points that it held as the map opened: the normal road's open line is
// drawn open, and not in the locked style of the hard twin's status.
TEST_F(Campaign, EachRoadIsDrawnFromItsOwnProgressOnceTheScreenChangesItsShape) {
    Server().Edit([](Sandbox::World& world) {
        for (int32_t node = 0; node < 3; ++node) {
            Sandbox::ProgressAt(world, DCampaignAddress{HERO, 0, node, 0}.ToProto()).set_star_level(3);
        }
    });
    OpenHeroCampaign();
    const Ref<CampaignWorld> world = CampaignWorldShown();
    const auto linesDrawn = [&] {
        std::vector<std::string> lines;
        for (const Ref<LineRenderer>& line : world->GetComponentsInChildren<LineRenderer>()) {
            lines.push_back(line->Name() + ": " + std::to_string(line->Positions.size()));
        }
        return lines;
    };
    const std::vector<std::string> opened = linesDrawn();
    AtEveryShape([&](const std::string&) { Wait(SHAPE_SETTLE_S); });
    Wait(SHAPE_SETTLE_S);
    EXPECT_EQ(linesDrawn(), opened);
}

TEST_F(Campaign, ABattleOfTheMapIsWonAndTheNextOneOpens) {
    OpenHeroCampaign();
    TapBattle({HERO, 0, 1, 0});
    Tap("CampaignNodeDetailsView.SelectHeroesButton");
    StartAskedForBattle();
    const auto asked = Server().LastRequest<Serverproto::PveBattleStartRequest>("pve_battle_start");
    EXPECT_EQ(DCampaignAddress::FromProto(asked.campaign_identifier()), (DCampaignAddress{HERO, 0, 1, 0}));
    const auto analytics = WatchAnalytics();
    FightToTheEnd();
    EXPECT_THAT(Server().Calls(), Contains("pve_battle_end"));
    const auto ended = Server().LastRequest<Serverproto::PveBattleEndRequest>("pve_battle_end");
    EXPECT_TRUE(ended.win());
    EXPECT_GT(ended.star_level(), 0u);
    // The stars won, and those that the battle had before, after the parameters of every record.
    const DKelvoSdkLogEventAction completed = BattleCompleted(*analytics);
    EXPECT_EQ(completed.Val, static_cast<int64_t>(ended.star_level()));
    EXPECT_EQ(Lists::ValueOr(completed.Data, "BATTLE_OUTCOME").As<std::string>(), "Win");
    EXPECT_EQ(Lists::ValueOr(completed.Data, "WIN_STATUS_PRE").As<uint64_t>(), 0u);
    const std::vector<std::string> keys = completed.Data.Keys();
    ASSERT_GE(keys.size(), 4u);
    EXPECT_THAT(std::vector(keys.end() - 4, keys.end()),
                testing::ElementsAre("BATTLE_OUTCOME", "WIN_STATUS_PRE", "PLAY_SPEED", "AUTO_PLAY"));
    const auto prefs = Get<AccountPrefs>();
    EXPECT_EQ(prefs->GetPlayerString("LAST_HERO_BATTLE_ID"), "10001:0:1:0");
    EXPECT_FALSE(prefs->GetPlayerString("LAST_BATTLE_ID").empty());
    // The battle's experience raises the new player's level first.
    WaitForView("PlayerLevelUpView");
    WaitUntil([this] { return IsShowing("PlayerLevelUpView.Canvas"); }, "the card's animation to end");
    Tap("PlayerLevelUpView.CloseHandlers[0]");
    Screenshot("campaign_victory");
    Tap("BattleVictoryView.ContinueButton");
    WaitForState<CampaignGameState>();
    WaitForView("CampaignNodeDetailsView");
    EXPECT_EQ(Text("CampaignNodeDetailsView.MissionTitleLabel"), "Cinder Gate");
    EXPECT_TRUE(Cast<LabelButton>(Find("CampaignNodeDetailsView.SelectHeroesButton"))->IsInteractable());
    // The map comes back with the battle that opened framed beside its details, not under them.
    Wait(2);
    const Ref<CampaignBattleTile> next = CampaignWorldShown()->FindMarker({HERO, 0, 2, 0})->BattleTile();
    ASSERT_TRUE(next);
    const Rect panel =
        Cast<RectTransform>(Find("CampaignNodeDetailsView.Root")->GetTransform())->ScreenBounds();
    EXPECT_FALSE(panel.Overlaps(OnScreen(next))) << DescribeScreen();
}

// The win that makes a node's chest claimable offers no next battle beyond it: the map keeps that battle shut
// until the chest is claimed, so the victory screen must not start it, nor lead to its details. The battle
// that earned the chest stays open, with the stars it was won with, as its details say.
TEST_F(Campaign, TheWinThatEarnsAChestOffersNoBattleBehindItAndKeepsItsOwnOpen) {
    const DCampaignAddress lastBattle{HERO, 0, 3, 0};
    const DCampaignAddress nextMap{HERO, 1, 0, 0};
    Server().Edit([](Sandbox::World& world) {
        for (const int32_t node : {0, 1, 2}) {
            Sandbox::ProgressAt(world, DCampaignAddress{HERO, 0, node, 0}.ToProto()).set_star_level(3);
        }
    });
    OpenBattleAt(lastBattle);
    OpenHeroCampaign();
    TapBattle(lastBattle);
    Tap("CampaignNodeDetailsView.SelectHeroesButton");
    StartAskedForBattle();
    FightToTheEnd();
    ASSERT_TRUE(Server().LastRequest<Serverproto::PveBattleEndRequest>("pve_battle_end").win());
    WaitForView("PlayerLevelUpView");
    WaitUntil([this] { return IsShowing("PlayerLevelUpView.Canvas"); }, "the card's animation to end");
    Tap("PlayerLevelUpView.CloseHandlers[0]");
    WaitForView("BattleVictoryView");
    ASSERT_TRUE(Get<PlayerDomainController>()->GetCampaignProgress(nextMap)) << "the server opened it";
    EXPECT_FALSE(IsShowing("BattleVictoryView.NextBattleButton")) << "no next battle behind the chest";
    const auto starts = std::ranges::count(Server().Calls(), "pve_battle_start");
    if (IsShowing("BattleVictoryView.NextBattleButton")) {
        Tap("BattleVictoryView.NextBattleButton");
        Wait(2);
    }
    EXPECT_EQ(std::ranges::count(Server().Calls(), "pve_battle_start"), starts);
    Tap("BattleVictoryView.ContinueButton");
    WaitForState<CampaignGameState>();
    Wait(2);
    // Back on the map of the battle won: the marker does not drop onto the newly opened battle, which the
    // chest keeps shut, nor open it.
    EXPECT_FALSE(IsShowing("CampaignNodeDetailsView.SelectHeroesButton"));

    const Ref<CampaignWorld> world = CampaignWorldShown();
    world->ScrollToAddress(lastBattle, true);
    WaitUntil([&] { return static_cast<bool>(world->FindMarker(lastBattle)->BattleTile()); }, "the tile");
    Wait(2);
    ASSERT_TRUE(std::ranges::any_of(world->GetComponentsInChildren<CampaignRewardTile>(),
                                    [](const auto& chest) { return chest->Claimable(); }));
    const CampaignBattleTile::DModel& won = world->FindMarker(lastBattle)->BattleTile()->Model();
    EXPECT_FALSE(won.Locked) << "the battle that earned the chest";
    EXPECT_GT(won.StarCount, 0);
    Screenshot("campaign_chest_waits");
    TapBattle(lastBattle);
    EXPECT_TRUE(Cast<LabelButton>(Find("CampaignNodeDetailsView.SelectHeroesButton"))->IsInteractable());

    PressBack();
    world->ScrollToAddress(nextMap, true);
    WaitUntil([&] { return static_cast<bool>(world->FindMarker(nextMap)->BattleTile()); }, "the next tile");
    EXPECT_TRUE(world->FindMarker(nextMap)->BattleTile()->Model().Locked) << "the next map, behind the chest";
}

// The list opens a campaign on the battle after the last one played, unless a chest between them waits to be
// claimed: then on the last one played, which is open, not on the shut one's details.
TEST_F(Campaign, TheListOpensOnTheLastBattleWhenAChestWaitsBeforeTheNext) {
    Server().Edit([](Sandbox::World& world) {
        for (const int32_t node : {0, 1, 2, 3}) {
            Sandbox::ProgressAt(world, DCampaignAddress{HERO, 0, node, 0}.ToProto()).set_star_level(3);
        }
        Sandbox::ProgressAt(world, DCampaignAddress{HERO, 1, 0, 0}.ToProto());
        FillTheFirstMapsChest(world);
    });
    OpenSelector();
    Get<AccountPrefs>()->SetPlayerString("LAST_HERO_BATTLE_ID", "10001:0:3:0");
    Tap(Row(HERO));
    WaitForState<CampaignGameState>();
    WaitForView("CampaignNodeDetailsView");
    Wait(1);
    EXPECT_EQ(Text("CampaignNodeDetailsView.MissionTitleLabel"), "Thorn Hollow");
    EXPECT_TRUE(Cast<LabelButton>(Find("CampaignNodeDetailsView.SelectHeroesButton"))->IsInteractable());
}

// The last battle played is kept on the device: one that names a battle of another campaign, as a damaged
// file may, opens the campaign tapped at its start, not the other one, locked as that one may be.
TEST_F(Campaign, ALastBattleOfAnotherCampaignOpensTheOneTappedAtItsStart) {
    const struct {
        const char* Name;
        const char* Kept;
        const char* Opened;
    } cases[] = {
        {"another campaign's battle", "10003:0:0:0", "First Steps"},
        {"the hard twin's battle", "10002:0:0:0", "Mud Ford (Hard)"},
    };
    for (const auto& kept : cases) {
        SCOPED_TRACE(kept.Name);
        OpenSelector();
        Get<AccountPrefs>()->SetPlayerString("LAST_HERO_BATTLE_ID", kept.Kept);
        Tap(Row(HERO));
        WaitForState<CampaignGameState>();
        WaitForView("CampaignNodeDetailsView");
        Wait(1);
        EXPECT_EQ(Text("CampaignView.CampaignLabel"), "The Heroes' Road");
        EXPECT_EQ(Text("CampaignNodeDetailsView.MissionTitleLabel"), kept.Opened);
        Quit();
    }
}

// The store switched off by the server: the VIP offer of a limited battle's details, which leads to the
// store, says so when tapped, and the player stays on the map.
TEST_F(Campaign, TheStoreSwitchedOffSaysSoFromALimitedBattlesVipOffer) {
    Server().Edit([](Sandbox::World& world) {
        world.Player().add_disabled_features(static_cast<uint64_t>(Gamedata::LockableFeature::Store));
    });
    OpenHeroCampaign();
    TapBattle(LIMITED);
    WaitUntil([this] { return IsShowing("CampaignNodeDetailsView.VipButton"); }, "the VIP offer");
    Tap("CampaignNodeDetailsView.VipButton");
    Settle();
    EXPECT_TRUE(IsIn<CampaignGameState>());
    EXPECT_TRUE(Shows(Localize("FEATURE_LOCKED_GENERIC"))) << DescribeScreen();
}

// While the first map's chest waits to be claimed, the map beyond it reads shut as its battles do: its
// button is locked (and its path drawn locked, its newly opened battle not dropped onto).
TEST_F(Campaign, TheMapBehindAWaitingChestReadsShutOnItsButton) {
    Server().Edit([](Sandbox::World& world) {
        for (const int32_t node : {0, 1, 2, 3}) {
            Sandbox::ProgressAt(world, DCampaignAddress{HERO, 0, node, 0}.ToProto()).set_star_level(3);
        }
        Sandbox::ProgressAt(world, DCampaignAddress{HERO, 1, 0, 0}.ToProto());
        FillTheFirstMapsChest(world);
    });
    OpenHeroCampaign();
    PressBack();
    Wait(1);
    EXPECT_THAT(Texts("CampaignView"), Not(Contains("Map 2"))) << "its button";
}

/// A battle opened while its tile is off screen comes into view open, not as the map was first drawn.
TEST_F(Campaign, ABattleOpenedOffScreenComesIntoViewOpen) {
    OpenHeroCampaign();
    const Ref<CampaignWorld> world = CampaignWorldShown();
    const auto player = Get<PlayerDomainController>();
    // The furthest battle of the campaign that is still shut and has no tile on screen.
    std::optional<DCampaignAddress> far;
    constexpr int MAX_MAPS = 8;
    constexpr int MAX_NODES = 16;
    for (int map = 0; map < MAX_MAPS; ++map) {
        for (int node = 0; node < MAX_NODES; ++node) {
            const DCampaignAddress address{HERO, map, node, 0};
            const auto marker = world->FindMarker(address);
            if (marker && !marker->BattleTile() && !player->GetCampaignProgress(address)) {
                far = address;
            }
        }
    }
    ASSERT_TRUE(far) << "every battle is on screen or open";

    const auto progress = NewMessage<Serverproto::CampaignProgress>();
    *progress->mutable_campaign_identifier() = far->ToProto();
    Get<DispatchSystem>()->Dispatch(DCampaignProgressUpdatedAction{progress});
    Settle();
    world->ScrollToAddress(*far, true);
    WaitUntil([&] { return static_cast<bool>(world->FindMarker(*far)->BattleTile()); }, "the battle's tile");
    EXPECT_FALSE(world->FindMarker(*far)->BattleTile()->Model().Locked);
}

/// A battle's squad rules list the heroes it allows: the one it requires is marked so, the player's own are
/// eligible, and those the player has not yet recruited are locked and not eligible.
TEST_F(Campaign, TheSquadRulesMarkTheRequiredHeroAndLockThoseNotRecruited) {
    constexpr DCampaignAddress MOSS_BRIDGE{HERO, 1, 1, 0};
    constexpr uint64_t REQUIRED = 1008;
    OpenHeroCampaign();
    TapBattle(MOSS_BRIDGE);
    Settle();
    const auto player = Get<PlayerDomainController>();
    const auto shows = [](const Ref<UnitListItem>& row, std::string_view part) {
        const Ref<Transform> found = row->GetTransform()->FindDescendant(part);
        return found && found->GetSceneObject()->IsActiveInHierarchy();
    };
    std::set<bool> recruited;
    int required = 0;
    for (const Ref<BattleRestrictionUnitListItem>& row :
         Find("CampaignNodeDetailsView.AllowedUnitsScrollRect")
             ->GetSceneObject()
             ->GetComponentsInChildren<BattleRestrictionUnitListItem>()) {
        if (!row->GetSceneObject()->IsActiveInHierarchy()) {
            continue;
        }
        const uint64_t unit = row->UnitDefinitionId();
        const bool owned = static_cast<bool>(player->GetUnit(unit));
        recruited.insert(owned);
        required += unit == REQUIRED ? 1 : 0;
        EXPECT_EQ(shows(row, "_requiredIndicator"), unit == REQUIRED) << unit;
        EXPECT_EQ(shows(row, "_unitLockedContainer"), !owned) << unit;
        EXPECT_EQ(shows(row, "_ineligibleContainer"), !owned) << unit;
    }
    EXPECT_EQ(required, 1);
    EXPECT_THAT(recruited, testing::ElementsAre(false, true)) << "both a recruited and a locked hero";
}

/// A tile that is handed on to another battle while its stars are still being revealed shows only the stars
/// of the battle it now stands for.
TEST_F(Campaign, ATileHandedOnDuringItsStarRevealShowsTheNewBattlesStars) {
    OpenHeroCampaign();
    const Ref<CampaignWorld> world = CampaignWorldShown();
    const DCampaignAddress first{HERO, 0, 0, 0};
    WaitUntil([&] { return static_cast<bool>(world->FindMarker(first)->BattleTile()); }, "the battle's tile");
    const Ref<CampaignBattleTile> tile = world->FindMarker(first)->BattleTile();
    const auto litStars = [&] {
        int lit = 0;
        const Value stars = FindField(*tile, "_stars").value().value;
        for (size_t index = 0; index < stars.Size(); ++index) {
            const auto star = Cast<RawImage>(Ref<Object>(stars.Element(index).GetReference()));
            lit += star && star->IsEnabled() ? 1 : 0;
        }
        return lit;
    };

    CampaignBattleTile::DModel revealed = tile->Model();
    revealed.Locked = false;
    revealed.StarCount = 3;
    revealed.NewProgressUpdated = true;
    tile->SetData(revealed, first);
    Wait(0.6f);
    EXPECT_EQ(litStars(), 1);

    CampaignBattleTile::DModel plain = revealed;
    plain.StarCount = 0;
    plain.NewProgressUpdated = false;
    tile->SetData(plain, first);
    Wait(1.0f);
    EXPECT_EQ(litStars(), 0);
}

/// A record of more stars than a battle holds, as a damaged record or a server of a later rule sends it,
/// counts as three wherever stars are counted: its tile lights three, it may be won instantly, and its map's
/// button counts three for it, never more than the map can hold.
TEST_F(Campaign, AProgressOfMoreStarsThanABattleHoldsCountsAsThree) {
    const DCampaignAddress first{HERO, 0, 0, 0};
    const DCampaignAddress second{HERO, 0, 1, 0};
    uint64_t othersOnTheMap = 0;
    Server().Edit([&](Sandbox::World& world) {
        world.Player().set_level(5);
        Sandbox::ProgressAt(world, first.ToProto()).set_star_level(7);
        Sandbox::ProgressAt(world, second.ToProto()).set_star_level((uint64_t{1} << 32) + 1);
        for (const serverproto::CampaignProgress& progress : world.Player().campaign_progress()) {
            const DCampaignAddress address = DCampaignAddress::FromProto(progress.campaign_identifier());
            if (address.CampaignId == HERO && address.MapIndex == 0 && address != first &&
                address != second) {
                othersOnTheMap += std::min<uint64_t>(progress.star_level(), 3);
            }
        }
        // And one of a node that the game data does not have yet, which counts nothing.
        Sandbox::ProgressAt(world, DCampaignAddress{HERO, 0, 99, 0}.ToProto()).set_star_level(3);
    });
    OpenHeroCampaign();
    const Ref<CampaignWorld> world = CampaignWorldShown();
    for (const DCampaignAddress& address : {first, second}) {
        world->ScrollToAddress(address, true);
        WaitUntil([&] { return static_cast<bool>(world->FindMarker(address)->BattleTile()); }, "the tile");
        Wait(1.5f);
        const Ref<CampaignBattleTile> tile = world->FindMarker(address)->BattleTile();
        int lit = 0;
        const Value stars = FindField(*tile, "_stars").value().value;
        for (size_t index = 0; index < stars.Size(); ++index) {
            const auto star = Cast<RawImage>(Ref<Object>(stars.Element(index).GetReference()));
            lit += star && star->IsEnabled() ? 1 : 0;
        }
        EXPECT_EQ(lit, 3) << address.ToString();
    }

    if (Text("CampaignNodeDetailsView.MissionTitleLabel") != "First Steps") {
        TapBattle(first);
        WaitUntil([this] { return Text("CampaignNodeDetailsView.MissionTitleLabel") == "First Steps"; },
                  "the first battle's details");
    }
    Settle();
    EXPECT_TRUE(IsInteractable("CampaignNodeDetailsView.SimButton"));
    Tap("CampaignNodeDetailsView.SimButton");
    WaitForView("InstantBattleView");
    EXPECT_FALSE(Shows(Localize("INSTANT_BATTLE_REQUIREMENTS_UNMET")));

    PressBack();
    Settle();
    PressBack();
    WaitUntil([this] { return IsShowing("CampaignView.MapSelector"); }, "the map buttons");
    const std::string acquired = std::to_string(othersOnTheMap + 6) + " / ";
    EXPECT_THAT(Texts("CampaignView.MapSelector"), Contains(testing::StartsWith(acquired)));
}

/// Below the level of clubs, a player in none sees the club's request locked, with that level, and a tap only
/// explains the lock; from that level on it asks the club.
TEST_F(Campaign, TheClubsRequestShowsTheLevelOfClubsUntilItAndExplainsTheLock) {
    SetLevel(2);
    OpenHeroCampaign();
    const std::string button = "CampaignView.ClubSupportRequestButton";
    ASSERT_TRUE(IsShowing(button));
    EXPECT_THAT(Texts(button), Contains(Localize("LOCK_LEVEL_6_SHORT")));
    EXPECT_THAT(Texts(button), Not(Contains("Ask Club")));
    EXPECT_TRUE(IsShowing(button + "/Request/Icon"));
    PhotographAtEveryShape("campaign_club_request_locked");
    Tap(button + "._requestButton");
    EXPECT_TRUE(Shows(Localize("LOCK_LEVEL_6")));
    EXPECT_THAT(Server().Calls(), Not(Contains("request_club_support")));
    Tap("SystemDialogView.ButtonOne");
    Quit();

    SetLevel(6);
    OpenHeroCampaign();
    EXPECT_THAT(Texts(button), Contains("Ask Club"));
    EXPECT_FALSE(IsShowing(button + "/Request/Icon"));
}

/// The level of clubs reached on the map, by an instant win, takes the lock off the club's request there and
/// then: it asks the club, not for the level just passed.
TEST_F(Campaign, TheClubsRequestOpensOnTheMapWhenAnInstantWinReachesTheLevelOfClubs) {
    Server().Edit([](Sandbox::World& world) {
        world.Player().set_level(5);
        Sandbox::ProgressAt(world, DCampaignAddress{HERO, 0, 0, 0}.ToProto()).set_star_level(3);
        const Gamedata::PlayerLevelTable& table = OrEmpty(world.Constants().PlayerLevelTable());
        Sandbox::SetCount(world, table.XpInventoryItem(), List(table.Levels())[6]->XpRequired() - 1);
    });
    OpenHeroCampaign();
    const std::string button = "CampaignView.ClubSupportRequestButton";
    ASSERT_THAT(Texts(button), Contains(Localize("LOCK_LEVEL_6_SHORT")));
    // The map opens on the battle won with every star when no other is open yet; a tap on it would close it.
    if (Text("CampaignNodeDetailsView.MissionTitleLabel") != "First Steps") {
        TapBattle({HERO, 0, 0, 0});
        WaitForView("CampaignNodeDetailsView");
    }
    Tap("CampaignNodeDetailsView.SimButton");
    WaitForView("InstantBattleView");
    Settle();
    Tap("InstantBattleView.NoAttemptsButtonContainer.MinUse");
    WaitForView("PlayerLevelUpView");
    EXPECT_EQ(Get<PlayerDomainController>()->Record().level(), 6u);
    WaitUntil([this] { return IsShowing("PlayerLevelUpView.Canvas"); }, "the card's animation to end");
    Tap("PlayerLevelUpView.CloseHandlers[0]");
    WaitUntilGone("PlayerLevelUpView");
    Settle();
    EXPECT_THAT(Texts(button), Contains("Ask Club"));
    EXPECT_THAT(Texts(button), Not(Contains(Localize("LOCK_LEVEL_6_SHORT"))));
    EXPECT_FALSE(IsShowing(button + "/Request/Icon"));
}

/// Instant wins that raise the level show the level's card over the list of what they won, and the list waits
/// beneath it: closing the card shows what was won, in the counts the server gave.
TEST_F(Campaign, InstantWinsThatRaiseTheLevelListWhatTheyWonOnceTheCardCloses) {
    WinTheFirstBattleAtOnceThroughTheLevelUp(5, 6, "MinUse");
    ASSERT_TRUE(View("InstantBattleView")) << DescribeScreen();
    EXPECT_TRUE(IsShowing("InstantBattleView.RewardScrollRoot"));
    const auto rows = FindAll<InventoryItemListItem>("InstantBattleView.RewardsScrollRect");
    EXPECT_THAT(rows, Not(testing::IsEmpty()));
    PhotographAtEveryShape("instant_win_rewards_after_level_up");
}

/// Many instant wins at once that raise the level by several: the energy that they cost and the energy that
/// each level gives add up on the device as on the server, and so do the gold and gems that they won, and the
/// top bar changes none of them on any screen without what told it.
TEST_F(Campaign, ManyInstantWinsOverSeveralLevelsCountTheirEnergyAsTheServerDoes) {
    HoldTheGainsToWhatIsKept();
    constexpr int64_t ENERGY = 146;
    WinTheFirstBattleAtOnceThroughTheLevelUp(8, 14, "MaxUse", ENERGY);
    std::map<uint64_t, int64_t> kept;
    uint64_t level = 0;
    Server().Edit([&](Sandbox::World& world) {
        level = world.Player().level();
        for (const uint64_t item : {Sample::PVE_ENERGY, world.GoldId(), world.GemsId()}) {
            kept[item] = Sandbox::CountOf(world, item);
        }
    });
    ASSERT_GT(level, 9u) << "the wins raised the level by several";
    EXPECT_EQ(Get<PlayerDomainController>()->Record().level(), level);
    for (const auto& [item, count] : kept) {
        EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(item), count) << "item " << item;
    }
}

/// A campaign whose energy the club cannot give keeps its club request hidden, also once a level-up has come
/// and gone over the map.
TEST_F(Campaign, ACampaignWhoseEnergyTheClubCannotGiveNeverOffersTheRequest) {
    OpenHeroCampaign();
    const auto view = View<CampaignView>();
    ASSERT_TRUE(view);
    EXPECT_TRUE(IsShowing("CampaignView.ClubSupportRequestButton"));

    // One battle paid with the towers' energy, which no club request covers.
    constexpr uint64_t SIDE_CAMPAIGN = 10999;
    constexpr uint64_t TOWER_ENERGY = 52;
    flatbuffers::FlatBufferBuilder builder;
    Gamedata::BattleNodeBuilder battleBuilder(builder);
    battleBuilder.add_EntryCostId(TOWER_ENERGY);
    const auto battle = battleBuilder.Finish();
    const auto battles = builder.CreateVector(std::vector{battle});
    Gamedata::CampaignNodeBuilder nodeBuilder(builder);
    nodeBuilder.add_Battles(battles);
    const auto node = nodeBuilder.Finish();
    const auto nodes = builder.CreateVector(std::vector{node});
    Gamedata::CampaignMapBuilder mapBuilder(builder);
    mapBuilder.add_Nodes(nodes);
    const auto map = mapBuilder.Finish();
    const auto maps = builder.CreateVector(std::vector{map});
    const auto name = builder.CreateString("CAMPAIGN_NAME_HERO");
    Gamedata::CampaignBuilder campaignBuilder(builder);
    campaignBuilder.add_Id(SIDE_CAMPAIGN);
    campaignBuilder.add_NameKey(name);
    campaignBuilder.add_Maps(maps);
    builder.Finish(campaignBuilder.Finish());
    view->SetCampaigns(flatbuffers::GetRoot<Gamedata::Campaign>(builder.GetBufferPointer()), nullptr);
    EXPECT_FALSE(IsShowing("CampaignView.ClubSupportRequestButton"));

    Get<DispatchSystem>()->Dispatch(DPlayerLevelUpPopupShown{});
    Get<DispatchSystem>()->Dispatch(DPlayerLevelUpPopupClosed{});
    Settle();
    EXPECT_FALSE(IsShowing("CampaignView.ClubSupportRequestButton"));
    EXPECT_TRUE(IsShowing("CampaignView.CampaignLabel"));
    // The screen's own campaigns again, before the one made here goes.
    const auto gamedata = Get<GamedataDomainController>();
    view->SetCampaigns(gamedata->GetCampaign(HERO), gamedata->GetCampaign(HERO_HARD));
}

TEST_F(Campaign, AnEndAnsweredAfterThePlayerHasGoneHomeIsRecordedButLeadsNowhere) {
    OpenHeroCampaign();
    TapBattle({HERO, 0, 1, 0});
    Tap("CampaignNodeDetailsView.SelectHeroesButton");
    StartAskedForBattle();
    const auto analytics = WatchAnalytics();
    LeaveWhileTheEndIsReported("pve_battle_end", 5.0f);
    EXPECT_TRUE(IsIn<HomeGameState>());
    EXPECT_FALSE(View("BattleVictoryView"));
    // The battle is remembered all the same, as the server has counted it.
    const auto ended = Server().LastRequest<Serverproto::PveBattleEndRequest>("pve_battle_end");
    const DKelvoSdkLogEventAction completed = BattleCompleted(*analytics);
    EXPECT_EQ(completed.Val, static_cast<int64_t>(ended.star_level()));
    EXPECT_TRUE(completed.Data.contains("PLAY_SPEED"));
    EXPECT_EQ(Get<AccountPrefs>()->GetPlayerString("LAST_HERO_BATTLE_ID"), "10001:0:1:0");
}

TEST_F(Campaign, AFailedEndOfBattleLeadsHomeAndRemembersNothing) {
    OpenHeroCampaign();
    TapBattle({HERO, 0, 1, 0});
    Tap("CampaignNodeDetailsView.SelectHeroesButton");
    StartAskedForBattle();
    Server().Inject("pve_battle_end", Fault::Fail(Serverproto::NotFound));
    ExpectError("End battle call failed, code: ");
    FightToTheRefusedResult();
    EXPECT_FALSE(View("BattleVictoryView"));
    EXPECT_TRUE(Get<AccountPrefs>()->GetPlayerString("LAST_HERO_BATTLE_ID").empty());
}

// The server counts the win, but its answer never comes: the client leads home and reads the record again,
// so that the map shows the battle won with the stars that the server kept, the next one open, and the
// energy taken once.
TEST_F(Campaign, AWinWhoseEndAnswerIsLostShowsOnTheMapOnceTheRecordIsReadAgain) {
    OpenHeroCampaign();
    TapBattle({HERO, 0, 1, 0});
    Tap("CampaignNodeDetailsView.SelectHeroesButton");
    StartAskedForBattle();
    ExpectError("End battle call failed, code: ");
    LoseTheAnswer({.Call = "pve_battle_end"}, [this] { FightToTheRefusedResult(); });
    EXPECT_TRUE(Server().LastRequest<Serverproto::PveBattleEndRequest>("pve_battle_end").win());
    WaitForState<HomeGameState>();
    EXPECT_FALSE(View("BattleVictoryView"));
    uint64_t starsOnServer = 0;
    int64_t energyOnServer = 0;
    Server().Edit([&](Sandbox::World& world) {
        starsOnServer = Sandbox::ProgressAt(world, DCampaignAddress{HERO, 0, 1, 0}.ToProto()).star_level();
        energyOnServer = Sandbox::CountOf(world, Sample::PVE_ENERGY);
    });
    ASSERT_GT(starsOnServer, 0u);
    const auto shown = Get<PlayerDomainController>()->GetCampaignProgress(DCampaignAddress{HERO, 0, 1, 0});
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->star_level(), starsOnServer);
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(Sample::PVE_ENERGY), energyOnServer);
    EXPECT_TRUE(Get<PlayerDomainController>()->GetCampaignProgress(DCampaignAddress{HERO, 0, 2, 0}))
        << "the battle after it is open";

    OpenCampaignsFromHome();
    Tap(Row(HERO));
    WaitForState<CampaignGameState>();
    WaitForView("CampaignNodeDetailsView");
    const Ref<CampaignWorld> world = CampaignWorldShown();
    world->ScrollToAddress({HERO, 0, 2, 0}, true);
    WaitUntil([&] { return static_cast<bool>(world->FindMarker({HERO, 0, 2, 0})->BattleTile()); },
              "the next battle's tile");
    TapBattle({HERO, 0, 2, 0});
    WaitUntil([this] { return Text("CampaignNodeDetailsView.MissionTitleLabel") == "Cinder Gate"; },
              "the next battle's details");
    EXPECT_TRUE(Cast<LabelButton>(Find("CampaignNodeDetailsView.SelectHeroesButton"))->IsInteractable());
}

TEST_F(Campaign, EnergyOutOfStepWithTheServersStartsTheGameAgain) {
    OpenHeroCampaign();
    TapBattle({HERO, 0, 1, 0});
    Tap("CampaignNodeDetailsView.SelectHeroesButton");
    WaitForState<SquadSelectGameState>();
    // Spent elsewhere, as on another device: only the server knows.
    Server().Edit([](Sandbox::World& world) { Sandbox::SetCount(world, Sample::PVE_ENERGY, 0); });
    ExpectError("Pve battle start request failed, code: 2054");
    Tap("SquadSelectView.BattleButton");
    WaitUntil([this] { return IsShowing("SystemDialogView.ButtonOne"); }, "the sync dialog");
    EXPECT_EQ(Text("SystemDialogView.TitleLabel"), Localize("SYNC_ERROR"));
    EXPECT_EQ(Text("SystemDialogView.Text"), Localize("SYNC_ERROR_MESSAGE"));
    EXPECT_EQ(Text("SystemDialogView.ButtonOneText"), Localize("BUTTON_CONFIRM"));
    EXPECT_FALSE(IsShowing("SystemDialogView.CancelButton"));
    PhotographAtEveryShape("sync_error");

    const auto signIns = [this] { return std::ranges::count(Server().Calls(), "auth_token"); };
    const auto signedInBefore = signIns();
    Tap("SystemDialogView.ButtonOne");
    WaitForHome();
    EXPECT_EQ(signIns(), signedInBefore + 1) << "the game starts again from its sign-in";
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(Sample::PVE_ENERGY), 0);
    EXPECT_FALSE(View("SystemDialogView"));
}

TEST_F(Campaign, FailedDetailsLeadHome) {
    OpenSelector();
    Server().Inject("campaign_detail", Fault::Fail(Serverproto::NotFound));
    ExpectError("Failed to get campaign map details");
    Tap(Row(HERO));
    WaitForHome();
    EXPECT_FALSE(IsIn<CampaignGameState>());
}

TEST_F(Campaign, DetailsWithoutTheChosenBattleOpenTheMapAgain) {
    OpenSelector();
    // An empty reply reads as details with no maps at all; the second is whole.
    Server().Inject("campaign_detail", Fault::Empty());
    ExpectError("Invalid campaign node for details");
    Tap(Row(HERO));
    WaitUntil([this] { return IsIn<CampaignGameState>() && IsShowing("CampaignView.MapSelector"); },
              "the map");
    Wait(1);
    EXPECT_EQ(std::ranges::count(Server().Calls(), "campaign_detail"), 2);
    EXPECT_FALSE(IsShowing("CampaignNodeDetailsView.SelectHeroesButton"));
    TapBattle({HERO, 0, 1, 0});
    WaitUntil([this] { return IsShowing("CampaignNodeDetailsView.SelectHeroesButton"); },
              "the battle's details");
}

TEST_F(Campaign, AnEnemyShowsWhileHeldAndTheBonusLootExplainsItself) {
    OpenHeroCampaign();
    const auto enemy = FindAll<UnitListItem>("CampaignNodeDetailsView.EnemiesScrollRect").front();
    User().Press(enemy);
    Wait(0.5f);
    WaitForView("MiniUnitDetailsView");
    Screenshot("campaign_mini_unit_details");
    EXPECT_EQ(Text("MiniUnitDetailsView.NameLabel"), Localize("UNIT_NAME_MUDLING"));
    User().Release();
    WaitUntilGone("MiniUnitDetailsView");
    // A tap, lifted at once, is no tap of its own: the card answers only a finger held on it.
    EXPECT_FALSE(Cast<Button>(Find("CampaignNodeDetailsView.EnemiesScrollRect/UnitListItem[0]._clickHandler"))
                     ->Clicked.HasListeners());

    PressBack();
    Tap("CampaignView.BonusInfoButton");
    WaitForView("BonusLootDetailsPopupView");
    // The popup is sized for the few bonuses that run at once: one leaves no box of empty rows below it.
    AtEveryShape(
        [&](const std::string& shape) {
            Wait(0.3f);
            Screenshot("campaign_bonus_loot_" + shape);
            EXPECT_THAT(Texts("BonusLootDetailsPopupView"), Contains("Harvest Festival"));
            const Rect list = View<BonusLootDetailsPopupView>()->ListBounds()->ScreenBounds();
            float top = list.YMax();
            float bottom = list.y;
            float rowHeight = 0;
            for (const Ref<BonusLootDetailsListItem>& row :
                 FindAll<BonusLootDetailsListItem>("BonusLootDetailsPopupView.BonusLootRect")) {
                if (row->IsVisible()) {
                    const Rect bounds = Cast<RectTransform>(row->GetTransform())->ScreenBounds();
                    top = std::min(top, bounds.y);
                    bottom = std::max(bottom, bounds.YMax());
                    rowHeight = bounds.height;
                }
            }
            ASSERT_GT(rowHeight, 0) << "no bonus shown at " << shape;
            EXPECT_LT(list.height - (bottom - top), 2 * rowHeight) << shape;
        },
        900);
}

// The bonus loot's popup keeps nothing of what it lists: left for another screen, as a link from outside
// leaves it, the campaign comes back without it rather than with an empty one.
TEST_F(Campaign, TheBonusLootLeftForAnotherScreenDoesNotComeBackEmpty) {
    OpenHeroCampaign();
    PressBack();
    Tap("CampaignView.BonusInfoButton");
    WaitForView("BonusLootDetailsPopupView");
    Get<GameStateMachine>()->EnterState<InventoryGameState>();
    WaitForState<InventoryGameState>();
    PressBack();
    WaitForState<CampaignGameState>();
    Settle();
    EXPECT_FALSE(View("BonusLootDetailsPopupView"));
    Tap("CampaignView.BonusInfoButton");
    WaitForView("BonusLootDetailsPopupView");
    EXPECT_THAT(Texts("BonusLootDetailsPopupView"), Contains("Harvest Festival"));
}

TEST_F(Campaign, UsedUpAttemptsAreBoughtBackOnce) {
    OpenTheLimitedBattleWithItsAttemptsUsedUp();
    Screenshot("campaign_no_attempts");
    EXPECT_TRUE(IsShowing("CampaignNodeDetailsView.RefreshAttemptsButton"));
    Tap("CampaignNodeDetailsView.RefreshAttemptsButton");
    WaitForView("CampaignLimitedAttemptRefreshPopupView");
    Screenshot("campaign_attempt_refresh");
    const int64_t gems = Get<PlayerDomainController>()->GetItemCount(2);
    Tap("CampaignLimitedAttemptRefreshPopupView.RefreshButton");
    WaitUntilGone("CampaignLimitedAttemptRefreshPopupView");
    EXPECT_THAT(Server().Calls(), Contains("buy_pve_refresh"));
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(2), gems - 25);
    EXPECT_TRUE(IsShowing("CampaignNodeDetailsView.SelectHeroesButton"));
    EXPECT_FALSE(IsShowing("CampaignNodeDetailsView.RefreshAttemptsButton"));
}

// A progress that comes while the map is open (here, attempts bought back) redraws the tiles' locks by the
// same rule as the map was first drawn and the battle button follows: the battles after a chest that waits
// to be claimed stay shut, though the server has opened them.
// A player looks at a battle's details, taps a waiting chest on the map and closes its choice without
// claiming. The chest's choice moves the selection, so the details that still showed the battle would act on
// the chest's node: the panel goes with the selection, and the battle tapped again acts on itself.
TEST_F(Campaign, AChestsChoiceClosedUnclaimedLeavesNoPanelActingOnTheChest) {
    Server().Edit(&FillTheFirstMapsChest);
    OpenTheLimitedBattleWithItsAttemptsUsedUp();
    ASSERT_EQ(Text("CampaignNodeDetailsView.MissionTitleLabel"), "Cinder Gate");
    const Ref<CampaignWorld> world = CampaignWorldShown();
    world->ScrollToAddress({HERO, 0, 3, 0}, true);
    Wait(2);
    const Ref<CampaignRewardTile> chest = world->GetComponentInChildren<CampaignRewardTile>();
    ASSERT_TRUE(chest && chest->Claimable());
    Tap(chest);
    WaitForView("PlayerActivityChooseRewardView");
    PressBack();
    WaitUntilGone("PlayerActivityChooseRewardView");
    EXPECT_THAT(Server().Calls(), Not(Contains("claim_activity")));
    EXPECT_FALSE(IsShowing("CampaignNodeDetailsView")) << "details of a battle the selection left";

    TapBattle(LIMITED);
    WaitForView("CampaignNodeDetailsView");
    EXPECT_EQ(Text("CampaignNodeDetailsView.MissionTitleLabel"), "Cinder Gate");
    const auto before = ActsOnShown::Look(*Get<ViewController>());
    Tap("CampaignNodeDetailsView.RefreshAttemptsButton");
    WaitForView("CampaignLimitedAttemptRefreshPopupView");
    EXPECT_THAT(
        ActsOnShown::AfterATap(before, ActsOnShown::Look(*Get<ViewController>()), "CampaignNodeDetailsView"),
        testing::IsEmpty());
    PressBack();
    WaitUntilGone("CampaignLimitedAttemptRefreshPopupView");
}

TEST_F(Campaign, BattlesBehindAWaitingChestStayShutWhenProgressComesWhileTheMapIsOpen) {
    const DCampaignAddress nextMap{HERO, 1, 0, 0};
    Server().Edit(&FillTheFirstMapsChest);
    OpenBattleAt(nextMap);
    OpenTheLimitedBattleWithItsAttemptsUsedUp();
    Tap("CampaignNodeDetailsView.RefreshAttemptsButton");
    WaitForView("CampaignLimitedAttemptRefreshPopupView");
    Tap("CampaignLimitedAttemptRefreshPopupView.RefreshButton");
    WaitUntilGone("CampaignLimitedAttemptRefreshPopupView");
    WaitUntil([this] { return !IsShowing("LoadingScrimView"); }, "the scrim to go");
    ASSERT_THAT(Server().Calls(), Contains("buy_pve_refresh"));

    PressBack();
    const Ref<CampaignWorld> world = CampaignWorldShown();
    world->ScrollToAddress(nextMap, true);
    WaitUntil([&] { return static_cast<bool>(world->FindMarker(nextMap)->BattleTile()); }, "the tile");
    Wait(1);
    EXPECT_TRUE(world->FindMarker(nextMap)->BattleTile()->Model().Locked) << "behind the chest";
    TapBattle(nextMap);
    EXPECT_FALSE(Cast<LabelButton>(Find("CampaignNodeDetailsView.SelectHeroesButton"))->IsInteractable());
    Tap("CampaignNodeDetailsView.SelectHeroesButton");
    Wait(1);
    EXPECT_TRUE(IsIn<CampaignGameState>()) << "no squad for a shut battle";
}

TEST_F(Campaign, APopupThatOpensWhileAnAttemptRefreshIsOnItsWayLeavesItsScrimUp) {
    OpenTheLimitedBattleWithItsAttemptsUsedUp();
    Tap("CampaignNodeDetailsView.RefreshAttemptsButton");
    WaitForView("CampaignLimitedAttemptRefreshPopupView");
    const int64_t gems = Get<PlayerDomainController>()->GetItemCount(2);
    const std::string refresh = "CampaignLimitedAttemptRefreshPopupView.RefreshButton";
    OpenAPopupUnderALateAnswer(
        {.Call = "buy_pve_refresh"}, [&] { Tap(refresh); }, UiDriver::PointOn(Find(refresh)));
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(2), gems - 25) << "bought once";
}

TEST_F(Campaign, AnAttemptRefreshWhoseAnswerIsLostIsNotBoughtAgainOnceTheRecordIsReadAgain) {
    OpenTheLimitedBattleWithItsAttemptsUsedUp();
    Tap("CampaignNodeDetailsView.RefreshAttemptsButton");
    WaitForView("CampaignLimitedAttemptRefreshPopupView");
    const int64_t gems = Get<PlayerDomainController>()->GetItemCount(2);

    // The server sells the attempts, but its answer never comes: the client gives up after a minute.
    LoseTheAnswer({.Call = "buy_pve_refresh"},
                  [this] { Tap("CampaignLimitedAttemptRefreshPopupView.RefreshButton"); });
    WaitUntilGone("CampaignLimitedAttemptRefreshPopupView");
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(2), gems - 25);
    EXPECT_TRUE(IsShowing("CampaignNodeDetailsView.SelectHeroesButton"));
    EXPECT_FALSE(IsShowing("CampaignNodeDetailsView.RefreshAttemptsButton")) << "the attempts are back";
    EXPECT_EQ(std::ranges::count(Server().Calls(), "buy_pve_refresh"), 1);
}

TEST_F(Campaign, AClubMatesAttemptsClaimedWhoseAnswerIsLostAreShownBackAndNotClaimedAgain) {
    const DCampaignAddress limited = LIMITED;
    Server().Edit([](Sandbox::World& world) {
        UseUpTheLimitedAttempts(world);
        Sandbox::JoinFirstSampleClub(world);
        Sandbox::PostAnsweredSupport(world, serverproto::CLUB_SUPPORT_REQUEST_CAMPAIGN_ATTEMPT_LIMIT);
    });
    OpenHeroCampaign();
    TapBattle(limited);
    ASSERT_TRUE(IsShowing("CampaignNodeDetailsView.ClubSupportRequestButton"));
    PhotographAtEveryShape("campaign_club_attempts");
    const int64_t gems = Get<PlayerDomainController>()->GetItemCount(2);

    // The server gives the attempts back for the club mate's help, but its answer never comes.
    const auto reads = std::ranges::count(Server().Calls(), "player");
    Server().LoseNextChangeOf("buy_pve_refresh");
    ExpectError("Failed to claim free club support limited attempt refresh");
    Tap("CampaignNodeDetailsView.ClubSupportRequestButton");
    Wait(61.0f);
    EXPECT_EQ(Server().LostChanges(), 1u);
    WaitUntil([&] { return std::ranges::count(Server().Calls(), "player") > reads; },
              "the record read again");
    WaitUntil([this] { return !IsShowing("LoadingScrimView"); }, "the scrim to go");
    Settle();
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(2), gems) << "the help is free";
    EXPECT_TRUE(IsShowing("CampaignNodeDetailsView.SelectHeroesButton")) << "the attempts are back";
    EXPECT_FALSE(IsShowing("CampaignNodeDetailsView.ClubSupportRequestButton"));
    EXPECT_FALSE(IsShowing("CampaignNodeDetailsView.RefreshAttemptsButton"));
    EXPECT_EQ(std::ranges::count(Server().Calls(), "buy_pve_refresh"), 1);
}

TEST_F(Campaign, AnAttemptRefreshBoughtAsTheAttemptsComeBackEndsWithItsReply) {
    const DCampaignAddress limited = LIMITED;
    OpenTheLimitedBattleWithItsAttemptsUsedUp();
    // The attempts come back in two seconds, while the purchase's reply takes four.
    Get<PlayerDomainController>()->GetCampaignProgress(limited)->set_limited_attempt_reset_time(
        static_cast<uint64_t>(Chronos::SyncedRealTimeUtc().ToUnixSeconds() + 2));
    Tap("CampaignNodeDetailsView.RefreshAttemptsButton");
    WaitForView("CampaignLimitedAttemptRefreshPopupView");
    Server().Inject("buy_pve_refresh", Fault::Delay(TimeSpan::FromSeconds(4)));
    Tap("CampaignLimitedAttemptRefreshPopupView.RefreshButton");
    WaitUntilGone("CampaignLimitedAttemptRefreshPopupView");
    EXPECT_THAT(Server().Calls(), Contains("buy_pve_refresh"));
    WaitUntil([this] { return !IsShowing("LoadingScrimView"); }, "the scrim to go");
    EXPECT_TRUE(IsShowing("CampaignNodeDetailsView.SelectHeroesButton"));
}

TEST_F(Campaign, AUnitsAbilitiesAreShownCardByCard) {
    StartAtHome();
    OpenPopup<MiniAbilityDetailsController>(
        New<MiniAbilityDetailsController::UnitContext>(1001, Gamedata::GameMode::GAME_MODE_CAMPAIGN));
    WaitForView("MiniAbilityDetailsView");
    const auto cards = FindAll<MiniAbilityDetailsListItem>("MiniAbilityDetailsView");
    ASSERT_EQ(cards.size(), 4u);
    const std::string first = Text("MiniAbilityDetailsView.AbilityNameLabel");
    // The card chosen shows its ability already, and takes no tap; the others do.
    const auto takesATap = [](const Ref<MiniAbilityDetailsListItem>& card) {
        return card->GetComponentInChildren<Button>()->IsInteractable();
    };
    EXPECT_FALSE(takesATap(cards[0]));
    EXPECT_TRUE(takesATap(cards[2]));
    Tap(cards[2]);
    Screenshot("campaign_mini_ability_details");
    EXPECT_NE(Text("MiniAbilityDetailsView.AbilityNameLabel"), first);
    EXPECT_TRUE(takesATap(cards[0]));
    EXPECT_FALSE(takesATap(cards[2]));
    EXPECT_FALSE(Text("MiniAbilityDetailsView.CurrentLevelDescriptionLabel").empty());
    Tap("MiniAbilityDetailsView.CloseHandlers[0]");
    WaitUntilGone("MiniAbilityDetailsView");

    ExpectError("Could not load MiniAbilityDetailsController with unowned unit");
    OpenPopup<MiniAbilityDetailsController>(
        New<MiniAbilityDetailsController::UnitContext>(1012, Gamedata::GameMode::GAME_MODE_CAMPAIGN));
    EXPECT_FALSE(View("MiniAbilityDetailsView"));
}

TEST_F(Campaign, TheMapIsDrawnByItsOwnCameraOverTheMainCamerasPictureUntilItCloses) {
    const auto stacked = [](const Ref<Camera>& camera) {
        return std::ranges::any_of(Camera::All(),
                                   [&](const Camera* base) { return Lists::Contains(base->Stack, camera); });
    };
    OpenHeroCampaign();
    const Ref<Camera> worldCamera = CampaignWorldShown()->WorldCamera();
    ASSERT_TRUE(worldCamera);
    EXPECT_NE(worldCamera, Camera::Main());
    EXPECT_TRUE(worldCamera->IsOverlay);
    ASSERT_TRUE(Camera::Main());
    EXPECT_TRUE(Lists::Contains(Camera::Main()->Stack, worldCamera))
        << "the main camera draws the map over its picture";

    PressBack();
    PressBack();
    WaitForState<CampaignSelectorGameState>();
    Wait(0.5f);
    EXPECT_FALSE(stacked(worldCamera)) << "no camera keeps the closed map's camera";
}

TEST_F(Campaign, TheMapButtonsScrollTheWorldAndFollowItsScroll) {
    OpenHeroCampaign();
    PressBack();
    WaitUntil([this] { return IsShowing("CampaignView.MapSelector"); }, "the map buttons");
    const auto log = New<ActionLog<DCampaignWorldMapScroll>>();
    Get<DispatchSystem>()->Register(log.Get());
    const auto buttons = FindAll<CampaignMapButtonComponent>("CampaignView.MapSelector");
    ASSERT_EQ(buttons.size(), 2u);
    Screenshot("campaign_map_buttons");
    // The button of the map in view takes no tap, as a chosen tab; the other takes one.
    const auto takes = [&](size_t button) { return buttons[button]->GetComponent<Button>()->IsEnabled(); };
    EXPECT_FALSE(takes(0));
    EXPECT_TRUE(takes(1));
    Tap(buttons[1]);
    Wait(2);
    EXPECT_TRUE(takes(0));
    EXPECT_FALSE(takes(1));
    const Ref<ScrollView> scroll = CampaignWorldShown()->GetComponentInChildren<ScrollView>();
    EXPECT_GT(scroll->HorizontalNormalizedPosition(), 0.3f);
    EXPECT_TRUE(log->All<DCampaignWorldMapScroll>().empty()) << "a scroll by itself reports no map";

    User().Drag(CampaignWorldShown()->FindMarker({HERO, 1, 0, 0}), Vector2(1400, 0));
    Wait(1);
    ASSERT_FALSE(log->All<DCampaignWorldMapScroll>().empty());
    EXPECT_EQ(log->All<DCampaignWorldMapScroll>().back().MapButtonIndex, 0);
    EXPECT_FALSE(takes(0));
    EXPECT_TRUE(takes(1));
    Get<DispatchSystem>()->Unregister(log.Get());
}

TEST_F(Campaign, AClaimableRewardIsChosenAndClaimed) {
    Server().Edit(&FillTheFirstMapsChest);
    OpenHeroCampaign();
    const Ref<CampaignRewardTile> tile = TheFirstMapsChest();
    ASSERT_TRUE(tile);
    EXPECT_TRUE(tile->Claimable());
    Tap(tile);
    WaitForView("PlayerActivityChooseRewardView");
    Screenshot("campaign_choose_reward");
    const auto slots = FindAll<PlayerActivityChooseRewardOptionContainer>("PlayerActivityChooseRewardView");
    ASSERT_EQ(slots.size(), 2u);
    const int64_t gems = Get<PlayerDomainController>()->GetItemCount(2);
    Tap(slots[1]->ClaimButton());
    EXPECT_EQ(Server().LastRequest<Serverproto::ClaimActivityRequest>("claim_activity").reward_choice(), 2u);
    WaitUntil([this] { return !IsIn<CampaignGameState>(); }, "the rewards' reveal");
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(2), gems + 60);
}

// The map chest's reveal offers the free chest of a video. The store buys it, and its reveal goes back to the
// map as the chest's own would, with the map's way back kept: not to a store that the player never opened.
TEST_F(Campaign, TheFreeChestOfAMapChestsRevealLeadsBackToTheMap) {
    // The store, whose video chest the reveal offers, opens at the second level.
    SetLevel(4);
    Server().Edit(&FillTheFirstMapsChest);
    OpenHeroCampaign();
    const Ref<CampaignRewardTile> tile = TheFirstMapsChest();
    ASSERT_TRUE(tile);
    Tap(tile);
    WaitForView("PlayerActivityChooseRewardView");
    Tap(FindAll<PlayerActivityChooseRewardOptionContainer>("PlayerActivityChooseRewardView")[1]
            ->ClaimButton());
    TurnEveryCard();
    Wait(4.0f);
    ASSERT_TRUE(IsShowing("PackOpeningView.OpenAdChestButton._videoAdButton")) << DescribeScreen();
    const int64_t gems = Get<PlayerDomainController>()->GetItemCount(2);
    Tap("PackOpeningView.OpenAdChestButton._videoAdButton");
    WaitUntil([this] { return std::ranges::count(Server().Calls(), "buy_store_item") == 1; },
              "the free chest");
    LeaveTheReveal();
    EXPECT_TRUE(IsIn<CampaignGameState>()) << DescribeScreen();
    EXPECT_GT(Get<PlayerDomainController>()->GetItemCount(2), gems) << "the free chest's gems";
    if (IsShowing("CampaignNodeDetailsView")) {
        PressBack();
        WaitUntilGone("CampaignNodeDetailsView");
    }
    PressBack();
    WaitForState<CampaignSelectorGameState>();
}

// A player on a slow network taps the waiting chest twice, and the chosen reward's claim twice: one choice
// opens, the reward is claimed once and given once.
TEST_F(Campaign, AChestAndItsClaimTappedTwiceAreClaimedOnce) {
    Server().Edit(&FillTheFirstMapsChest);
    OpenHeroCampaign();
    const Ref<CampaignRewardTile> tile = TheFirstMapsChest();
    ASSERT_TRUE(tile);
    const Vector2 onTile = UiDriver::PointOn(tile);
    User().TapAt(onTile);
    Wait(0.1f);
    User().TapAt(onTile);
    WaitForView("PlayerActivityChooseRewardView");
    Settle();
    // The screen's description names each view that shows.
    const std::string screen = DescribeScreen();
    size_t choices = 0;
    for (size_t at = screen.find("PlayerActivityChooseRewardView"); at != std::string::npos;
         at = screen.find("PlayerActivityChooseRewardView", at + 1)) {
        ++choices;
    }
    EXPECT_EQ(choices, 1u) << "one choice open: " << screen;
    const int64_t gems = Get<PlayerDomainController>()->GetItemCount(2);
    const auto slots = FindAll<PlayerActivityChooseRewardOptionContainer>("PlayerActivityChooseRewardView");
    ASSERT_EQ(slots.size(), 2u);
    Server().Inject("claim_activity", Fault::Delay(TimeSpan::FromSeconds(1)));
    const Vector2 onClaim = UiDriver::PointOn(slots[1]->ClaimButton());
    User().TapAt(onClaim);
    Wait(0.1f);
    User().TapAt(onClaim);
    Wait(3);
    EXPECT_EQ(std::ranges::count(Server().Calls(), "claim_activity"), 1);
    WaitUntil([this] { return !IsIn<CampaignGameState>(); }, "the rewards' reveal");
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(2), gems + 60);
}

// The chosen reward's claim with its answer lost: the server gives it, the record is read again, and the
// choice closes, the chest no longer waits on the map, and the reward is counted once.
TEST_F(Campaign, AChestWhoseClaimAnswerIsLostIsNotOfferedAgainOnceTheRecordIsReadAgain) {
    HoldTheGainsToWhatIsKept();
    Server().Edit(&FillTheFirstMapsChest);
    OpenHeroCampaign();
    const Ref<CampaignRewardTile> tile = TheFirstMapsChest();
    ASSERT_TRUE(tile);
    Tap(tile);
    WaitForView("PlayerActivityChooseRewardView");
    const auto slots = FindAll<PlayerActivityChooseRewardOptionContainer>("PlayerActivityChooseRewardView");
    ASSERT_EQ(slots.size(), 2u);
    const int64_t gems = Get<PlayerDomainController>()->GetItemCount(2);
    LoseTheAnswer({.Call = "claim_activity"}, [&] { Tap(slots[1]->ClaimButton()); });
    EXPECT_FALSE(View("PlayerActivityChooseRewardView")) << "the reward was chosen";
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(2), gems + 60);
    const auto shown = CampaignWorldShown()->GetComponentInChildren<CampaignRewardTile>();
    EXPECT_FALSE(shown && shown->Claimable()) << "the chest is opened";
}

TEST_F(Campaign, ARewardNotYetEarnedListsWhatItHolds) {
    OpenHeroCampaign();
    const Ref<CampaignRewardTile> tile = TheFirstMapsChest();
    ASSERT_TRUE(tile);
    EXPECT_TRUE(tile->Locked());
    Tap(tile);
    WaitForView("ItemCountInfoPopupView");
    Screenshot("campaign_reward_contents");
    EXPECT_EQ(Text("ItemCountInfoPopupView.Title"), "Reward");
    EXPECT_THAT(Texts("ItemCountInfoPopupView"), Contains("2,000"));
}

// A row of what a reward holds stands its item's name over its amount, and one that shows no amount, as a
// campaign's showcase, in the middle of its height: its name once stood in the upper half over nothing.
TEST_F(Campaign, AListOfItemsStandsANameWithoutAnAmountInTheMiddleOfItsRow) {
    // How far the name's middle stands from its row's, in pixels, for each row that the list shows: a spare
    // row of its pool waits past its end.
    const auto offsets = [this] {
        std::vector<float> each;
        const Rect list = OnScreen("ItemCountInfoPopupView.ScrollRect");
        for (const Ref<LootTableInfoListItem>& row :
             FindAll<LootTableInfoListItem>("ItemCountInfoPopupView")) {
            const Rect bounds = OnScreen(row);
            if (!row->GetSceneObject()->IsActiveInHierarchy() || bounds.y < list.y - 1.0f ||
                bounds.YMax() > list.YMax() + 1.0f) {
                continue;
            }
            const auto texts =
                Lists::Filter(row->GetSceneObject()->GetComponentsInChildren<TextGraphic>(),
                              [](const Ref<TextGraphic>& text) {
                                  return text->IsActiveAndEnabled() && !text->PlainText().empty();
                              });
            const auto name = std::ranges::max_element(
                texts, {}, [](const Ref<TextGraphic>& text) { return text->FontSize(); });
            if (name != texts.end()) {
                each.push_back(OnScreen(*name).Center().y - bounds.Center().y);
            }
        }
        return each;
    };
    OpenSelector();
    // A showcase item is a button of its own, of one icon; the row's button holds them all.
    const auto showcase = Lists::Filter(
        Row(HERO)->GetSceneObject()->GetComponentsInChildren<Button>(), [](const Ref<Button>& button) {
            return button->IsActiveAndEnabled() &&
                   button->GetSceneObject()->GetComponentsInChildren<InventoryItemIconWidget>().size() == 1;
        });
    ASSERT_FALSE(showcase.empty());
    Tap(showcase.front());
    WaitForView("ItemCountInfoPopupView");
    Wait(0.5f);
    const std::vector<float> alone = offsets();
    ASSERT_FALSE(alone.empty());
    for (const float offset : alone) {
        EXPECT_NEAR(offset, 0.0f, 2.0f) << "a name without an amount stands off its row's middle";
    }
    PressBack();
    WaitUntil([this] { return !IsShowing("ItemCountInfoPopupView"); }, "the popup's close");
    Tap(Row(HERO));
    WaitForState<CampaignGameState>();
    WaitForView("CampaignNodeDetailsView");
    const Ref<CampaignRewardTile> tile = TheFirstMapsChest();
    ASSERT_TRUE(tile);
    Tap(tile);
    WaitForView("ItemCountInfoPopupView");
    Wait(0.5f);
    ASSERT_THAT(Texts("ItemCountInfoPopupView"), Contains("2,000"));
    const std::vector<float> over = offsets();
    ASSERT_FALSE(over.empty());
    for (const float offset : over) {
        EXPECT_GT(std::abs(offset), 10.0f) << "a name with an amount stands in its row's middle, on it";
    }
}

TEST_F(Campaign, ALinkToAGroupThatIsNotListedOpensTheFirstTab) {
    StartAtHome();
    const Gamedata::CampaignGroup* grand = Get<GamedataDomainController>()->GetCampaignGroup(10012);
    ASSERT_NE(grand, nullptr);
    Enter<CampaignSelectorGameState>(New<CampaignSelectorGameState::Context>(grand));
    EXPECT_THAT(Texts("CampaignSelectorView"), Contains("The Heroes' Road"));
}

/// A device that sleeps past a locked campaign's opening wakes to one long frame: the row reads its status
/// again all the same. The player's level still holds the campaign, so it reads as locked, and not as
/// unlocking in a countdown that has run out.
TEST_F(Campaign, ALockedCampaignsCountdownThatEndsInALongFrameReadsTheLockAgain) {
    OpenSelector();
    const auto rowTexts = [this] {
        std::vector<std::string> texts;
        for (const Ref<TextGraphic>& label : Row(VILLAIN)->GetComponentsInChildren<TextGraphic>()) {
            if (label->IsEnabled() && label->GetSceneObject()->IsActiveInHierarchy() &&
                !label->Text().empty()) {
                texts.push_back(label->Text());
            }
        }
        return texts;
    };
    ASSERT_THAT(rowTexts(), Contains(Localize("CAMPAIGN_UNLOCKS_IN")));
    const int64_t dayS = 24 * 60 * 60;
    const DateTime opens =
        Chronos::FromServerTimestampS((Chronos::SyncedRealTimeUtc().ToUnixSeconds() / dayS + 1) * dayS);
    Skip(opens - Chronos::SyncedRealTimeUtc() + TimeSpan::FromHours(1));
    Step();
    EXPECT_THAT(rowTexts(), Not(Contains(Localize("CAMPAIGN_UNLOCKS_IN"))));
    EXPECT_THAT(rowTexts(), Contains(Localize("CAMPAIGN_LOCKED_MORE_INFO")));
}

// The heroes' road in its preview counts down to its start, and the villains' road, locked until a day's
// end, to its opening. Rebound to each other's campaign, as the list does with its rows, each row counts on
// the label that its new campaign shows: "Unlocks in" and "Starts in" each over its own countdown.
TEST_F(Campaign, ARowBoundToAnotherCampaignCountsDownOnThatCampaignsOwnLabel) {
    Server().Override<serverproto::HomeRequest, serverproto::HomeResponse>(
        "home", [](Sandbox::World& world, const serverproto::HomeRequest& request,
                   serverproto::HomeResponse& response) {
            Sandbox::Answer(world, "home", request, response);
            if (response.has_home_battle_select()) {
                serverproto::CampaignModifier& preview =
                    *response.mutable_home_battle_select()->add_modifiers();
                preview.set_campaign_id(HERO);
                preview.set_preview_end_time(world.Now() + 2 * 60 * 60);
            }
        });
    OpenSelector();
    const Ref<CampaignSelectorListItem> heroRow = Row(HERO);
    const Ref<CampaignSelectorListItem> villainRow = Row(VILLAIN);
    const Ref<CampaignModel> hero = heroRow->Campaign();
    const Ref<CampaignModel> villain = villainRow->Campaign();
    ASSERT_EQ(hero->GetStatus().Mode, CampaignModel::Modes::Preview);
    ASSERT_EQ(villain->GetStatus().Mode, CampaignModel::Modes::Locked);
    /// What the row shows under the heading and in the countdown of those fields, "" for one hidden.
    const auto shown = [this](const Ref<CampaignSelectorListItem>& row, std::string_view field) {
        const auto rows = FindAll<CampaignSelectorListItem>("CampaignSelectorView.CampaignScrollGroup");
        const std::string path = "CampaignSelectorView.CampaignScrollGroup/CampaignSelectorListItem[" +
                                 std::to_string(std::ranges::find(rows, row) - rows.begin()) + "]." +
                                 std::string(field);
        return IsShowing(path) ? Text(path) : std::string();
    };
    const auto countdownUnder = [&](const Ref<CampaignSelectorListItem>& row, std::string_view heading) {
        const bool isUnlock = heading == "CAMPAIGN_UNLOCKS_IN";
        return shown(row, isUnlock ? "_unlockInLabel" : "_previewLabel") == Localize(std::string(heading))
                   ? shown(row, isUnlock ? "_unlockInTimerLabel" : "_previewTimerLabel")
                   : std::string();
    };
    ASSERT_THAT(countdownUnder(heroRow, "CAMPAIGN_STARTS_IN"), Not(testing::IsEmpty()));
    ASSERT_THAT(countdownUnder(villainRow, "CAMPAIGN_UNLOCKS_IN"), Not(testing::IsEmpty()));

    heroRow->SetData(villain);
    villainRow->SetData(hero);
    Step();
    EXPECT_THAT(countdownUnder(heroRow, "CAMPAIGN_UNLOCKS_IN"), Not(testing::IsEmpty())) << DescribeScreen();
    EXPECT_THAT(countdownUnder(villainRow, "CAMPAIGN_STARTS_IN"), Not(testing::IsEmpty()))
        << DescribeScreen();
}

TEST_F(Campaign, ALockedCampaignExplainsItsRequirementsAndCountsDownToItsOpening) {
    OpenSelector();
    // The villain campaign is held until the sandbox's day is over; its row counts down to that.
    const int64_t dayS = 24 * 60 * 60;
    const DateTime opens =
        Chronos::FromServerTimestampS((Chronos::SyncedRealTimeUtc().ToUnixSeconds() / dayS + 1) * dayS);
    const auto remaining = [opens] {
        return TimeFormatUtil::FormatTimeSpan(opens - Chronos::SyncedRealTimeUtc(),
                                              LocalizationManager::NumberFormatters(), true);
    };
    EXPECT_TRUE(Shows("Unlocks in"));
    EXPECT_TRUE(Shows(remaining()));
    Tap(Row(VILLAIN));
    WaitForView("CampaignEntryRequirementsPopupView");
    Screenshot("campaign_requirements");
    EXPECT_THAT(Text("CampaignEntryRequirementsPopupView.Text"), HasSubstr("Unlocks in " + remaining()));
    EXPECT_THAT(Text("CampaignEntryRequirementsPopupView.Text"), HasSubstr("Reach player level 7"));
    EXPECT_THAT(Text("CampaignEntryRequirementsPopupView.Text"), HasSubstr("Complete The Heroes' Road"));

    // Close to the end the seconds count down, and once it has passed only the other lines are left.
    Skip(opens - Chronos::SyncedRealTimeUtc() - TimeSpan::FromSeconds(90));
    Step();
    const std::string nearTheEnd = remaining();
    EXPECT_THAT(nearTheEnd, testing::StartsWith("1m "));
    EXPECT_THAT(Text("CampaignEntryRequirementsPopupView.Text"), HasSubstr("Unlocks in " + nearTheEnd));
    Wait(2);
    EXPECT_THAT(Text("CampaignEntryRequirementsPopupView.Text"), HasSubstr("Unlocks in " + remaining()));
    EXPECT_THAT(Text("CampaignEntryRequirementsPopupView.Text"), Not(HasSubstr(nearTheEnd)));
    Wait(92);
    EXPECT_THAT(Text("CampaignEntryRequirementsPopupView.Text"), Not(HasSubstr("Unlocks in")));
    EXPECT_THAT(Text("CampaignEntryRequirementsPopupView.Text"), HasSubstr("Reach player level 7"));
}

/// How far the device's clock stands from the server's: ahead, or behind.
class CampaignClockApart : public Campaign, public testing::WithParamInterface<int> {};

// The device's clock set apart from the server's, ahead or behind: the entry requirements count down by the
// server's clock to zero, stop there, and give way to the other lines when the server's clock says that the
// campaign opens, never counting back up past it.
TEST_P(CampaignClockApart, TheEntryRequirementsCountDownToZeroByTheServersClock) {
    const TimeSpan apart = TimeSpan::FromHours(GetParam());
    OpenSelector();
    const int64_t dayS = 24 * 60 * 60;
    const DateTime opens =
        Chronos::FromServerTimestampS((Chronos::SyncedRealTimeUtc().ToUnixSeconds() / dayS + 1) * dayS);
    Skip(opens - Chronos::SyncedRealTimeUtc() - TimeSpan::FromSeconds(5));
    Tap(Row(VILLAIN));
    WaitForView("CampaignEntryRequirementsPopupView");
    // The server's clock, as the client last heard it, runs on; only the device's is set apart.
    GameClock().SetUtcNow(Clock::UtcNow() + apart);
    const auto seconds = [this]() -> std::optional<int> {
        const std::string text = Text("CampaignEntryRequirementsPopupView.Text");
        const size_t at = text.find("Unlocks in ");
        if (at == std::string::npos) {
            return std::nullopt;
        }
        return std::stoi(text.substr(at + std::string("Unlocks in ").size()));
    };
    std::optional<int> last = seconds();
    ASSERT_TRUE(last.has_value());
    for (int frame = 0; frame < 20 && last; ++frame) {
        Wait(0.5f);
        const std::optional<int> now = seconds();
        if (now) {
            EXPECT_LE(*now, *last) << "counted back up, at "
                                   << Text("CampaignEntryRequirementsPopupView.Text");
            EXPECT_GE(*now, 0);
        }
        last = now;
    }
    EXPECT_GE(Chronos::SyncedRealTimeUtc(), opens);
    EXPECT_THAT(Text("CampaignEntryRequirementsPopupView.Text"), Not(HasSubstr("Unlocks in")));
    EXPECT_THAT(Text("CampaignEntryRequirementsPopupView.Text"), HasSubstr("Reach player level 7"));
}

INSTANTIATE_TEST_SUITE_P(Hours, CampaignClockApart, testing::Values(-24, -1, 1, 24),
                         [](const testing::TestParamInfo<int>& info) {
                             return (info.param < 0 ? "Behind" : "Ahead") +
                                    std::to_string(std::abs(info.param));
                         });

}  // namespace
}  // namespace Taviolo
