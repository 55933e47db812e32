#include "support/collection_ways.h"

#include <string>

#include "home/widgets/hud_item_component.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/server.h"
#include "sandbox/units/sample_collection.h"
#include "sandbox/units/sample_upgrades.h"
#include "store/widgets/store_ui_tab.h"
#include "support/sample_gamedata.h"
#include "units/widgets/unit_inventory_list_item.h"

namespace Taviolo {

namespace {

constexpr int COLLECTORS_LEVEL = 30;
constexpr int64_t COLLECTORS_GOLD = 200000;
constexpr int64_t COLLECTORS_GEMS = 5000;
constexpr int64_t VIP_FOR_S = 86400;
/// A drag of the store's tab bar that brings its last tabs into sight, and how long the bar takes to stop.
constexpr Vector2 TO_THE_BARS_END{-900.0f, 0.0f};
constexpr float BAR_SETTLES_S = 0.3f;

}  // namespace

void CollectionWays::MakeVip(Sandbox::World& world) {
    world.Player().set_vip_expire_timestamp(world.Now() + VIP_FOR_S);
    Sandbox::Unlock(world, Gamedata::LockableFeature::Vip);
}

void CollectionWays::StartAsCollector(const std::function<void(Sandbox::World&)>& also) {
    SetLevel(COLLECTORS_LEVEL);
    Server().Edit(&Sandbox::GiveSampleCollection);
    Server().Edit(&Sandbox::GiveSampleUpgrades);
    Give(Sample::GOLD, COLLECTORS_GOLD);
    Give(Sample::GEMS, COLLECTORS_GEMS);
    if (also) {
        Server().Edit(also);
    }
    StartAtHome();
}

void CollectionWays::OpenTheCollection() {
    Tap("HomeView.InventoryButton");
    WaitForView("UnitInventoryView");
    Settle();
}

void CollectionWays::ChooseFilterAndSort(std::string_view filter, std::string_view sort) {
    Tap("UnitInventoryView.FilterSortButton");
    WaitForView("FilterSortView");
    TapText(filter);
    TapText(sort);
    Tap("FilterSortView.CloseButtons[0]");
    WaitUntilGone("FilterSortView");
    Settle();
}

void CollectionWays::OpenThePinBook() {
    TapText(Localize("INVENTORY_TAB_PINS"));
    WaitForView("PinCollectionView");
    Settle();
}

void CollectionWays::ChooseThePinsFilter(std::string_view filter) {
    Tap("PinCollectionView.FilterSortButton");
    WaitForView("FilterSortView");
    TapText(filter);
    Tap("FilterSortView.CloseButtons[0]");
    WaitUntilGone("FilterSortView");
    Settle();
}

void CollectionWays::OpenTheUnit(uint64_t unitId) {
    for (const Ref<UnitInventoryListItem>& row :
         FindAll<UnitInventoryListItem>("UnitInventoryView.UnitListScrollRect")) {
        if (row->UnitDefinitionId() == unitId) {
            Tap(row);
            WaitForView("UnitDetailsView");
            Wait(UNIT_SETTLES_S);
            return;
        }
    }
    FAIL() << "the collection shows no card of unit " << unitId << "\n" << DescribeScreen();
}

void CollectionWays::OpenTheUnitFromHome(uint64_t unitId) {
    if (!View("UnitInventoryView")) {
        OpenTheCollection();
    }
    OpenTheUnit(unitId);
}

void CollectionWays::OpenTheGearSlot(int slot) {
    Tap("UnitDetailsView.GearSlots[" + std::to_string(slot) + "]");
    WaitForView("UnitGearView");
    Settle();
}

void CollectionWays::OpenTheStones() {
    Tap("UnitDetailsView.ThaumarStoneButton");
    WaitForView("ThaumarStoneView");
    Settle();
}

void CollectionWays::OpenTheAbility(int row) {
    Tap("UnitDetailsView.AbilityList/UnitDetailsAbilityListItem[" + std::to_string(row) + "]");
    WaitForView("UnitAbilityUpgradeView");
    Settle();
}

void CollectionWays::OpenTheTraining() {
    Tap("UnitDetailsView.TrainButton");
    WaitForView("UnitTrainingView");
    Settle();
}

void CollectionWays::OpenTheStore(int tab) {
    Tap("HomeView.StoreButton");
    WaitForView("StoreView");
    Settle();
    if (tab != 0) {
        ChooseTheStoreTab(tab);
    }
}

void CollectionWays::ChooseTheStoreTab(int tab) {
    Tap("StoreTabView.TabScrollRect/StoreUiTab[" + std::to_string(tab) + "]");
    Settle();
}

void CollectionWays::ChooseTheStoreTabOf(uint64_t tabId) {
    Drag("StoreTabView.TabScrollRect", TO_THE_BARS_END);
    Wait(BAR_SETTLES_S);
    for (const Ref<StoreUiTab>& tab : FindAll<StoreUiTab>("StoreTabView.TabScrollRect")) {
        if (tab->StoreTabId() == tabId && tab->IsVisible()) {
            Tap(tab);
            Settle();
            return;
        }
    }
    FAIL() << "the store's bar shows no tab " << tabId << "\n" << DescribeScreen();
}

void CollectionWays::OpenTheShipments() {
    Tap("HomeView.ShipmentsButton");
    WaitForView("ShipmentView");
    Settle();
}

void CollectionWays::TapTheTopBarsItem(uint64_t itemId) {
    for (const Ref<HudItemComponent>& counter : FindAll<HudItemComponent>("HudView")) {
        if (counter->ItemContentId() == itemId) {
            Tap(counter);
            return;
        }
    }
    FAIL() << "the top bar counts no item " << itemId << "\n" << DescribeScreen();
}

void CollectionWays::HoldTheAnswerTo(std::string_view call, float seconds) {
    Server().Inject(std::string(call), Sandbox::Fault::Delay(TimeSpan::FromSeconds(seconds)));
}

}  // namespace Taviolo
