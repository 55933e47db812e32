// The details popups of an offer, of an item and of a unit's abilities, in the states that show what their
// templates hide at first, each reached by taps and laid out at every shape.

#include <algorithm>
#include <string>
#include <string_view>

#include "battle/squad/squad_select_slots.h"
#include "battle/squad/squad_select_view.h"
#include "engine/scene/transform.h"
#include "player/widgets/inventory_item_list_item.h"
#include "pve/mini_details/mini_ability_details_view.h"
#include "sandbox/core/fault.h"
#include "store/details/store_item_odds_list_items.h"
#include "support/engine/ui_driver.h"
#include "support/layout_fixture.h"
#include "support/sample_gamedata.h"

namespace Taviolo {

namespace {

/// The details of an offer, of an item and of a unit's abilities, each in the states that show parts their
/// templates hide at first: the units that a chest raises, with their stats and their abilities, a bundle
/// that sends club gifts and its gift for a player in no club, where a drive of the hyperdrive carries the
/// player, an offer whose contents came empty, an emote, an ability not unlocked yet, a gear that no other
/// unit takes, and a reward for VIPs only. A way of taps from home reaches each, in English and in
/// `BELOW_THE_TOURS_LANGUAGE`.
class DetailsStatesLayout : public LayoutBelowTheTours {
public:
    static WaysBelowTheTours<DetailsStatesLayout> Ways() {
        return {
            {"ChestsUnits", &DetailsStatesLayout::ReachTheUnitsThatAChestRaises},
            {"ClubGifts", &DetailsStatesLayout::ReachABundleThatSendsClubGifts},
            {"ClubItemForNoClub", &DetailsStatesLayout::ReachAClubsItemWithoutAClub},
            {"DrivesProgress", &DetailsStatesLayout::ReachWhereADriveCarriesThePlayer},
            {"Emote", &DetailsStatesLayout::ReachAnEmoteThatAChestHolds},
            {"EmptyContents", &DetailsStatesLayout::ReachAnOfferWhoseContentsCameEmpty},
            {"GearForNoOther", &DetailsStatesLayout::ReachAGearThatNoOtherUnitTakes},
            {"LockedAbility", &DetailsStatesLayout::ReachAnAbilityNotUnlockedYet},
            {"VipReward", &DetailsStatesLayout::ReachARewardForVipsOnly},
        };
    }

protected:
    /// The part so named under `root`, when it shows.
    static Ref<Component> Shown(const Ref<Transform>& root, std::string_view part) {
        const Ref<Transform> found = root->FindDescendant(part);
        return found && found->GetSceneObject()->IsActiveInHierarchy() ? Ref<Component>(found) : nullptr;
    }

    /// The hero chest's second page: the units that it raises, with the chosen one's stats, then its
    /// abilities.
    void ReachTheUnitsThatAChestRaises() {
        StartAsCollector();
        OpenTheStore(HERO_CHEST_TAB);
        Tap("StoreView.MediumStoreItemScrollRect/StoreItemWidget[0]._detailsButton");
        WaitForView("StoreItemDetailsView");
        Settle();
        Tap("StoreItemDetailsView.RightNavMoreRewards");
        Settle();
        ASSERT_TRUE(IsShowing("StoreItemDetailsView.UnitUpgradesContainer")) << DescribeScreen();
        ASSERT_TRUE(IsShowing("StoreItemDetailsView.StatsScrollRect"));
        CheckEveryShape();
        Tap("StoreItemDetailsView.RightNav");
        Settle();
        ASSERT_TRUE(IsShowing("StoreItemDetailsView.AbilitiesScrollRect")) << DescribeScreen();
        CheckEveryShape();
    }

    /// The bundle that also sends gifts to the club's mates: the choice to send them without the buyer's
    /// name.
    void ReachABundleThatSendsClubGifts() {
        StartAsCollector();
        OpenTheStore();
        ChooseTheStoreTabOf(BUNDLES_TAB);
        Tap("StoreView.WideStoreItemScrollRect/StoreItemWidget[" + std::to_string(CLUB_FEAST_TILE) +
            "]._detailsButton");
        WaitForView("StoreItemDetailsView");
        Settle();
        ASSERT_TRUE(IsShowing("StoreItemDetailsView.ClubGiftAnonRoot")) << DescribeScreen();
        CheckEveryShape();
    }

    /// For a player in no club, the raid tickets that the club feast sends a club: the lock of a club's own
    /// item, and the way to join a club.
    void ReachAClubsItemWithoutAClub() {
        ReachABundleThatSendsClubGifts();
        Drag("StoreItemDetailsView.GrantsScrollRect", TO_THE_LISTS_END);
        Settle();
        Tap("StoreItemDetailsView.GrantsScrollRect/StoreItemOddsPopupListItem[" +
            std::to_string(CLUB_GIFT_ROW) + "]._guaranteedItem");
        WaitForView("InventoryItemDetailsView");
        Settle();
        ASSERT_TRUE(IsShowing("InventoryItemDetailsView.ClubItemLock")) << DescribeScreen();
        ASSERT_TRUE(IsShowing("InventoryItemDetailsView.JoinClubButton"));
        CheckEveryShape();
    }

    /// A daily event's first tier, whose win brings a VIP gems more: those gems' details say that they are
    /// for VIPs, and lead to the VIP's offer.
    void ReachARewardForVipsOnly() {
        const auto forVips = OpenTheFirstRewardForVipsOnly();
        ASSERT_TRUE(forVips) << DescribeScreen();
        CheckEveryShape();
        Tap(forVips);
        WaitForView("InventoryItemDetailsView");
        Settle();
        ASSERT_TRUE(IsShowing("InventoryItemDetailsView.VipExclusiveContainer")) << DescribeScreen();
        CheckEveryShape();
    }

    /// The hyperdrive's first drive, on the last page of its details: how far it carries the player along the
    /// road, up the tower and through the trial, and the festival's rewards that it multiplies.
    void ReachWhereADriveCarriesThePlayer() {
        StartAsCollector();
        OpenTheStore();
        ChooseTheStoreTabOf(HYPERDRIVE_TAB);
        Tap("StoreView.SpecialOfferHyperDriveItemscrollRect/StoreItemTile[0]._detailsButton");
        WaitForView("StoreItemDetailsView");
        Settle();
        Tap("StoreItemDetailsView.RightNavMoreRewards");
        Settle();
        ASSERT_TRUE(IsShowing("StoreItemDetailsView.HyperDriveProgressionContainer")) << DescribeScreen();
        CheckEveryShape();
    }

    /// The hero chest's details, whose answer came with nothing in it: no page to show, and a word where they
    /// would stand.
    void ReachAnOfferWhoseContentsCameEmpty() {
        StartAsCollector();
        OpenTheStore(HERO_CHEST_TAB);
        Server().Inject("store_item", Sandbox::Fault::Empty());
        Tap("StoreView.MediumStoreItemScrollRect/StoreItemWidget[0]._detailsButton");
        WaitForView("StoreItemDetailsView");
        Settle();
        ASSERT_TRUE(IsShowing("StoreItemDetailsView.NoContentsLabel")) << DescribeScreen();
        CheckEveryShape();
    }

    /// The hero chest's emote, from its row of the chest's contents: its details play it.
    void ReachAnEmoteThatAChestHolds() {
        StartAsCollector();
        OpenTheStore(HERO_CHEST_TAB);
        Tap("StoreView.MediumStoreItemScrollRect/StoreItemWidget[0]._detailsButton");
        WaitForView("StoreItemDetailsView");
        Settle();
        const auto holdsTheEmote = [](const Ref<StoreItemOddsPopupListItem>& row) {
            return row->IsVisible() && row->Grant() && !row->Grant()->options().empty() &&
                   row->Grant()->options(0).item().item_id() == WAVE_EMOTE;
        };
        Ref<StoreItemOddsPopupListItem> row;
        for (int drag = 0; drag < MOST_DRAGS && !row; ++drag) {
            const auto rows = FindAll<StoreItemOddsPopupListItem>("StoreItemDetailsView.GrantsScrollRect");
            const auto found = std::ranges::find_if(rows, holdsTheEmote);
            if (found != rows.end() && Shown((*found)->GetTransform(), "_guaranteedItem") &&
                UiDriver::IsReachable((*found)->GetTransform()->FindDescendant("_guaranteedItem"))) {
                row = *found;
            } else {
                Drag("StoreItemDetailsView.GrantsScrollRect", A_ROW_ON);
                Settle();
            }
        }
        ASSERT_TRUE(row) << DescribeScreen();
        Tap(Shown(row->GetTransform(), "_guaranteedItem"));
        WaitForView("InventoryItemDetailsView");
        Settle();
        ASSERT_TRUE(IsShowing("InventoryItemDetailsView.EmoteWidget")) << DescribeScreen();
        CheckEveryShape();
    }

    /// A gear of a slot that the unit shown still needs, and that no other unit of the collection does: its
    /// details say that no other unit takes it.
    void ReachAGearThatNoOtherUnitTakes() {
        StartAsCollector();
        OpenTheUnitFromHome(SOLVEI);
        OpenTheGearSlot(GEAR_FOR_NO_OTHER_SLOT);
        Tap("UnitGearView.GearItem");
        WaitForView("InventoryItemDetailsView");
        Settle();
        ASSERT_TRUE(IsShowing("InventoryItemDetailsView.UnitGearUsedByWidget._noOtherUnitsLabel"))
            << DescribeScreen();
        CheckEveryShape();
    }

    /// In a battle's squad, the info of a unit one of whose abilities is not unlocked yet: its card is
    /// locked.
    void ReachAnAbilityNotUnlockedYet() {
        StartAsCollector();
        OpenTheHeroesMapAt(HERO_BATTLE);
        ChooseOnMap(CampaignWorldShown(), HERO_BATTLE);
        Tap("CampaignNodeDetailsView.SelectHeroesButton");
        WaitForView("SquadSelectView");
        Settle();
        const auto slots = View<SquadSelectView>()->UnitSlots();
        const auto locked = std::ranges::find_if(slots, [](const Ref<SquadSelectUnitSlot>& slot) {
            return slot->UnitId() == LOCKED_ABILITY_UNIT;
        });
        ASSERT_NE(locked, slots.end()) << DescribeScreen();
        Tap(Shown((*locked)->GetTransform(), "_infoButton"));
        WaitForView("MiniAbilityDetailsView");
        Settle();
        const auto cards = FindAll<MiniAbilityDetailsListItem>("MiniAbilityDetailsView");
        ASSERT_TRUE(std::ranges::any_of(cards, [](const Ref<MiniAbilityDetailsListItem>& card) {
            return Shown(card->GetTransform(), "_lockedIcon") != nullptr;
        })) << DescribeScreen();
        CheckEveryShape();
    }

    /// The store's tab of the hero chest.
    static constexpr int HERO_CHEST_TAB = 1;
    /// The hero chest's sure emote, the drags of its contents that it may take to come into sight, and one of
    /// them.
    static constexpr uint64_t WAVE_EMOTE = 5001;
    static constexpr int MOST_DRAGS = 6;
    static constexpr Vector2 A_ROW_ON{0.0f, 230.0f};
    /// The store's tab of whole-row bundles, and the tile of the one that sends club gifts.
    static constexpr uint64_t BUNDLES_TAB = 30040;
    static constexpr int CLUB_FEAST_TILE = 2;
    /// The feast's row of the gift for the club, after its sure grants, and a drag that brings it into sight.
    static constexpr int CLUB_GIFT_ROW = 2;
    static constexpr Vector2 TO_THE_LISTS_END{0.0f, 600.0f};
    /// The store's tab that groups the hyperdrive's drives.
    static constexpr uint64_t HYPERDRIVE_TAB = 30050;
    /// The unit of the sample upgrades at the second gear tier, and a slot of its own tier's gear.
    static constexpr uint64_t SOLVEI = 1006;
    static constexpr int GEAR_FOR_NO_OTHER_SLOT = 0;
    /// The unit of the sample upgrades whose second ability is not unlocked.
    static constexpr uint64_t LOCKED_ABILITY_UNIT = Sample::TOLLA;
};

LAYOUT_CASE_BELOW_THE_TOURS(DetailsStatesLayout, AStateOfADetailsPopupLooksFinishedAtEveryShape);

// The chest's buy button says "Comprar" beside its price in Spanish and in Brazilian Portuguese, the longest
// word that the store's shared buy button shows: its button gives it room at its size at every shape.
INSTANTIATE_TEST_SUITE_P(BuyWords, DetailsStatesLayout,
                         testing::Values(BelowTheTours{"ChestsUnits", GameLanguage::Spanish},
                                         BelowTheTours{"ChestsUnits", GameLanguage::PortugueseBrazilian}),
                         NameOfTheCase);

}  // namespace

}  // namespace Taviolo
