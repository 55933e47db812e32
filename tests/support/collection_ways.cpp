/*
 * Walks a test through the collection, the store and the views they open by tapping as a player
 * would. StartAsCollector prepares the sandbox's player and ends at home; the other steps start
 * from the view whose button they tap. Most tap, wait for the view that opens and settle, so that
 * the next step finds it at rest. The store's steps build on each other: BuyInTheStore finds its
 * tile by TheStoresTileOf and ends on the pack's view, which OpenThePackAndGoBackToTheStore must
 * leave before another purchase.
 */
#include "support/collection_ways.h"

#include <string>

#include "framework/controls/interactable_override_button.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "home/widgets/hud_item_component.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/server.h"
#include "sandbox/units/sample_collection.h"
#include "sandbox/units/sample_upgrades.h"
#include "store/model/store_data.h"
#include "store/widgets/store_item_buy_buttons.h"
#include "store/widgets/store_item_widget.h"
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
/// The hero chest: three gold stamps, on the first card's six slots.
constexpr uint64_t HERO_CHEST_ID = 31010;
// Two chests of three stamps each make the card's six.
constexpr int CHESTS_TO_FILL_THE_FIRST_CARD = 2;
/// How long a summary takes to ask for the popup of what its grants became.
constexpr float CONVERSION_COMES_S = 0.5f;

}  // namespace

void CollectionWays::MakeVip(Sandbox::World& world) {
    // The end is reckoned from the world's own time and not the machine's, so it holds however far
    // the sandbox's clock has been moved.
    world.Player().set_vip_expire_timestamp(world.Now() + VIP_FOR_S);
    Sandbox::Unlock(world, Gamedata::LockableFeature::Vip);
}

// `also` is applied after the standard player is made, so it can change what was given; an empty
// function is skipped. Home starts last and so shows the finished state.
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

// `filter` and `sort` are texts as the view shows them, not keys. The method returns only once the
// filter view is gone, since it would still lie over the list.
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
        // Rows are matched by the unit's id, so the order of the list does not matter. When no row
        // matches, FAIL leaves only this method, and the caller runs on.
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
    // Works from home and from the open collection alike: the button is tapped only where the
    // collection does not show yet.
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
    // Tab 0 is not tapped; the store is left on the tab it opens with.
    if (tab != 0) {
        ChooseTheStoreTab(tab);
    }
}

void CollectionWays::ChooseTheStoreTab(int tab) {
    Tap("StoreTabView.TabScrollRect/StoreUiTab[" + std::to_string(tab) + "]");
    Settle();
}

void CollectionWays::ChooseTheStoreTabOf(uint64_t tabId) {
    // The bar's end first, where the later tabs stand; then back at its start, for the first ones.
    for (const Vector2 drag : {TO_THE_BARS_END, -2.0f * TO_THE_BARS_END}) {
        Drag("StoreTabView.TabScrollRect", drag);
        Wait(BAR_SETTLES_S);
        for (const Ref<StoreUiTab>& tab : FindAll<StoreUiTab>("StoreTabView.TabScrollRect")) {
            // A tab can be among the bar's children without being in sight, and only a visible one
            // can take the tap.
            if (tab->StoreTabId() == tabId && tab->IsVisible()) {
                Tap(tab);
                Settle();
                return;
            }
        }
    }
    FAIL() << "the store's bar shows no tab " << tabId << "\n" << DescribeScreen();
}

// Gives a tile that lies whole within its list, or null. It looks at the store as it stands before
// it scrolls, and leaves the list where the tile was found so that the caller can tap it.
Ref<StoreItemWidget> CollectionWays::TheStoresTileOf(uint64_t itemId) {
    const auto inSight = [&]() -> Ref<StoreItemWidget> {
        for (const Ref<StoreItemWidget>& tile : FindAll<StoreItemWidget>("StoreView")) {
            // The order matters: the item's id is read only once the tile is known to have its
            // data.
            if (!tile->IsVisible() || !tile->BuyButtons() || !tile->ItemData() ||
                tile->ItemData()->Item->id() != itemId) {
                continue;
            }
            // Whole within its list's sight, not only bound to a row that the list keeps ready.
            const Ref<WrappedScrollRect> list =
                tile->GetSceneObject()->GetComponentInParent<WrappedScrollRect>();
            const Rect box = OnScreen(tile);
            // A tile outside a list is measured against its own box and so passes. The margin of 1
            // takes up rounding: with a sight from 0 to 1000, a tile from -0.5 to 300 passes and
            // one from -2 does not.
            const Rect sight = list ? OnScreen(list) : box;
            if (box.x >= sight.x - 1 && box.XMax() <= sight.XMax() + 1 && box.y >= sight.y - 1 &&
                box.YMax() <= sight.YMax() + 1) {
                return tile;
            }
        }
        return nullptr;
    };
    if (Ref<StoreItemWidget> tile = inSight()) {
        return tile;
    }
    for (const Ref<WrappedScrollRect>& list : FindAll<WrappedScrollRect>("StoreView")) {
        if (!list->GetSceneObject()->IsActiveInHierarchy()) {
            continue;
        }
        // Goes row by row because the list binds tiles only for the rows it keeps ready; Settle
        // lets them be bound before the next look.
        for (int index = 0; index < list->DataCount(); ++index) {
            list->GoToIndex(index);
            Settle();
            if (Ref<StoreItemWidget> tile = inSight()) {
                return tile;
            }
        }
    }
    return nullptr;
}

void CollectionWays::BuyInTheStore(uint64_t itemId) {
    const Ref<StoreItemWidget> tile = TheStoresTileOf(itemId);
    ASSERT_TRUE(tile) << "the store shows no offer " << itemId << "\n" << DescribeScreen();
    const Ref<StoreItemBuyButtons> buttons = tile->BuyButtons();
    // Both assertions leave the method before a tap, so a missing offer or button fails here and
    // not as a view that never opens.
    const Ref<InteractableOverrideButton> buy = buttons->ActiveButton();
    ASSERT_TRUE(buy) << "the offer's tile offers no purchase";
    // A price in gold or gems asks for a second tap, to confirm.
    const bool confirms = buttons->GetIngameCurrencyCostItemId() != 0;
    Tap(buy);
    if (confirms) {
        Tap(buy);
    }
    WaitForView("PackOpeningView");
}

// Starts in the store with the hero chest on offer and opens three packs, the two bought and the
// card's own. It ends in the store, opened again from home.
void CollectionWays::FillTheFirstStampCard() {
    for (int chest = 0; chest < CHESTS_TO_FILL_THE_FIRST_CARD; ++chest) {
        BuyInTheStore(HERO_CHEST_ID);
        OpenThePackAndGoBackToTheStore();
    }
    // The full card's chest is revealed once its stamps have played.
    WaitForView("PackOpeningView");
    OpenThePackAndGoBackToTheStore();
    // Home reads the card anew: the store shows the next one from then on.
    Tap("HudView.HomeButton");
    WaitForHome();
    Settle();
    // The cards that the chests brought near to unlocking are told of as home shows.
    CloseTheUnlockTracker();
    OpenTheStore();
}

// Does nothing where the tracker does not show, so it can be called whether or not the chests
// brought a card near.
void CollectionWays::CloseTheUnlockTracker() {
    if (View("CardUnlockTrackerView")) {
        Tap("CardUnlockTrackerView.CloseButton");
        WaitUntilGone("CardUnlockTrackerView");
    }
}

void CollectionWays::OpenThePackAndGoBackToTheStore() {
    TurnEveryCard();
    // What a grant became of what the player had already says so over the summary, first.
    Wait(CONVERSION_COMES_S);
    if (View("ItemConversionPopupView")) {
        PressBack();
        WaitUntilGone("ItemConversionPopupView");
    }
    Tap("PackOpeningView.ContinueButton");
    WaitForView("StoreView");
    WaitUntilGone("PackOpeningView");
    Settle();
}

void CollectionWays::OpenTheShipments() {
    Tap("HomeView.ShipmentsButton");
    WaitForView("ShipmentView");
    Settle();
}

// Taps the first counter of that item and waits for nothing, since what opens depends on the item;
// waiting is the caller's part.
void CollectionWays::TapTheTopBarsItem(uint64_t itemId) {
    for (const Ref<HudItemComponent>& counter : FindAll<HudItemComponent>("HudView")) {
        if (counter->ItemContentId() == itemId) {
            Tap(counter);
            return;
        }
    }
    FAIL() << "the top bar counts no item " << itemId << "\n" << DescribeScreen();
}

// Must be set before the call is made whose answer it is to delay.
void CollectionWays::HoldTheAnswerTo(std::string_view call, float seconds) {
    Server().Inject(std::string(call), Sandbox::Fault::Delay(TimeSpan::FromSeconds(seconds)));
}

}  // namespace Taviolo
