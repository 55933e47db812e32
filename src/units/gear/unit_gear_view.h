#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/tween/tween_sequence.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/linear_layout.h"
#include "engine/ui/scroll_view.h"
#include "framework/audio/audio_clip_group.h"
#include "framework/controls/cost_button.h"
#include "framework/controls/label_button.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/views/view.h"
#include "framework/widgets/tally_label.h"
#include "player/gem_conversion/gem_to_currency_conversion_controller.h"
#include "player/model/item_actions.h"
#include "proto/serverproto.h"
#include "social/club/model/club_actions.h"
#include "store/widgets/i_item_find_list_view.h"
#include "units/model/unit_gear_actions.h"
#include "units/widgets/unit_gear_slot_state_helper.h"

namespace Tessark {
class SingleAssetRegistry;
}

namespace Taviolo {

class CostController;
class FeatureLockController;
class GamedataDomainController;
class GraphicsSettings;
class InventoryItemListItem;
class InventoryItemUtil;
class InventoryUtility;
class PlayerDomainController;
class UnitDetailsGearSlot;
class UnitGearIngredientColumn;
class UnitGearStatLabels;
class UnitStoreCineCameraTransform;
class UnitVfxHandler;
class UnitVisualSequencer;
class UnitVisualSequencerFactory;
struct DHomeClubDonationsResponse;

/// The gear screen: the unit in the workshop with its slots and tier, the slot's gear with its stats and
/// buttons, and the recipe tree of that gear with where to find what is missing. It reports taps and shows
/// what the controller gives it.
class UnitGearView final
    : public AStandardView,
      public IItemFindListView,
      public Handles<DUnitGearIngredientItemAction, DClubItemRequestedAction, DHomeClubDonationsResponse,
                     DInventoryItemListItemAction, DGemToCurrencyConversionViewAction> {
public:
    static constexpr int DEFAULT_MAX_INGREDIENT_COLUMNS = 6;
    static constexpr int DEFAULT_TREE_PEEK = 25;
    static constexpr float MAIN_SCROLL_RECT_AUTO_SCROLL_VELOCITY = -4500.0f;
    static constexpr float AUTO_SCROLL_THRESHOLD_SQ = 10.0f;

    struct ScrollRectParallax {
        SERIALIZED(Ref<Engine::Transform>, Transform);
        SERIALIZED(bool, LookAt);
        Vector3 StartingScreenPoint;
    };

    /// One entry of the ingredient trail.
    struct DBreadcrumbData {
        const Gamedata::InventoryItem* Item = nullptr;
        /// What the parent's recipe needs of it; 1 for the gear itself.
        int64_t RequiredCount = 1;
    };

    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<ScrollView>, MainScrollRect);
        SERIALIZED(Ref<LinearLayout>, MainLayoutGroup);
        SERIALIZED(int, NoItemFindContentRightPadding);
        /// How much of the tree shows at the screen's edge where the whole of its first column would not.
        SERIALIZED(int, TreePeek, DEFAULT_TREE_PEEK);
        SERIALIZED_OPTIONAL(std::vector<ScrollRectParallax>, ScrollRectParallax);
        SERIALIZED(Ref<Camera>, WorldCamera);
        SERIALIZED(Ref<Engine::Transform>, UnitModelMarker);
        /// The gap of the strip where the unit shows; the parallax objects start where it is on the screen.
        SERIALIZED_OPTIONAL(Ref<RectTransform>, UnitModelSpace);
        SERIALIZED(Ref<SceneObject>, UnitModelLoader);
        SERIALIZED(UnitGearSlotStateData, GearSlotStateData);
        SERIALIZED(std::vector<Ref<UnitDetailsGearSlot>>, GearSlots);
        SERIALIZED(Ref<Button>, TierUpButton);
        SERIALIZED(Ref<Button>, EquipAllButton);
        SERIALIZED(Ref<CostButton>, BuyAndEquipAllButton);
        SERIALIZED(Ref<Graphic>, CurrentGearTierIndicator);
        SERIALIZED(Ref<Label>, GearTierLabel);
        SERIALIZED(Ref<Label>, GearStatsEquippedLabel);
        SERIALIZED(Ref<Taviolo::InventoryItemListItem>, GearItem);
        SERIALIZED(Ref<Label>, GearOwnedLabel);
        SERIALIZED(Ref<Label>, GearNameLabel);
        SERIALIZED(std::vector<Ref<UnitGearStatLabels>>, StatLabels);
        SERIALIZED(Ref<LabelButton>, EquipButton);
        SERIALIZED(Ref<CostButton>, BuyAndEquipButton);
        SERIALIZED(Ref<Label>, RequirementsLabel);
        SERIALIZED(Color, RequirementMetLabelColor, 1, 1, 1);
        SERIALIZED(Color, RequirementFailedLabelColor, 1, 0.36f, 0.3f);
        SERIALIZED(Ref<SceneObject>, OtherUnitsUseableContainer);
        SERIALIZED(Ref<Label>, OtherUnitsUseableLabel);
        SERIALIZED(int, GearNoStatsMysteryLabelCount, 4);
        SERIALIZED(Ref<RectTransform>, IngredientColumnsLayoutRect);
        SERIALIZED(Ref<UnitGearIngredientColumn>, IngredientColumnArchetype);
        SERIALIZED(Ref<SceneObject>, ItemFindContainer);
        SERIALIZED(Ref<SceneObject>, LockedItemFindContainer);
        SERIALIZED(Ref<WrappedScrollRect>, ItemFindScrollRect);
        SERIALIZED(Ref<SceneObject>, ItemFindLoadingSpinner);
        SERIALIZED(Ref<CanvasGroup>, ItemFindTitleContainer);
        SERIALIZED(float, ItemFindTitleAlphaYCutoff, 40.0f);
        SERIALIZED(Ref<Label>, NoLocationsLabel);
        SERIALIZED(Ref<Button>, GearFeatureInfoButton);
        SERIALIZED(Ref<Button>, GearFeatureCloseButton);
        SERIALIZED(Ref<SceneObject>, GearFeatureDescriptionWindow);
        SERIALIZED(float, CraftTweenScale, 1.3f);
        SERIALIZED(float, CraftTweenDuration, 0.3f);
        SERIALIZED(float, CraftTweenElasticity, 0.25f);
        SERIALIZED_OPTIONAL(Ref<ParticleSystem>, EquipParticles);
        SERIALIZED_OPTIONAL(Ref<ParticleSystem>, EquipAllParticles);
        SERIALIZED_OPTIONAL(Ref<ParticleSystem>, TierUpParticles);
        SERIALIZED_OPTIONAL(Ref<ParticleSystem>, CraftParticles);
        SERIALIZED(Ref<RectTransform>, PowerCelebrationRoot);
        SERIALIZED(Ref<TallyLabelUnsigned>, PowerTallyLabel);
        SERIALIZED(float, PowerScaleDurationIn, 0.3f);
        SERIALIZED(float, PowerScaleDurationOut, 0.3f);
        SERIALIZED(float, PowerTallyDelay, 0.3f);
        SERIALIZED(float, PowerTallyDuration, 0.5f);
        SERIALIZED(Ref<Light>, DirectionalLight);
        SERIALIZED(Ref<Light>, PointLight);
        SERIALIZED(Ref<Light>, SpotLight);
        SERIALIZED_OPTIONAL(Ref<Taviolo::UnitVfxHandler>, UnitVfxHandler);
        SERIALIZED_OPTIONAL(Ref<Audio::AudioClipGroup>, GearTierUpAudioHero);
        SERIALIZED_OPTIONAL(Ref<Audio::AudioClipGroup>, GearTierUpAudioVillain);
    };

    void Initialize(Action finished);
    void SetGearItem(const Gamedata::InventoryItem* item,
                     const std::optional<std::vector<uint64_t>>& selectedIngredientIds);
    void SetUnit(const Message<Serverproto::Unit>& unit, const Gamedata::UnitGearTier* unitGearTier);
    void SetGearSlot(const Gamedata::UnitGearSlot* unitGearSlot, int gearSlotIndex);
    void RefreshUi(bool resetItemFindScroll, bool scrollToEnd);
    void PlayEquipGearAnimation(const Message<Serverproto::Unit>& oldUnit,
                                const Message<Serverproto::Unit>& newUnit, bool multipleGearEquipped);
    void PlayTierUpAnimation(const Message<Serverproto::Unit>& oldUnit,
                             const Message<Serverproto::Unit>& newUnit);
    void TickUpdate();

    // The ingredient trail and tree

    void SelectIngredients(const std::optional<std::vector<uint64_t>>& ids);
    /// None for a trail of the gear alone.
    std::optional<std::vector<uint64_t>> GetSelectedIngredients() const;
    void ScrollToEnd();
    void PlayCraftGearAnimation();
    const std::vector<DBreadcrumbData>& Trail() const { return _trail; }
    /// The unit whose gear shows.
    const Message<Serverproto::Unit>& ShownUnit() const { return _unit; }

    // Where the selected ingredient can be had

    void SetListItemBindDataDelegate(WrappedScrollRect::BindDataDelegate bindDataDelegate) override;
    void SetTutorialPointAtLookup(ItemFindListIndexTutorialPointAtLookup lookup) override;
    void SetItemFindResults(uint64_t itemId, int itemFindEntryCount) override;
    std::optional<int64_t> GetItemGoalCount() override;
    void RebindItemFindList() override;

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    Ref<RectTransform> GetDynamicPointAtObject(std::string_view pointAtId) override;

    void HandleDispatchAction(DUnitGearIngredientItemAction action) override;
    void HandleDispatchAction(DClubItemRequestedAction action) override;
    /// The club's requests read again, as after a request whose answer never came: the server may hold one,
    /// and then the next may only be asked once it has run out.
    void HandleDispatchAction(DHomeClubDonationsResponse action) override;
    void HandleDispatchAction(DInventoryItemListItemAction action) override;
    void HandleDispatchAction(DGemToCurrencyConversionViewAction action) override;

    // Slots, buttons and stats
    void UpdateGearSlots();
    void UpdateMainButtons();
    void UpdateRequirement();
    void ShowMainItem();
    void UpdateOtherUnitsCount();
    void UpdateStats();
    void FitStatsArea(int shownRows);
    bool IsEligibleForBuyAndEquip(const Gamedata::InventoryItem* item, UnitGearSlotState state) const;
    UnitGearSlotState SlotState(int slotIndex) const;
    void BuildPowerCelebration();
    void PlayCelebrationSequencer();
    void WriteStatGains(const Message<Serverproto::Unit>& oldUnit, const Message<Serverproto::Unit>& newUnit);

    // Model and scene
    void LoadUnitModel();
    void UnitModelLoaded(const Ref<SceneObject>& model);
    void ShutdownUnitVisuals();
    void OnMainScroll(Vector2 position);
    /// Puts the parallax objects back where they stood, moved across so that the unit stands in the middle of
    /// its gap as the strip is now, and takes that as their starting places.
    void AnchorParallax();
    /// Where the middle of the unit's gap is across the screen.
    float UnitModelSpaceScreenX() const;
    /// With the strip at its start, widens its left padding, from the template's, so that the unit's gap
    /// stands in the middle of the screen where the panels leave room for that.
    void CenterUnitModelSpace();
    /// Where the screen's edge would cut the tree's first column, and with it the word of its craft button,
    /// moves the tree along the strip, from the template's place, so that only the arrow at its start shows
    /// there: the rest comes into sight as the strip scrolls, and the unit keeps the middle of the screen,
    /// over which a toast passes.
    void PushTheTreeToTheEdge();
    /// Whether the strip fits the screen whole, with no room to scroll.
    bool IsTheStripWhole() const;
    /// Makes the sources' panel, from the template's height, as many sources taller as the screen's height
    /// has room for under it, as at 4:3, so that no band of the stage alone stands under it there.
    void FitTheSourcesToTheScreensHeight();
    /// Where the screen's right edge, with the strip at its start, would cut the panel that ends the strip,
    /// the sources or their lock, and with it their title, moves the panel along, from the template's place,
    /// until it stands wholly past that edge: the screen then shows the slots, the unit and the slot's gear
    /// whole, and the sources come into sight as the strip scrolls, or glides, to its end.
    void PushTheEndPanelPastTheEdge();
    /// Widens what ends the strip, from the template's width, as little as lets the screen's left edge fall
    /// in the middle of a gap between two things of the strip, or of its tree, where the strip ends: the
    /// panel of the sources or of their lock, or, where the chosen part has a recipe and neither shows, the
    /// strip's own end space. Its end would otherwise cut the column before into a thin edge of its buttons
    /// beside the sources, or the slots' panel through its tier's name and its buttons' words, wherever the
    /// tree's width and the screen's shape let it fall.
    void FitTheEndPanelToTheScreen();
    /// The strip's end space from the template: some while the chosen part has a recipe, none before the
    /// panel of its sources.
    float StripEndPadding() const;

    // Trail and tree
    const Gamedata::InventoryItem* SelectedItem() const;
    static bool HasRecipe(const Gamedata::InventoryItem* item);
    void AddTrailEntry(uint64_t itemId);
    void UpdateIngredientTree(bool resetItemFindScroll, bool scrollToEnd);
    void AddRunTimeColumn(int trailPosition);
    void IngredientClicked(uint64_t itemId, int columnIndex);
    void OnItemFindScroll(Vector2 position);

    Inject<PlayerDomainController> _playerDC{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<InventoryUtility> _inventoryUtility{this};
    Inject<FeatureLockController> _featureLockController{this};
    Inject<UnitVisualSequencerFactory> _unitVisualSequencerFactory{this};
    Inject<CostController> _costController{this};
    Inject<InventoryItemUtil> _inventoryItemUtil{this};
    Inject<GraphicsSettings> _graphicsSettings{this};
    Ref<SingleAssetRegistry> _unitModelRegistry;
    Ref<SingleAssetRegistry> _costIconRegistry;

    Message<Serverproto::Unit> _unit;
    const Gamedata::UnitGearTier* _unitGearTier = nullptr;
    const Gamedata::UnitGearSlot* _unitGearSlot = nullptr;
    const Gamedata::InventoryItem* _gearItem = nullptr;
    int _gearSlotIndex = 0;
    Ref<RectTransform> _mainScrollRect;
    Ref<Engine::Transform> _modelTransform;
    Ref<UnitVisualSequencer> _idleSequencer;
    Ref<UnitVisualSequencer> _celebrationSequencer;
    Vector3 _contentStartPosition;
    /// Where the parallax objects stood with the strip at its start, and for which shape of screen.
    std::vector<Vector3> _parallaxOrigins;
    std::pair<int, int> _parallaxScreenSize;
    /// Where the strip stands, as a share of the room it scrolls through, for a shape at which it fits whole
    /// and so has no place of its own: where it stood at the last shape that scrolled it, or its end once the
    /// player has been taken there. The next shape that scrolls it puts it back there.
    float _stripShareWhenWhole = 0.0f;
    /// The strip's left padding as the template gives it, the least that it keeps.
    float _stripLeftPadding = 0.0f;
    float _treeLeftPadding = 0.0f;
    float _treeRightPadding = 0.0f;
    /// The widths of the sources' panel and of their lock's, as the template gives them: the least they keep.
    float _itemFindWidth = -1.0f;
    float _lockedItemFindWidth = -1.0f;
    /// The sources' panel's height as the template gives it: three whole sources under the title.
    float _itemFindHeight = -1.0f;
    std::vector<DBreadcrumbData> _trail;
    std::vector<Ref<UnitGearIngredientColumn>> _columns;
    uint64_t _grindCurrencyItemId = 0;
    bool _itemFindUnlocked = false;
    Ref<TweenSequence> _powerCelebration;
    Ref<TweenSequence> _statsEquippedTween;
    Ref<UnitStoreCineCameraTransform> _unitStoreCineCameraTransform;
    ItemFindListIndexTutorialPointAtLookup _itemFindPointAtLookup;
    /// What the template says where a part has no sources, before any part's own reason is written there.
    std::string _noLocationsText;
    std::vector<uint64_t> _displayedUnit;
};

}  // namespace Taviolo
