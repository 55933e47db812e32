// The badges of the collection: what a pack brings to it (a unit's skin and an emote), bought in the store as
// a player does; a unit's ability that the pages held can raise, its gear to advance, a unit that can train
// and one that can be promoted. Each journey finds it counted on every badge that shows it, and no longer
// once it has been looked at, raised, tiered up, trained or promoted.

#include <gmock/gmock.h>

#include <map>
#include <string>

#include "framework/badges/badge.h"
#include "framework/controls/interactable_override_button.h"
#include "player/model/player_domain_controller.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/world.h"
#include "sandbox/store/store_catalogue.h"
#include "social/emotes/deck/emote_inventory_list_item.h"
#include "store/widgets/store_item_buy_buttons.h"
#include "store/widgets/store_item_widget.h"
#include "support/badge_counts.h"
#include "support/sample_gamedata.h"
#include "units/widgets/unit_inventory_list_item.h"

namespace Taviolo {
namespace {

/// Above the store's unlock.
constexpr int STORE_LEVEL = 10;
constexpr int64_t GEMS_FOR_A_CHEST = 1000;
constexpr int HEROES_TAB = 0;
/// The slot of the unit's gear whose parts the collector holds, and how far the gear's strip is dragged to
/// show its recipe tree.
constexpr int CHARM_SLOT = 5;
constexpr Vector2 TO_THE_GEARS_TREE{-900.0f, 0.0f};
/// The tonic that trains units.
constexpr uint64_t TONIC = 42;
constexpr int EMOTES_TAB = 2;
/// The store's tab of the packs, which sells the hero chest.
constexpr int PACKS_TAB = 1;

class CollectionBadges : public BadgeCounts {
protected:
    /// From home, the hero chest bought and opened, and home again.
    void BuyTheHeroChest() {
        OpenTheStore(PACKS_TAB);
        BuyInTheStore(Sandbox::HERO_CHEST_ID);
        OpenThePackAndGoBackToTheStore();
        Tap("HudView.HomeButton");
        WaitForHome();
        Settle();
        // The cards that the chest brought near to unlocking are told of as home shows.
        CloseTheUnlockTracker();
    }

    /// The count of the badge of the unit's card in the collection, shown or not.
    int UnitsCardBadge(uint64_t unitId) {
        for (const auto& card : FindAll<UnitInventoryListItem>("UnitInventoryView.UnitListScrollRect")) {
            if (card->UnitDefinitionId() == unitId) {
                return card->GetSceneObject()
                    ->GetComponentInChildren<Badge>(Search::IncludeInactive)
                    ->Count();
            }
        }
        ADD_FAILURE() << "the collection shows no card of unit " << unitId;
        return -1;
    }

    /// What counts a unit's upgrades: home's collection button, the collection's tab of the heroes and the
    /// unit's card.
    struct UnitsCounts {
        int Home = 0;
        int Heroes = 0;
        int Card = 0;
    };

    /// From home, its count and then the collection's, which stays open.
    UnitsCounts CountedFromHome(uint64_t unitId) {
        UnitsCounts counts;
        counts.Home = Counted("HomeView.InventoryButton");
        OpenTheCollection();
        counts.Heroes = TabBadges("InventoryTabView.TabGroup").at(HEROES_TAB);
        counts.Card = UnitsCardBadge(unitId);
        return counts;
    }

    /// From the collection, its counts and then home's.
    UnitsCounts CountedOnTheWayHome(uint64_t unitId) {
        UnitsCounts counts;
        counts.Heroes = TabBadges("InventoryTabView.TabGroup").at(HEROES_TAB);
        counts.Card = UnitsCardBadge(unitId);
        Tap("HudView.HomeButton");
        WaitForHome();
        Settle();
        counts.Home = Counted("HomeView.InventoryButton");
        return counts;
    }

    /// The count of the badge of every unit's card that the collection shows, by the unit.
    std::map<uint64_t, int> EveryCardsBadge() {
        std::map<uint64_t, int> counts;
        for (const auto& card : FindAll<UnitInventoryListItem>("UnitInventoryView.UnitListScrollRect")) {
            // The grid's spare cells show no unit.
            if (!card->IsVisible()) {
                continue;
            }
            counts[card->UnitDefinitionId()] =
                card->GetSceneObject()->GetComponentInChildren<Badge>(Search::IncludeInactive)->Count();
        }
        return counts;
    }

    static int SumOf(const std::map<uint64_t, int>& cards) {
        int sum = 0;
        for (const auto& [unit, count] : cards) {
            sum += count;
        }
        return sum;
    }

    /// From a unit's details, back to the collection.
    void BackToTheCollection() {
        PressBack();
        WaitForView("UnitInventoryView");
        Settle();
    }

    /// From a unit's gear, back to its details and the collection.
    void BackFromTheGearToTheCollection() {
        PressBack();
        WaitForView("UnitDetailsView");
        Settle();
        BackToTheCollection();
    }

    /// From the unit's details, its charm crafted from the parts held and worn, and back to the collection.
    void CraftAndWearTheCharm() {
        OpenTheGearSlot(CHARM_SLOT);
        // The strip's recipe tree, with its Craft, lies past the screen's edge; its slots, with their Tier
        // Up, before it.
        Drag("UnitGearView/GearPanel/Background", TO_THE_GEARS_TREE);
        Settle();
        Tap("UnitGearView.IngredientColumnArchetype._craftButton");
        Settle();
        Tap("UnitGearView.EquipButton");
        Settle();
        ASSERT_THAT(Server().Calls(), testing::IsSupersetOf({"craft_item", "equip_gear"}));
        BackFromTheGearToTheCollection();
    }

    /// The wave emote, which the chest brings, not yet held.
    void LeaveTheWaveOut() {
        Server().Edit([](Sandbox::World& world) {
            Sandbox::SetCount(world, WAVE_EMOTE, 0);
            for (int slot = 0; slot < world.Player().emote_deck_size(); ++slot) {
                if (world.Player().emote_deck(slot) == WAVE_EMOTE) {
                    world.Player().set_emote_deck(slot, 0);
                }
            }
        });
    }

    int EmotesTabBadge() { return TabBadges("InventoryTabView.TabGroup").at(EMOTES_TAB); }

    /// In the collection, its tab of the emotes.
    void OpenTheEmotes() {
        TapText(Localize("INVENTORY_TAB_EMOTES"));
        WaitForView("EmoteInventoryView");
        Settle();
    }

    /// The cell of the emote on the emotes' tab, in the deck or below it.
    Ref<EmoteInventoryListItem> EmotesCell(uint64_t emoteId) {
        for (const auto& cell : FindAll<EmoteInventoryListItem>("EmoteInventoryView.EmoteListScrollRect")) {
            if (cell->IsShown() && cell->EmoteId() == emoteId) {
                return cell;
            }
        }
        throw std::runtime_error("the emotes' tab shows no " + std::to_string(emoteId));
    }

    static int CellsBadge(const Ref<EmoteInventoryListItem>& cell) {
        return cell->GetSceneObject()->GetComponentInChildren<Badge>(Search::IncludeInactive)->Count();
    }
};

// A skin that a pack brings: the unit's card in the collection counts it, and so does the skins button of the
// unit's details; once the skins have been looked at, neither does.
TEST_F(CollectionBadges, ANewSkinIsCountedOnItsUnitUntilTheSkinsAreLookedAt) {
    SetLevel(STORE_LEVEL);
    Give(Sample::GEMS, GEMS_FOR_A_CHEST);
    StartAtHome();
    BuyTheHeroChest();
    ASSERT_EQ(Get<PlayerDomainController>()->GetItemCount(Sample::BRINDLE_WINTER_SKIN), 1);

    OpenTheCollection();
    ExpectEveryBadgeCounted("the collection with a new skin");
    const int withTheSkin = UnitsCardBadge(Sample::BRINDLE);
    EXPECT_GT(withTheSkin, 0);
    OpenTheUnit(Sample::BRINDLE);
    ExpectEveryBadgeCounted("the details of a unit with a new skin");
    EXPECT_EQ(Counted("UnitDetailsView.SkinsButton"), 1);
    PhotographAtEveryShape("badges_new_skin");
    Tap("UnitDetailsView.SkinsButton");
    Settle();
    EXPECT_EQ(Counted("UnitDetailsView.SkinsButton"), 0);
    PressBack();
    WaitForView("UnitInventoryView");
    Settle();
    EXPECT_EQ(UnitsCardBadge(Sample::BRINDLE), withTheSkin - 1);

    // Seen for good, whatever the next start brings.
    Restart();
    OpenTheCollection();
    EXPECT_EQ(UnitsCardBadge(Sample::BRINDLE), withTheSkin - 1);
}

// An emote that a pack brings to a player who held none of it: the collection's tab of the emotes counts it,
// and so does its cell, until the cell has been tapped. The copy of an emote of the deck that the same pack
// brings is nothing new, and counts nowhere.
TEST_F(CollectionBadges, ANewEmoteIsCountedOnItsTabAndCellUntilItIsTapped) {
    SetLevel(STORE_LEVEL);
    Give(Sample::GEMS, GEMS_FOR_A_CHEST);
    LeaveTheWaveOut();
    StartAtHome();
    OpenTheCollection();
    EXPECT_EQ(EmotesTabBadge(), 0);
    Tap("HudView.HomeButton");
    WaitForHome();
    BuyTheHeroChest();

    OpenTheCollection();
    EXPECT_EQ(EmotesTabBadge(), 1) << "the wave, and not the copy of the cheer";
    OpenTheEmotes();
    ExpectEveryBadgeCounted("the emotes with one new");
    const Ref<EmoteInventoryListItem> wave = EmotesCell(WAVE_EMOTE);
    ASSERT_EQ(wave->GetButtonMode(), EmoteInventoryListItem::ButtonMode::Selectable);
    EXPECT_EQ(CellsBadge(wave), 1);
    EXPECT_EQ(CellsBadge(EmotesCell(CHEER_EMOTE)), 0) << "in the deck";
    PhotographAtEveryShape("badges_new_emote");
    Tap(wave);
    WaitUntil([this] { return IsShowing("EmoteInventoryView.SelectedWidget"); }, "the chosen emote");
    EXPECT_EQ(CellsBadge(EmotesCell(WAVE_EMOTE)), 0);
    EXPECT_EQ(EmotesTabBadge(), 0);

    Tap("HudView.HomeButton");
    WaitForHome();
    OpenTheCollection();
    EXPECT_EQ(EmotesTabBadge(), 0);
}

// A chest whose purchase the server refuses brings nothing: neither its skin nor its emote is counted.
TEST_F(CollectionBadges, AChestWhosePurchaseIsRefusedBringsNothingToCount) {
    SetLevel(STORE_LEVEL);
    Give(Sample::GEMS, GEMS_FOR_A_CHEST);
    LeaveTheWaveOut();
    StartAtHome();
    OpenTheCollection();
    const int cardBefore = UnitsCardBadge(Sample::BRINDLE);
    Tap("HudView.HomeButton");
    WaitForHome();
    OpenTheStore(PACKS_TAB);
    Server().Inject("buy_store_item", Fault::Fail(Serverproto::BadRequest));
    ExpectError("buy store item failed, code: ");
    const Ref<StoreItemWidget> tile = TheStoresTileOf(Sandbox::HERO_CHEST_ID);
    ASSERT_TRUE(tile);
    // Its price in gems asks for a second tap, to confirm.
    const Ref<InteractableOverrideButton> buy = tile->BuyButtons()->ActiveButton();
    Tap(buy);
    Tap(buy);
    Settle();
    ASSERT_THAT(Server().Calls(), testing::Contains("buy_store_item"));
    EXPECT_FALSE(View("PackOpeningView"));
    // The refusal is told in a dialog.
    AnswerTheAlerts();
    Tap("HudView.HomeButton");
    WaitForHome();
    Settle();
    OpenTheCollection();
    EXPECT_EQ(UnitsCardBadge(Sample::BRINDLE), cardBefore);
    EXPECT_EQ(EmotesTabBadge(), 0);
}

// An ability that the pages held raise: home's collection button, the heroes' tab, the unit's card and the
// ability's row count it. Raised, it spends the pages, which do not stretch to a second level: neither the
// row nor the card counts it any more, and the tab and home's button count as much less as each other.
TEST_F(CollectionBadges, AnAbilityThatThePagesRaiseIsCountedUntilItIsRaised) {
    const std::string firstAbility = "UnitDetailsView.AbilityList/UnitDetailsAbilityListItem[0]";
    StartAsCollector();
    const UnitsCounts with = CountedFromHome(Sample::BRINDLE);
    EXPECT_GT(with.Heroes, 0);
    EXPECT_GT(with.Card, 0);
    OpenTheUnit(Sample::BRINDLE);
    ExpectEveryBadgeCounted("a unit whose ability the pages raise");
    EXPECT_EQ(Counted(firstAbility), 1);

    OpenTheAbility(0);
    Tap("UnitAbilityUpgradeView.UpgradeButton");
    Settle();
    ASSERT_THAT(Server().Calls(), testing::Contains("ability_upgrade"));
    PressBack();
    WaitForView("UnitDetailsView");
    Settle();
    EXPECT_EQ(Counted(firstAbility), 0);
    BackToTheCollection();
    const UnitsCounts raised = CountedOnTheWayHome(Sample::BRINDLE);
    EXPECT_EQ(raised.Card, with.Card - 1);
    EXPECT_GT(with.Heroes - raised.Heroes, 0);
    EXPECT_EQ(raised.Home, with.Home - (with.Heroes - raised.Heroes));
}

// A gear whose parts are held: home's collection button, the heroes' tab and the unit's card count the unit.
// Crafted and worn, it fills the last slot, and the gear's tier up waits, still counted; tiered up, the unit
// has no gear left to advance, and none of them counts it.
TEST_F(CollectionBadges, AGearWhosePartsAreHeldIsCountedUntilTheGearIsTieredUp) {
    StartAsCollector();
    const UnitsCounts with = CountedFromHome(Sample::BRINDLE);
    OpenTheUnit(Sample::BRINDLE);
    ExpectEveryBadgeCounted("a unit whose gear's parts are held");
    ASSERT_NO_FATAL_FAILURE(CraftAndWearTheCharm());
    const UnitsCounts worn = CountedOnTheWayHome(Sample::BRINDLE);
    EXPECT_EQ(worn.Card, with.Card) << "the tier up waits";
    // The spell that the collector can unlock is told of as home shows again.
    CloseTheUnlockTracker();
    OpenTheCollection();
    OpenTheUnit(Sample::BRINDLE);
    OpenTheGearSlot(CHARM_SLOT);
    Tap("UnitGearView.TierUpButton");
    Settle();
    ASSERT_THAT(Server().Calls(), testing::Contains("gear_tier_up"));
    BackFromTheGearToTheCollection();
    const UnitsCounts tiered = CountedOnTheWayHome(Sample::BRINDLE);
    EXPECT_EQ(tiered.Card, worn.Card - 1);
    EXPECT_EQ(tiered.Heroes, worn.Heroes - 1);
    EXPECT_EQ(tiered.Home, worn.Home - 1);
}

// Gear crafted and worn: the heroes' tab tells what the cards tell, before and after, and home's collection
// button changes with it. Once the gear was worn they counted one more while every card read as before: the
// tab's total held only the units whose gear could be worn or tiered up, the cards also those whose gear
// could be crafted.
TEST_F(CollectionBadges, TheHeroesTabCountsWhatTheCardsCountAsGearIsWorn) {
    StartAsCollector();
    const UnitsCounts before = CountedFromHome(Sample::BRINDLE);
    const std::map<uint64_t, int> cardsBefore = EveryCardsBadge();
    ASSERT_GT(before.Card, 0) << "the gear's parts are held";
    OpenTheUnit(Sample::BRINDLE);
    ASSERT_NO_FATAL_FAILURE(CraftAndWearTheCharm());
    const std::map<uint64_t, int> cardsAfter = EveryCardsBadge();
    const UnitsCounts worn = CountedOnTheWayHome(Sample::BRINDLE);

    EXPECT_EQ(worn.Card, before.Card) << "the tier up waits";
    // No skin is new: the tab counts what the cards count.
    EXPECT_EQ(before.Heroes, SumOf(cardsBefore));
    EXPECT_EQ(worn.Heroes, SumOf(cardsAfter));
    EXPECT_EQ(worn.Home - before.Home, worn.Heroes - before.Heroes);
}

// A unit whose shards pay for its promotion: home's collection button, the heroes' tab, the unit's card and
// its Promote count it; promoted, the shards left do not pay for the next rarity, and none counts it.
TEST_F(CollectionBadges, AUnitWhoseShardsPayForAPromotionIsCountedUntilItIsPromoted) {
    StartAsCollector();
    const UnitsCounts with = CountedFromHome(Sample::ORRUN);
    OpenTheUnit(Sample::ORRUN);
    ExpectEveryBadgeCounted("a unit that can be promoted");
    EXPECT_EQ(Counted("UnitDetailsView.PromoteButton"), 1);
    Tap("UnitDetailsView.PromoteButton");
    WaitForView("UnitPromotionCelebrationView");
    ASSERT_THAT(Server().Calls(), testing::Contains("promote_unit"));
    Tap("UnitPromotionCelebrationView.CloseHandlers[0]");
    WaitUntilGone("UnitPromotionCelebrationView");
    Settle();
    EXPECT_EQ(Counted("UnitDetailsView.PromoteButton"), 0);
    BackToTheCollection();
    const UnitsCounts promoted = CountedOnTheWayHome(Sample::ORRUN);
    EXPECT_EQ(promoted.Card, with.Card - 1);
    EXPECT_EQ(promoted.Heroes, with.Heroes - 1);
    EXPECT_EQ(promoted.Home, with.Home - 1);
}

// A unit below the player's level with what its training costs: home's collection button, the heroes' tab,
// the unit's card and its Train count it; trained up to the player's level, it can train no further and
// none counts it.
TEST_F(CollectionBadges, AUnitThatCanTrainIsCountedUntilItIsTrainedToThePlayersLevel) {
    StartAsCollector([](Sandbox::World& world) {
        // Enough of each that no training runs short.
        constexpr int64_t plenty = 1000000;
        Sandbox::SetCount(world, TONIC, plenty);
        Sandbox::SetCount(world, Sample::GOLD, plenty);
    });
    const UnitsCounts with = CountedFromHome(Sample::PASK);
    OpenTheUnit(Sample::PASK);
    ExpectEveryBadgeCounted("a unit that can train");
    EXPECT_EQ(Counted("UnitDetailsView.TrainButton"), 1);

    OpenTheTraining();
    // With plenty at hand, the slider offers the player's level.
    EXPECT_EQ(Text("UnitTrainingView.LevelSlider._valueLabel"),
              Text("UnitTrainingView.LevelSlider._maxValueLabel"));
    Tap("UnitTrainingView.TrainButton");
    Settle();
    ASSERT_THAT(Server().Calls(), testing::Contains("train_unit"));
    PressBack();
    WaitForView("UnitDetailsView");
    Settle();
    EXPECT_EQ(Counted("UnitDetailsView.TrainButton"), 0);
    BackToTheCollection();
    const UnitsCounts trained = CountedOnTheWayHome(Sample::PASK);
    EXPECT_EQ(trained.Card, with.Card - 1);
    EXPECT_EQ(trained.Heroes, with.Heroes - 1);
    EXPECT_EQ(trained.Home, with.Home - 1);
}

}  // namespace
}  // namespace Taviolo
