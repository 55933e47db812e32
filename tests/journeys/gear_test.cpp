// Making units stronger: their abilities, spells, gear and Thaumar stones, all through taps against the
// sandbox.

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/assets/content_faults.h"
#include "engine/core/format.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/screen.h"
#include "engine/text/text_layout.h"
#include "engine/ui/graphic.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_graphic.h"
#include "framework/badges/badge.h"
#include "framework/time/chronos.h"
#include "framework/views/view_controller.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/gamedata_extensions.h"
#include "gamedata/owned_records.h"
#include "home/screen/home_game_state.h"
#include "player/item_details/inventory_item_details_controller.h"
#include "player/model/player_domain_controller.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/world.h"
#include "sandbox/pve/campaign_content.h"
#include "sandbox/social/clubs.h"
#include "sandbox/units/sample_upgrades.h"
#include "sdk/kelvo_sdk_actions.h"
#include "store/thaumar_stone/thaumar_stone_game_state.h"
#include "support/acts_on_shown.h"
#include "support/journey.h"
#include "support/sample_gamedata.h"
#include "units/ability_upgrade/ability_upgrade_view.h"
#include "units/ability_upgrade/unit_ability_upgrade_game_state.h"
#include "units/details/unit_details_game_state.h"
#include "units/gear/unit_gear_game_state.h"
#include "units/gear/unit_gear_view.h"
#include "units/spell_upgrade/spell_upgrade_game_state.h"
#include "units/widgets/unit_gear_used_by_widget.h"
#include "units/widgets/unit_list_item.h"

namespace Taviolo {
namespace {

using testing::Contains;
using testing::Not;

constexpr uint64_t ABILITY_PAGES = 43;
constexpr uint64_t HAILSTORM = 3003;
constexpr uint64_t CHARM_PART = 416;
constexpr uint64_t TIER_2_CHARM = 426;
constexpr int CHARM_SLOT = 5;
constexpr uint64_t SOLVEI = 1006;
constexpr uint64_t SETHRA = 1011;
constexpr uint64_t DURGAN = 1012;
constexpr uint64_t EMBER_SHARD = 22011;
constexpr uint64_t EMBER_FOCUS = 22012;
constexpr uint64_t TIDE_DROP = 22021;
constexpr uint64_t STONE_WARD = 3004;
constexpr int LOCKED_ABILITY = 1;

class Upgrades : public Journey {
protected:
    void StartWithUpgrades() {
        Server().Edit(&Sandbox::GiveSampleUpgrades);
        StartAtHome();
    }

    PlayerDomainController& Player() { return *Get<PlayerDomainController>(); }
    Message<Serverproto::Unit> Unit(uint64_t id) { return Player().GetUnit(id); }

    /// Drags the gear screen's strip, as a player does, to bring its recipe tree into sight: a screen
    /// narrower than the strip shows only the arrow at the tree's start, at its edge.
    void ScrollToTheTree() {
        constexpr Vector2 TO_THE_TREE{-900.0f, 0.0f};
        constexpr float SETTLE_S = 1.0f;
        Drag("UnitGearView/GearPanel/Background", TO_THE_TREE);
        Wait(SETTLE_S);
    }

    /// Drags the strip back from its end, as a player does: its end shows the tree whole, and leaves what
    /// stands before out of sight, as the unit's slots and their Tier Up.
    void ScrollBack() {
        constexpr Vector2 BACK{900.0f, 0.0f};
        constexpr float SETTLE_S = 1.0f;
        Drag("UnitGearView/GearPanel/Background", BACK);
        Wait(SETTLE_S);
    }

    uint64_t AbilityLevel(uint64_t unitId, int abilityId) {
        const auto unit = Unit(unitId);
        return unit && abilityId < unit->ability_level_size() ? unit->ability_level(abilityId) : 0;
    }

    void EnterUnitDetails(uint64_t unitId) {
        Enter<UnitDetailsGameState>(New<UnitDetailsGameState::Context>(Player().Record().id(), unitId));
        WaitForView("UnitDetailsView");
    }

    void EnterAbilityUpgrade(uint64_t unitId, int abilityId) {
        Enter<UnitAbilityUpgradeGameState>(New<UnitAbilityUpgradeGameState::Context>(unitId, abilityId));
        WaitForView("UnitAbilityUpgradeView");
    }

    int SelectedLevel(std::string_view viewName) {
        return Cast<AAbilityUpgradeView>(View(viewName))->SelectedAbilityLevelIndex();
    }
};

// --- Gear

TEST_F(Upgrades, TheLastSlotIsCraftedAndEquippedAndTheGearTiersUp) {
    StartWithUpgrades();
    EnterUnitDetails(Sample::BRINDLE);
    Tap("UnitDetailsView.GearSlots[5]");
    WaitForView("UnitGearView");
    const auto before = Unit(Sample::BRINDLE);
    EXPECT_EQ(Text("UnitGearView.GearTierLabel"), "Gear Tier 2");
    EXPECT_EQ(Text("UnitGearView.GearNameLabel"), Localize("GEAR_NAME_CHARM_2"));
    EXPECT_TRUE(IsShowing("UnitGearView.IngredientColumnArchetype._craftButton")) << "its parts are held";
    // Where the strip is wider than the screen, the tree peeks by the arrow at its start: its Craft stands
    // whole on the screen or out of sight, never cut at the edge.
    AtEveryShape([&](const std::string& shape) {
        Wait(0.3f);
        const auto edge = static_cast<float>(Engine::Screen::Width());
        const Rect craft = OnScreen("UnitGearView.IngredientColumnArchetype._craftButton");
        EXPECT_TRUE(craft.XMax() <= edge || craft.x >= edge) << shape;
    });
    PhotographAtEveryShape("UnitGearView");

    ScrollToTheTree();
    Tap("UnitGearView.IngredientColumnArchetype._craftButton");
    EXPECT_THAT(Server().Calls(), Contains("craft_item"));
    EXPECT_EQ(Player().GetItemCount(TIER_2_CHARM), 1);
    EXPECT_EQ(Player().GetItemCount(CHARM_PART), 0);

    Tap("UnitGearView.EquipButton");
    EXPECT_THAT(Server().Calls(), Contains("equip_gear"));
    EXPECT_TRUE(Unit(Sample::BRINDLE)->gear_slot_equipped(CHARM_SLOT));
    EXPECT_GT(Unit(Sample::BRINDLE)->power_rating(), before->power_rating());
    ASSERT_TRUE(IsShowing("UnitGearView.TierUpButton")) << "every slot is filled";
    EXPECT_FALSE(IsShowing("UnitGearView.GearSlots[0]"));

    ScrollBack();
    Tap("UnitGearView.TierUpButton");
    EXPECT_THAT(Server().Calls(), Contains("gear_tier_up"));
    const auto tiered = Unit(Sample::BRINDLE);
    EXPECT_EQ(tiered->gear_tier(), 3u);
    EXPECT_GT(tiered->health(), before->health());
    EXPECT_EQ(Text("UnitGearView.GearTierLabel"), "Gear Tier 3");
    for (int slot = 0; slot < tiered->gear_slot_equipped_size(); ++slot) {
        EXPECT_FALSE(tiered->gear_slot_equipped(slot)) << "slot " << slot;
    }
    EXPECT_FALSE(IsShowing("UnitGearView.TierUpButton"));
    EXPECT_TRUE(IsShowing("UnitGearView.GearSlots[0]"));
    EXPECT_EQ(Text("UnitGearView.GearNameLabel"), Localize("GEAR_NAME_CHARM_3"));

    // The tier-3 charm needs two of the tier-2 one, whose own parts are nowhere in the bag.
    ScrollToTheTree();
    Tap("UnitGearView.IngredientColumnArchetype/UnitGearIngredientItem._clickHandler");
    const auto view = View<UnitGearView>();
    ASSERT_EQ(view->Trail().size(), 2u);
    EXPECT_EQ(OrEmpty(view->Trail().back().Item).Id(), TIER_2_CHARM);
    EXPECT_EQ(view->Trail().back().RequiredCount, 2);
    Server().ClearCalls();
    Tap("UnitGearView/UnitGearIngredientColumn[1]/UnitGearIngredientItem._clickHandler");
    ASSERT_EQ(view->Trail().size(), 3u);
    EXPECT_EQ(OrEmpty(view->Trail().back().Item).Id(), CHARM_PART);
    WaitUntil([this] { return !IsShowing("UnitGearView.ItemFindLoadingSpinner"); }, "the sources");
    EXPECT_THAT(Server().Calls(), Contains("item_find"));
    EXPECT_TRUE(IsShowing("UnitGearView.ItemFindContainer"));
    EXPECT_GT(view->Fields().ItemFindScrollRect->DataCount(), 0) << "the part drops in battles";
    EXPECT_FALSE(IsShowing("UnitGearView.NoLocationsLabel"));
    PhotographAtEveryShape("UnitGearViewItemFind");

    // Another slot starts with a trail of its own gear alone.
    view->Fields().MainScrollRect->SetHorizontalNormalizedPosition(0.0f);
    Wait(0.5f);
    EXPECT_FALSE(Cast<Selectable>(Find("UnitGearView.GearSlots[5]._button"))->IsEnabled())
        << "the slot shown";
    Tap("UnitGearView.GearSlots[0]");
    EXPECT_EQ(view->Trail().size(), 1u);
    EXPECT_EQ(Text("UnitGearView.GearNameLabel"), Localize("GEAR_NAME_BLADE_3"));
    // The slot chosen takes no tap, and the one left takes one again.
    EXPECT_FALSE(Cast<Selectable>(Find("UnitGearView.GearSlots[0]._button"))->IsEnabled());
    EXPECT_TRUE(Cast<Selectable>(Find("UnitGearView.GearSlots[5]._button"))->IsEnabled());
}

// A VIP may pay gems for gear that is not held: one slot is bought and put on at once, and after the tier-up
// the whole tier at the sum of its slots.
// The charm's part is made of a part, and so on, till its recipe tree is as deep as a walk of one goes: the
// screen offers the craft from the one part at the bottom that is held, and the server crafts every level.
// A slot's outline, where it shows (gear to put on, to craft, or none worn), pulses to draw the eye.
TEST_F(Upgrades, AGearSlotsOutlinePulses) {
    StartWithUpgrades();
    EnterUnitDetails(Sample::BRINDLE);
    Settle();
    std::string outline;
    for (int slot = 0; slot < 6 && outline.empty(); ++slot) {
        const std::string path = Format("UnitDetailsView.GearSlots[{0}]._canEquipOutline", slot);
        if (IsShowing(path)) {
            outline = path;
        }
    }
    ASSERT_FALSE(outline.empty()) << "no slot shows its outline";
    const auto graphic = Cast<Graphic>(Find(outline));
    ASSERT_TRUE(graphic);
    std::set<float> alphas;
    for (int look = 0; look < 4; ++look) {
        alphas.insert(graphic->GetColor().a);
        Wait(0.2f);
    }
    EXPECT_GE(alphas.size(), 3u) << "the outline stands still";
}

TEST_F(Upgrades, ACharmWhoseRecipeTreeIsAsDeepAsAWalkGoesIsCrafted) {
    nlohmann::json sample = nlohmann::json::parse(SampleGamedataJson());
    nlohmann::json part;
    for (const nlohmann::json& item : sample["inventory_item"]) {
        if (item.value("id", uint64_t{0}) == CHARM_PART) {
            part = item;
        }
    }
    ASSERT_FALSE(part.is_null());
    // The tier-2 charm's recipe, of two parts, is the first level, the part's the second, and each link below
    // one more.
    constexpr uint64_t FIRST_LINK = 91001;
    constexpr uint64_t LAST_LINK = FIRST_LINK + GamedataExtensions::MAX_RECIPE_LEVELS - 2;
    nlohmann::json items = nlohmann::json::array();
    // Each link is made of one of the next and a little gold, as gear is.
    const auto madeOf = [](uint64_t ingredient) {
        return nlohmann::json{
            {"ingredients",
             {{{"item_id", ingredient}, {"count", 1}}, {{"item_id", Sample::GOLD}, {"count", 10}}}}};
    };
    items.push_back({{"id", CHARM_PART}, {"recipe", madeOf(FIRST_LINK)}});
    for (uint64_t link = FIRST_LINK; link <= LAST_LINK; ++link) {
        nlohmann::json item = part;
        item["id"] = link;
        item.erase("recipe");
        if (link < LAST_LINK) {
            item["recipe"] = madeOf(link + 1);
        }
        items.push_back(item);
    }
    Server().SetGamedata(SampleGamedataFileWith(nlohmann::json{{"inventory_item", items}}.dump()));
    Server().Edit(&Sandbox::GiveSampleUpgrades);
    Server().Edit([](Sandbox::World& world) {
        Sandbox::SetCount(world, CHARM_PART, 0);
        Sandbox::SetCount(world, LAST_LINK, 2);
    });
    StartAtHome();
    EnterUnitDetails(Sample::BRINDLE);
    Tap("UnitDetailsView.GearSlots[5]");
    WaitForView("UnitGearView");
    ASSERT_TRUE(IsShowing("UnitGearView.IngredientColumnArchetype._craftButton"))
        << "two of the last link are held";

    ScrollToTheTree();
    Tap("UnitGearView.IngredientColumnArchetype._craftButton");
    EXPECT_THAT(Server().Calls(), Contains("craft_item"));
    EXPECT_EQ(Player().GetItemCount(TIER_2_CHARM), 1);
    EXPECT_EQ(Player().GetItemCount(LAST_LINK), 0);
    EXPECT_THAT(ClientFaults(), testing::IsEmpty());
}

// A VIP's buy of gear for a unit below the slot's level is greyed: a tap says why, and buys nothing.
TEST_F(Upgrades, AGreyedBuyAndEquipSaysTheLevelItNeeds) {
    constexpr uint64_t GEMS = 2;
    Server().Edit(&Sandbox::GiveSampleUpgrades);
    Server().Edit([](Sandbox::World& world) {
        world.Player().set_vip_expire_timestamp(world.Now() + 86400);
        for (serverproto::Unit& unit : *world.Player().mutable_unit_inventory()) {
            if (unit.definition_id() == Sample::BRINDLE) {
                unit.set_level(2);
            }
        }
    });
    Give(GEMS, 1000);
    StartAtHome();
    Enter<UnitGearGameState>(New<UnitGearGameState::Context>(Sample::BRINDLE, CHARM_SLOT));
    WaitForView("UnitGearView");
    Settle();
    ASSERT_TRUE(IsShowing("UnitGearView.BuyAndEquipButton"));
    EXPECT_FALSE(Cast<Selectable>(Find("UnitGearView.BuyAndEquipButton"))->IsInteractable());
    Tap("UnitGearView.BuyAndEquipButton");
    EXPECT_TRUE(Shows(Localize("UNIT_GEAR_FAILS_REQUIREMENTS")));
    EXPECT_THAT(Server().Calls(), Not(Contains("buy_and_equip_gear")));
}

TEST_F(Upgrades, AVipBuysGearThatIsNotHeldForOneSlotAndThenForTheWholeTier) {
    constexpr uint64_t GEMS = 2;
    constexpr int64_t CHARM_IN_GEMS = 40;
    constexpr int64_t TIER_3_SLOTS_IN_GEMS = 6 * 90;
    Server().Edit(&Sandbox::GiveSampleUpgrades);
    Server().Edit(
        [](Sandbox::World& world) { world.Player().set_vip_expire_timestamp(world.Now() + 86400); });
    Give(GEMS, CHARM_IN_GEMS + TIER_3_SLOTS_IN_GEMS);
    StartAtHome();
    Enter<UnitGearGameState>(New<UnitGearGameState::Context>(Sample::BRINDLE, CHARM_SLOT));
    WaitForView("UnitGearView");
    EXPECT_TRUE(IsShowing("UnitGearView.BuyAndEquipButton")) << "the charm can be crafted, but is not held";
    EXPECT_FALSE(IsShowing("UnitGearView.EquipButton"));
    EXPECT_TRUE(IsShowing("UnitGearView.BuyAndEquipAllButton")) << "no slot can be equipped from the bag";
    PhotographAtEveryShape("UnitGearViewBuyAndEquip");

    const int64_t gems = Player().GetItemCount(GEMS);
    Tap("UnitGearView.BuyAndEquipButton");
    EXPECT_THAT(Server().Calls(), Contains("buy_and_equip_gear"));
    EXPECT_TRUE(Unit(Sample::BRINDLE)->gear_slot_equipped(CHARM_SLOT));
    EXPECT_EQ(Player().GetItemCount(GEMS), gems - CHARM_IN_GEMS);
    EXPECT_EQ(Player().GetItemCount(CHARM_PART), 2) << "the parts of the charm are kept";

    Tap("UnitGearView.TierUpButton");
    ASSERT_EQ(Unit(Sample::BRINDLE)->gear_tier(), 3u);
    EXPECT_FALSE(IsShowing("UnitGearView.TierUpButton"));
    Tap("UnitGearView.BuyAndEquipAllButton");
    EXPECT_THAT(Server().Calls(), Contains("buy_and_equip_all_gear"));
    EXPECT_EQ(Player().GetItemCount(GEMS), gems - CHARM_IN_GEMS - TIER_3_SLOTS_IN_GEMS);
    for (int slot = 0; slot < 6; ++slot) {
        EXPECT_TRUE(Unit(Sample::BRINDLE)->gear_slot_equipped(slot)) << "slot " << slot;
    }
    EXPECT_TRUE(IsShowing("UnitGearView.TierUpButton")) << "every slot of the tier is filled";
}

// The same purchase with its answer lost: the server makes it, the record is read again, and the slot shows
// filled, with the gems spent once and nothing more to buy for it.
TEST_F(Upgrades, GearBoughtWhoseAnswerIsLostShowsAsTheServerHasIt) {
    constexpr uint64_t GEMS = 2;
    constexpr int64_t CHARM_IN_GEMS = 40;
    Server().Edit(&Sandbox::GiveSampleUpgrades);
    Server().Edit(
        [](Sandbox::World& world) { world.Player().set_vip_expire_timestamp(world.Now() + 86400); });
    Give(GEMS, CHARM_IN_GEMS);
    StartAtHome();
    Enter<UnitGearGameState>(New<UnitGearGameState::Context>(Sample::BRINDLE, CHARM_SLOT));
    WaitForView("UnitGearView");
    const int64_t gems = Player().GetItemCount(GEMS);
    ExpectError("Failed to buy and equip item on unit 1001 at gear slot 5");
    LoseTheAnswer({.Call = "buy_and_equip_gear"}, [this] { Tap("UnitGearView.BuyAndEquipButton"); });
    EXPECT_TRUE(Unit(Sample::BRINDLE)->gear_slot_equipped(CHARM_SLOT));
    EXPECT_EQ(Player().GetItemCount(GEMS), gems - CHARM_IN_GEMS);
    EXPECT_FALSE(IsShowing("UnitGearView.BuyAndEquipButton")) << "the slot is filled";
    // The tier is full, and its button within reach as after an answered purchase.
    Tap("UnitGearView.TierUpButton");
    EXPECT_EQ(Unit(Sample::BRINDLE)->gear_tier(), 3u);
}

// A tier raised with its answer lost: the server raises it, the record is read again, and the next tier's
// empty slots show to be filled, not the tier's button again.
TEST_F(Upgrades, ATierRaisedWhoseAnswerIsLostShowsTheNextTiersSlots) {
    constexpr uint64_t GEMS = 2;
    constexpr int64_t CHARM_IN_GEMS = 40;
    Server().Edit(&Sandbox::GiveSampleUpgrades);
    Server().Edit(
        [](Sandbox::World& world) { world.Player().set_vip_expire_timestamp(world.Now() + 86400); });
    Give(GEMS, CHARM_IN_GEMS);
    StartAtHome();
    Enter<UnitGearGameState>(New<UnitGearGameState::Context>(Sample::BRINDLE, CHARM_SLOT));
    WaitForView("UnitGearView");
    Tap("UnitGearView.BuyAndEquipButton");
    ExpectError("Failed to tier up unit 1001");
    LoseTheAnswer({.Call = "gear_tier_up"}, [this] { Tap("UnitGearView.TierUpButton"); });
    EXPECT_EQ(Unit(Sample::BRINDLE)->gear_tier(), 3u);
    EXPECT_FALSE(IsShowing("UnitGearView.TierUpButton"));
    EXPECT_TRUE(IsShowing("UnitGearView.BuyAndEquipAllButton")) << "the new tier's slots are empty";
}

// The whole tier bought with its answer lost: the server fills every slot, the record is read again, and the
// tier shows full, with the gems spent once and the tier's button within reach.
TEST_F(Upgrades, AWholeTierBoughtWhoseAnswerIsLostShowsFullOnceTheRecordIsReadAgain) {
    constexpr uint64_t GEMS = 2;
    constexpr int64_t CHARM_IN_GEMS = 40;
    constexpr int64_t TIER_3_SLOTS_IN_GEMS = 6 * 90;
    HoldTheGainsToWhatIsKept();
    Server().Edit(&Sandbox::GiveSampleUpgrades);
    Server().Edit(
        [](Sandbox::World& world) { world.Player().set_vip_expire_timestamp(world.Now() + 86400); });
    Give(GEMS, CHARM_IN_GEMS + TIER_3_SLOTS_IN_GEMS);
    StartAtHome();
    Enter<UnitGearGameState>(New<UnitGearGameState::Context>(Sample::BRINDLE, CHARM_SLOT));
    WaitForView("UnitGearView");
    Tap("UnitGearView.BuyAndEquipButton");
    Tap("UnitGearView.TierUpButton");
    ASSERT_EQ(Unit(Sample::BRINDLE)->gear_tier(), 3u);
    const int64_t gems = Player().GetItemCount(GEMS);
    ExpectError("Failed to buy and equip all gear item on unit 1001");
    LoseTheAnswer({.Call = "buy_and_equip_all_gear"}, [this] { Tap("UnitGearView.BuyAndEquipAllButton"); });
    for (int slot = 0; slot < 6; ++slot) {
        EXPECT_TRUE(Unit(Sample::BRINDLE)->gear_slot_equipped(slot)) << "slot " << slot;
    }
    EXPECT_EQ(Player().GetItemCount(GEMS), gems - TIER_3_SLOTS_IN_GEMS);
    EXPECT_FALSE(IsShowing("UnitGearView.BuyAndEquipAllButton")) << "nothing is left to buy";
    ScrollBack();
    Tap("UnitGearView.TierUpButton");
    EXPECT_EQ(Unit(Sample::BRINDLE)->gear_tier(), 4u);
}

// Gems buy gear for a VIP only: a month that runs out while the gear screen stands open leaves its buttons
// offered, and the server sells neither one slot nor the whole tier once it has.
TEST_F(Upgrades, AVipMonthThatRunsOutUnderTheGearScreenBuysNoGear) {
    constexpr uint64_t GEMS = 2;
    constexpr int64_t PLENTY = 10000;
    constexpr int64_t VIP_S = 60;
    Server().Edit(&Sandbox::GiveSampleUpgrades);
    Server().Edit(
        [](Sandbox::World& world) { world.Player().set_vip_expire_timestamp(world.Now() + VIP_S); });
    Give(GEMS, PLENTY);
    StartAtHome();
    Enter<UnitGearGameState>(New<UnitGearGameState::Context>(Sample::BRINDLE, CHARM_SLOT));
    WaitForView("UnitGearView");
    ASSERT_TRUE(IsShowing("UnitGearView.BuyAndEquipButton"));
    ASSERT_TRUE(IsShowing("UnitGearView.BuyAndEquipAllButton"));
    Skip(TimeSpan::FromSeconds(2 * VIP_S));
    const int64_t gems = Player().GetItemCount(GEMS);

    ExpectError("Failed to buy and equip item on unit 1001 at gear slot 5");
    Tap("UnitGearView.BuyAndEquipButton");
    Wait(1);
    ExpectError("Failed to buy and equip all gear item on unit 1001");
    Tap("UnitGearView.BuyAndEquipAllButton");
    Wait(1);
    EXPECT_THAT(Server().Calls(), Contains("buy_and_equip_gear"));
    EXPECT_THAT(Server().Calls(), Contains("buy_and_equip_all_gear"));
    EXPECT_FALSE(Unit(Sample::BRINDLE)->gear_slot_equipped(CHARM_SLOT));
    EXPECT_EQ(Player().GetItemCount(GEMS), gems);
    int64_t gemsOnServer = 0;
    Server().Edit([&](Sandbox::World& world) { gemsOnServer = Sandbox::CountOf(world, GEMS); });
    EXPECT_EQ(gemsOnServer, gems) << "the saved game keeps its gems";
    EXPECT_FALSE(IsShowing("LoadingScrimView"));
}

TEST_F(Upgrades, AUnitThatStillNeedsTheGearTakesItOver) {
    Server().Edit(&Sandbox::GiveSampleUpgrades);
    Give(TIER_2_CHARM);
    StartAtHome();
    Enter<UnitGearGameState>(New<UnitGearGameState::Context>(Sample::BRINDLE, CHARM_SLOT));
    WaitForView("UnitGearView");
    EXPECT_EQ(Text("UnitGearView.OtherUnitsUseableLabel"), "1");
    Tap("UnitGearView.GearItem");
    WaitForView("InventoryItemDetailsView");
    EXPECT_EQ(Text("InventoryItemDetailsView.UnitGearUsedByWidget._unitCountLabel"), "1")
        << "the unit shown is left out";
    PhotographAtEveryShape("InventoryItemDetailsViewUsedBy");
    Tap("InventoryItemDetailsView.UnitGearUsedByWidget._unitScrollRect/UnitListItem");
    WaitUntilGone("InventoryItemDetailsView");
    Tap("UnitGearView.EquipButton");
    EXPECT_TRUE(Unit(SOLVEI)->gear_slot_equipped(CHARM_SLOT)) << "the slot of the unit tapped";
    EXPECT_FALSE(Unit(Sample::BRINDLE)->gear_slot_equipped(CHARM_SLOT));
}

// The item popup of a gear opened where it may not lead to another screen, as over a battle's rewards, lists
// the units that could use it, which take no tap: their details are another screen. Where it may lead on,
// each unit opens its details.
TEST_F(Upgrades, TheUnitsThatCouldUseAGearTakeATapOnlyWhereTheyLeadOn) {
    Server().Edit(&Sandbox::GiveSampleUpgrades);
    StartAtHome();
    const auto rowTakes = [this] {
        const auto rows = FindAll<UnitListItem>("InventoryItemDetailsView.UnitGearUsedByWidget");
        EXPECT_FALSE(rows.empty());
        return !rows.empty() && Find(
                                    "InventoryItemDetailsView.UnitGearUsedByWidget._unitScrollRect/"
                                    "UnitListItem._inputSquish")
                                    ->GetComponent<Selectable>()
                                    ->IsEnabled();
    };
    OpenPopup<InventoryItemDetailsController>(
        New<InventoryItemDetailsController::Context>(TIER_2_CHARM, false));
    WaitForView("InventoryItemDetailsView");
    EXPECT_FALSE(rowTakes());
    PressBack();
    WaitUntilGone("InventoryItemDetailsView");

    OpenPopup<InventoryItemDetailsController>(
        New<InventoryItemDetailsController::Context>(TIER_2_CHARM, true));
    WaitForView("InventoryItemDetailsView");
    EXPECT_TRUE(rowTakes());
    Tap("InventoryItemDetailsView.UnitGearUsedByWidget._unitScrollRect/UnitListItem");
    WaitForState<UnitDetailsGameState>();
}

// A source's reward, a gear that another unit could use, opens the item's popup with its list of units; a
// unit chosen there belongs to that popup: the gear screen beneath keeps its unit.
TEST_F(Upgrades, AUnitChosenInTheItemPopupOfASourcesRewardLeavesTheGearScreensUnit) {
    Server().Edit([](Sandbox::World& world) {
        Sandbox::GiveSampleUpgrades(world);
        Sandbox::SetCount(world, CHARM_PART, 0);
    });
    serverproto::CampaignIdentifier battle;
    battle.set_campaign_id(10001);
    // The part's one source is the campaign's first battle, which may also drop a charm that Solvei could
    // use.
    Server().Override<serverproto::ItemFindRequest, serverproto::ItemFindResponse>(
        "item_find", [battle](Sandbox::World&, const serverproto::ItemFindRequest&,
                              serverproto::ItemFindResponse& response) {
            serverproto::CampaignRewardsPreview& preview = *response.add_campaigns();
            *preview.mutable_campaign_identifier() = battle;
            serverproto::ItemCountRange& range = *preview.add_possible_reward_ranges();
            range.set_item_id(TIER_2_CHARM);
            range.set_count_min(1);
            range.set_count_max(1);
        });
    StartAtHome();
    Enter<UnitGearGameState>(New<UnitGearGameState::Context>(Sample::BRINDLE, CHARM_SLOT));
    WaitForView("UnitGearView");
    WaitUntil([this] { return !IsShowing("UnitGearView.ItemFindLoadingSpinner"); }, "the sources");
    Settle();
    Tap("UnitGearView.ItemFindScrollRect/ItemFindListItem[0]/InventoryItemListItem");
    WaitForView("InventoryItemDetailsView");
    const auto usedBy = Cast<UnitGearUsedByWidget>(Find("InventoryItemDetailsView.UnitGearUsedByWidget"));
    const auto& units = usedBy->Units();
    const auto other = std::ranges::find_if(
        units, [](const auto& unit) { return unit->definition_id() != Sample::BRINDLE; });
    ASSERT_NE(other, units.end()) << "another unit that could use the charm";
    auto rows = FindAll<UnitListItem>("InventoryItemDetailsView.UnitGearUsedByWidget");
    const int index = static_cast<int>(other - units.begin());
    const auto row = std::ranges::find_if(
        rows, [index](const auto& each) { return each->IsVisible() && each->ListItemDataIndex() == index; });
    ASSERT_NE(row, rows.end());
    const std::vector<std::string> gearScreen = Texts("UnitGearView");
    const auto before = ActsOnShown::Look(*Get<ViewController>());
    Tap(*row);
    Settle();
    EXPECT_THAT(
        ActsOnShown::AfterATap(before, ActsOnShown::Look(*Get<ViewController>()), "InventoryItemDetailsView"),
        testing::IsEmpty());
    ASSERT_TRUE(View<UnitGearView>()->ShownUnit());
    EXPECT_EQ(View<UnitGearView>()->ShownUnit()->definition_id(), Sample::BRINDLE);
    EXPECT_EQ(Texts("UnitGearView"), gearScreen) << "the screen beneath the popup";
    if (View("InventoryItemDetailsView")) {
        PressBack();
        WaitUntilGone("InventoryItemDetailsView");
    }
    EXPECT_EQ(View<UnitGearView>()->ShownUnit()->definition_id(), Sample::BRINDLE);
}

TEST_F(Upgrades, TheTrailOfIngredientsOutlastsAVisitToTheirSources) {
    StartWithUpgrades();
    Enter<UnitGearGameState>(New<UnitGearGameState::Context>(Sample::BRINDLE, CHARM_SLOT));
    WaitForView("UnitGearView");
    ScrollToTheTree();
    Tap("UnitGearView.IngredientColumnArchetype/UnitGearIngredientItem._clickHandler");
    ASSERT_EQ(View<UnitGearView>()->Trail().size(), 2u);
    ASSERT_TRUE(IsShowing("UnitGearView.IngredientColumnArchetype/UnitGearIngredientItem._findButton"));
    // The strip's end shows the sources whole, and the tree's first column out of sight beside them.
    View<UnitGearView>()->Fields().MainScrollRect->SetHorizontalNormalizedPosition(0.0f);
    Wait(0.5f);
    ScrollToTheTree();
    Tap("UnitGearView.IngredientColumnArchetype/UnitGearIngredientItem._findButton");
    WaitForView("ItemFindView");
    PressBack();
    WaitForView("UnitGearView");
    const auto view = View<UnitGearView>();
    ASSERT_EQ(view->Trail().size(), 2u) << "the back history kept the trail";
    EXPECT_EQ(OrEmpty(view->Trail().back().Item).Id(), CHARM_PART);
    EXPECT_TRUE(IsShowing("UnitGearView.ItemFindContainer"));
}

// A part asked of the club from the gear screen with the answer lost: the club holds the request, so once its
// requests are read again the part's button waits out the request's lifespan, and the part is not asked
// twice.
TEST_F(Upgrades, APartAskedOfTheClubWhoseAnswerIsLostWaitsOnTheGearScreenOnceTheClubIsReadAgain) {
    Server().Edit(&Sandbox::JoinFirstSampleClub);
    StartWithUpgrades();
    Enter<UnitGearGameState>(New<UnitGearGameState::Context>(Sample::BRINDLE, CHARM_SLOT));
    WaitForView("UnitGearView");
    ScrollToTheTree();
    const std::string part = "UnitGearView.IngredientColumnArchetype/UnitGearIngredientItem";
    Tap(part + "._clickHandler");
    // The strip's end shows the part's sources: back to the tree, where its buttons stand.
    View<UnitGearView>()->Fields().MainScrollRect->SetHorizontalNormalizedPosition(0.0f);
    Wait(0.5f);
    ScrollToTheTree();
    ASSERT_TRUE(IsShowing(part + "._requestButton"));
    ASSERT_TRUE(IsShowing(part + "._requestIcon"));
    LoseTheAnswer({.Call = "request_club_item", .Reads = {"player", "home_club_donations"}},
                  [&] { Tap(part + "._requestButton"); });
    if (IsShowing("SystemDialogView.ButtonOne")) {
        Tap("SystemDialogView.ButtonOne");
        Settle();
    }
    EXPECT_GT(Player().NextClubItemRequestTime(), Chronos::SyncedRealTimeUtc());
    EXPECT_TRUE(IsShowing(part + "._requestTimeLabel"));
    EXPECT_FALSE(IsShowing(part + "._requestIcon"));
    Tap(part + "._requestButton");
    WaitForView("ClubItemDonateView");
    EXPECT_EQ(CallsOf("request_club_item"), 1u);
}

TEST_F(Upgrades, WithItemFindLockedAMissingPartShowsTheLockWhollyOnScreenAtEveryShape) {
    // Item find opens at level 4; without the charm's parts, the slot opens on the first one missing.
    Server().Edit([](Sandbox::World& world) {
        Sandbox::GiveSampleUpgrades(world);
        world.Player().set_level(3);
        Sandbox::SetCount(world, CHARM_PART, 0);
    });
    StartAtHome();
    Enter<UnitGearGameState>(New<UnitGearGameState::Context>(Sample::BRINDLE, CHARM_SLOT));
    WaitForView("UnitGearView");
    ASSERT_EQ(View<UnitGearView>()->Trail().size(), 2u);
    EXPECT_FALSE(IsShowing("UnitGearView.ItemFindContainer"));
    ASSERT_TRUE(IsShowing("UnitGearView.LockedItemFindContainer"));
    EXPECT_EQ(Text("UnitGearView.LockedItemFindContainer/Label"), Localize("UNIT_GEAR_ITEM_FIND_LOCKED"));

    // The row glides to its end, and stays there as the screen changes its shape.
    const auto panel = Find("UnitGearView.LockedItemFindContainer")->GetComponent<RectTransform>();
    const auto expectWhollyOnScreen = [&](const std::string& shape) {
        const auto corners = panel->WorldCorners();
        EXPECT_GE(corners[0].x, 0.0f) << shape;
        EXPECT_NEAR(corners[2].x, static_cast<float>(Engine::Screen::Width()), 1.0f) << shape;
    };
    expectWhollyOnScreen("own");
    // At a desktop's window of 1600 by 900 too, where it once stood half off the right edge.
    for (const int height : {1080, 900}) {
        AtEveryShape(
            [&](const std::string& shape) {
                Wait(1);
                expectWhollyOnScreen(shape + " at " + std::to_string(height));
                Screenshot("UnitGearViewItemFindLocked_" + shape + "_" + std::to_string(height));
            },
            height);
    }
}

// A limited battle among the missing part's sources splits its attempts left as the battle's own details do:
// the normal ones first, as hearts, and the VIP's bonus on the VIP's button. A bonus or a limit near the top
// of 32 bits, whose sum stands at the top, still leaves an untouched battle its own attempts as hearts.
TEST_F(Upgrades, TheSourcesRowSplitsALimitedBattlesAttemptsAsTheBattleDoes) {
    constexpr uint64_t HEROES_CAMPAIGN = 10001;
    constexpr uint32_t TOP = std::numeric_limits<uint32_t>::max();
    struct Case {
        uint32_t Limit;
        uint32_t Bonus;
        bool Vip;
        uint32_t Used;
        std::string Hearts;  // Empty where none show.
        std::string OnTheVipButton;
        bool VipButton;
    };
    const Case cases[] = {
        {3, 2, true, 0, "×3", "×2", true},          {3, 2, true, 4, "", "×1", true},
        {3, 2, false, 1, "×2", "", true},           {3, TOP, true, 0, "×3", "×4294967292", true},
        {3, TOP, true, 3, "", "×4294967292", true}, {TOP - 1, 2, true, 0, "×4294967294", "×1", true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE("limit " + std::to_string(each.Limit) + ", bonus " + std::to_string(each.Bonus) +
                     (each.Vip ? ", a VIP" : "") + ", used " + std::to_string(each.Used));
        if (IsLaunched()) {
            Quit();
        }
        Server().SetGamedata(SampleGamedataFileWith(
            "{vip_perks: [{id: 160, elite_bonus_attempts: " + std::to_string(each.Bonus) +
            "}], campaign: [{id: " + std::to_string(HEROES_CAMPAIGN) +
            ", attempt_limit_num: " + std::to_string(each.Limit) + "}]}"));
        serverproto::CampaignIdentifier battle;
        battle.set_campaign_id(HEROES_CAMPAIGN);
        Server().Edit([&](Sandbox::World& world) {
            Sandbox::GiveSampleUpgrades(world);
            Sandbox::SetCount(world, CHARM_PART, 0);
            world.Player().set_vip_expire_timestamp(each.Vip ? world.Now() + 86400 : 0);
            serverproto::CampaignProgress& progress = Sandbox::ProgressAt(world, battle);
            progress.set_star_level(3);
            progress.set_limited_attempt_count(each.Used);
            progress.set_limited_attempt_reset_time(world.DayEnd());
        });
        // The part's one source is the campaign's first battle, limited as the case says.
        Server().Override<serverproto::ItemFindRequest, serverproto::ItemFindResponse>(
            "item_find", [battle](Sandbox::World&, const serverproto::ItemFindRequest& request,
                                  serverproto::ItemFindResponse& response) {
                serverproto::CampaignRewardsPreview& preview = *response.add_campaigns();
                *preview.mutable_campaign_identifier() = battle;
                serverproto::ItemCountRange& range = *preview.add_possible_reward_ranges();
                range.set_item_id(request.item_id());
                range.set_count_min(1);
                range.set_count_max(2);
            });
        StartAtHome();
        Enter<UnitGearGameState>(New<UnitGearGameState::Context>(Sample::BRINDLE, CHARM_SLOT));
        WaitForView("UnitGearView");
        WaitUntil([this] { return !IsShowing("UnitGearView.ItemFindLoadingSpinner"); }, "the sources");
        Settle();
        const std::string row = "UnitGearView.ItemFindScrollRect/ItemFindListItem[0]";
        ASSERT_EQ(View<UnitGearView>()->Fields().ItemFindScrollRect->DataCount(), 1) << DescribeScreen();
        ASSERT_TRUE(IsShowing(row + "._limitedAttemptsRoot"));
        EXPECT_EQ(IsShowing(row + "._limitedAttemptHearts"), !each.Hearts.empty());
        if (!each.Hearts.empty()) {
            EXPECT_EQ(Text(row + "._limitedAttemptCountLabel"), each.Hearts);
        }
        EXPECT_EQ(IsShowing(row + "._vipButton"), each.VipButton);
        EXPECT_EQ(IsShowing(row + "._vipAttemptCountLabel"), !each.OnTheVipButton.empty());
        if (!each.OnTheVipButton.empty()) {
            EXPECT_EQ(Text(row + "._vipAttemptCountLabel"), each.OnTheVipButton);
            // Ten digits of a count fit beside the crown, whole.
            const auto count = Cast<TextGraphic>(Find(row + "._vipAttemptCountLabel"));
            EXPECT_FALSE(count->CurrentLayout().IsOverflowing()) << each.OnTheVipButton;
            if (each.OnTheVipButton.size() > std::string_view("×1234567").size()) {
                PhotographAtEveryShape("item_find_far_vip_attempts");
            }
        }
    }
}

// The first slot's gear, found nowhere, says why in words of its own; the second slot's, found nowhere too,
// has none, and its screen says what the gear screen says of any part without sources, not the words of the
// part chosen before.
TEST_F(Upgrades, APartWithNoSourcesAndNoReasonOfItsOwnDoesNotShowTheReasonOfThePartBefore) {
    constexpr const char* REASON = "CAMPAIGN_LOCKED_MORE_INFO";
    nlohmann::json items = nlohmann::json::array();
    for (const uint64_t firstSlotsGear : {411, 421, 431}) {
        items.push_back({{"id", firstSlotsGear}, {"unavailable_key", REASON}});
    }
    Server().SetGamedata(SampleGamedataFileWith(nlohmann::json{{"inventory_item", items}}.dump()));
    Server().Override<serverproto::ItemFindRequest, serverproto::ItemFindResponse>(
        "item_find",
        [](Sandbox::World&, const serverproto::ItemFindRequest&, serverproto::ItemFindResponse&) {});
    StartWithUpgrades();
    Enter<UnitGearGameState>(New<UnitGearGameState::Context>(Sample::BRINDLE, 0));
    WaitForView("UnitGearView");
    WaitUntil([this] { return !IsShowing("UnitGearView.ItemFindLoadingSpinner"); }, "the sources");
    Settle();
    ASSERT_TRUE(IsShowing("UnitGearView.NoLocationsLabel")) << DescribeScreen();
    ASSERT_EQ(Text("UnitGearView.NoLocationsLabel"), Localize(REASON));

    Tap("UnitGearView.GearSlots[1]");
    WaitUntil([this] { return !IsShowing("UnitGearView.ItemFindLoadingSpinner"); }, "the sources");
    Settle();
    ASSERT_TRUE(IsShowing("UnitGearView.NoLocationsLabel")) << DescribeScreen();
    EXPECT_EQ(Text("UnitGearView.NoLocationsLabel"), Localize("UNIT_GEAR_NO_LOCATIONS"));
}

TEST_F(Upgrades, TheUnitStandsWhereAScreenOfTheNewShapeWouldShowItOnceTheScreenChangesShape) {
    StartWithUpgrades();
    const auto unitScreenX = [this] {
        const auto& fields = View<UnitGearView>()->Fields();
        return fields.WorldCamera->WorldToScreenPoint(fields.UnitModelMarker->Position()).x;
    };
    const auto enterGear = [this] {
        Enter<UnitGearGameState>(New<UnitGearGameState::Context>(Sample::BRINDLE, CHARM_SLOT));
        WaitForView("UnitGearView");
        Wait(1);
    };
    Engine::Screen::SetNativeSize(2000, 900);
    enterGear();
    const float wide = unitScreenX();
    PressBack();
    WaitUntilGone("UnitGearView");

    Engine::Screen::SetNativeSize(1200, 900);
    enterGear();
    Engine::Screen::SetNativeSize(2000, 900);
    Wait(1);
    EXPECT_NEAR(unitScreenX(), wide, 1.0f);
}

TEST_F(Upgrades, TheUnitStandsClearOfThePanelsAtEveryShapeItIsOpenedAtOrTurnedTo) {
    StartWithUpgrades();
    // Across the screen, the unit's meshes as the world camera shows them, and the two cards beside it.
    const auto expectInTheGap = [this](const std::string& shape) {
        const auto& fields = View<UnitGearView>()->Fields();
        float left = std::numeric_limits<float>::max();
        float right = std::numeric_limits<float>::lowest();
        for (const auto& renderer : fields.UnitModelMarker->GetComponentsInChildren<MeshRenderer>()) {
            const Bounds bounds = renderer->WorldBounds();
            for (int corner = 0; corner < 8; ++corner) {
                const Vector3 min = bounds.Min();
                const Vector3 max = bounds.Max();
                const Vector3 point{corner & 1 ? max.x : min.x, corner & 2 ? max.y : min.y,
                                    corner & 4 ? max.z : min.z};
                const float x = fields.WorldCamera->WorldToScreenPoint(point).x;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        ASSERT_LT(left, right) << shape << ": the unit is shown";
        const auto edge = [this](std::string_view path, int corner) {
            return Find(path)->GetComponent<RectTransform>()->WorldCorners()[corner].x;
        };
        EXPECT_GT(left, edge("UnitGearView/SlotsPanel", 2)) << shape;
        EXPECT_LT(right, edge("UnitGearView/GearPanel", 0)) << shape;
    };
    AtEveryShape([&](const std::string& shape) {
        Enter<UnitGearGameState>(New<UnitGearGameState::Context>(Sample::BRINDLE, CHARM_SLOT));
        WaitForView("UnitGearView");
        Wait(1);
        expectInTheGap("opened at " + shape);
        Enter<HomeGameState>();
        WaitUntilGone("UnitGearView");
    });
    Enter<UnitGearGameState>(New<UnitGearGameState::Context>(Sample::BRINDLE, CHARM_SLOT));
    WaitForView("UnitGearView");
    Wait(1);
    AtEveryShape([&](const std::string& shape) {
        Wait(1);
        expectInTheGap("turned to " + shape);
    });
}

TEST_F(Upgrades, ARefusedEquipLeavesTheSlotEmpty) {
    Server().Edit(&Sandbox::GiveSampleUpgrades);
    Give(TIER_2_CHARM);
    StartAtHome();
    Enter<UnitGearGameState>(New<UnitGearGameState::Context>(Sample::BRINDLE, CHARM_SLOT));
    WaitForView("UnitGearView");
    Server().Inject("equip_gear", Fault::Fail(Serverproto::BadRequest));
    ExpectError("Failed to equip item on unit 1001 at gear slot 5");
    Tap("UnitGearView.EquipButton");
    Wait(1);
    EXPECT_FALSE(Unit(Sample::BRINDLE)->gear_slot_equipped(CHARM_SLOT));
    EXPECT_EQ(Player().GetItemCount(TIER_2_CHARM), 1);
    EXPECT_FALSE(IsShowing("LoadingScrimView"));
    EXPECT_FALSE(IsShowing("UnitGearView.TierUpButton"));
}

// A popup that opens while a craft or an equip is on its way leaves its scrim up: a second tap asks nothing
// more, and each answer shows what it did.
TEST_F(Upgrades, ACraftAndAnEquipOnTheirWayKeepTheirScrimUnderAPopupThatOpens) {
    StartWithUpgrades();
    Enter<UnitGearGameState>(New<UnitGearGameState::Context>(Sample::BRINDLE, CHARM_SLOT));
    WaitForView("UnitGearView");
    ScrollToTheTree();
    const std::string craft = "UnitGearView.IngredientColumnArchetype._craftButton";
    OpenAPopupUnderALateAnswer({.Call = "craft_item"}, [&] { Tap(craft); }, UiDriver::PointOn(Find(craft)));
    EXPECT_EQ(Player().GetItemCount(TIER_2_CHARM), 1);
    PressBack();
    WaitUntilGone("EnergyRefreshView");

    const std::string equip = "UnitGearView.EquipButton";
    OpenAPopupUnderALateAnswer({.Call = "equip_gear"}, [&] { Tap(equip); }, UiDriver::PointOn(Find(equip)));
    EXPECT_TRUE(Unit(Sample::BRINDLE)->gear_slot_equipped(CHARM_SLOT));
    EXPECT_FALSE(IsShowing("LoadingScrimView"));
}

TEST_F(Upgrades, ACraftAndAnEquipWhoseAnswersAreLostShowAsTheServerHasThemOnceTheRecordIsReadAgain) {
    StartWithUpgrades();
    Enter<UnitGearGameState>(New<UnitGearGameState::Context>(Sample::BRINDLE, CHARM_SLOT));
    WaitForView("UnitGearView");
    // The server crafts the charm, but its answer never comes: the client gives up after a minute.
    ExpectError("Failed to craft item 426");
    ScrollToTheTree();
    LoseTheAnswer({.Call = "craft_item"},
                  [this] { Tap("UnitGearView.IngredientColumnArchetype._craftButton"); });
    EXPECT_EQ(Player().GetItemCount(TIER_2_CHARM), 1);
    EXPECT_EQ(Player().GetItemCount(CHARM_PART), 0);
    EXPECT_TRUE(IsShowing("UnitGearView.EquipButton")) << "the charm is held";

    // So too the charm put on.
    ExpectError("Failed to equip item on unit 1001 at gear slot 5");
    LoseTheAnswer({.Call = "equip_gear"}, [this] { Tap("UnitGearView.EquipButton"); });
    EXPECT_TRUE(Unit(Sample::BRINDLE)->gear_slot_equipped(CHARM_SLOT));
    EXPECT_EQ(Player().GetItemCount(TIER_2_CHARM), 0);
    EXPECT_TRUE(IsShowing("UnitGearView.TierUpButton")) << "every slot is filled";
}

TEST_F(Upgrades, AGearScreenWhoseSequencesAreReadyAtOnceStillDrawsWithTheUnitsPipeline) {
    StartWithUpgrades();
    const Ref<RenderPipeline> scene = RenderPipeline::Active();
    Enter<UnitGearGameState>(New<UnitGearGameState::Context>(Sample::BRINDLE, CHARM_SLOT));
    WaitForView("UnitGearView");
    const Ref<RenderPipeline> units = RenderPipeline::Active();
    ASSERT_NE(units, scene) << "the unit screens draw with a pipeline of their own";
    Enter<HomeGameState>();
    WaitForHome();
    ASSERT_EQ(RenderPipeline::Active(), scene);

    // Game data that names neither sequence: the factory has nothing to load and is ready at once.
    Get<GamedataDomainController>()->SetGamedata(SampleGamedataWith(
        R"({constants: [{unit_visuals: {store_idle_immediate: "", upgrade_celebration: ""}}]})"));
    // The unit stands still for want of a sequence, and says so.
    for (const char* type : {"StoreIdleImmediate", "UpgradeCelebration"}) {
        ExpectError(Format("Could not find a fallback sequencer for type {0}", type));
        ExpectError(Format("Could not create a visual sequencer for type {0}", type));
    }
    Enter<UnitGearGameState>(New<UnitGearGameState::Context>(Sample::BRINDLE, CHARM_SLOT));
    WaitForView("UnitGearView");
    WaitUntil([this] { return !View("LoadingScrimView"); }, "the gear screen");
    EXPECT_EQ(RenderPipeline::Active(), units);
    EXPECT_TRUE(IsShowing("UnitGearView.EquipButton") ||
                IsShowing("UnitGearView.IngredientColumnArchetype._craftButton"));
    EXPECT_THAT(Exceptions(), testing::IsEmpty());
    Enter<HomeGameState>();
    WaitForHome();
    EXPECT_EQ(RenderPipeline::Active(), scene);
}

// One unit screen opens the next: the one that closes must not hand the scene's pipeline to the one that
// opens.
TEST_F(Upgrades, AUnitScreenOpenedFromAnotherKeepsTheUnitsPipeline) {
    StartWithUpgrades();
    const Ref<RenderPipeline> scene = RenderPipeline::Active();
    EnterUnitDetails(Sample::BRINDLE);
    const Ref<RenderPipeline> units = RenderPipeline::Active();
    ASSERT_NE(units, scene);

    Enter<UnitGearGameState>(New<UnitGearGameState::Context>(Sample::BRINDLE, CHARM_SLOT));
    WaitForView("UnitGearView");
    WaitUntil([this] { return !View("UnitDetailsView"); }, "the details to close");
    EXPECT_EQ(RenderPipeline::Active(), units) << "the gear screen";
    EnterAbilityUpgrade(Sample::BRINDLE, 0);
    WaitUntil([this] { return !View("UnitGearView"); }, "the gear screen to close");
    EXPECT_EQ(RenderPipeline::Active(), units) << "the ability screen";
    Enter<HomeGameState>();
    WaitForHome();
    EXPECT_EQ(RenderPipeline::Active(), scene);
}

// --- Abilities

TEST_F(Upgrades, AnAbilityIsRaisedAndTheNextLevelSelected) {
    StartWithUpgrades();
    EnterUnitDetails(Sample::BRINDLE);
    Tap("UnitDetailsView.AbilityList/UnitDetailsAbilityListItem");
    WaitForView("UnitAbilityUpgradeView");
    EXPECT_EQ(Text("UnitAbilityUpgradeView.CurrentLevelLabel"), "Lv. 2");
    EXPECT_EQ(SelectedLevel("UnitAbilityUpgradeView"), 2) << "the next level to buy";
    EXPECT_TRUE(IsShowing("UnitAbilityUpgradeView.UpgradeButton"));
    EXPECT_FALSE(IsShowing("UnitAbilityUpgradeView.SelectedLevelRequirementsContainer"));
    PhotographAtEveryShape("UnitAbilityUpgradeView");

    const int64_t pages = Player().GetItemCount(ABILITY_PAGES);
    Tap("UnitAbilityUpgradeView.UpgradeButton");
    EXPECT_THAT(Server().Calls(), Contains("ability_upgrade"));
    EXPECT_EQ(AbilityLevel(Sample::BRINDLE, 0), 3u);
    EXPECT_EQ(Player().GetItemCount(ABILITY_PAGES), pages - 5);
    EXPECT_EQ(Text("UnitAbilityUpgradeView.CurrentLevelLabel"), "Lv. 3");
    EXPECT_EQ(SelectedLevel("UnitAbilityUpgradeView"), 3);
    EXPECT_EQ(Text("UnitAbilityUpgradeView.SelectedLevelRequirementGearLabel"), "Requires gear tier 3");
    EXPECT_FALSE(IsShowing("UnitAbilityUpgradeView.UpgradeButton")) << "an unmet requirement hides it";
    EXPECT_FALSE(IsShowing("LoadingScrimView"));

    // The arrows step to the next ability and keep the screen's own choice of level.
    const std::string firstCard = Text("UnitAbilityUpgradeView.TitleLabel");
    Tap("UnitAbilityUpgradeView.CycleRightButton");
    EXPECT_EQ(Text("UnitAbilityUpgradeView.CurrentLevelLabel"), "Lv. 2");
    EXPECT_EQ(Text("UnitAbilityUpgradeView.TitleLabel"), firstCard) << "the same unit";
    Tap("UnitAbilityUpgradeView.CycleLeftButton");
    EXPECT_EQ(Text("UnitAbilityUpgradeView.CurrentLevelLabel"), "Lv. 3");
}

// With the pages spent on one ability, the next ability's level lacks pages, which gems can buy: its button
// stays offered and a tap starts the not-enough flow for the pages instead of a request.
TEST_F(Upgrades, ALevelShortOfWhatGemsCanBuyOffersTheNotEnoughFlow) {
    StartWithUpgrades();
    EnterAbilityUpgrade(Sample::BRINDLE, 0);
    Tap("UnitAbilityUpgradeView.UpgradeButton");
    ASSERT_EQ(AbilityLevel(Sample::BRINDLE, 0), 3u);
    Tap("UnitAbilityUpgradeView.CycleRightButton");
    ASSERT_EQ(SelectedLevel("UnitAbilityUpgradeView"), 2);
    EXPECT_TRUE(IsShowing("UnitAbilityUpgradeView.UpgradeButton"));
    EXPECT_FALSE(IsShowing("UnitAbilityUpgradeView.FindMissingIngredientButton"));
    Server().ClearCalls();
    const auto analytics = Watch<DKelvoSdkLogEventAction>();
    Tap("UnitAbilityUpgradeView.UpgradeButton");
    WaitForView("GemToCurrencyConversionView");
    EXPECT_THAT(Server().Calls(), Not(Contains("ability_upgrade")));
    PhotographAtEveryShape("AbilityUpgradeGemConversion");

    // Once the pages are bought the level can be bought too, and the purchase is booked to the ability.
    Tap("GemToCurrencyConversionView.CostButton");
    WaitUntilGone("GemToCurrencyConversionView");
    EXPECT_EQ(Player().GetItemCount(ABILITY_PAGES), 5);
    const auto events = analytics->All<DKelvoSdkLogEventAction>();
    const auto converted = std::ranges::find_if(events, [](const DKelvoSdkLogEventAction& event) {
        return event.St2 == "CHAR_ABILITY_LEVEL_UP" && event.St3 == "CONVERT";
    });
    ASSERT_NE(converted, events.end());
    EXPECT_EQ(converted->Val, 3) << "the level after the one held";
    Server().ClearCalls();
    Tap("UnitAbilityUpgradeView.UpgradeButton");
    EXPECT_THAT(Server().Calls(), Contains("ability_upgrade"));
    EXPECT_EQ(AbilityLevel(Sample::BRINDLE, 1), 3u);
}

TEST_F(Upgrades, APopupThatOpensWhileAConversionIsOnItsWayLeavesItsScrimUp) {
    StartWithUpgrades();
    EnterAbilityUpgrade(Sample::BRINDLE, 0);
    Tap("UnitAbilityUpgradeView.UpgradeButton");
    Tap("UnitAbilityUpgradeView.CycleRightButton");
    Tap("UnitAbilityUpgradeView.UpgradeButton");
    WaitForView("GemToCurrencyConversionView");
    const std::string convert = "GemToCurrencyConversionView.CostButton";
    OpenAPopupUnderALateAnswer(
        {.Call = "convert_gems_to_currency"}, [&] { Tap(convert); }, UiDriver::PointOn(Find(convert)));
    EXPECT_EQ(Player().GetItemCount(ABILITY_PAGES), 5);
}

TEST_F(Upgrades, AConversionWhoseAnswerIsLostIsNotOfferedAgainOnceTheRecordIsReadAgain) {
    StartWithUpgrades();
    EnterAbilityUpgrade(Sample::BRINDLE, 0);
    Tap("UnitAbilityUpgradeView.UpgradeButton");
    Tap("UnitAbilityUpgradeView.CycleRightButton");
    Tap("UnitAbilityUpgradeView.UpgradeButton");
    WaitForView("GemToCurrencyConversionView");
    const int64_t gems = Player().GetItemCount(Sample::GEMS);

    // The server sells the pages, but its answer never comes: the client gives up after a minute.
    const size_t reads = std::ranges::count(Server().Calls(), "player");
    ExpectError("Error converting gems -> currency");
    Server().LoseNextChangeOf("convert_gems_to_currency");
    Tap("GemToCurrencyConversionView.CostButton");
    Wait(61.0f);
    EXPECT_EQ(Server().LostChanges(), 1u);
    WaitUntil([&] { return std::ranges::count(Server().Calls(), "player") == reads + 1; },
              "the record read again");
    WaitUntilGone("GemToCurrencyConversionView");
    Settle();
    int64_t gemsOnServer = 0;
    Server().Edit([&](Sandbox::World& world) { gemsOnServer = Sandbox::CountOf(world, Sample::GEMS); });
    EXPECT_LT(gemsOnServer, gems);
    EXPECT_EQ(Player().GetItemCount(Sample::GEMS), gemsOnServer);
    EXPECT_EQ(Player().GetItemCount(ABILITY_PAGES), 5);
    EXPECT_EQ(std::ranges::count(Server().Calls(), "convert_gems_to_currency"), 1);

    // With the pages held, the level is bought at once.
    Tap("UnitAbilityUpgradeView.UpgradeButton");
    EXPECT_EQ(AbilityLevel(Sample::BRINDLE, 1), 3u);
}

// A locked ability's row marks nothing that its screen would refuse: the first level comes with the unit's
// progress, not for pages, while the open abilities beside it mark the upgrade that the pages buy.
TEST_F(Upgrades, ALockedAbilitysRowIsNotMarkedForAnUpgradeItsScreenRefuses) {
    StartWithUpgrades();
    EnterUnitDetails(Sample::TOLLA);
    Settle();
    const auto badgeOfRow = [this](int row) {
        const auto badges = FindAll<Badge>("UnitDetailsView.AbilityList/UnitDetailsAbilityListItem[" +
                                           std::to_string(row) + "]");
        return badges.empty() ? -1 : badges.front()->Count();
    };
    EXPECT_EQ(badgeOfRow(0), 1) << "an open ability that the pages raise";
    EXPECT_EQ(badgeOfRow(LOCKED_ABILITY), 0);
    Tap("UnitDetailsView.AbilityList/UnitDetailsAbilityListItem[" + std::to_string(LOCKED_ABILITY) + "]");
    WaitForView("UnitAbilityUpgradeView");
    EXPECT_EQ(Text("UnitAbilityUpgradeView.CurrentLevelLabel"), Localize("UNIT_ABILITY_LOCKED"));
    EXPECT_FALSE(IsShowing("UnitAbilityUpgradeView.UpgradeButton"));
}

TEST_F(Upgrades, ALaterLevelOfALockedAbilityWaitsForTheFirst) {
    StartWithUpgrades();
    EnterAbilityUpgrade(Sample::TOLLA, LOCKED_ABILITY);
    EXPECT_EQ(Text("UnitAbilityUpgradeView.CurrentLevelLabel"), Localize("UNIT_ABILITY_LOCKED"));
    EXPECT_EQ(SelectedLevel("UnitAbilityUpgradeView"), 0);
    EXPECT_TRUE(IsShowing("UnitAbilityUpgradeView.SelectedLevelRequiresUnitUnlockLabel"));
    EXPECT_FALSE(IsShowing("UnitAbilityUpgradeView.UpgradeButton"));
    PhotographAtEveryShape("UnitAbilityUpgradeViewLocked");

    Tap("UnitAbilityUpgradeView.AbilityLevelsPreviewLayoutGroup/"
        "AbilityUpgradeLevelPreviewListItem[1]._button");
    EXPECT_EQ(SelectedLevel("UnitAbilityUpgradeView"), 1);
    // The chosen level has nothing more to choose: it takes no tap, and the level left takes one again.
    const auto levelButton = [this](int level) {
        return Cast<Selectable>(
            Find("UnitAbilityUpgradeView.AbilityLevelsPreviewLayoutGroup/"
                 "AbilityUpgradeLevelPreviewListItem[" +
                 std::to_string(level) + "]._button"));
    };
    EXPECT_FALSE(levelButton(1)->IsEnabled());
    EXPECT_TRUE(levelButton(0)->IsEnabled());
    ASSERT_TRUE(IsShowing("UnitAbilityUpgradeView.UpgradeButton"));
    Server().ClearCalls();
    Tap("UnitAbilityUpgradeView.UpgradeButton");
    WaitForText(Localize("ABILITY_UPGRADE_PREVENT_NEED_PREVIOUS_LEVEL_UPGRADE"));
    EXPECT_THAT(Server().Calls(), Not(Contains("ability_upgrade")));
    EXPECT_EQ(AbilityLevel(Sample::TOLLA, LOCKED_ABILITY), 0u);
}

TEST_F(Upgrades, ARefusedAbilityUpgradeChangesNothing) {
    StartWithUpgrades();
    EnterAbilityUpgrade(Sample::BRINDLE, 1);
    Server().Inject("ability_upgrade", Fault::Fail(Serverproto::BadRequest));
    ExpectError("Failed to upgrade ability.  UnitId: 1001 , AbilityId : 1");
    Tap("UnitAbilityUpgradeView.UpgradeButton");
    Wait(1);
    EXPECT_FALSE(IsShowing("LoadingScrimView"));
    EXPECT_EQ(AbilityLevel(Sample::BRINDLE, 1), 2u);
    EXPECT_EQ(Text("UnitAbilityUpgradeView.CurrentLevelLabel"), "Lv. 2");
    EXPECT_EQ(SelectedLevel("UnitAbilityUpgradeView"), 2);
}

// The server raises the ability, but its answer never comes: once the record is read again the screen shows
// the level bought and offers the next level's requirements, not the same level again.
TEST_F(Upgrades, AnAbilityUpgradeWhoseAnswerIsLostShowsTheLevelBoughtOnceTheRecordIsReadAgain) {
    StartWithUpgrades();
    EnterAbilityUpgrade(Sample::BRINDLE, 0);
    ASSERT_EQ(Text("UnitAbilityUpgradeView.CurrentLevelLabel"), "Lv. 2");
    const int64_t pages = Player().GetItemCount(ABILITY_PAGES);
    ExpectError("Failed to upgrade ability.  UnitId: 1001 , AbilityId : 0");
    LoseTheAnswer({.Call = "ability_upgrade"}, [this] { Tap("UnitAbilityUpgradeView.UpgradeButton"); });
    EXPECT_EQ(AbilityLevel(Sample::BRINDLE, 0), 3u);
    EXPECT_EQ(Player().GetItemCount(ABILITY_PAGES), pages - 5);
    EXPECT_EQ(Text("UnitAbilityUpgradeView.CurrentLevelLabel"), "Lv. 3");
    EXPECT_EQ(SelectedLevel("UnitAbilityUpgradeView"), 3);
    EXPECT_FALSE(IsShowing("UnitAbilityUpgradeView.UpgradeButton")) << "the next level asks for more gear";
}

// --- Spells

TEST_F(Upgrades, ASpellIsUnlockedThenRaised) {
    StartWithUpgrades();
    const std::vector<uint64_t> spells = {Sample::FALLING_STAR, Sample::SPRING_RAIN, HAILSTORM, STONE_WARD};
    Enter<SpellUpgradeGameState>(New<SpellUpgradeGameState::Context>(HAILSTORM, true, -1, spells));
    WaitForView("SpellUpgradeView");
    EXPECT_EQ(Text("SpellUpgradeView.CurrentLevelLabel"), Localize("UNIT_ABILITY_LOCKED"));
    EXPECT_TRUE(IsShowing("SpellUpgradeView.LockedSpellIngredientContainer"));
    EXPECT_FALSE(IsShowing("SpellUpgradeView.DefaultIngredientContainer"));
    EXPECT_EQ(Text("SpellUpgradeView.LockedSpellProgressLabel"), "10 / 10");
    EXPECT_TRUE(IsShowing("SpellUpgradeView.LockedSpellUnlockButton")) << "exactly enough runes";
    EXPECT_FALSE(IsShowing("SpellUpgradeView.LockedSpellFindButton"));
    PhotographAtEveryShape("SpellUpgradeViewLocked");

    Tap("SpellUpgradeView.LockedSpellUnlockButton");
    EXPECT_THAT(Server().Calls(), Contains("spell_upgrade"));
    ASSERT_TRUE(Player().GetSpell(HAILSTORM));
    EXPECT_EQ(Player().GetSpell(HAILSTORM)->level(), 1u);
    EXPECT_EQ(Text("SpellUpgradeView.CurrentLevelLabel"), "Lv. 1");
    EXPECT_EQ(SelectedLevel("SpellUpgradeView"), 1);
    EXPECT_TRUE(IsShowing("SpellUpgradeView.DefaultIngredientContainer"));
    // The preview of a level takes its values in order.
    EXPECT_EQ(Text("SpellUpgradeView.AbilityLevelsPreviewLayoutGroup/"
                   "AbilityUpgradeLevelPreviewListItem[1]._descriptionLabel"),
              "50% stronger than at level 1");

    // The arrows walk the list the screen came with, and forget the level chosen.
    Tap("SpellUpgradeView.CycleLeftButton");
    EXPECT_EQ(Text("SpellUpgradeView.TitleLabel"), Localize("SPELL_NAME_SPRING_RAIN"));
    EXPECT_EQ(SelectedLevel("SpellUpgradeView"), 2);
    PhotographAtEveryShape("SpellUpgradeView");
    Tap("SpellUpgradeView.UpgradeButton");
    EXPECT_EQ(Player().GetSpell(Sample::SPRING_RAIN)->level(), 3u);
    EXPECT_EQ(Text("SpellUpgradeView.CurrentLevelLabel"), "Lv. 3");
    EXPECT_FALSE(IsShowing("LoadingScrimView"));

    Tap("SpellUpgradeView.CycleLeftButton");
    EXPECT_EQ(Text("SpellUpgradeView.CurrentLevelLabel"), "Lv. 5");
    EXPECT_EQ(SelectedLevel("SpellUpgradeView"), 4) << "the last level, owned";
    EXPECT_TRUE(IsShowing("SpellUpgradeView.SelectedLevelOwnedContainer"));
    EXPECT_FALSE(IsShowing("SpellUpgradeView.UpgradeButton"));
    Tap("SpellUpgradeView.CycleLeftButton");
    EXPECT_EQ(Text("SpellUpgradeView.TitleLabel"), Localize("SPELL_NAME_STONE_WARD")) << "round to the last";
    EXPECT_TRUE(IsShowing("SpellUpgradeView.LockedSpellFindButton"));
}

// The server raises the spell, but its answer never comes: once the record is read again the screen shows
// the level bought with the next one chosen.
TEST_F(Upgrades, ASpellUpgradeWhoseAnswerIsLostShowsTheLevelBoughtOnceTheRecordIsReadAgain) {
    StartWithUpgrades();
    Enter<SpellUpgradeGameState>(New<SpellUpgradeGameState::Context>(Sample::SPRING_RAIN));
    WaitForView("SpellUpgradeView");
    ASSERT_EQ(SelectedLevel("SpellUpgradeView"), 2);
    ExpectError("Failed to upgrade spell");
    LoseTheAnswer({.Call = "spell_upgrade"}, [this] { Tap("SpellUpgradeView.UpgradeButton"); });
    EXPECT_EQ(Player().GetSpell(Sample::SPRING_RAIN)->level(), 3u);
    EXPECT_EQ(Text("SpellUpgradeView.CurrentLevelLabel"), "Lv. 3");
    EXPECT_EQ(SelectedLevel("SpellUpgradeView"), 3) << "the next level to buy, not the one bought";
    EXPECT_FALSE(IsShowing("SpellUpgradeView.SelectedLevelOwnedContainer"));
}

// The arrows' list that the history keeps from before the game data was updated may name a spell that the new
// game data lacks. The arrows step over it, and the upgrade then raises the spell shown, not the one it could
// not show.
TEST_F(Upgrades, TheSpellArrowsStepOverASpellTheGameDataNoLongerHas) {
    constexpr uint64_t GONE = 987655;
    StartWithUpgrades();
    const std::vector<uint64_t> spells = {Sample::SPRING_RAIN, GONE, HAILSTORM};
    Enter<SpellUpgradeGameState>(New<SpellUpgradeGameState::Context>(Sample::SPRING_RAIN, true, -1, spells));
    WaitForView("SpellUpgradeView");
    ExpectError("Could not find Gamedata.Spell with ContentId: 987655");
    Tap("SpellUpgradeView.CycleRightButton");
    EXPECT_EQ(Text("SpellUpgradeView.TitleLabel"), Localize("SPELL_NAME_HAILSTORM")) << "over the spell gone";
    Tap("SpellUpgradeView.CycleLeftButton");
    ASSERT_EQ(Text("SpellUpgradeView.TitleLabel"), Localize("SPELL_NAME_SPRING_RAIN")) << "and back over it";
    Tap("SpellUpgradeView.UpgradeButton");
    EXPECT_THAT(Server().Calls(), Contains("spell_upgrade"));
    EXPECT_EQ(Player().GetSpell(Sample::SPRING_RAIN)->level(), 3u);
}

// --- Thaumar stones

// A popup that opens while a stone's removal is on its way leaves its scrim up: a second tap removes nothing
// more, and the one answer shows the stone back in the bag.
TEST_F(Upgrades, APopupThatOpensWhileAStonesRemovalIsOnItsWayLeavesItsScrimUp) {
    StartWithUpgrades();
    EnterUnitDetails(Sample::BRINDLE);
    Tap("UnitDetailsView.ThaumarStoneButton");
    WaitForView("ThaumarStoneView");
    Tap("ThaumarStoneView/ThaumarStoneCollectionTab[1]._button");
    Tap("ThaumarStoneView.StonesScrollRect/ThaumarStoneListItem[0]._button");
    Tap("ThaumarStoneView.EquipButton");
    ASSERT_NE(Unit(Sample::BRINDLE)->thaumar_stone_id(), 0u);
    const uint64_t fitted = Unit(Sample::BRINDLE)->thaumar_stone_id();
    const int64_t held = Player().GetItemCount(fitted);
    const std::string unequip = "ThaumarStoneView.UnequipButton";
    OpenAPopupUnderALateAnswer(
        {.Call = "unequip_thaumar_stone"}, [&] { Tap(unequip); }, UiDriver::PointOn(Find(unequip)));
    EXPECT_EQ(Unit(Sample::BRINDLE)->thaumar_stone_id(), 0u);
    EXPECT_EQ(Player().GetItemCount(fitted), held + 1);
}

TEST_F(Upgrades, AStoneIsCraftedFittedSwappedAndRemoved) {
    StartWithUpgrades();
    EnterUnitDetails(Sample::BRINDLE);
    Tap("UnitDetailsView.ThaumarStoneButton");
    WaitForView("ThaumarStoneView");
    const auto before = Unit(Sample::BRINDLE);
    EXPECT_EQ(Text("ThaumarStoneView.CurrentTabName"), Localize("STONE_COLLECTION_EMBER"));
    EXPECT_FALSE(IsShowing("ThaumarStoneView.UnequipButton")) << "no stone yet";
    PhotographAtEveryShape("ThaumarStoneView");

    // A stone that is not held yet, but can be crafted from one that is.
    Tap("ThaumarStoneView.StonesScrollRect/ThaumarStoneListItem[1]._button");
    EXPECT_TRUE(IsShowing("ThaumarStoneView.SelectedContextContainer"));
    EXPECT_TRUE(IsShowing("ThaumarStoneView.CritChance.NewValueLabel"));
    EXPECT_FALSE(IsShowing("ThaumarStoneView.EquipButton")) << "not held";
    Tap("ThaumarStoneView.CraftingButton");
    WaitForView("ThaumarStoneCraftingView");
    PhotographAtEveryShape("ThaumarStoneCraftingView");
    Tap("ThaumarStoneCraftingView.CraftButton");
    WaitUntilGone("ThaumarStoneCraftingView");
    EXPECT_THAT(Server().Calls(), Contains("craft_item"));
    EXPECT_EQ(Player().GetItemCount(EMBER_FOCUS), 1);
    EXPECT_EQ(Player().GetItemCount(EMBER_SHARD), 0) << "an ingredient of the focus";

    ASSERT_TRUE(IsShowing("ThaumarStoneView.EquipButton"));
    Tap("ThaumarStoneView.EquipButton");
    EXPECT_THAT(Server().Calls(), Contains("equip_thaumar_stone"));
    EXPECT_EQ(Unit(Sample::BRINDLE)->thaumar_stone_id(), EMBER_FOCUS);
    EXPECT_GT(Unit(Sample::BRINDLE)->crit_chance(), before->crit_chance());
    EXPECT_EQ(Player().GetItemCount(EMBER_FOCUS), 0);
    EXPECT_FALSE(IsShowing("ThaumarStoneView.SelectedContextContainer")) << "the selection is cleared";
    EXPECT_TRUE(IsShowing("ThaumarStoneView.UnequipButton"));
    EXPECT_EQ(Text("ThaumarStoneView.CritChance.CurrentValueLabel"),
              Format("{0:P2}", Unit(Sample::BRINDLE)->crit_chance()));

    // Another held stone takes its place, for the price of removing the first.
    Tap("ThaumarStoneView/ThaumarStoneCollectionTab[1]._button");
    EXPECT_EQ(Text("ThaumarStoneView.CurrentTabName"), Localize("STONE_COLLECTION_TIDE"));
    Tap("ThaumarStoneView.StonesScrollRect/ThaumarStoneListItem[0]._button");
    ASSERT_TRUE(IsShowing("ThaumarStoneView.SwapButton"));
    EXPECT_FALSE(IsShowing("ThaumarStoneView.UnequipButton"));
    EXPECT_TRUE(IsShowing("ThaumarStoneView.UnitPower.NewValueLabel"));
    PhotographAtEveryShape("ThaumarStoneViewSwap");
    const int64_t gold = Player().GetItemCount(Sample::GOLD);
    Tap("ThaumarStoneView.SwapButton");
    EXPECT_THAT(Server().Calls(), Contains("swap_thaumar_stone"));
    EXPECT_EQ(Unit(Sample::BRINDLE)->thaumar_stone_id(), TIDE_DROP);
    EXPECT_EQ(Player().GetItemCount(EMBER_FOCUS), 1) << "back in the bag";
    EXPECT_EQ(Player().GetItemCount(Sample::GOLD), gold - 800);
    EXPECT_GT(Unit(Sample::BRINDLE)->defense(), before->defense());

    Tap("ThaumarStoneView.UnequipButton");
    EXPECT_THAT(Server().Calls(), Contains("unequip_thaumar_stone"));
    EXPECT_EQ(Unit(Sample::BRINDLE)->thaumar_stone_id(), 0u);
    EXPECT_EQ(Player().GetItemCount(TIDE_DROP), 1);
    EXPECT_EQ(Unit(Sample::BRINDLE)->defense(), before->defense());
    EXPECT_FALSE(IsShowing("ThaumarStoneView.UnequipButton"));
}

TEST_F(Upgrades, AStoneCraftedAndFittedWhoseAnswersAreLostShowsOnceTheRecordIsReadAgain) {
    StartWithUpgrades();
    EnterUnitDetails(Sample::BRINDLE);
    Tap("UnitDetailsView.ThaumarStoneButton");
    WaitForView("ThaumarStoneView");
    const auto readAgain = [this](size_t reads) {
        Wait(61.0f);
        WaitUntil([&] { return std::ranges::count(Server().Calls(), "player") == reads + 1; },
                  "the record read again");
        WaitUntil([this] { return !IsShowing("LoadingScrimView"); }, "the screen to settle");
        Settle();
    };

    // The server crafts the stone, but its answer never comes: the client gives up after a minute.
    Tap("ThaumarStoneView.StonesScrollRect/ThaumarStoneListItem[1]._button");
    Tap("ThaumarStoneView.CraftingButton");
    WaitForView("ThaumarStoneCraftingView");
    ExpectError("Failed to craft thaumar stone.  Stone: [22012], FailureCode: [1001]");
    Server().LoseNextChangeOf("craft_item");
    Tap("ThaumarStoneCraftingView.CraftButton");
    readAgain(std::ranges::count(Server().Calls(), "player"));
    EXPECT_EQ(Server().LostChanges(), 1u);
    EXPECT_FALSE(View("ThaumarStoneCraftingView")) << "nothing more to craft";
    EXPECT_EQ(Player().GetItemCount(EMBER_FOCUS), 1);
    EXPECT_EQ(Player().GetItemCount(EMBER_SHARD), 0);

    // So too the stone fitted.
    Tap("ThaumarStoneView.StonesScrollRect/ThaumarStoneListItem[1]._button");
    ASSERT_TRUE(IsShowing("ThaumarStoneView.EquipButton"));
    ExpectError("Failed to equip thaumar stone. UnitId [1001], StoneId [22012], FailureCode [1001]");
    Server().LoseNextChangeOf("equip_thaumar_stone");
    Tap("ThaumarStoneView.EquipButton");
    readAgain(std::ranges::count(Server().Calls(), "player"));
    EXPECT_EQ(Server().LostChanges(), 2u);
    EXPECT_EQ(Unit(Sample::BRINDLE)->thaumar_stone_id(), EMBER_FOCUS);
    EXPECT_TRUE(IsShowing("ThaumarStoneView.UnequipButton")) << "the stone is on";
}

// A stone swapped and then one removed, each with its answer lost: the server makes the change, the record is
// read again, and the screen shows the unit's stone as the server has it, the stones in the bag counted once.
TEST_F(Upgrades, AStoneSwappedAndRemovedWhoseAnswersAreLostShowOnceTheRecordIsReadAgain) {
    HoldTheGainsToWhatIsKept();
    StartWithUpgrades();
    EnterUnitDetails(Sample::BRINDLE);
    Tap("UnitDetailsView.ThaumarStoneButton");
    WaitForView("ThaumarStoneView");
    Tap("ThaumarStoneView/ThaumarStoneCollectionTab[1]._button");
    Tap("ThaumarStoneView.StonesScrollRect/ThaumarStoneListItem[0]._button");
    Tap("ThaumarStoneView.EquipButton");
    ASSERT_EQ(Unit(Sample::BRINDLE)->thaumar_stone_id(), TIDE_DROP);

    // The collection on show takes no tap, as a chosen tab; another takes one.
    const auto tabTakes = [this](int tab) {
        return Cast<Selectable>(Find(Format("ThaumarStoneView/ThaumarStoneCollectionTab[{0}]._button", tab)))
            ->IsEnabled();
    };
    EXPECT_FALSE(tabTakes(1));
    EXPECT_TRUE(tabTakes(0));
    // Another held stone takes its place, for the price of removing the first.
    Tap("ThaumarStoneView/ThaumarStoneCollectionTab[0]._button");
    EXPECT_FALSE(tabTakes(0));
    EXPECT_TRUE(tabTakes(1));
    Tap("ThaumarStoneView.StonesScrollRect/ThaumarStoneListItem[0]._button");
    ASSERT_TRUE(IsShowing("ThaumarStoneView.SwapButton"));
    // The ember tab's first stone, a shard that is held.
    const uint64_t swappedIn = EMBER_SHARD;
    const int64_t gold = Player().GetItemCount(Sample::GOLD);
    ExpectError("Failed to swap thaumar stone. UnitId [1001]");
    LoseTheAnswer({.Call = "swap_thaumar_stone"}, [this] { Tap("ThaumarStoneView.SwapButton"); });
    EXPECT_EQ(Unit(Sample::BRINDLE)->thaumar_stone_id(), swappedIn);
    EXPECT_EQ(Player().GetItemCount(TIDE_DROP), 1) << "back in the bag";
    EXPECT_LT(Player().GetItemCount(Sample::GOLD), gold) << "the removal's price";
    EXPECT_FALSE(IsShowing("ThaumarStoneView.SwapButton")) << "the stone is on";
    EXPECT_TRUE(IsShowing("ThaumarStoneView.UnequipButton"));

    ExpectError("Failed to unequip thaumar stone. UnitId [1001]");
    LoseTheAnswer({.Call = "unequip_thaumar_stone"}, [this] { Tap("ThaumarStoneView.UnequipButton"); });
    EXPECT_EQ(Unit(Sample::BRINDLE)->thaumar_stone_id(), 0u);
    EXPECT_EQ(Player().GetItemCount(swappedIn), 1);
    EXPECT_FALSE(IsShowing("ThaumarStoneView.UnequipButton")) << "no stone is left to remove";
}

// The arrows step from a unit whose stone's picture is still on its way to one without a stone: that one
// shows no stone, and the picture that arrives later is not put in its place.
TEST_F(Upgrades, AStonesPictureOnItsWayIsNotShownForTheNextUnitWithoutAStone) {
    using Engine::ContentFaults;
    constexpr const char* EMBER_SHARD_ICON = "icons_items/stone_ember_shard";
    Server().Edit(&Sandbox::GiveSampleUpgrades);
    Server().Edit([](Sandbox::World& world) {
        serverproto::Unit unit = *Sandbox::FindUnit(world, Sample::BRINDLE);
        unit.set_thaumar_stone_id(EMBER_SHARD);
        Sandbox::PutUnit(world, nullptr, unit);
    });
    StartAtHome();
    ContentFaults::InjectEvery(EMBER_SHARD_ICON, ContentFaults::Kind::Slow);
    Enter<ThaumarStoneGameState>(New<ThaumarStoneGameState::Context>(
        Sample::BRINDLE, std::vector<uint64_t>{Sample::BRINDLE, Sample::TOLLA}, 0));
    WaitForView("ThaumarStoneView");
    ASSERT_TRUE(ContentFaults::HasStruck(EMBER_SHARD_ICON));
    Tap("ThaumarStoneView.CycleRightButton");
    ASSERT_EQ(Text("ThaumarStoneView.LevelLabel"), "Level " + std::to_string(Unit(Sample::TOLLA)->level()));
    Wait(static_cast<float>(ContentFaults::SLOW_S) + 1.0f);
    const auto image = Cast<RawImage>(Find("ThaumarStoneView.CurrentStoneImage"));
    ASSERT_TRUE(image);
    EXPECT_FALSE(image->GetTexture() && image->Alpha() > 0.0f) << "the last unit's stone shows";
    ContentFaults::Clear();
}

TEST_F(Upgrades, TheStoneArrowsStepOverUnitsThatAreNotOwned) {
    StartWithUpgrades();
    const std::vector<uint64_t> cycle = {SETHRA, Sample::BRINDLE, DURGAN, Sample::TOLLA, SOLVEI};
    Enter<ThaumarStoneGameState>(New<ThaumarStoneGameState::Context>(Sample::TOLLA, cycle, 1));
    WaitForView("ThaumarStoneView");
    EXPECT_EQ(Text("ThaumarStoneView.CurrentTabName"), Localize("STONE_COLLECTION_TIDE"));
    const auto levelOf = [this](uint64_t unitId) { return "Level " + std::to_string(Unit(unitId)->level()); };
    EXPECT_EQ(Text("ThaumarStoneView.LevelLabel"), levelOf(Sample::TOLLA));
    Tap("ThaumarStoneView.CycleRightButton");
    EXPECT_EQ(Text("ThaumarStoneView.LevelLabel"), levelOf(SOLVEI)) << "the owned neighbour";
    Tap("ThaumarStoneView.CycleRightButton");
    EXPECT_EQ(Text("ThaumarStoneView.LevelLabel"), levelOf(Sample::BRINDLE)) << "round to the first";
    Tap("ThaumarStoneView.CycleLeftButton");
    Tap("ThaumarStoneView.CycleLeftButton");
    EXPECT_EQ(Text("ThaumarStoneView.LevelLabel"), levelOf(Sample::TOLLA));

    // A refused fitting changes nothing.
    Server().Inject("equip_thaumar_stone", Fault::Fail(Serverproto::BadRequest));
    Tap("ThaumarStoneView.StonesScrollRect/ThaumarStoneListItem[0]._button");
    ASSERT_TRUE(IsShowing("ThaumarStoneView.EquipButton"));
    ExpectError("Failed to equip thaumar stone. UnitId [1002], StoneId [22021], FailureCode [");
    Tap("ThaumarStoneView.EquipButton");
    Wait(1);
    EXPECT_EQ(Unit(Sample::TOLLA)->thaumar_stone_id(), 0u);
    EXPECT_FALSE(IsShowing("LoadingScrimView"));
}

}  // namespace
}  // namespace Taviolo
