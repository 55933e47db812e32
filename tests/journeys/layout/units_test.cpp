// The states of the collection, of a unit's screens and of the items' popups that they lead to, each reached
// by taps and laid out at every shape.

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>

#include "engine/assets/content_faults.h"
#include "engine/scene/transform.h"
#include "sandbox/core/inventory.h"
#include "social/emotes/deck/emote_inventory_list_item.h"
#include "social/pins/book/pin_page_item_component.h"
#include "social/pins/model/pin_page_item_data.h"
#include "support/layout_fixture.h"
#include "support/sample_gamedata.h"
#include "units/gear/unit_gear_view.h"
#include "units/widgets/spell_inventory_list_item.h"
#include "units/widgets/unit_inventory_list_item.h"

namespace Taviolo {

namespace {

/// The collection, a unit's details and what they open (its gear, stones, abilities and training), and the
/// items' popups on the way, each in the states that show parts their screens hide at first: a filter that
/// leaves a list empty, a unit not owned yet and its unlock, a skin not owned, a model slow to come in, a
/// stone whose rules the unit does not meet, a VIP's gear bought for gems, a player too new to look for
/// items, a club's own item; and the collection's emotes and pins. A way of taps from home reaches each, in
/// English and in `BELOW_THE_TOURS_LANGUAGE`.
class UnitStatesLayout : public LayoutBelowTheTours {
public:
    static WaysBelowTheTours<UnitStatesLayout> Ways() {
        return {
            {"Abilities", &UnitStatesLayout::ReachTheAbilitiesStates},
            {"Collection", &UnitStatesLayout::ReachTheCollectionFiltered},
            {"Emotes", &UnitStatesLayout::ReachTheEmotesSlotsToPick},
            {"GearForAVip", &UnitStatesLayout::ReachTheGearOfAVip},
            {"GearSources", &UnitStatesLayout::ReachTheGearsSources},
            {"ItemFindLocked", &UnitStatesLayout::ReachTheItemFindLocked},
            {"Items", &UnitStatesLayout::ReachTheItemsPopups},
            {"LockedUnit", &UnitStatesLayout::ReachALockedUnitAndItsUnlock},
            {"HiddenPin", &UnitStatesLayout::ReachAHiddenPin},
            {"Skins", &UnitStatesLayout::ReachASkinNotOwned},
            {"SlowModels", &UnitStatesLayout::ReachModelsSlowToComeIn},
            {"Stones", &UnitStatesLayout::ReachTheStonesRules},
            {"Training", &UnitStatesLayout::ReachTheTraining},
        };
    }

protected:
    /// Whether the part so named of the view stands in the world behind it.
    bool Stands(std::string_view view, std::string_view part) {
        const Ref<AView> shown = View(view);
        const Ref<Transform> found =
            shown ? shown->GetSceneObject()->GetTransform()->FindDescendant(part) : nullptr;
        return found && found->GetSceneObject()->IsActiveInHierarchy();
    }

    /// The collection's heroes left empty by a filter, with the filter and the order named over them; then
    /// its spells, all owned, left empty by the filter of those not owned.
    void ReachTheCollectionFiltered() {
        StartAsCollector([](Sandbox::World& world) {
            for (const uint64_t spell : {Sample::FALLING_STAR, Sample::SPRING_RAIN, HAILSTORM, STONE_WARD}) {
                if (!Sandbox::FindSpell(world, spell)) {
                    Sandbox::PutSpell(world, nullptr, Sandbox::MakeSpell(world, spell, 1));
                }
            }
        });
        OpenTheCollection();
        ChooseFilterAndSort(Localize("UNIT_INVENTORY_FILTER_FAVORITE"), Localize("UNIT_STAT_OFFENSE"));
        ASSERT_TRUE(IsShowing("UnitInventoryView.NoUnitsLabel")) << DescribeScreen();
        ASSERT_TRUE(IsShowing("UnitInventoryView.ActiveSortLabel"));
        CheckEveryShape();
        TapText(Localize("INVENTORY_TAB_SPELLS"));
        Settle();
        ASSERT_TRUE(IsShowing("UnitInventoryView.SpellListCanvas")) << DescribeScreen();
        CheckEveryShape();
        Tap("UnitInventoryView.FilterSortButton");
        WaitForView("FilterSortView");
        TapText(Localize("UNIT_INVENTORY_FILTER_LOCKED"));
        Tap("FilterSortView.CloseButtons[0]");
        WaitUntilGone("FilterSortView");
        Settle();
        ASSERT_TRUE(IsShowing("UnitInventoryView.NoSpellsLabel")) << DescribeScreen();
        ASSERT_TRUE(IsShowing("UnitInventoryView.ActiveFilterLabel"));
        CheckEveryShape();
    }

    /// A unit not owned yet, with the shards to unlock it: its locked stars and panel, and then the
    /// showroom's celebration of the unlock as its lock breaks, and the glow that follows.
    void ReachALockedUnitAndItsUnlock() {
        StartAsCollector();
        OpenTheUnitFromHome(IXIE);
        ASSERT_TRUE(IsShowing("UnitDetailsView.LockedRarityContainer")) << DescribeScreen();
        ASSERT_TRUE(IsShowing("UnitDetailsView.UnlockButton"));
        CheckEveryShape();
        Tap("UnitDetailsView.UnlockButton");
        WaitUntil([this] { return Stands("UnitDetailsView", "UnlockLock"); }, "the unlock's lock");
        onlyShapes = {FirstShape()};
        CheckEveryShape(SCREEN_HEIGHT, UNLOCK_STEP_S);
        WaitUntil([this] { return Stands("UnitDetailsView", "UnlockBurst"); }, "the unlock's burst");
        CheckEveryShape(SCREEN_HEIGHT, UNLOCK_STEP_S);
        WaitUntil([this] { return Stands("UnitDetailsView", "UnlockGlow"); }, "the unlock's glow");
        CheckEveryShape(SCREEN_HEIGHT, UNLOCK_STEP_S);
        onlyShapes.clear();
        Wait(UNLOCK_ENDS_S);
        CheckEveryShape();
    }

    /// The skins of a unit whose one skin the player does not own: its shards and where to find them.
    void ReachASkinNotOwned() {
        StartAsCollector(
            [](Sandbox::World& world) { Sandbox::SetCount(world, Sample::BRINDLE_WINTER_SKIN, 0); });
        OpenTheUnitFromHome(Sample::BRINDLE);
        Tap("UnitDetailsView.SkinsButton");
        Settle();
        ASSERT_TRUE(IsShowing("UnitDetailsView.SkinUnownedContainer")) << DescribeScreen();
        ASSERT_TRUE(IsShowing("UnitDetailsView.SkinsButtonCloseIndicator"));
        CheckEveryShape();
    }

    /// A unit's details, stones, gear and ability while its model is slow to be read: the turning ring that
    /// stands in its place.
    void ReachModelsSlowToComeIn() {
        StartAsCollector();
        OpenTheCollection();
        const auto slowly = [this](const std::function<void()>& open, std::string_view view,
                                   std::string_view ring) {
            ContentFaults::Inject(std::string(BRINDLES_MODEL), ContentFaults::Kind::Slow);
            open();
            ASSERT_TRUE(Stands(view, ring)) << view << " " << ring << "\n" << DescribeScreen();
            CheckEveryShape();
            PressBack();
        };
        slowly([this] { OpenTheUnit(Sample::BRINDLE); }, "UnitDetailsView", "Spinner");
        ASSERT_FALSE(HasFatalFailure());
        WaitForView("UnitInventoryView");
        OpenTheUnit(Sample::BRINDLE);
        Wait(ContentFaults::SLOW_S);
        slowly([this] { OpenTheStones(); }, "ThaumarStoneView", "Spinner");
        WaitForView("UnitDetailsView");
        slowly([this] { OpenTheGearSlot(0); }, "UnitGearView", "UnitModelLoader");
        ASSERT_FALSE(HasFatalFailure());
        WaitForView("UnitDetailsView");
        Wait(ContentFaults::SLOW_S);
        slowly([this] { OpenTheAbility(0); }, "UnitAbilityUpgradeView", "Spinner");
    }

    /// The stones of a unit that meets none of a crown's rules, nor a heart's tier; the crafting of the
    /// heart, short of an ingredient; a stone fitted, and another chosen to take its place; and the details
    /// again, with the fitted stone's sparkle.
    void ReachTheStonesRules() {
        StartAsCollector();
        OpenTheUnitFromHome(Sample::BRINDLE);
        OpenTheStones();
        Tap(StoneRow(EMBER_CROWN_ROW));
        Settle();
        ASSERT_TRUE(IsShowing("ThaumarStoneView.LevelRequirementLevel")) << DescribeScreen();
        ASSERT_TRUE(IsShowing("ThaumarStoneView.RarityRequirementLabel"));
        CheckEveryShape();
        Tap(StoneRow(EMBER_HEART_ROW));
        Settle();
        ASSERT_TRUE(IsShowing("ThaumarStoneView.GearTierRequirementLabel")) << DescribeScreen();
        CheckEveryShape();
        Tap("ThaumarStoneView.CraftingButton");
        WaitForView("ThaumarStoneCraftingView");
        Settle();
        ASSERT_TRUE(IsShowing("ThaumarStoneCraftingView.RecipeItems[1].FindIcon")) << DescribeScreen();
        CheckEveryShape();
        PressBack();
        WaitUntilGone("ThaumarStoneCraftingView");
        Tap(StoneRow(0));
        Tap("ThaumarStoneView.EquipButton");
        Settle();
        Tap("ThaumarStoneView/ThaumarStoneCollectionTab[1]._button");
        Tap(StoneRow(0));
        Settle();
        ASSERT_TRUE(IsShowing("ThaumarStoneView.SwapButton")) << DescribeScreen();
        ASSERT_TRUE(IsShowing("ThaumarStoneView.StoneEquippedVfx"));
        CheckEveryShape();
        PressBack();
        WaitForView("UnitDetailsView");
        Wait(UNIT_SETTLES_S);
        ASSERT_TRUE(IsShowing("UnitDetailsView.StoneEquippedVfx")) << DescribeScreen();
        CheckEveryShape();
    }

    /// A unit's training brought down to the level it has, which it says, and the cheer of a training.
    void ReachTheTraining() {
        StartAsCollector();
        OpenTheUnitFromHome(Sample::TOLLA);
        OpenTheTraining();
        Tap("UnitTrainingView.LevelSlider._decrementButton");
        Settle();
        ASSERT_TRUE(IsShowing("UnitTrainingView.CurrentLevelContainer")) << DescribeScreen();
        CheckEveryShape();
        Tap("UnitTrainingView.LevelSlider._incrementButton");
        Tap("UnitTrainingView.TrainButton");
        WaitUntil([this] { return IsShowing("UnitTrainingView.CelebrationContainerParent"); },
                  "the training's cheer");
        onlyShapes = {FirstShape()};
        CheckEveryShape(SCREEN_HEIGHT, TRAINING_CHEER_STEP_S);
        onlyShapes.clear();
    }

    /// A unit's ability with the price of its next level, a balance of gold in the hundreds of thousands
    /// over it, and a later level's three ingredients under the requirements the unit does not meet; another
    /// unit's ability not unlocked yet, whose first level asks only for the unit to be unlocked; and a
    /// spell's next level short of the runes that gems cannot buy, with the button that looks for them.
    void ReachTheAbilitiesStates() {
        StartAsCollector(
            [](Sandbox::World& world) { Sandbox::SetCount(world, SPRING_RAIN_RUNES, FEW_RUNES); });
        OpenTheUnitFromHome(Sample::BRINDLE);
        OpenTheAbility(0);
        ASSERT_TRUE(IsShowing("UnitAbilityUpgradeView.UpgradeButton")) << DescribeScreen();
        CheckEveryShape();
        Tap("UnitAbilityUpgradeView.AbilityLevelsPreviewLayoutGroup/AbilityUpgradeLevelPreviewListItem[" +
            std::to_string(THREE_INGREDIENTS_LEVEL) + "]._button");
        Settle();
        ASSERT_TRUE(IsShowing("UnitAbilityUpgradeView.SelectedLevelRequirementsContainer"))
            << DescribeScreen();
        CheckEveryShape();
        PressBack();
        WaitForView("UnitDetailsView");
        PressBack();
        WaitForView("UnitInventoryView");
        OpenTheUnit(Sample::TOLLA);
        OpenTheAbility(LOCKED_ABILITY_ROW);
        ASSERT_TRUE(IsShowing("UnitAbilityUpgradeView.SelectedLevelRequiresUnitUnlockLabel"))
            << DescribeScreen();
        CheckEveryShape();
        PressBack();
        WaitForView("UnitDetailsView");
        PressBack();
        WaitForView("UnitInventoryView");
        TapText(Localize("INVENTORY_TAB_SPELLS"));
        Settle();
        const auto spells = FindAll<SpellInventoryListItem>("UnitInventoryView.SpellListScrollRect");
        const auto rain = std::ranges::find_if(spells, [](const Ref<SpellInventoryListItem>& spell) {
            return spell->IsVisible() && spell->SpellDefinitionId() == Sample::SPRING_RAIN;
        });
        ASSERT_NE(rain, spells.end()) << DescribeScreen();
        Tap(*rain);
        WaitForView("SpellUpgradeView");
        Settle();
        ASSERT_TRUE(IsShowing("SpellUpgradeView.FindMissingIngredientButton")) << DescribeScreen();
        CheckEveryShape();
    }

    /// A VIP's gear: a slot whose gear is not held, bought and put on for gems, and the whole tier's; what
    /// gear is, when asked; once the slot is bought, the tier to raise; and once it is raised, the next
    /// tier's recipe tree at the strip's end, with the price under the name of its Craft.
    void ReachTheGearOfAVip() {
        StartAsCollector(&CollectionWays::MakeVip);
        OpenTheUnitFromHome(Sample::BRINDLE);
        OpenTheGearSlot(GEAR_SLOT);
        ASSERT_TRUE(IsShowing("UnitGearView.BuyAndEquipButton")) << DescribeScreen();
        ASSERT_TRUE(IsShowing("UnitGearView.BuyAndEquipAllButton"));
        CheckEveryShape();
        Tap("UnitGearView.GearFeatureInfoButton");
        Settle();
        ASSERT_TRUE(IsShowing("UnitGearView.GearFeatureDescriptionWindow")) << DescribeScreen();
        CheckEveryShape();
        Tap("UnitGearView.GearFeatureCloseButton");
        Settle();
        Tap("UnitGearView.BuyAndEquipButton");
        WaitUntil([this] { return IsShowing("UnitGearView.TierUpButton"); }, "the tier to raise");
        Wait(GEAR_CELEBRATION_S);
        CheckEveryShape();
        Tap("UnitGearView.TierUpButton");
        Wait(GEAR_CELEBRATION_S);
        for (int swipe = 0; swipe < SWIPES_TO_THE_STRIPS_END; ++swipe) {
            Drag("UnitGearView/GearPanel/Background", TO_THE_GEARS_TREE);
            Wait(STRIP_SETTLES_S);
        }
        ASSERT_GT(View<UnitGearView>()->Fields().MainScrollRect->HorizontalNormalizedPosition(), AT_THE_END)
            << DescribeScreen();
        ASSERT_TRUE(IsShowing("UnitGearView.IngredientColumnArchetype._craftButton")) << DescribeScreen();
        CheckEveryShape();
    }

    /// The sources of a slot's gear while they are asked for, and then that no place holds it.
    void ReachTheGearsSources() {
        StartAsCollector();
        OpenTheUnitFromHome(Sample::BRINDLE);
        HoldTheAnswerTo("item_find");
        OpenTheGearSlot(0);
        ASSERT_TRUE(IsShowing("UnitGearView.ItemFindLoadingSpinner")) << DescribeScreen();
        CheckEveryShape();
        WaitUntil([this] { return IsShowing("UnitGearView.NoLocationsLabel"); }, "the gear's sources");
        CheckEveryShape();
    }

    /// A player too new to look for items: the locks on a unit's buttons that would, and on its shards'.
    void ReachTheItemFindLocked() {
        SetLevel(NEW_PLAYERS_LEVEL);
        StartAtHome();
        OpenTheCollection();
        const auto rows = FindAll<UnitInventoryListItem>("UnitInventoryView.UnitListScrollRect");
        ASSERT_FALSE(rows.empty()) << DescribeScreen();
        Tap(rows.front());
        WaitForView("UnitDetailsView");
        Wait(UNIT_SETTLES_S);
        ASSERT_TRUE(IsShowing("UnitDetailsView.ItemFindLocks[0]")) << DescribeScreen();
        CheckEveryShape();
        Tap("UnitDetailsView.PromotionMaterialButton");
        WaitForView("InventoryItemDetailsView");
        Settle();
        ASSERT_TRUE(IsShowing("InventoryItemDetailsView.ItemFindLock")) << DescribeScreen();
        CheckEveryShape();
    }

    /// The club's raid tickets, from the co-op hub's top bar, with the club's count; and a stone's ingredient
    /// that no place holds.
    void ReachTheItemsPopups() {
        JoinLanternKeepers();
        StartAsCollector();
        Tap("HomeView.ClubDungeonButton");
        WaitForView("RaidSelectView");
        Settle();
        TapTheTopBarsItem(RAID_TICKETS);
        WaitForView("InventoryItemDetailsView");
        Settle();
        ASSERT_TRUE(IsShowing("InventoryItemDetailsView.ClubCountContainer")) << DescribeScreen();
        CheckEveryShape();
        ComeHome("HomeView/Rect/ClubDungeonButton");

        OpenTheUnitFromHome(Sample::BRINDLE);
        OpenTheStones();
        Tap(StoneRow(EMBER_HEART_ROW));
        Tap("ThaumarStoneView.CraftingButton");
        WaitForView("ThaumarStoneCraftingView");
        Settle();
        Tap("ThaumarStoneCraftingView.RecipeItems[1].InventoryItem");
        WaitForView("InventoryItemDetailsView");
        Settle();
        Tap("InventoryItemDetailsView.FindButton");
        WaitForView("ItemFindView");
        Settle();
        ASSERT_TRUE(IsShowing("ItemFindView.NoLocationsLabel")) << DescribeScreen();
        CheckEveryShape();
    }

    /// The collection's emotes, an owned one chosen to go into the deck: the row of slots to pick from and
    /// the line that says so.
    void ReachTheEmotesSlotsToPick() {
        StartAsCollector([](Sandbox::World& world) { Sandbox::Grant(world, nullptr, CROWN_EMOTE); });
        OpenTheCollection();
        TapText(Localize("INVENTORY_TAB_EMOTES"));
        WaitForView("EmoteInventoryView");
        Settle();
        const auto cells = FindAll<EmoteInventoryListItem>("EmoteInventoryView.EmoteListScrollRect");
        const auto crown = std::ranges::find_if(cells, [](const Ref<EmoteInventoryListItem>& cell) {
            return cell->IsShown() && cell->EmoteId() == CROWN_EMOTE &&
                   cell->GetButtonMode() == EmoteInventoryListItem::ButtonMode::Selectable;
        });
        ASSERT_NE(crown, cells.end()) << DescribeScreen();
        Tap(*crown);
        WaitUntil([this] { return IsShowing("EmoteInventoryView.SelectedWidget"); }, "the chosen emote");
        Tap("EmoteInventoryView.SelectedWidget._equipButton");
        WaitUntil([this] { return IsShowing("EmoteInventoryView.HelpLabel"); }, "the slots to pick");
        Settle();
        CheckEveryShape();
    }

    /// A pin whose picture the book keeps hidden, in its details.
    void ReachAHiddenPin() {
        StartAsCollector();
        OpenTheCollection();
        OpenThePinBook();
        const auto cells = FindAll<PinPageItemComponent>("PinCollectionView.PinListScrollRect");
        const auto hidden = std::ranges::find_if(cells, [](const Ref<PinPageItemComponent>& cell) {
            return cell->IsVisible() && cell->Data() && cell->Data()->PinId() == HIDDEN_GROVE_PIN;
        });
        ASSERT_NE(hidden, cells.end()) << DescribeScreen();
        Tap(*hidden);
        WaitForView("PinPageItemDetailsView");
        Settle();
        ASSERT_TRUE(IsShowing("PinPageItemDetailsView.ObscuredIconObject")) << DescribeScreen();
        CheckEveryShape();
    }

    static std::string StoneRow(int row) {
        return "ThaumarStoneView.StonesScrollRect/ThaumarStoneListItem[" + std::to_string(row) + "]._button";
    }

    /// The shape at which a screen that stands only a while is judged.
    static std::string FirstShape() { return "16x9"; }

    static constexpr uint64_t IXIE = 1009;
    /// The row of the sample upgrades' ability that its unit has not unlocked.
    static constexpr int LOCKED_ABILITY_ROW = 1;
    /// The level of an ability whose price takes pages, a tome and gold.
    static constexpr int THREE_INGREDIENTS_LEVEL = 3;
    /// The spring rain's runes, and fewer of them than its next level asks for.
    static constexpr uint64_t SPRING_RAIN_RUNES = 4002;
    static constexpr int64_t FEW_RUNES = 5;
    /// How long the gear screen's banner and stat gains of an equip stay.
    static constexpr float GEAR_CELEBRATION_S = 2.5f;
    /// How long the gear screen's strip takes to stop after a drag, how many drags take it to its end from
    /// its start, and how near the end it then stands.
    static constexpr float STRIP_SETTLES_S = 1.0f;
    static constexpr int SWIPES_TO_THE_STRIPS_END = 3;
    static constexpr float AT_THE_END = 0.99f;
    static constexpr uint64_t HAILSTORM = 3003;
    static constexpr uint64_t STONE_WARD = 3004;
    static constexpr uint64_t RAID_TICKETS = 20;
    static constexpr uint64_t CROWN_EMOTE = 21103;
    /// The adventure's pin whose picture the book keeps hidden until it is owned.
    static constexpr uint64_t HIDDEN_GROVE_PIN = 21204;
    static constexpr std::string_view BRINDLES_MODEL = "unit_brindle/brindle";
    /// The rows of the ember stones: the heart asks for the third gear tier, the crown for a level and stars
    /// beyond the unit's.
    static constexpr int EMBER_HEART_ROW = 2;
    static constexpr int EMBER_CROWN_ROW = 3;
    static constexpr int NEW_PLAYERS_LEVEL = 3;
    /// How long each look at the unlock's celebration, and at the training's cheer, lets it go on.
    static constexpr float UNLOCK_STEP_S = 0.05f;
    static constexpr float TRAINING_CHEER_STEP_S = 0.1f;
    static constexpr float UNLOCK_ENDS_S = 2.0f;
};

LAYOUT_CASE_BELOW_THE_TOURS(UnitStatesLayout,
                            AStateOfTheCollectionOrOfAUnitsScreensLooksFinishedAtEveryShape);

// The gear strip scrolled to its true end, past the next tier's tree, in the languages whose tier names and
// "Buy All" run longest: the screen's left edge falls between two panels, and cuts none of them.
INSTANTIATE_TEST_SUITE_P(StripsEnd, UnitStatesLayout,
                         testing::Values(BelowTheTours{"GearForAVip", GameLanguage::French},
                                         BelowTheTours{"GearForAVip", GameLanguage::Italian},
                                         BelowTheTours{"GearForAVip", GameLanguage::PortugueseBrazilian},
                                         BelowTheTours{"GearForAVip", GameLanguage::Spanish}),
                         NameOfTheCase);

}  // namespace

}  // namespace Taviolo
