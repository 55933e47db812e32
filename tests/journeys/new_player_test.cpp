// A new player's first hours, from a new device: no dead end, no silent button, no screen that hides what it
// gives.

#include <array>
#include <cctype>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/kit/dialogs/system_dialog_manager.h"
#include "app/services/feature_lock_controller.h"
#include "app/services/splash_screen.h"
#include "battle/squad/squad_select_game_state.h"
#include "battle/squad/squad_select_view.h"
#include "battle/stage/battle_unit.h"
#include "engine/core/clock.h"
#include "engine/core/errors.h"
#include "engine/core/format.h"
#include "engine/core/lists.h"
#include "engine/core/strings.h"
#include "engine/device/sign_in_service.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "events/daily/tabs/daily_login_and_reward_tab_view.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/activities/player_activity_choose_reward_view.h"
#include "home/activities/player_activity_game_state.h"
#include "home/services/contextual_message_controller.h"
#include "player/level_up/player_level_up_view.h"
#include "player/model/player_domain_controller.h"
#include "player/widgets/inventory_item_list_item.h"
#include "pve/campaign/battle/pve_battle_game_state.h"
#include "pve/campaign/map/campaign_battle_tile.h"
#include "pve/campaign/map/campaign_battle_tile_marker.h"
#include "pve/campaign/map/campaign_reward_tile.h"
#include "pve/campaign/map/campaign_world.h"
#include "pve/campaign/screen/campaign_game_state.h"
#include "pve/campaign/screen/campaign_map_selector_component.h"
#include "pve/campaign/selector/campaign_selector_game_state.h"
#include "pve/campaign/selector/campaign_selector_view.h"
#include "pve/campaign/widgets/campaign_node_details_view.h"
#include "sandbox/core/fault.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/core/world.h"
#include "sandbox/home/activities.h"
#include "sandbox/pve/campaign_content.h"
#include "sandbox/sdk/plugins.h"
#include "sdk/hub/kelvo_sdk.h"
#include "sdk/support/customer_support.h"
#include "social/club/dungeon/club_dungeon_battle_game_state.h"
#include "social/club/dungeon/club_dungeon_door_select_view.h"
#include "social/club/dungeon/club_dungeon_door_widget.h"
#include "social/club/dungeon/club_dungeon_map_list_item.h"
#include "social/club/dungeon/club_dungeon_map_widget.h"
#include "social/club/dungeon/club_dungeon_node_widget.h"
#include "social/club_war/battle/club_war_battle_game_state.h"
#include "social/club_war/battle/club_war_battle_results_game_state.h"
#include "social/club_war/map/club_war_node_overlay.h"
#include "social/club_war/map/club_war_view.h"
#include "social/club_war/model/club_war_domain_controller.h"
#include "social/pvp/arena/pvp_battle_game_state.h"
#include "social/pvp/arena/pvp_battle_results_game_state.h"
#include "social/pvp/arena/pvp_mode_list_item.h"
#include "social/pvp/koth/koth_battle_game_state.h"
#include "store/pack_opening/pack_opening_card_widget.h"
#include "store/pack_opening/pack_opening_view.h"
#include "store/screen/store_game_state.h"
#include "support/double_tap.h"
#include "support/engine/test_device.h"
#include "support/engine/ui_driver.h"
#include "support/event_ways.h"
#include "support/holding_dialogs.h"
#include "support/sample_gamedata.h"
#include "support/scripted_steps.h"
#include "support/unearned_samples.h"
#include "units/widgets/unit_inventory_list_item.h"
#include "units/widgets/unit_list_item.h"

namespace Taviolo {

class HomeGameState;

namespace {

using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::Eq;
using testing::Ge;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

constexpr uint64_t HERO_CAMPAIGN = 10001;
constexpr uint64_t MORREL = 1008;

/// The heroes' campaign after the tutorial's battle, in the order its map opens it.
struct Stop {
    DCampaignAddress Address;
    const char* Name;
};
const Stop STORY[] = {
    {{HERO_CAMPAIGN, 0, 1, 0}, "Mud Ford"},         {{HERO_CAMPAIGN, 0, 2, 0}, "Cinder Gate"},
    {{HERO_CAMPAIGN, 0, 2, 1}, "Tolla's Stand"},    {{HERO_CAMPAIGN, 0, 3, 0}, "Thorn Hollow"},
    {{HERO_CAMPAIGN, 1, 0, 0}, "Ash Steps"},        {{HERO_CAMPAIGN, 1, 1, 0}, "Moss Bridge"},
    {{HERO_CAMPAIGN, 1, 2, 0}, "Gloomwyrm's Lair"},
};

/// CI plays the story's first stops; FIRST_CAMPAIGN_STOPS=7 plays it to its end.
size_t StopsToPlay() {
    constexpr size_t CI_STOPS = 2;
    const char* setting = std::getenv("FIRST_CAMPAIGN_STOPS");
    return std::min<size_t>(setting ? std::stoul(setting) : CI_STOPS, std::size(STORY));
}

/// The first day's stops after the first start, in the order a new player meets them.
enum class DayStop {
    TheDaysLogin,
    APack,
    AHeroTrained,
    AUnitGeared,
    TheDailyRewards,
    TheRestOfTheStory,
    AnArenaWin,
    AClubJoined,
    TheClubsLevel,
    ItsDungeon,
    AClubWarBattle,
};
constexpr DayStop DAY_STOPS[] = {
    DayStop::TheDaysLogin, DayStop::APack,           DayStop::AHeroTrained,
    DayStop::AUnitGeared,  DayStop::TheDailyRewards, DayStop::TheRestOfTheStory,
    DayStop::AnArenaWin,   DayStop::AClubJoined,     DayStop::TheClubsLevel,
    DayStop::ItsDungeon,   DayStop::AClubWarBattle,
};

/// The level at which a club's dungeon and its war open.
constexpr uint64_t CLUB_BATTLES_LEVEL = 12;

/// The gear of the first tier's first slot, which the story's first battle gives on its first win.
constexpr uint64_t TIN_BLADE = 411;
constexpr int BLADE_SLOT = 0;

/// CI plays the day's first stops; FIRST_DAY_STOPS=11 plays all there are.
size_t DayStopsToPlay() {
    constexpr size_t CI_STOPS = 2;
    const char* setting = std::getenv("FIRST_DAY_STOPS");
    return std::min<size_t>(setting ? std::stoul(setting) : CI_STOPS, std::size(DAY_STOPS));
}

class NewPlayer : public ScriptedSteps {
protected:
    /// Plays the first start as a new player does: past the intro as a guest, through the first battle and
    /// the age gate to home.
    void StartAsNewPlayer(const std::function<void()>& signIn = {}) {
        ReachHomeAsNewPlayer(signIn);
        // The day's login rewards stay for later.
        PressBack();
        WaitUntilGone("DailyLoginAndRewardTabView");
    }

    /// The first start up to home, where the day's login rewards wait.
    void ReachHomeAsNewPlayer(const std::function<void()>& signIn = {}) {
        Launch();
        Tap("TitleView.SkipIntroCinematicButton");
        if (signIn) {
            signIn();
        } else {
            TapText("Play as guest");
        }
        WaitForText("Tap to continue");
        Tap("TitleView.TapToContinueButton");
        ASSERT_TRUE(WaitForTurn());
        FightToTheEnd();
        WaitForView("PlayerLevelUpView");
        Tap("PlayerLevelUpView.CloseHandlers[0]");
        Tap("BattleVictoryView.ContinueButton");
        Tap("AgeGateNameView.AcceptButton");
        WaitForHome();
        // The tips of level 2 come first: the day's login rewards wait for the next arrival.
        TakeTips();
        ComeBackHome();
        WaitForView("DailyLoginAndRewardTabView");
    }

    bool IsDialogShowing() const { return Get<SystemDialogManager>()->IsAnyDialogShowing(); }
    Serverproto::AuthTokenRequest SignInRequest() {
        return Server().LastRequest<Serverproto::AuthTokenRequest>("auth_token");
    }
    /// Home's Battle button, the campaigns' card and the heroes' campaign, which opens on its furthest
    /// battle.
    void OpenHeroCampaign() {
        OpenCampaignsFromHome();
        TakeTheTipsHere();
        Tap(CampaignRow(HERO_CAMPAIGN));
        WaitForState<CampaignGameState>();
        WaitForView("CampaignNodeDetailsView");
        TakeTheTipsHere();
    }

    /// A tip that a screen away from home shows, with the player's level when it showed.
    struct MetTip {
        uint64_t Level = 0;
        std::string Text;
        bool operator==(const MetTip&) const = default;
        friend std::ostream& operator<<(std::ostream& out, const MetTip& tip) {
            return out << "level " << tip.Level << ": " << tip.Text;
        }
    };
    /// Follows the tips that the screen shows, as a player does, and notes them.
    void TakeTheTipsHere() {
        if (Get<ContextualMessageController>()->IsCurrentMessageShowing()) {
            Wait(0.5f);
            PhotographAtEveryShape("new_player_tip_away_" + std::to_string(_tipsMet.size()));
        }
        for (std::string& text : TakeTips()) {
            _tipsMet.push_back({Get<PlayerDomainController>()->Record().level(), std::move(text)});
        }
    }
    std::vector<MetTip> _tipsMet;

    /// Brings the battle's tile into view and taps it, unless its details show already.
    void ChooseBattle(const DCampaignAddress& address, const std::string& name) {
        Wait(1);
        if (View("CampaignNodeDetailsView") && IsShowing("CampaignNodeDetailsView.MissionTitleLabel") &&
            Text("CampaignNodeDetailsView.MissionTitleLabel") == name) {
            return;
        }
        const Engine::Ref<CampaignWorld> world = CampaignWorldShown();
        world->ScrollToAddress(address, true);
        WaitUntil([&] { return static_cast<bool>(world->FindMarker(address)->BattleTile()); }, "the tile");
        Wait(1);
        Tap(world->FindMarker(address)->BattleTile());
        WaitForView("CampaignNodeDetailsView");
        WaitUntil([&] { return Text("CampaignNodeDetailsView.MissionTitleLabel") == name; }, name);
    }

    /// From the battle's details to the map again: the squad that the squad screen fills, or with the first
    /// empty slots filled from the picker, one battle fought card by card, and the results.
    bool FightShownBattle(bool fillTheSquad = false) {
        Tap("CampaignNodeDetailsView.SelectHeroesButton");
        WaitForState<SquadSelectGameState>();
        WaitForView("SquadSelectView");
        Wait(0.5f);
        TakeTheTipsHere();
        if (fillTheSquad) {
            FillEmptySlots();
        }
        Tap("SquadSelectView.BattleButton");
        WaitUntil([this] { return IsIn<PveBattleGameState>() && !View("BattleStateTransitionView"); },
                  "the battle");
        FightToTheEnd();
        const bool won = Server().LastRequest<Serverproto::PveBattleEndRequest>("pve_battle_end").win();
        if (won) {
            // The battle's experience may raise the player's level first.
            WaitUntil([this] { return View("BattleVictoryView") || View("PlayerLevelUpView"); },
                      "the results");
            if (View("PlayerLevelUpView")) {
                WaitUntil([this] { return IsShowing("PlayerLevelUpView.Canvas"); }, "the level's card");
                Tap("PlayerLevelUpView.CloseHandlers[0]");
            }
            Tap("BattleVictoryView.ContinueButton");
        } else {
            Tap("BattleDefeatView.ContinueButton");
        }
        WaitForState<CampaignGameState>();
        WaitForView("CampaignView");
        TakeTheTipsHere();
        ExpectTheChosenBattleBesideItsDetails();
        return won;
    }

    /// The battle whose details the map shows once a battle is over, the next that the win opened or the one
    /// lost, stands framed beside them, not under them.
    void ExpectTheChosenBattleBesideItsDetails() {
        if (!View("CampaignNodeDetailsView") || !IsShowing("CampaignNodeDetailsView.MissionTitleLabel")) {
            return;
        }
        const std::string name = Text("CampaignNodeDetailsView.MissionTitleLabel");
        const Stop* stop = std::ranges::find(STORY, name, [](const Stop& each) { return each.Name; });
        if (stop == std::end(STORY)) {
            return;
        }
        Wait(2);
        const Ref<CampaignBattleTileMarker> marker = CampaignWorldShown()->FindMarker(stop->Address);
        ASSERT_TRUE(marker && marker->BattleTile()) << name << " has no tile on the map";
        const Rect panel =
            Cast<RectTransform>(Find("CampaignNodeDetailsView.Root")->GetTransform())->ScreenBounds();
        EXPECT_FALSE(panel.Overlaps(OnScreen(marker->BattleTile()))) << name << " stands under its details";
    }

    void FillEmptySlots() {
        const auto slots = View<SquadSelectView>()->UnitSlots();
        for (size_t slot = 0; slot < slots.size(); ++slot) {
            if (slots[slot]->UnitId() != 0) {
                continue;
            }
            Tap("SquadSelectView/UnitSlot" + std::to_string(slot) + "/Tap");
            WaitForView("UnitListView");
            Wait(0.5f);
            bool picked = false;
            const auto rows = FindAll<UnitListItem>("UnitListView.ScrollRect");
            for (size_t index = 0; index < rows.size() && !picked; ++index) {
                const uint64_t unit = rows[index]->UnitDefinitionId();
                const bool inSquad =
                    std::ranges::any_of(View<SquadSelectView>()->UnitSlots(),
                                        [&](const auto& each) { return each->UnitId() == unit; });
                const std::string path =
                    "UnitListView.ScrollRect/UnitListItem[" + std::to_string(index) + "]";
                if (rows[index]->IsVisible() && !inSquad && !IsShowing(path + "._ineligibleContainer")) {
                    Tap(rows[index]);
                    picked = true;
                }
            }
            if (!picked) {
                PressBack();
            }
            WaitUntilGone("UnitListView");
        }
    }

    /// The chest of the first map, once its battles have earned it: tapped on the map, one reward chosen,
    /// and its reveal seen to the end.
    void ClaimTheFirstMapsChest() {
        const Engine::Ref<CampaignWorld> world = CampaignWorldShown();
        world->ScrollToAddress({HERO_CAMPAIGN, 0, 3, 0}, true);
        Wait(2);
        const auto tile = world->GetComponentInChildren<CampaignRewardTile>();
        ASSERT_TRUE(tile && tile->Claimable());
        Tap(tile);
        WaitForView("PlayerActivityChooseRewardView");
        Tap(FindAll<PlayerActivityChooseRewardOptionContainer>("PlayerActivityChooseRewardView")[0]
                ->ClaimButton());
        WaitForView("PackOpeningView");
        SeeTheRevealToItsEnd();
        WaitForState<CampaignGameState>();
    }

    /// A pack's cards turned one by one, as a player turns them, and the reveal left by its Continue.
    void SeeTheRevealToItsEnd() {
        WaitUntil(
            [this] {
                return View<PackOpeningView>()->AllPackItemsShown() ||
                       IsShowing("PackOpeningView.FastFowardButton");
            },
            "the reveal");
        if (!View<PackOpeningView>()->AllPackItemsShown()) {
            for (const auto& card : View<PackOpeningView>()->Cards()) {
                WaitUntil([&] { return card->CardButtonReady() || card->IsRevealed(); }, "the card");
                if (card->CardButtonReady()) {
                    Tap(card->CardButton());
                }
            }
            TapText(Localize("PACK_OPENING_CONTINUE"));
        }
        TapText(Localize("PACK_OPENING_CONTINUE"));
    }

    /// Back on the map after Ash Steps, the unlock tracker tells of Morrel, whose shards are now enough; its
    /// Go leads to his card.
    void UnlockMorrel() {
        WaitForView("CardUnlockTrackerView");
        EXPECT_TRUE(Shows("Morrel"));
        PhotographAtEveryShape("new_player_morrel_awaits");
        TapText("Go");
        WaitForView("UnitDetailsView");
        Wait(1.5f);
        Tap("UnitDetailsView.UnlockButton");
        WaitUntil([this] { return static_cast<bool>(Get<PlayerDomainController>()->GetUnit(MORREL)); },
                  "Morrel");
        // Back to the map, where Moss Bridge waits.
        PressBack();
        WaitForState<CampaignGameState>();
    }

    /// Home, past the day's login rewards that wait there, and the collection, whose first heroes are trained
    /// as far as the training material goes.
    void TrainTheStrongestHeroes(size_t count) {
        if (!View("HomeView")) {
            Tap("HudView.HomeButton");
            WaitForHome();
        }
        TakeTips();
        if (View("DailyLoginAndRewardTabView")) {
            PressBack();
            WaitUntilGone("DailyLoginAndRewardTabView");
        }
        Tap("HomeView.InventoryButton");
        WaitForView("UnitInventoryView");
        Wait(0.5f);
        for (size_t index = 0; index < count; ++index) {
            Engine::Ref<UnitInventoryListItem> row;
            for (const auto& each : FindAll<UnitInventoryListItem>("UnitInventoryView.UnitListScrollRect")) {
                if (each->ListItemDataIndex() == static_cast<int>(index)) {
                    row = each;
                }
            }
            ASSERT_TRUE(row) << "no hero at " << index;
            const uint64_t unit = row->UnitDefinitionId();
            const uint64_t before = Get<PlayerDomainController>()->GetUnit(unit)->level();
            Tap(row);
            WaitForView("UnitDetailsView");
            Wait(1.5f);
            Tap("UnitDetailsView.TrainButton");
            WaitForView("UnitTrainingView");
            Tap("UnitTrainingView.TrainButton");
            WaitUntil([&] { return Get<PlayerDomainController>()->GetUnit(unit)->level() > before; },
                      "training");
            PressBack();
            WaitUntilGone("UnitTrainingView");
            PressBack();
            WaitForView("UnitInventoryView");
            Wait(0.5f);
        }
        Tap("HudView.HomeButton");
        WaitForHome();
        if (View("DailyLoginAndRewardTabView")) {
            PressBack();
            WaitUntilGone("DailyLoginAndRewardTabView");
        }
    }

    /// Home again from wherever the player is, past the tips and the day's rewards that wait there.
    void BackHome() {
        // The ask for a rating, which a win of the story may raise, is put off.
        if (View("AppRatingView")) {
            TapText("Not now");
            WaitUntilGone("AppRatingView");
        }
        if (!View("HomeView")) {
            Tap("HudView.HomeButton");
            WaitForHome();
        }
        TakeTips();
        if (View("DailyLoginAndRewardTabView")) {
            PressBack();
            WaitUntilGone("DailyLoginAndRewardTabView");
        }
    }

    /// From home, the collection's hero at `index`, up to its details.
    uint64_t OpenTheHeroAt(size_t index) {
        Tap("HomeView.InventoryButton");
        WaitForView("UnitInventoryView");
        Wait(0.5f);
        Engine::Ref<UnitInventoryListItem> row;
        for (const auto& each : FindAll<UnitInventoryListItem>("UnitInventoryView.UnitListScrollRect")) {
            if (each->ListItemDataIndex() == static_cast<int>(index)) {
                row = each;
            }
        }
        if (!row) {
            ADD_FAILURE() << "no hero at " << index;
            return 0;
        }
        const uint64_t unit = row->UnitDefinitionId();
        Tap(row);
        WaitForView("UnitDetailsView");
        Wait(1.5f);
        return unit;
    }

    /// The story's first battle won, whose first win gives a blade, and the blade put on the strongest hero
    /// from its details' gear slot: the hero grows stronger and the blade is spent.
    void GearTheStrongestHeroWithTheStorysFirstWin() {
        OpenHeroCampaign();
        ChooseBattle(STORY[0].Address, STORY[0].Name);
        ASSERT_TRUE(FightShownBattle()) << STORY[0].Name << " is lost";
        BackHome();
        const int64_t blades = Get<PlayerDomainController>()->GetItemCount(TIN_BLADE);
        ASSERT_GE(blades, 1) << "the first win gave no gear";
        const uint64_t unit = OpenTheHeroAt(0);
        ASSERT_NE(unit, 0u);
        const auto before = Get<PlayerDomainController>()->GetUnit(unit);
        ASSERT_FALSE(before->gear_slot_equipped(BLADE_SLOT));
        Tap("UnitDetailsView.GearSlots[" + std::to_string(BLADE_SLOT) + "]");
        WaitForView("UnitGearView");
        Settle();
        PhotographAtEveryShape("new_player_gear");
        ASSERT_TRUE(IsInteractable("UnitGearView.EquipButton")) << "the blade held cannot be put on";
        Tap("UnitGearView.EquipButton");
        WaitUntil(
            [&] { return Get<PlayerDomainController>()->GetUnit(unit)->gear_slot_equipped(BLADE_SLOT); },
            "the blade put on");
        EXPECT_GT(Get<PlayerDomainController>()->GetUnit(unit)->power_rating(), before->power_rating());
        EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(TIN_BLADE), blades - 1);
        PressBack();
        WaitForView("UnitDetailsView");
        Tap("HudView.HomeButton");
        WaitForHome();
        BackHome();
    }

    /// Home opens the day's rewards again on the next arrival: past the claimed login, the festival's track
    /// and then the explorer's, each at its first reward, and what each gives is the player's.
    void ClaimTheDailyRewards() {
        ComeBackHome();
        WaitForView("DailyLoginAndRewardTabView");
        Settle();
        const auto tabs = [this] {
            return Lists::Filter(
                FindAll<DailyLoginAndRewardTabListItem>("DailyLoginAndRewardTabView.TabScrollRect"),
                [](const auto& tab) { return UiDriver::CanReach(tab); });
        };
        ASSERT_GE(tabs().size(), 3u) << DescribeScreen();
        Tap(At(tabs(), 1));
        WaitForView("DailyRewardView");
        Settle();
        PhotographAtEveryShape("new_player_day_festival");
        Server().ClearCalls();
        Tap("DailyRewardView.ClaimButton");
        WaitUntil([this] { return Lists::Contains(Server().Calls(), "claim_daily_reward"); }, "the claim");
        EXPECT_EQ(
            Server().LastRequest<Serverproto::DailyRewardClaimRequest>("claim_daily_reward").reward_index(),
            0u);
        Settle();
        if (!View("DailyRewardGridView")) {
            Tap(At(tabs(), 2));
        }
        WaitForView("DailyRewardGridView");
        Settle();
        PhotographAtEveryShape("new_player_day_explorer");
        Server().ClearCalls();
        Tap("DailyRewardGridView.ClaimButton");
        WaitUntil([this] { return Lists::Contains(Server().Calls(), "claim_daily_reward"); }, "the claim");
        const auto explorer =
            Server().LastRequest<Serverproto::DailyRewardClaimRequest>("claim_daily_reward");
        EXPECT_EQ(explorer.reward_index(), 0u);
        EXPECT_EQ(explorer.tier_index(), 0u);
        Settle();
        while (View("DailyLoginAndRewardTabView")) {
            PressBack();
            Settle();
        }
        WaitForHome();
    }

    /// Home's Battle button, the arenas' card and the ranked arena's lobby, whose Battle is fought and won
    /// with the squad it offers; its results lead back to the lobby.
    void WinARankedBattle() {
        std::cout << "The arena at level " << Get<PlayerDomainController>()->Record().level() << "\n";
        Tap("HomeView.BattleButton");
        WaitForView("HomeBattleSelectionView");
        Tap("HomeBattleSelectionView.PvpButton");
        WaitForView("PvpModeView");
        Settle();
        TakeTheTipsHere();
        const auto rows = FindAll<PvpModeListItem>("PvpModeView.PvpModeScrollRect");
        ASSERT_FALSE(rows.empty());
        Tap(rows.front()->PvpButton());
        WaitForState<SquadSelectGameState>();
        WaitForView("SquadSelectView");
        WaitUntil([this] { return IsShowing("PvpLobbyView"); }, "the lobby");
        Settle();
        TakeTheTipsHere();
        PhotographAtEveryShape("new_player_arena_lobby");
        Tap("SquadSelectView.BattleButton");
        WaitUntil(
            [this] {
                return IsIn<PvpBattleGameState>() && !View("BattleStateTransitionView") &&
                       !View("RemoteBattleStateTransitionView");
            },
            "the ranked battle");
        FightToTheEnd();
        WaitForState<PvpBattleResultsGameState>();
        WaitUntil(
            [this] {
                return View("PvpBattleResultsVictoryView") || View("PvpBattleResultsDefeatView") ||
                       View("PvpBattleResultsRankView");
            },
            "the ranked results");
        if (IsShowing("PvpBattleResultsRankView")) {
            Tap("PvpBattleResultsRankView.ContinueButton");
        }
        WaitUntil(
            [this] {
                return IsShowing("PvpBattleResultsVictoryView") || IsShowing("PvpBattleResultsDefeatView");
            },
            "the result");
        PhotographAtEveryShape("new_player_arena_result");
        const bool won = View("PvpBattleResultsVictoryView") != nullptr;
        EXPECT_TRUE(won) << "a new player's first ranked battle is lost";
        Tap(std::string(won ? "PvpBattleResultsVictoryView" : "PvpBattleResultsDefeatView") +
            ".ContinueButton");
        WaitForState<SquadSelectGameState>();
        Tap("HudView.HomeButton");
        WaitForHome();
        BackHome();
    }

    /// The story's richest battle won at once, with the energy that the player has, as often as it takes to
    /// reach the level at which the club's battles open.
    void WinAtOnceUpToTheClubsLevel() {
        constexpr int MOST_ROUNDS = 12;
        const auto level = [this] { return Get<PlayerDomainController>()->Record().level(); };
        // The story won, its map opens on no battle of its own.
        OpenCampaignsFromHome();
        TakeTheTipsHere();
        Tap(CampaignRow(HERO_CAMPAIGN));
        WaitForState<CampaignGameState>();
        WaitForView("CampaignView");
        TakeTheTipsHere();
        // Instant wins are had of a battle won with every star: the furthest such battle of the story pays
        // most.
        const Stop* richest = nullptr;
        for (auto stop = std::rbegin(STORY); stop != std::rend(STORY) && !richest; ++stop) {
            ChooseBattle(stop->Address, stop->Name);
            if (IsInteractable("CampaignNodeDetailsView.SimButton")) {
                richest = &*stop;
            }
        }
        ASSERT_TRUE(richest) << "no battle of the story can be won at once";
        std::cout << "Instant wins of " << richest->Name << "\n";
        for (int round = 0; round < MOST_ROUNDS && level() < CLUB_BATTLES_LEVEL; ++round) {
            SCOPED_TRACE(round);
            ChooseBattle(richest->Address, richest->Name);
            Tap("CampaignNodeDetailsView.SimButton");
            WaitForView("InstantBattleView");
            Settle();
            std::string most;
            for (const char* each : {"InstantBattleView.NoAttemptsButtonContainer.MaxUse",
                                     "InstantBattleView.AttemptsButtonContainer.MaxUse"}) {
                if (IsShowing(each) && IsInteractable(each)) {
                    most = each;
                }
            }
            ASSERT_FALSE(most.empty())
                << "no energy for an instant win at level " << level() << ": " << DescribeScreen();
            const uint64_t before = level();
            Server().ClearCalls();
            Tap(most);
            WaitUntil([this] { return Lists::Contains(Server().Calls(), "instant_battle"); }, "the wins");
            Settle();
            if (View("PlayerLevelUpView")) {
                WaitUntil([this] { return IsShowing("PlayerLevelUpView.Canvas"); }, "the level's card");
                Tap("PlayerLevelUpView.CloseHandlers[0]");
                WaitUntilGone("PlayerLevelUpView");
                Settle();
            }
            // What was won shows, whether the level rose or not.
            EXPECT_TRUE(IsShowing("InstantBattleView.RewardScrollRoot")) << DescribeScreen();
            EXPECT_GE(level(), before);
            PressBack();
            WaitUntilGone("InstantBattleView");
            TakeTheTipsHere();
        }
        std::cout << "The club's battles at level " << level() << "\n";
        ASSERT_GE(level(), CLUB_BATTLES_LEVEL);
        BackHome();
    }

    /// Whether the screens that the journey passes have each of their greyed controls tapped.
    bool _tapsGreyedControls = false;

    /// Where the journey taps the greyed controls, each control of the screen that is greyed or locked is
    /// tapped once, as a new player tries it: it says why, by an alert, a toast or anything else that the
    /// player sees change. An alert that it raised is answered.
    void TapTheGreyedControls(const std::string& screen) {
        if (!_tapsGreyedControls) {
            return;
        }
        constexpr float MOVING_LOOK_S = 1.1f;
        constexpr float OFF_TAP_LOOK_S = 0.3f;
        std::set<std::string> tapped;
        for (;;) {
            Ref<Selectable> control;
            for (const Ref<Selectable>& each : ReachableButOff()) {
                if (!control && !tapped.contains(PathOf(each)) && !DoubleTap::IsTabOn(each) &&
                    !DoubleTap::StandsChosen(each)) {
                    control = each;
                }
            }
            if (!control) {
                return;
            }
            const std::string path = PathOf(control);
            tapped.insert(path);
            std::cout << "Greyed on " << screen << ": " << path << "\n";
            // What moves by itself just before the tap is not taken for what the tap said.
            const Look earlier = LookAtScreen();
            Wait(MOVING_LOOK_S);
            const Look before = LookAtScreen();
            if (!UiDriver::IsReachable(control)) {
                continue;
            }
            User().TapAt(UiDriver::PointOn(control));
            Wait(OFF_TAP_LOOK_S);
            std::set<std::string> changed = Differences(before, LookAtScreen());
            for (const std::string& moving : Differences(earlier, before)) {
                changed.erase(moving);
            }
            EXPECT_FALSE(changed.empty()) << "On " << screen << ", " << path
                                          << ", which is off, says nothing of why. " << DescribeScreen();
            Settle();
            for (int answered = 0; answered < 3 && IsDialogShowing(); ++answered) {
                PressBack();
                Settle();
            }
        }
    }

    /// From home, a club found and joined, and back home from its hub.
    void JoinAClub() {
        JoinClubFromHome();
        Settle();
        TakeTheTipsHere();
        TapTheGreyedControls("the club's hub");
        PhotographAtEveryShape("new_player_club_joined");
        EXPECT_EQ(Get<PlayerDomainController>()->Record().club_role(), Serverproto::MEMBER_ROLE);
        PressBack();
        WaitForHome();
        BackHome();
    }

    /// From home, the club's hub, as a member finds it.
    void OpenTheClubsHub() {
        Tap("HomeView.SocialButton");
        WaitUntil([this] { return View("ClubHubView") || View("SocialHubView") || View("FriendsView"); },
                  "the social screens");
        if (!View("ClubHubView")) {
            TapText("Club");
        }
        WaitForView("ClubHubView");
        Settle();
        TakeTheTipsHere();
    }

    /// The club's dungeon from its hub: the first floor not yet beaten fought with the squad the screen
    /// fills, a door chosen after a win, and back to the hub.
    void FightTheClubsDungeon() {
        OpenTheClubsHub();
        Tap("ClubHubView.ClubDungeonButton");
        WaitForView("ClubDungeonView");
        Settle();
        TakeTheTipsHere();
        PhotographAtEveryShape("new_player_club_dungeon");
        const auto list = Cast<WrappedScrollRect>(Find("ClubDungeonView.MapsScrollList"));
        Engine::Ref<ClubDungeonNodeWidget> floor;
        for (int map = 0; map < list->DataCount() && !floor; ++map) {
            list->GoToIndex(map);
            Settle();
            const auto item = Cast<ClubDungeonMapListItem>(list->GetItem(map));
            ASSERT_TRUE(item && item->MapWidget()) << "map " << map << " is not shown";
            for (const auto& node : item->MapWidget()->Nodes()) {
                if (!floor && !node->IsCompleted()) {
                    floor = node;
                }
            }
        }
        ASSERT_TRUE(floor) << "no floor left to fight";
        Tap(floor->SelectButton());
        WaitForView("CampaignNodeDetailsView");
        Settle();
        ASSERT_TRUE(IsInteractable("CampaignNodeDetailsView.SelectHeroesButton")) << DescribeScreen();
        Tap("CampaignNodeDetailsView.SelectHeroesButton");
        WaitForState<SquadSelectGameState>();
        WaitForView("SquadSelectView");
        Settle();
        TakeTheTipsHere();
        FillEmptySlots();
        Tap("SquadSelectView.BattleButton");
        WaitUntil([this] { return IsIn<ClubDungeonBattleGameState>() && !View("BattleStateTransitionView"); },
                  "the dungeon's battle");
        FightToTheEnd();
        WaitUntil([this] { return View("BattleVictoryView") || View("BattleDefeatView"); }, "the results");
        const bool won = View("BattleVictoryView") != nullptr;
        EXPECT_TRUE(won) << "a new player's squad loses the club's first floor";
        if (won) {
            Tap("BattleVictoryView.ContinueButton");
            WaitUntil([this] { return View("ClubDungeonDoorSelectView") || View("ClubDungeonView"); },
                      "the way on");
            if (View("ClubDungeonDoorSelectView")) {
                Settle();
                PhotographAtEveryShape("new_player_club_dungeon_doors");
                Tap(View<ClubDungeonDoorSelectView>()->MapWidget()->Doors().at(0)->DoorButton());
                Settle();
                PhotographAtEveryShape("new_player_club_dungeon_door_chosen");
                // The door tells where it leads, and its Continue goes back to the dungeon.
                if (View("ClubDungeonDoorSelectView")) {
                    TapText("Continue");
                }
            }
        } else {
            Tap("BattleDefeatView.ContinueButton");
        }
        WaitForView("ClubDungeonView");
        PressBack();
        WaitForView("ClubHubView");
        Tap("HudView.HomeButton");
        WaitForHome();
        BackHome();
    }

    /// Leaves the war's map for home.
    void LeaveTheWar() {
        PressBack();
        WaitForView("ClubHubView");
        Tap("HudView.HomeButton");
        WaitForHome();
        BackHome();
    }

    /// The club's war from its hub: signed up for, come back to as each phase ends until its battle has
    /// begun, and a rival's base next to the club's attacked with the squad that the screen fills.
    void FightAClubWarBattle() {
        OpenTheClubsHub();
        Tap("ClubHubView.ClubWarButton");
        WaitForView("ClubWarView");
        Settle();
        TakeTheTipsHere();
        const auto war = Get<ClubWarDomainController>();
        ASSERT_EQ(war->CurrentPhaseType(), Gamedata::ClubWarPhaseType::Registration) << DescribeScreen();
        TapTheGreyedControls("the war's sign-ups");
        PhotographAtEveryShape("new_player_club_war_sign_up");
        Tap("ClubWarView.MemberRegisterButton");
        WaitForView("ClubWarMemberRegisterPopupView");
        Tap("ClubWarMemberRegisterPopupView.RegisterButton");
        WaitUntilGone("ClubWarMemberRegisterPopupView");
        WaitUntil([this] { return IsShowing("ClubWarView.MemberUnregisterButton"); }, "the sign-up");
        // The player leaves the war and comes back as each phase ends, until its battle has begun.
        constexpr int MOST_PHASES = 4;
        for (int phase = 0;
             phase < MOST_PHASES && war->CurrentPhaseType() != Gamedata::ClubWarPhaseType::Battle; ++phase) {
            const TimeSpan left = war->CurrentPhaseEndTime() - Chronos::SyncedRealTimeUtc();
            ASSERT_GT(left.TotalSeconds(), 0) << "phase " << static_cast<int>(war->CurrentPhaseType());
            LeaveTheWar();
            Skip(left + TimeSpan::FromSeconds(1));
            ComeBackHome();
            BackHome();
            OpenTheClubsHub();
            Tap("ClubHubView.ClubWarButton");
            WaitForView("ClubWarView");
            Settle();
        }
        ASSERT_EQ(war->CurrentPhaseType(), Gamedata::ClubWarPhaseType::Battle) << DescribeScreen();
        TakeTheTipsHere();
        TapTheGreyedControls("the war's battle");
        PhotographAtEveryShape("new_player_club_war_battle_phase");
        const std::string ours = war->GetClubIdForTeam(war->LocalPlayerTeam());
        Engine::Ref<ClubWarNodeOverlay> rival;
        for (const auto& overlay : View<ClubWarView>()->NodeOverlays()) {
            if (!rival && !war->IsNodeOwnedByClub(overlay->Id(), ours) &&
                war->TeamOwnsAdjacentNode(war->LocalPlayerTeam(), overlay->Id())) {
                rival = overlay;
            }
        }
        ASSERT_TRUE(rival) << "no rival's base next to the club's";
        Tap(rival->NodeButton());
        WaitForView("ClubWarNodePopupView");
        Settle();
        TapTheGreyedControls("a rival's base");
        PhotographAtEveryShape("new_player_club_war_base");
        // The first defence that the club has not beaten yet.
        std::string attack;
        for (int row = 0; row < 5 && attack.empty(); ++row) {
            const std::string each = Format(
                "ClubWarNodePopupView.DefensesScrollRect/ClubWarSquadListItem[{0}]._battleButton", row);
            if (IsShowing(each) && IsInteractable(each)) {
                attack = each;
            }
        }
        ASSERT_FALSE(attack.empty()) << DescribeScreen();
        Tap(attack);
        WaitForState<SquadSelectGameState>();
        WaitUntil([this] { return IsShowing("SquadSelectView.BattleButton"); }, "the squad");
        FillEmptySlots();
        Tap("SquadSelectView.BattleButton");
        WaitUntil(
            [this] {
                return IsIn<ClubWarBattleGameState>() && !View("BattleStateTransitionView") &&
                       !View("RemoteBattleStateTransitionView");
            },
            "the attack");
        FightToTheEnd();
        WaitForState<ClubWarBattleResultsGameState>();
        WaitUntil(
            [this] {
                return View("ClubWarBattleResultsVictoryView") || View("ClubWarBattleResultsDefeatView");
            },
            "the results");
        Settle();
        PhotographAtEveryShape("new_player_club_war_result");
        const std::string result = View("ClubWarBattleResultsVictoryView") ? "ClubWarBattleResultsVictoryView"
                                                                           : "ClubWarBattleResultsDefeatView";
        std::cout << "The club war's battle: " << result << "\n";
        Tap(result + ".ContinueButton");
        WaitForView("ClubWarView");
    }

    /// The stops of the story from `first` up to `end`, each chosen on the map and won.
    void PlayTheStory(size_t first, size_t end) {
        for (size_t stop = first; stop < end; ++stop) {
            const Stop& at = STORY[stop];
            SCOPED_TRACE(at.Name);
            if (at.Address.MapIndex == 1 && at.Address.NodeIndex == 0) {
                ClaimTheFirstMapsChest();
            }
            const bool needsMorrel = std::string_view(at.Name) == "Moss Bridge";
            if (needsMorrel) {
                UnlockMorrel();
            }
            if (stop + 1 == std::size(STORY)) {
                // The boss asks for more than level 1: the training material a new player has goes into the
                // two strongest heroes first.
                TrainTheStrongestHeroes(2);
                OpenHeroCampaign();
            }
            ChooseBattle(at.Address, at.Name);
            TapTheGreyedControls(at.Name);
            PhotographAtEveryShape(std::string("new_player_campaign_") + std::to_string(stop));
            ASSERT_TRUE(
                Cast<LabelButton>(Find("CampaignNodeDetailsView.SelectHeroesButton"))->IsInteractable());
            ASSERT_TRUE(FightShownBattle(needsMorrel)) << at.Name << " is lost";
            if (needsMorrel) {
                EXPECT_THAT(
                    Server().LastRequest<Serverproto::PveBattleStartRequest>("pve_battle_start").units(),
                    Contains(MORREL));
            }
        }
    }

    int SignIns() { return static_cast<int>(std::ranges::count(Server().Calls(), "auth_token")); }

    // What a new account is given.

    /// Levels that one win raises at least, when the experience for them waits.
    static constexpr uint64_t LEVELS_AT_ONCE = 12;
    /// The rewards box's room around its rows, on each side, in points of the screen.
    static constexpr float MAX_REWARDS_BOX_MARGIN = 160.0f;

    /// Whether the rectangle lies within the other, give or take a point.
    static bool IsWithin(const Rect& inner, const Rect& outer) {
        constexpr float SLACK = 1.0f;
        return inner.x >= outer.x - SLACK && inner.y >= outer.y - SLACK &&
               inner.XMax() <= outer.XMax() + SLACK && inner.YMax() <= outer.YMax() + SLACK;
    }
};

TEST_F(NewPlayer, EscapeAtHomeAsksWhetherToQuitAndDoesNothingElse) {
    StartAsNewPlayer();
    PressBack();
    WaitForText("Quit the game?");
    PhotographAtEveryShape("new_player_quit_dialog");
    EXPECT_FALSE(Runtime::IsQuitting());
    // A second Escape closes the question; the game goes on at home, drawing.
    PressBack();
    WaitUntil([&] { return !IsDialogShowing(); }, "the question to close");
    EXPECT_FALSE(Runtime::IsQuitting());
    EXPECT_TRUE(IsIn<HomeGameState>());

    PressBack();
    TapText("Keep Playing");
    EXPECT_FALSE(IsDialogShowing());
    EXPECT_FALSE(Runtime::IsQuitting());

    PressBack();
    TapText("Quit");
    EXPECT_TRUE(Runtime::IsQuitting());
}

// The back key on the first screens does what it does at home where there is nothing to close or to step back
// to: it skips the film as its button does, and it asks whether to quit over the notice that is all that the
// screen offers, at the closed case and in the first battle, which has no menu. The key again closes the
// question, and what stood under it stands again.
TEST_F(NewPlayer, EscapeOnTheFirstScreensSkipsTheFilmOrAsksWhetherToQuit) {
    Phone().SignIn.Error = std::string(SignInService::UNAVAILABLE);
    Launch();
    WaitUntil([this] { return IsShowing("TitleView.SkipIntroCinematicButton"); }, "the film's skip");
    PressBack();
    WaitUntil([this] { return !IsShowing("TitleView.SkipIntroCinematicButton"); }, "the film to be skipped");
    EXPECT_EQ(Time::Scale(), 1);

    const std::string notice = Localize("AUTH_GAME_CENTER_DIALOG_TEXT");
    WaitForText(notice);
    WaitUntil([] { return !SplashScreen::Instance(); }, "the logos to make way");
    PressBack();
    WaitForText("Quit the game?");
    PhotographAtEveryShape("new_player_quit_over_the_notice");
    EXPECT_FALSE(Shows(notice));
    PressBack();
    WaitForText(notice);
    EXPECT_FALSE(Shows("Quit the game?"));
    EXPECT_FALSE(Runtime::IsQuitting());
    TapText("Play as guest");

    WaitForText("Tap to continue");
    PressBack();
    WaitForText("Quit the game?");
    PressBack();
    WaitUntil([&] { return !IsDialogShowing(); }, "the question to close");
    EXPECT_TRUE(IsShowing("TitleView.TapToContinueButton"));
    EXPECT_FALSE(Runtime::IsQuitting());

    Tap("TitleView.TapToContinueButton");
    ASSERT_TRUE(WaitForTurn());
    PressBack();
    WaitForText("Quit the game?");
    PhotographAtEveryShape("new_player_quit_in_the_first_battle");
    TapText("Keep Playing");
    WaitUntil([&] { return !Shows("Quit the game?"); }, "the question to close");
    EXPECT_TRUE(Get<GameStateMachine>()->IsInBattle());
    PressBack();
    TapText("Quit");
    EXPECT_TRUE(Runtime::IsQuitting());
}

TEST_F(NewPlayer, ADeviceWithoutAGamesAccountSaysSoOnceAndGoesOnAsAGuest) {
    Phone().SignIn.Error = std::string(SignInService::UNAVAILABLE);
    StartAsNewPlayer([this] {
        WaitForText(Localize("AUTH_GAME_CENTER_DIALOG_TEXT"));
        WaitUntil([] { return !SplashScreen::Instance(); }, "the logos to make way");
        PhotographAtEveryShape("new_player_no_games_account");
        // Nothing here can be signed in to, so nothing offers to try again.
        EXPECT_FALSE(Shows(Localize("AUTH_GOOGLE_PLAY_GAMES_DIALOG_BUTTON_SIGN_IN")));
        TapText("Play as guest");
    });
    EXPECT_EQ(SignInRequest().auth_type(), Serverproto::ANON_ANDROID);
    EXPECT_EQ(Phone().SignIn.Attempts, 1);

    // The next start asks the platform again, silently, and goes on as the same guest.
    const std::string guest = SignInRequest().anon_id();
    Quit();
    Server().ClearCalls();
    Launch();
    WaitUntil([this] { return SignIns() == 1; }, "the sign-in");
    EXPECT_FALSE(IsDialogShowing());
    Tap("TitleView.TapToContinueButton");
    WaitForHome();
    EXPECT_EQ(Phone().SignIn.Attempts, 2);
    EXPECT_EQ(SignInRequest().anon_id(), guest);
}

TEST_F(NewPlayer, ASignInRetriedFromTheGuestQuestionReachesHome) {
    // The first attempt is cancelled; the account is there on the second.
    StartAsNewPlayer([this] {
        WaitForText(Localize("AUTH_GOOGLE_PLAY_GAMES_DIALOG_TEXT"));
        Phone().SignIn.AccountId = "games-50";
        TapText("Sign in");
    });
    EXPECT_EQ(Phone().SignIn.Attempts, 2);
    EXPECT_EQ(SignInRequest().auth_type(), Serverproto::GOOGLE_PLAY);
    EXPECT_EQ(SignInRequest().auth_data_gpgs().player_id(), "games-50");
}

TEST_F(NewPlayer, AFailedSignInAfterTheNoAccountNoticeIsRetriedWithoutTellingItAgain) {
    Phone().SignIn.Error = std::string(SignInService::UNAVAILABLE);
    Server().Inject("auth_token", Sandbox::Fault::Fail(Serverproto::Error));
    ExpectError("auth failed: 2001");
    ExpectError("Auto auth failed: FailureAuthToken");
    Launch();
    Tap("TitleView.SkipIntroCinematicButton");
    TapText("Play as guest");
    WaitForText(Localize("CONNECTION_FAILURE_DIALOG_TEXT"));
    Tap("SystemDialogView.ButtonOne");
    WaitForText("Tap to continue");
    EXPECT_FALSE(Shows(Localize("AUTH_GAME_CENTER_DIALOG_TEXT")));
    EXPECT_EQ(SignInRequest().auth_type(), Serverproto::ANON_ANDROID);
}

// A dialog that holds the game up, raised while the intro plays and before the sign-in's question: the
// question stands over it, and once the player has chosen to play as a guest it shows again, so that the
// start is not left waiting for a tap that nothing offers. A fatal error's retry goes on to the title.
class HeldStartUp : public NewPlayer, public testing::WithParamInterface<std::string> {};

TEST_P(HeldStartUp, TheHoldingDialogShowsAgainAfterTheSignInsQuestion) {
    const HoldingDialog holding = HoldingDialogNamed(GetParam());
    Launch();
    WaitUntil([this] { return IsShowing("TitleView.SkipIntroCinematicButton"); }, "the intro");
    holding.Raise(*Get<DispatchSystem>());
    Tap("TitleView.SkipIntroCinematicButton");
    TapText("Play as guest");
    WaitUntil([this] { return IsShowing("SystemDialogView.ButtonOne"); }, "the held dialog");
    EXPECT_TRUE(Get<SystemDialogManager>()->IsShowing(holding.Id));
    if (holding.ClosesOnTap) {
        Tap("SystemDialogView.ButtonOne");
        WaitForText("Tap to continue");
        EXPECT_FALSE(IsShowing("SystemDialogView.ButtonOne"));
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, HeldStartUp,
                         testing::ValuesIn(Lists::Transform(
                             HoldingDialogs(), [](const HoldingDialog& dialog) { return dialog.Name; })),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

TEST_F(NewPlayer, ASevenCardHeroChestIsTurnedCardByCardToItsEnd) {
    StartAsNewPlayer();
    Tap("HomeView.StoreButton");
    WaitForState<StoreGameState>();
    WaitForView("StoreView");
    Tap("StoreTabView.TabScrollRect/StoreUiTab[1]");
    Settle();
    // The Hero Chest, for gold, which asks for a second tap to confirm.
    const std::string buy =
        "StoreView.MediumStoreItemScrollRect/StoreItemWidget[0]._buyButtons."
        "_buyWithIngameCurrencyButton";
    Tap(buy);
    Tap(buy);
    WaitForView("PackOpeningView");
    const auto view = View<PackOpeningView>();

    const std::vector<int> groups = TurnEveryCard([&](size_t group) {
        WaitForText(Localize("PACK_OPENING_CONTINUE"));
        if (group == 0) {
            EXPECT_EQ(Text("PackOpeningView.PackGroupLabel"), "5 / 7");
            PhotographAtEveryShape("new_player_hero_chest_first_group");
            // Both ways on show: neither may hide the other, at any shape of the screen.
            AtEveryShape([&](const std::string& shape) {
                Wait(0.1f);
                const Rect next = Cast<RectTransform>(Find("PackOpeningView.ContinueButton")->GetTransform())
                                      ->ScreenBounds();
                const Rect skip =
                    Cast<RectTransform>(Find("PackOpeningView.FastFowardButton")->GetTransform())
                        ->ScreenBounds();
                EXPECT_FALSE(next.Overlaps(skip)) << shape;
            });
        }
    });
    EXPECT_THAT(groups, ElementsAre(5, 2));
    EXPECT_EQ(view->CardsRevealed(), 7);
    EXPECT_THAT(view->SummaryItems(), SizeIs(7));
    Wait(1.0f);
    PhotographAtEveryShape("new_player_hero_chest_summary");
    TapText(Localize("PACK_OPENING_CONTINUE"));
    WaitForState<StoreGameState>();
}

// --- Buttons that answer: each enabled button does something that the player sees, or says why not.

/// The help desk of a device without the plug-in: it has no screens to show.
class HelpDeskWithoutScreens final : public Object, public Plosk::ZarvoCustomerSupport::ICustomerSupport {
    void Dispose() override {}
};

class NewPlayerButtons : public NewPlayer {
protected:
    static constexpr int CLUB_WAR_LEVEL = 12;
    static constexpr int EXPEDITIONS_LEVEL = 15;
    static constexpr int EVENTS_LEVEL = 9;
    static constexpr uint64_t HERO_CAMPAIGN = 10001;

    /// A new player who has played on to `level`, back at home after the next start.
    void PlayOnTo(int level) {
        StartAsNewPlayer();
        SetLevel(level);
        Restart();
    }

    size_t Calls(const std::string& rpc) { return std::ranges::count(Server().Calls(), rpc); }
};

TEST_F(NewPlayerButtons, SupportOpensTheHelpPage) {
    StartAsNewPlayer();
    Tap("HudView.SettingsButton");
    WaitForView("SettingsView");
    Tap("SettingsView.SupportButton");
    EXPECT_THAT(Phone().Browser.OpenedUrls, Contains("https://taviolo.example/help"));
    EXPECT_THAT(Plugins().Support->CallsOf("showFAQs"), Not(IsEmpty()));

    // A device whose help desk has no screens of its own says so.
    Plosk::Revenue::KelvoSDK::Existing()->ZarvoCustomerSupport = New<HelpDeskWithoutScreens>();
    const size_t pages = Phone().Browser.OpenedUrls.size();
    Tap("SettingsView.SupportButton");
    WaitForText(Localize("SUPPORT_UNAVAILABLE"));
    EXPECT_EQ(Phone().Browser.OpenedUrls.size(), pages);
}

TEST_F(NewPlayerButtons, TheWarsDefencesOpenWhileSignUpsAreOpenAndSayWhyNotWhileClubsAreMatched) {
    PlayOnTo(CLUB_WAR_LEVEL);
    JoinClubFromHome();
    Tap("ClubHubView.ClubWarButton");
    WaitForView("ClubWarView");
    Tap("ClubWarView.SquadRosterButton");
    WaitForView("ClubWarSquadRosterPopupView");
    EXPECT_EQ(Calls("club_war_club_defenses"), 1u);
    // None of the player's own yet; the first row makes one.
    EXPECT_THAT(Text("ClubWarSquadRosterPopupView.HeaderLabel"), HasSubstr("0"));
    PhotographAtEveryShape("new_player_war_defences");
    PressBack();
    WaitUntilGone("ClubWarSquadRosterPopupView");

    // While the clubs are matched the roster cannot be changed, and the button says so.
    Server().Edit([](World& world) { world.Number("club_war.phase") = 1; });
    PressBack();
    Tap("ClubHubView.ClubWarButton");
    WaitForView("ClubWarView");
    Tap("ClubWarView.SquadRosterButton");
    WaitForText(Localize("CLUB_WAR_UNABLE_TO_EDIT_SQUADS"));
    EXPECT_FALSE(View("ClubWarSquadRosterPopupView"));
}

TEST_F(NewPlayerButtons, AMemberWhoChoosesTheExpeditionsDifficultyIsToldThatALeaderChooses) {
    PlayOnTo(EXPEDITIONS_LEVEL);
    JoinClubFromHome();
    PressBack();
    WaitForHome();
    Tap("HomeView.ClubDungeonButton");
    WaitForView("RaidSelectView");
    for (int index = 0; index < 4; ++index) {
        const std::string row = Format("RaidSelectView.RaidList/RaidSelectListItem[{0}]", index);
        if (IsShowing(row + "._title") && Text(row + "._title") == "Club Expedition") {
            Tap(row + "._mainButton");
            break;
        }
    }
    WaitUntil([this] { return IsShowing("ExpeditionFloorSelectView.SelectDifficulty"); },
              "the way to choose");
    Tap("ExpeditionFloorSelectView.SelectDifficulty");
    WaitForView("ExpeditionDifficultySelectView");
    Server().ClearCalls();
    Tap("ExpeditionDifficultySelectView.ScrollRect/DifficultySelectListItem[0]._button");
    WaitForText(Localize("CLUB_EXPEDITION_MUST_BE_LEADER_TO_START"));
    EXPECT_THAT(Server().Calls(), Not(Contains("start_expedition")));
    PhotographAtEveryShape("new_player_expedition_member");
}

TEST_F(NewPlayerButtons, ABattleBehindAnUnclaimedChestSaysToClaimIt) {
    StartAsNewPlayer();
    // The first map won, so that its last node's chest waits, and the next map's first battle reached.
    Server().Edit([](World& world) {
        const std::vector<std::array<uint32_t, 3>> won{{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 2, 1}, {0, 3, 0}};
        for (const auto& [map, node, battle] : won) {
            serverproto::CampaignIdentifier id;
            id.set_campaign_id(HERO_CAMPAIGN);
            id.set_map_index(map);
            id.set_node_index(node);
            id.set_battle_index(battle);
            Sandbox::ProgressAt(world, id).set_star_level(3);
            Sandbox::CountWin(world, id);
        }
        serverproto::CampaignIdentifier next;
        next.set_campaign_id(HERO_CAMPAIGN);
        next.set_map_index(1);
        Sandbox::ProgressAt(world, next);
    });
    Restart();
    OpenCampaignsFromHome();
    TapText("The Heroes' Road");
    WaitForView("CampaignNodeDetailsView");
    PressBack();
    WaitUntilGone("CampaignNodeDetailsView");
    // The second map's button, locked while the chest waits: a tap on it still brings the map into view.
    for (const auto& button : FindAll<CampaignMapButtonComponent>("CampaignView.MapSelector")) {
        if (button->MapAddress().MapIndex == 1 && button->IsActiveAndEnabled()) {
            Tap(button);
            break;
        }
    }
    Wait(2);
    const DCampaignAddress next{HERO_CAMPAIGN, 1, 0, 0};
    const Ref<CampaignWorld> world = InScenes<CampaignWorld>();
    ASSERT_TRUE(world);
    Tap(world->FindMarker(next)->BattleTile());
    WaitForView("CampaignNodeDetailsView");
    Settle();
    EXPECT_FALSE(Cast<Selectable>(Find("CampaignNodeDetailsView.SelectHeroesButton"))->IsInteractable());
    Tap("CampaignNodeDetailsView.SelectHeroesButton");
    WaitForText(Localize("CAMPAIGN_BATTLE_CLAIM_REWARD_FIRST"));
    PhotographAtEveryShape("new_player_campaign_claim_first");
    EXPECT_FALSE(IsIn<SquadSelectGameState>());

    // Once the chest is claimed, the battle opens.
    PressBack();
    WaitUntilGone("CampaignNodeDetailsView");
    TapText("Map 1");
    Wait(2);
    const auto chest = world->GetComponentInChildren<CampaignRewardTile>();
    ASSERT_TRUE(chest && chest->Claimable());
    Tap(chest);
    WaitForView("PlayerActivityChooseRewardView");
    Tap(FindAll<PlayerActivityChooseRewardOptionContainer>("PlayerActivityChooseRewardView")[0]
            ->ClaimButton());
    EXPECT_THAT(Server().Calls(), Contains("claim_activity"));
}

TEST_F(NewPlayerButtons, AnEventsEnterBeforeActivateSaysToActivate) {
    PlayOnTo(EVENTS_LEVEL);
    Tap("HomeView.ScheduledEventsButton");
    WaitForView("ScheduledEventView");
    if (View("ResolvedEventMilestoneRewardsView")) {
        Tap("ResolvedEventMilestoneRewardsView.CloseHandlers[0]");
        WaitUntilGone("ResolvedEventMilestoneRewardsView");
    }
    const std::string row = "ScheduledEventView.EventGroupList/EventGroupListItem[0]";
    ASSERT_TRUE(IsShowing(row + "._activationButton"));
    Tap(row + "._enterButtonSmall");
    WaitForText(Localize("EVENT_GROUP_ACTIVATE_FIRST"));
    PhotographAtEveryShape("new_player_event_activate_first");
    Tap(row + "._activationButton");
    EXPECT_THAT(Server().Calls(), Contains("activate_event_group"));
}

// --- The story: the heroes' campaign played as a new player plays it.

TEST_F(NewPlayer, PlaysTheHeroesCampaignFromItsFirstBattleToItsLast) {
    StartAsNewPlayer();
    OpenHeroCampaign();
    PlayTheStory(0, StopsToPlay());
}

TEST_F(NewPlayer, CrossesMossBridgeWithMorrelWhomAshStepsBringsIn) {
    StartAsNewPlayer();
    // The first map won, as the whole story's journey wins it, with its chest still to claim.
    Server().Edit([](Sandbox::World& world) {
        for (const Stop& stop : STORY) {
            if (stop.Address.MapIndex == 0) {
                Sandbox::ProgressAt(world, stop.Address.ToProto()).set_star_level(3);
                Sandbox::OpenBattlesAfter(world, stop.Address.ToProto());
                Sandbox::CountWin(world, stop.Address.ToProto());
            }
        }
    });
    Restart();
    EXPECT_FALSE(Get<PlayerDomainController>()->GetUnit(MORREL));
    OpenHeroCampaign();
    PlayTheStory(4, 6);
    EXPECT_TRUE(Get<PlayerDomainController>()->GetUnit(MORREL));
}

// Moss Bridge's squad starts with Morrel alone, whom its rule asks for: its Battle button stays off until the
// squad is whole, and a tap on it says so.
TEST_F(NewPlayer, MossBridgesBattleButtonSaysToFillTheSquadWhileItIsOff) {
    StartAsNewPlayer();
    Server().Edit([](Sandbox::World& world) {
        for (const Stop& stop : STORY) {
            if (stop.Address.MapIndex == 0 || std::string_view(stop.Name) == "Ash Steps") {
                Sandbox::ProgressAt(world, stop.Address.ToProto()).set_star_level(3);
                Sandbox::OpenBattlesAfter(world, stop.Address.ToProto());
                Sandbox::CountWin(world, stop.Address.ToProto());
            }
        }
    });
    Give(MORREL);
    Restart();
    OpenHeroCampaign();
    ClaimTheFirstMapsChest();
    ChooseBattle(STORY[5].Address, STORY[5].Name);
    Tap("CampaignNodeDetailsView.SelectHeroesButton");
    WaitForView("SquadSelectView");
    Wait(0.5f);
    TakeTheTipsHere();
    ASSERT_FALSE(Cast<Selectable>(Find("SquadSelectView.BattleButton"))->IsInteractable());
    Server().ClearCalls();
    Tap("SquadSelectView.BattleButton");
    WaitForText(Localize("SQUAD_SELECT_INCOMPLETE_SQUAD"));
    PhotographAtEveryShape("new_player_moss_bridge_incomplete");
    EXPECT_THAT(Server().Calls(), Not(Contains("pve_battle_start")));
    EXPECT_TRUE(IsIn<SquadSelectGameState>());

    FillEmptySlots();
    Tap("SquadSelectView.BattleButton");
    WaitUntil([this] { return IsIn<PveBattleGameState>(); }, "the battle");
    EXPECT_THAT(Server().LastRequest<Serverproto::PveBattleStartRequest>("pve_battle_start").units(),
                Contains(MORREL));
}

// Each battle of the story, won and fought again from its results' Replay: the replay fights with the squad
// that won, every hero of it the player's own, and its results name no unit that its scene does not hold (the
// journey fails on "Couldn't find unit with id"). CI replays the boss; scripts/soak every battle.
class StoryReplays : public NewPlayer, public testing::WithParamInterface<size_t> {
protected:
    /// On the squad screen: the squad that the screen fills, its empty slots filled from the picker where its
    /// Battle is off until the squad is whole, as a battle's rule has it, and its Battle tapped.
    void StartWithTheSquadOffered() {
        WaitForView("SquadSelectView");
        Wait(0.5f);
        TakeTheTipsHere();
        if (!IsInteractable("SquadSelectView.BattleButton")) {
            FillEmptySlots();
        }
        Tap("SquadSelectView.BattleButton");
    }

    /// A battle that has begun fought to its results, past the level's card. Gives the units that it was
    /// fought with.
    std::vector<uint64_t> FightToTheResults() {
        WaitUntil([this] { return IsIn<PveBattleGameState>() && !View("BattleStateTransitionView"); },
                  "the battle");
        const auto started = Server().LastRequest<Serverproto::PveBattleStartRequest>("pve_battle_start");
        FightToTheEnd();
        // The battle's experience may raise the player's level first.
        WaitUntil(
            [this] {
                return View("BattleVictoryView") || View("BattleDefeatView") || View("PlayerLevelUpView");
            },
            "the results");
        if (View("PlayerLevelUpView")) {
            WaitUntil([this] { return IsShowing("PlayerLevelUpView.Canvas"); }, "the level's card");
            Tap("PlayerLevelUpView.CloseHandlers[0]");
            WaitUntilGone("PlayerLevelUpView");
        }
        WaitUntil([this] { return View("BattleVictoryView") || View("BattleDefeatView"); }, "the results");
        return {started.units().begin(), started.units().end()};
    }
};

TEST_P(StoryReplays, ABattleWonIsFoughtAgainWithTheSquadThatWonIt) {
    const Stop& stop = STORY[GetParam()];
    StartAsNewPlayer();
    Server().Edit([&](Sandbox::World& world) {
        RaiseToWinning(world);
        Sandbox::ProgressAt(world, stop.Address.ToProto());
    });
    if (std::string_view(stop.Name) == "Moss Bridge") {
        Give(MORREL);
    }
    Restart();
    OpenHeroCampaign();
    ChooseBattle(stop.Address, stop.Name);
    Tap("CampaignNodeDetailsView.SelectHeroesButton");
    StartWithTheSquadOffered();
    const std::vector<uint64_t> squad = FightToTheResults();
    ASSERT_TRUE(View("BattleVictoryView")) << stop.Name << " is lost";
    WaitUntil([this] { return IsShowing("BattleVictoryView.ReplayBattleButton"); }, "the results' buttons");
    Settle();
    PhotographAtEveryShape("new_player_replay_offered");
    Tap("BattleVictoryView.ReplayBattleButton");
    const std::vector<uint64_t> replayed = FightToTheResults();
    EXPECT_EQ(replayed, squad);
    for (const uint64_t unit : replayed) {
        EXPECT_TRUE(Get<PlayerDomainController>()->GetUnit(unit))
            << "unit " << unit << " is not the player's";
    }
    EXPECT_EQ(Server()
                  .LastRequest<Serverproto::PveBattleStartRequest>("pve_battle_start")
                  .campaign_identifier()
                  .SerializeAsString(),
              stop.Address.ToProto().SerializeAsString());
    Tap(std::string(View("BattleVictoryView") ? "BattleVictoryView" : "BattleDefeatView") +
        ".ContinueButton");
    WaitForState<CampaignGameState>();
}

INSTANTIATE_TEST_SUITE_P(Story, StoryReplays, testing::Range<size_t>(0, std::size(STORY)),
                         [](const testing::TestParamInfo<size_t>& info) {
                             std::string name;
                             for (const char letter : std::string_view(STORY[info.param].Name)) {
                                 if (std::isalnum(static_cast<unsigned char>(letter))) {
                                     name += letter;
                                 }
                             }
                             return name;
                         });

// --- The first day: what a new player does past the story, by taps.

TEST_F(NewPlayer, PlaysOnThroughTheFirstDay) {
    // Each stop, by the name a failure is told under, and how it is played.
    const std::map<DayStop, std::pair<std::string, std::function<void()>>> stops = {
        {DayStop::TheDaysLogin,
         {"the day's login",
          [this] {
              // Home opens the day's login rewards by itself: today's is claimed and shows on the calendar.
              Tap("DailyLoginView.ClaimDailyLoginButton");
              WaitUntil([this] { return Lists::Contains(Server().Calls(), "claim_daily_login"); },
                        "the claim");
              Settle();
              PhotographAtEveryShape("new_player_day_login");
              PressBack();
              WaitUntilGone("DailyLoginAndRewardTabView");
              WaitForHome();
          }}},
        {DayStop::APack,
         {"a pack",
          [this] {
              Tap("HomeView.StoreButton");
              WaitForView("StoreView");
              Settle();
              TakeTheTipsHere();
              // The packs' tab, which says that one of them is free today; the day's supply is bought with
              // the gold a new player has.
              TapText("FREE");
              Settle();
              const int64_t goldBefore = Get<PlayerDomainController>()->GetItemCount(Sample::GOLD);
              const std::string buy =
                  "StoreView.MediumStoreItemScrollRect/"
                  "StoreItemWidget[1]._buyButtons._buyWithIngameCurrencyButton";
              Tap(buy);
              Tap(buy);
              WaitForView("PackOpeningView");
              SeeTheRevealToItsEnd();
              WaitForState<StoreGameState>();
              WaitForView("StoreView");
              EXPECT_LT(Get<PlayerDomainController>()->GetItemCount(Sample::GOLD), goldBefore);
              Tap("HudView.HomeButton");
              WaitForHome();
              TakeTips();
              // The day's other rewards, which home opens again, wait for later.
              if (View("DailyLoginAndRewardTabView")) {
                  PressBack();
                  WaitUntilGone("DailyLoginAndRewardTabView");
              }
          }}},
        {DayStop::AHeroTrained, {"a hero trained", [this] { TrainTheStrongestHeroes(1); }}},
        {DayStop::AUnitGeared, {"a unit geared", [this] { GearTheStrongestHeroWithTheStorysFirstWin(); }}},
        {DayStop::TheDailyRewards, {"the daily rewards", [this] { ClaimTheDailyRewards(); }}},
        {DayStop::TheRestOfTheStory,
         {"the rest of the story",
          [this] {
              OpenHeroCampaign();
              PlayTheStory(1, std::size(STORY));
              BackHome();
          }}},
        {DayStop::AnArenaWin, {"an arena win", [this] { WinARankedBattle(); }}},
        {DayStop::TheClubsLevel, {"the club's level", [this] { WinAtOnceUpToTheClubsLevel(); }}},
        {DayStop::ItsDungeon, {"its dungeon", [this] { FightTheClubsDungeon(); }}},
        {DayStop::AClubWarBattle, {"a club war battle", [this] { FightAClubWarBattle(); }}},
        {DayStop::AClubJoined, {"a club joined", [this] { JoinAClub(); }}},
    };
    ReachHomeAsNewPlayer();
    for (size_t stop = 0; stop < DayStopsToPlay(); ++stop) {
        const auto& [name, play] = stops.at(DAY_STOPS[stop]);
        SCOPED_TRACE(name);
        play();
        if (HasFatalFailure()) {
            return;
        }
    }
}

// A new player who plays the story and joins a club fights in the club's war within the first hour: the war
// opens at the level where the story leaves them, and the world's first war is near the end of its sign-ups
// when they join. Every step by taps, with no instant win; the time is the game's, waits and all.
TEST_F(NewPlayer, AClubWarBattleWithinTheFirstHour) {
    _tapsGreyedControls = true;
    const TimeSpan launched = Engine::Clock::Elapsed();
    const auto minutes = [&launched] { return (Engine::Clock::Elapsed() - launched).TotalMinutes(); };
    ReachHomeAsNewPlayer();
    Tap("DailyLoginView.ClaimDailyLoginButton");
    WaitUntil([this] { return Lists::Contains(Server().Calls(), "claim_daily_login"); }, "the claim");
    Settle();
    PressBack();
    WaitUntilGone("DailyLoginAndRewardTabView");
    WaitForHome();
    OpenHeroCampaign();
    PlayTheStory(0, std::size(STORY));
    ASSERT_FALSE(HasFatalFailure());
    BackHome();
    TapTheGreyedControls("home");
    std::cout << "The story won at level " << Get<PlayerDomainController>()->Record().level() << " after "
              << minutes() << " min\n";
    JoinAClub();
    ASSERT_FALSE(HasFatalFailure());
    std::cout << "A club joined after " << minutes() << " min\n";
    FightAClubWarBattle();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_THAT(Server().Calls(), Not(Contains("instant_battle")));
    std::cout << "The war's battle fought after " << minutes() << " min\n";
    EXPECT_LT(minutes(), 60.0) << "the war's battle is fought only after " << minutes() << " min";
}

// --- Its guidance: the first battle's hints and the tips of each level, each once and at its moment.

/// The experience that one more battle's win turns into `level`, as if the battles before it had been fought.
void BringNearLevel(Sandbox::World& world, uint64_t level) {
    const Gamedata::PlayerLevelTable& table = OrEmpty(world.Constants().PlayerLevelTable());
    Sandbox::SetCount(world, table.XpInventoryItem(),
                      List(table.Levels())[static_cast<int64_t>(level)]->XpRequired() - 1);
}

/// The levels that unlock features, from the game data: none of them may be open earlier or stay shut later.
std::vector<std::pair<Gamedata::LockableFeature, uint64_t>> FeatureLevels(
    const GamedataDomainController& data) {
    constexpr std::string_view LEVEL = "player_level>=";
    std::vector<std::pair<Gamedata::LockableFeature, uint64_t>> levels;
    for (const Gamedata::LockableFeatureEntry* entry : data.GetLockableFeatures()) {
        const std::string_view requirement = Str(entry->UnlockRequirement());
        if (requirement.starts_with(LEVEL)) {
            levels.emplace_back(entry->Feature(),
                                Strings::Parse<uint64_t>(requirement.substr(LEVEL.size())).value());
        }
    }
    return levels;
}

/// The first battle's hints and home's tips, each once at its level, the locks of each level, and no tip
/// again at the end.
class FirstHours : public NewPlayer {
protected:
    /// The level that the cases of the guidance's steps play to: level 2 in CI, SCRIPTED_STEPS_LEVEL=N to N.
    static uint64_t GuidedToLevel() {
        constexpr uint64_t IN_CI = 2;
        const char* setting = std::getenv("SCRIPTED_STEPS_LEVEL");
        return setting != nullptr ? std::stoul(setting) : IN_CI;
    }

    /// From the first start to `lastLevel`, each level reached by a battle of the story.
    void MeetEachHintAndTip(uint64_t lastLevel) {
        const auto expectLocksOf = [this](uint64_t level) {
            const Ref<FeatureLockController> locks = Get<FeatureLockController>();
            for (const auto& [feature, unlockLevel] : FeatureLevels(*Get<GamedataDomainController>())) {
                EXPECT_EQ(locks->IsUnlocked(feature, false), unlockLevel <= level)
                    << Gamedata::EnumNameLockableFeature(feature) << " at level " << level;
            }
            const std::string button = "CampaignView.ClubSupportRequestButton";
            OpenHeroCampaign();
            ASSERT_TRUE(IsShowing(button));
            EXPECT_THAT(Texts(button), Contains(level < 6 ? Localize("LOCK_LEVEL_6_SHORT") : "Ask Club"));
            EXPECT_EQ(IsShowing(button + "/Request/Icon"), level < 6);
        };
        // Home's tips of a level, each once: pictured as the first shows, and followed to their end.
        const auto expectTips = [this](uint64_t level, const std::vector<std::string>& keys) {
            if (!keys.empty()) {
                WaitUntil([this] { return Get<ContextualMessageController>()->IsCurrentMessageShowing(); },
                          "the level's first tip");
                Wait(0.5f);
                PhotographAtEveryShape("new_player_tip_level_" + std::to_string(level));
            }
            std::vector<std::string> texts;
            for (const std::string& key : keys) {
                texts.push_back(Localize(key));
            }
            EXPECT_EQ(TakeTips(), texts) << "at level " << level;
            // An arrival without tips shows the day's login rewards, which wait for another day.
            Wait(1);
            if (View("DailyLoginAndRewardTabView")) {
                PressBack();
                WaitUntilGone("DailyLoginAndRewardTabView");
            }
        };

        Launch();
        Tap("TitleView.SkipIntroCinematicButton");
        TapText("Play as guest");
        WaitForText("Tap to continue");
        Tap("TitleView.TapToContinueButton");
        ASSERT_TRUE(WaitForTurn());
        FightToTheEnd();
        const auto hint = [this](std::string_view key, int cardsPlayed) {
            return testing::AllOf(testing::Field(&TakenHint::Text, Localize(key)),
                                  testing::Field(&TakenHint::CardsPlayed, cardsPlayed));
        };
        EXPECT_THAT(TakenHints(),
                    ElementsAre(hint("BATTLE_HINT_WELCOME", 0), hint("BATTLE_HINT_TARGET", 0),
                                hint("BATTLE_HINT_HEALTH", 1), hint("BATTLE_HINT_TURN_ORDER", 2)));
        WaitForView("PlayerLevelUpView");
        Tap("PlayerLevelUpView.CloseHandlers[0]");
        WaitForView("BattleVictoryView");
        EXPECT_TRUE(IsShowing("BattleVictoryView.SkipTutorialButton"));
        Tap("BattleVictoryView.ContinueButton");
        Tap("AgeGateNameView.AcceptButton");
        WaitForHome();
        // The guide says who it is before anything else.
        expectTips(2, {"TIP_TOP_BAR_INTRO", "TIP_TOP_BAR_SETTINGS", "TIP_HOME_BATTLE_INTRO",
                       "TIP_HOME_BATTLE", "TIP_STORE_INTRO"});
        ComeBackHome();
        WaitForView("DailyLoginAndRewardTabView");
        PressBack();
        WaitUntilGone("DailyLoginAndRewardTabView");
        expectLocksOf(2);
        if (lastLevel < 3) {
            return;
        }

        const std::map<uint64_t, std::vector<std::string>> tipsOfLevel = {
            {3, {"TIP_INBOX_INTRO"}}, {4, {}}, {5, {"TIP_DAILY_EVENTS_INTRO", "TIP_SHIPMENTS_INTRO"}},
            {6, {"TIP_CLUBS_INTRO"}}, {7, {}},
        };
        for (const auto& [level, tips] : tipsOfLevel) {
            if (level > lastLevel) {
                return;
            }
            SCOPED_TRACE(level);
            Server().Edit([level](Sandbox::World& world) { BringNearLevel(world, level); });
            // The record is read again as the map is left, so that the client counts that experience too.
            Get<GameStateMachine>()->ForceGetPlayerNextTransition();
            ChooseBattle(STORY[0].Address, STORY[0].Name);
            Tap("CampaignNodeDetailsView.SelectHeroesButton");
            WaitForState<SquadSelectGameState>();
            WaitForView("SquadSelectView");
            Wait(0.5f);
            TakeTheTipsHere();
            Tap("SquadSelectView.BattleButton");
            WaitUntil([this] { return IsIn<PveBattleGameState>() && !View("BattleStateTransitionView"); },
                      "the battle");
            FightToTheEnd();
            WaitForView("PlayerLevelUpView");
            WaitUntil([this] { return IsShowing("PlayerLevelUpView.Canvas"); }, "the level's card");
            EXPECT_EQ(Get<PlayerDomainController>()->Record().level(), level);
            Tap("PlayerLevelUpView.CloseHandlers[0]");
            WaitForView("BattleVictoryView");
            Wait(0.5f);
            EXPECT_EQ(IsShowing("BattleVictoryView.SkipTutorialButton"), level <= 3);
            Tap("BattleVictoryView.ContinueButton");
            WaitForState<CampaignGameState>();
            WaitForView("CampaignView");
            TakeTheTipsHere();
            Tap("HudView.HomeButton");
            WaitForHome();
            expectTips(level, tips);
            expectLocksOf(level);
        }
        // The arena's tip waits for its own screen, which a second tap on the way there does not open twice.
        Tap("HudView.HomeButton");
        WaitForHome();
        expectTips(7, {});
        Tap("HomeView.BattleButton");
        WaitForView("HomeBattleSelectionView");
        const Ref<Component> arenas = Find("HomeBattleSelectionView.PvpButton");
        Tap(arenas);
        Wait(0.1f);
        if (View("HomeBattleSelectionView") && IsShowing("HomeBattleSelectionView.PvpButton")) {
            Tap(arenas);
        }
        WaitForView("PvpModeView");
        Settle();
        TakeTheTipsHere();

        // The tips of the screens away from home, each once, at the level that opens its feature. The
        // villains' campaign opens with its own lock, which these levels of the heroes' story do not meet:
        // its tip does not say it is open before its card does.
        EXPECT_THAT(_tipsMet, ElementsAre(MetTip{4, Localize("TIP_INSTANT_BATTLE_INTRO")},
                                          MetTip{5, Localize("TIP_SAVED_SQUADS_INTRO")},
                                          MetTip{7, Localize("TIP_PVP_INTRO")}));
        EXPECT_FALSE(
            Get<FeatureLockController>()->IsUnlocked(Gamedata::LockableFeature::VillainCampaign, false));
        // Each group of tips, of home's seven and these three, is dismissed once.
        EXPECT_EQ(CallsOf("dismiss_contextual_message"), 10u);

        // No tip comes twice: home again, and the screens that showed theirs, show none.
        ComeBackHome();
        expectTips(7, {});
        const size_t met = _tipsMet.size();
        OpenHeroCampaign();
        ChooseBattle(STORY[0].Address, STORY[0].Name);
        Tap("CampaignNodeDetailsView.SelectHeroesButton");
        WaitForView("SquadSelectView");
        Wait(0.5f);
        TakeTheTipsHere();
        EXPECT_EQ(_tipsMet.size(), met);
    }
};

TEST_F(FirstHours, MeetsEachHintAndTipOnceAtItsLevelAndNoLockedFeatureBeforeIt) {
    MeetEachHintAndTip(7);
}

// Each step of the guidance of the first battle and the first hours, as a careless player follows it: a tap
// on anything else changes nothing, and a double tap on its target takes it once. CI plays the first battle
// and home's tips of level 2; SCRIPTED_STEPS_LEVEL=6 plays on to level 6.
TEST_F(FirstHours, EachStepOfTheGuidanceTakesOnlyTheTapOnItsTarget) {
    FollowEveryStepCarelessly();
    MeetEachHintAndTip(GuidedToLevel());
    std::cout << "Followed " << StepsProbed() << " steps carelessly, with " << StrayTaps() << " stray taps\n";
    EXPECT_THAT(StepFindings(), IsEmpty());
}

// At each step of the guidance of the first battle and of home's first tips, every control on the screen that
// the step leaves unusable looks so, and the step's text hides neither what it points at nor the screen's
// words: the cards of the hand under the pointer at an enemy, and home's Store beside the pointer at Battle,
// once stood bright and did nothing when tapped. CI plays the first battle and home's tips of level 2;
// SCRIPTED_STEPS_LEVEL=7 plays on.
TEST_F(FirstHours, EveryControlThatAStepLeavesUnusableLooksSo) {
    FollowEveryStepLookingAtEachControl();
    MeetEachHintAndTip(GuidedToLevel());
    std::cout << "Looked at " << ControlsLookedAt() << " controls left unusable over " << StepsProbed()
              << " steps\n";
    EXPECT_GT(ControlsLookedAt(), StepsProbed());
    EXPECT_THAT(StepFindings(), IsEmpty());
}

// Each step of the guidance of the first battle and the first hours taken on a slow network: what the tap on
// its target opens, as home's battle choice, takes the player's taps before the answers land, and nothing is
// sent twice. CI plays the first battle and home's tips of level 2; SCRIPTED_STEPS_LEVEL=7 plays on.
TEST_F(FirstHours, WhatAStepsTapOpensTakesTapsBeforeTheAnswersLand) {
    FollowEveryStepOnASlowNetwork();
    MeetEachHintAndTip(GuidedToLevel());
    std::cout << "Took " << StepsProbed() << " steps on a slow network, " << StepsThatOpened()
              << " of which opened something\n";
    EXPECT_GT(StepsThatOpened(), 0);
    EXPECT_THAT(StepFindings(), IsEmpty());
}

// The store's tip waits while the battle choice that the tip before it opened shows. The player goes on from
// the choice to the campaigns: the tip does not show there, where its Store is not, nor is it spent; it shows
// by the Store when the player comes back home, and only a tap there dismisses it.
TEST_F(FirstHours, ATipThatWaitedForAPopupShowsByItsTargetOnlyOnItsOwnScreen) {
    constexpr uint64_t STORE_TIP = 19003;
    Launch();
    Tap("TitleView.SkipIntroCinematicButton");
    TapText("Play as guest");
    WaitForText("Tap to continue");
    Tap("TitleView.TapToContinueButton");
    ASSERT_TRUE(WaitForTurn());
    FightToTheEnd();
    WaitForView("PlayerLevelUpView");
    Tap("PlayerLevelUpView.CloseHandlers[0]");
    Tap("BattleVictoryView.ContinueButton");
    Tap("AgeGateNameView.AcceptButton");
    WaitForHome();
    WaitForText(Localize("TIP_TOP_BAR_INTRO"));
    Tap("TutorialMessageBubbleView.ContinueButton");
    WaitForText(Localize("TIP_TOP_BAR_SETTINGS"));
    Tap("TutorialPointAtView.FullScreenClickCatcher");
    WaitForText(Localize("TIP_HOME_BATTLE_INTRO"));
    Tap("TutorialMessageBubbleView.ContinueButton");
    WaitForText(Localize("TIP_HOME_BATTLE"));
    Tap("HomeView.BattleButton");
    WaitForView("HomeBattleSelectionView");
    Settle();
    const auto tips = Get<ContextualMessageController>();
    EXPECT_FALSE(tips->IsCurrentMessageShowing());

    const auto shown = Watch<DViewShownAction>();
    Tap("HomeBattleSelectionView.GrandButton");
    WaitForState<CampaignSelectorGameState>();
    WaitForView("CampaignSelectorView");
    Wait(2);
    PhotographAtEveryShape("new_player_store_tip_waits_on_the_campaigns");
    EXPECT_FALSE(tips->IsCurrentMessageShowing());
    EXPECT_FALSE(Lists::Any(shown->All<DViewShownAction>(), [](const DViewShownAction& each) {
        return each.View && each.View->TypeName() == "TutorialPointAtView";
    })) << "a pointer showed on the way to the campaigns";
    // Seen nowhere, it is not spent: the server still holds it, and so does the player's record.
    EXPECT_EQ(CallsOf("dismiss_contextual_message"), 2u);
    EXPECT_TRUE(Lists::Contains(
        Get<PlayerDomainController>()->Record().unlocked_contextual_message_group_ids(), STORE_TIP));
    Get<DispatchSystem>()->Unregister(shown.Get());

    Tap("HudView.HomeButton");
    WaitForHome();
    WaitForText(Localize("TIP_STORE_INTRO"));
    Wait(0.5f);
    PhotographAtEveryShape("new_player_store_tip_by_the_store");
    EXPECT_EQ(tips->ActiveMessageGroupId(), STORE_TIP);
    const ScriptedStep pointer = ShownPointer();
    EXPECT_TRUE(OnScreen("HomeView.StoreButton").Contains(pointer.Aim))
        << "the pointer aims at " << pointer.Aim.x << "," << pointer.Aim.y;
    Tap("TutorialPointAtView.FullScreenClickCatcher");
    Settle();
    EXPECT_EQ(CallsOf("dismiss_contextual_message"), 3u);
    EXPECT_FALSE(tips->IsCurrentMessageShowing());
    EXPECT_FALSE(Lists::Contains(
        Get<PlayerDomainController>()->Record().unlocked_contextual_message_group_ids(), STORE_TIP));
}

// --- What a new account is given, shown in full, and nothing that makes it look used.

TEST_F(NewPlayer, TheFirstMailsArriveWithTheAccountAndAreUnread) {
    // The inbox opens at the third level.
    SetLevel(3);
    StartAtHome();
    Tap("HomeView.InboxButton");
    WaitForView("InboxView");
    Settle();
    PhotographAtEveryShape("new_player_inbox");
    const std::vector<std::string> texts = Texts("InboxView");
    EXPECT_EQ(std::ranges::count(texts, Localize("INBOX_STATUS_UNREAD")), 3);
    EXPECT_EQ(std::ranges::count(texts, Localize("INBOX_STATUS_READ")), 0);
    // A new player has asked no club for anything, and each letter gives what it says or leads where it says.
    EXPECT_THAT(texts, Not(Contains(Localize("CLUB_INBOX_MESSAGE_SUBJECT_ITEM_REQUEST_FULFILLED"))));
    uint64_t created = 0;
    std::vector<uint64_t> sent;
    std::vector<std::string> unearned;
    Server().Edit([&](Sandbox::World& world) {
        created = world.Player().creation_timestamp();
        for (const auto& message :
             world.Record<Serverproto::InboxMessagesResponse>("inbox.messages").messages()) {
            sent.push_back(message.sent_timestamp());
        }
        unearned = UnearnedLetters(world, false);
    });
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_THAT(sent, Each(Ge(created)));
    EXPECT_THAT(unearned, IsEmpty());
}

// A new player's activities stand at what they have done: the tutorial's battle is a campaign battle won and
// cleared, and moves every goal that counts one, the day's, the season's free track's and the lifetime's;
// nothing else has moved. The goal of units recruited counts
// the units that the player was given, and the look round the store is handed out done.
TEST_F(NewPlayer, TheActivitiesStandAtWhatTheTutorialsBattleEarned) {
    ReachHomeAsNewPlayer();
    constexpr uint64_t LOOK_ROUND_THE_STORE = 9101;
    constexpr uint64_t FIRST_BATTLE_WON = 9201;
    constexpr uint64_t TEN_BATTLES_WON = 9202;
    constexpr uint64_t FIFTY_CAMPAIGN_BATTLES_CLEARED = 9204;
    constexpr uint64_t FIRST_MAPS_CHEST = 10201;
    constexpr uint64_t SEASONS_BATTLES_WON = 25301;
    const std::pair<uint64_t, uint64_t> earned[] = {
        {Sandbox::WIN_BATTLES_TASK_ID, 1},   {FIRST_BATTLE_WON, 1}, {TEN_BATTLES_WON, 1},
        {FIFTY_CAMPAIGN_BATTLES_CLEARED, 1}, {FIRST_MAPS_CHEST, 1}, {SEASONS_BATTLES_WON, 1},
    };
    std::set<uint64_t> explained{Sandbox::COLLECTOR_ID, LOOK_ROUND_THE_STORE};
    for (const auto& [id, done] : earned) {
        SCOPED_TRACE(id);
        const auto held = Get<PlayerDomainController>()->GetActivity(id);
        ASSERT_TRUE(held);
        EXPECT_EQ(held->current_value(), done);
        explained.insert(id);
    }
    std::vector<std::string> unearned;
    Server().Edit([&](Sandbox::World& world) { unearned = UnearnedProgress(world, explained); });
    EXPECT_THAT(unearned, IsEmpty());
}

TEST_F(NewPlayer, TheCalendarsAndTheStreakStartAtTheirFirstDay) {
    ReachHomeAsNewPlayer();
    const Serverproto::Player& player = Get<PlayerDomainController>()->Record();
    const Serverproto::DailyLoginStatus& status = player.daily_login_status();
    EXPECT_EQ(status.starting_day_today(), 1u);
    ASSERT_EQ(status.streak_rewards_size(), 1);
    EXPECT_EQ(status.streak_rewards(0).current_streak(), 1u);
    EXPECT_EQ(status.streak_rewards(0).rewards_claim_status(0), Serverproto::STREAK_REWARD_UNLOCKED);
    EXPECT_THAT(std::vector(status.streak_rewards(0).rewards_claim_status().begin() + 1,
                            status.streak_rewards(0).rewards_claim_status().end()),
                Each(Eq(Serverproto::STREAK_REWARD_LOCKED)));
    PhotographAtEveryShape("new_player_calendar", 900, 0.5f);

    // Today's login, then the festival's and the explorer's first rewards, one after the other.
    Tap("DailyLoginView.ClaimDailyLoginButton");
    WaitUntil([this] { return IsShowing("DailyLoginView.ClaimDailyLoginBonusButton"); }, "the bonus");
    EXPECT_THAT(Server().Calls(), Contains("claim_daily_login"));
    EXPECT_EQ(Get<PlayerDomainController>()->Record().daily_login_status().days_claimed_this_month(), 1u);
    Tap("DailyLoginView.WatchVideoButton");
    WaitForView("DailyRewardView");
    PhotographAtEveryShape("new_player_festival", 900, 0.5f);
    Tap("DailyRewardView.ClaimButton");
    EXPECT_EQ(Server().LastRequest<Serverproto::DailyRewardClaimRequest>("claim_daily_reward").reward_index(),
              0u);
    WaitForView("DailyRewardGridView");
    PhotographAtEveryShape("new_player_explorer", 900, 0.5f);
    Tap("DailyRewardGridView.ClaimButton");
    const auto explorer = Server().LastRequest<Serverproto::DailyRewardClaimRequest>("claim_daily_reward");
    EXPECT_EQ(explorer.reward_index(), 0u);
    EXPECT_EQ(explorer.tier_index(), 0u);
}

TEST_F(NewPlayer, AClubJustJoinedShowsNoResultOfAWarItHasNotFinished) {
    SetLevel(12);
    StartAtHome();
    Tap("HomeView.SocialButton");
    WaitForView("ClubListView");
    Settle();
    Tap("ClubListView.ClubsScrollRect/ClubListItem[0]");
    TapText(Localize("CLUB_JOIN_BUTTON"));
    TapText(Localize("BUTTON_CONFIRM"));
    WaitForView("ClubHubView");
    Tap("ClubHubView.ClubWarButton");
    WaitForView("ClubWarView");
    Tap("ClubWarView.RewardsButton");
    WaitForView("ClubWarRewardsPopupView");
    Settle();
    PhotographAtEveryShape("new_player_club_war_rewards");
    EXPECT_FALSE(Shows(Localize("CLUB_WAR_REWARDS_SECOND_PLACE")));
    for (const char* root : {"FirstPlaceRoot", "SecondPlaceRoot", "ThirdPlaceRoot"}) {
        EXPECT_FALSE(IsShowing(std::string("ClubWarRewardsPopupView.") + root)) << root;
    }
    EXPECT_TRUE(IsShowing("ClubWarRewardsPopupView.NoRewardsContainer"));
    // No war has been fought: the popup does not speak of one that left no chest.
    EXPECT_EQ(Text("ClubWarRewardsPopupView.NoRewardsLabel"), Localize("CLUB_WAR_REWARDS_NO_WAR_YET"));
}

TEST_F(NewPlayer, EachChoiceOfARewardSaysWhatItGives) {
    StartAsNewPlayer();
    // The day's two chests opened, which the choice of a prize follows.
    constexpr uint64_t TWO_CHESTS_THEN_A_PRIZE = 9104;
    Serverproto::PlayerActivity done;
    Server().Edit([&done](Sandbox::World& world) {
        EventWays::DoActivity(world, TWO_CHESTS_THEN_A_PRIZE);
        for (const Serverproto::PlayerActivity& activity : world.Player().activities()) {
            if (activity.definition_id() == TWO_CHESTS_THEN_A_PRIZE) {
                done = activity;
            }
        }
    });
    Server().Push(Serverproto::PLAYER_ACTIVITY_DYNAMIC_MESSAGE, done);
    Settle();
    Tap("HomeView.DailyActivityButton");
    WaitForView("DailyActivityView");
    TapText("Treasure Hunter");
    Tap("DailyActivityView.ClaimButton");
    WaitForView("PlayerActivityChooseRewardView");
    Settle();
    PhotographAtEveryShape("new_player_choose_reward");
    const auto slots = FindAll<PlayerActivityChooseRewardOptionContainer>("PlayerActivityChooseRewardView");
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots[0]->RewardsLabel()->Text(), "1,200 Gold");
    EXPECT_EQ(slots[1]->RewardsLabel()->Text(), "40 Gems");
    const int64_t gems = Get<PlayerDomainController>()->GetItemCount(Sample::GEMS);
    Tap(slots[1]->ClaimButton());
    WaitUntil([this] { return !IsIn<PlayerActivityGameState>(); }, "the rewards' reveal");
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(Sample::GEMS), gems + 40);
}

TEST_F(NewPlayer, AJumpOfManyLevelsCountsTheCapsFromWhereItStartedAndNoTwoRewardsLookAlike) {
    // Heroes strong enough for the campaign, and experience but a point short of a dozen levels, which the
    // next win brings.
    uint64_t startLevel = 0;
    Server().Edit([&startLevel](Sandbox::World& world) {
        RaiseToWinning(world);
        startLevel = world.Player().level();
        const auto& table = OrEmpty(world.Constants().PlayerLevelTable());
        int64_t experience = -1;
        for (uint64_t level = startLevel + 1; level <= startLevel + LEVELS_AT_ONCE; ++level) {
            experience += List(table.Levels())[static_cast<int>(level)]->XpRequired();
        }
        Sandbox::SetCount(world, table.XpInventoryItem(), experience);
    });
    StartAtHome();
    ASSERT_EQ(Get<PlayerDomainController>()->Record().level(), startLevel);
    OpenHeroCampaign();
    Tap("CampaignNodeDetailsView.SelectHeroesButton");
    WaitForState<SquadSelectGameState>();
    Tap("SquadSelectView.BattleButton");
    ASSERT_TRUE(WaitForTurn());
    FightToTheEnd();

    WaitForView("PlayerLevelUpView");
    WaitUntil([this] { return IsShowing("PlayerLevelUpView.Canvas"); }, "the card's animation to end");
    PhotographAtEveryShape("new_player_level_jump");
    const uint64_t level = Get<PlayerDomainController>()->Record().level();
    ASSERT_GE(level, startLevel + LEVELS_AT_ONCE);
    const auto* pve = Get<GamedataDomainController>()->GetPveEnergyConstants();
    const uint32_t capBefore = List(pve->LevelConstants())[static_cast<int>(startLevel)]->GeneratedCap();
    const uint32_t capAfter = List(pve->LevelConstants())[static_cast<int>(level)]->GeneratedCap();
    EXPECT_TRUE(
        Shows(Format(Localize("PLAYER_LEVEL_UP_PVE_ENERGY_INCREASE"), capAfter, capAfter - capBefore)));
    // No line shows cut off, and every line can be seen: the list scrolls to what it cannot show at once.
    const auto lines = Cast<WrappedScrollRect>(Find("PlayerLevelUpView.UnlockedFeaturesScrollRect"));
    const int count = static_cast<int>(View<PlayerLevelUpView>()->FeatureLines().size());
    ASSERT_GT(count, 0);
    for (int index = 0; index < count; ++index) {
        const auto row = lines->GetItem(index);
        if (row && row->GetSceneObject()->IsActiveInHierarchy()) {
            const Rect shown = OnScreen(row).Intersection(OnScreen(lines));
            EXPECT_TRUE(shown.IsEmpty() || IsWithin(OnScreen(row), OnScreen(lines))) << "line " << index;
        }
    }
    // The level's rewards come one tile an item, whatever number of levels paid them.
    const auto rewards = Cast<WrappedScrollRect>(Find("PlayerLevelUpView.RewardsScrollRect"));
    std::set<uint64_t> rewardIds;
    for (int index = 0; index < rewards->DataCount(); ++index) {
        rewards->GoToIndex(index);
        Settle();
        const auto tile = Cast<InventoryItemListItem>(rewards->GetItem(index));
        ASSERT_TRUE(tile) << index;
        EXPECT_TRUE(rewardIds.insert(tile->ItemId()).second) << "item " << tile->ItemId() << " twice";
    }
    for (int index = 0; index < count; ++index) {
        lines->GoToIndex(index);
        Settle();
        const auto row = lines->GetItem(index);
        ASSERT_TRUE(row) << index;
        EXPECT_TRUE(IsWithin(OnScreen(row), OnScreen(lines))) << "line " << index << " is cut off";
    }
    Tap("PlayerLevelUpView.CloseHandlers[0]");
    WaitUntilGone("PlayerLevelUpView");

    // No two rewards look alike: an item paid twice says which is the bonus. The box is no wider than what it
    // holds.
    WaitForView("BattleVictoryView");
    Wait(2);
    PhotographAtEveryShape("new_player_campaign_victory");
    const auto list = Cast<WrappedScrollRect>(Find("BattleVictoryView.RewardsScrollRect"));
    ASSERT_GT(list->DataCount(), 0);
    std::set<std::vector<std::string>> looks;
    float rowsWidth = 0.0f;
    for (int index = 0; index < list->DataCount(); ++index) {
        const auto row = Cast<InventoryItemListItem>(list->GetItem(index));
        ASSERT_TRUE(row) << index;
        const std::string path =
            Format("BattleVictoryView.RewardsScrollRect/InventoryItemListItem[{0}]", index);
        std::vector<std::string> look = Texts(path);
        look.push_back(std::to_string(row->ItemId()));
        EXPECT_TRUE(looks.insert(look).second) << "item " << row->ItemId() << " shows twice alike";
        rowsWidth += OnScreen(row).width;
    }
    const Rect box = OnScreen("BattleVictoryView/RewardsPanel");
    EXPECT_LT(box.width, rowsWidth + MAX_REWARDS_BOX_MARGIN) << "the box is far wider than its rewards";
    Tap("BattleVictoryView.ContinueButton");
    WaitForState<CampaignGameState>();
}

TEST_F(NewPlayer, AHillDefenceFightsAtTheLevelsTheLobbyShows) {
    SetLevel(12);
    Server().Edit([](Sandbox::World& world) { Sandbox::Unlock(world, Gamedata::LockableFeature::Koth); });
    StartAtHome();
    Tap("HomeView.KothButton");
    WaitForView("KothLobbyView");
    WaitUntil([this] { return IsShowing("KothLobbyView.OpponentWidgets[0]._battleButton"); },
              "the opponents");
    PhotographAtEveryShape("new_player_hill_lobby");
    // No one has met a new account's defence yet.
    Tap("KothLobbyView.BattleHistoryButton");
    WaitForView("KothBattleHistoryView");
    Settle();
    EXPECT_EQ(Cast<WrappedScrollRect>(Find("KothBattleHistoryView.DefenseHistoryScrollRect"))->DataCount(),
              0);
    EXPECT_TRUE(IsShowing("KothBattleHistoryView.NoHistoryContainer"));
    PhotographAtEveryShape("new_player_hill_history");
    PressBack();
    WaitUntilGone("KothBattleHistoryView");
    const std::vector<std::string> shown = Texts("KothLobbyView.OpponentWidgets[0]");
    Tap("KothLobbyView.OpponentWidgets[0]._battleButton");
    WaitForState<SquadSelectGameState>();
    WaitUntil([this] { return IsShowing("SquadSelectView.BattleButton"); }, "the squad");
    Tap("SquadSelectView.BattleButton");
    WaitUntil(
        [this] {
            return IsIn<KothBattleGameState>() && !View("BattleStateTransitionView") &&
                   !View("RemoteBattleStateTransitionView");
        },
        "the attack");
    ASSERT_TRUE(WaitForTurn());
    const auto enemies = Enemies();
    ASSERT_FALSE(enemies.empty());
    for (const auto& enemy : enemies) {
        EXPECT_THAT(shown, Contains(std::to_string(enemy->UnitData()->level())))
            << "a defender fights at a level that its card did not show";
    }
    // Five defenders hold against a new player's three heroes, and the place stays the player's.
    FightToTheEnd();
    WaitForView("KothBattleResultsDefeatView");
    EXPECT_EQ(Text("KothBattleResultsDefeatView.RankLabel"), "18");
    Tap("KothBattleResultsDefeatView.ContinueButton");
    WaitForView("KothLobbyView");
}

}  // namespace
}  // namespace Taviolo
