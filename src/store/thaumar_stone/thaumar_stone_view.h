/*
 * Presents one unit together with the stone it wears, and lets the player look through collections
 * of stones by tab. Its state is the unit, the open tab and the selected stone; the rest of the
 * screen is drawn from these three and from game data. Taps on tabs and stone rows arrive as
 * dispatched actions through the two HandleDispatchAction overloads, while the view's own actions
 * go out through Report. A selection runs through SelectStone, and the stat rows, colors and
 * buttons have methods of their own, so that each part can be drawn again when the stones held or
 * the unit change.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "engine/animation/particles/particle_system.h"
#include "engine/animation/tween_animation.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/ui/raw_image.h"
#include "framework/controls/cost_button.h"
#include "framework/controls/label_button.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/views/view.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"
#include "store/thaumar_stone/thaumar_stone_actions.h"
#include "units/presentation/unit_details_world_space_component.h"
#include "units/widgets/unit_rarity_widget.h"

namespace Tessark {
// A forward declaration is enough, because this header names the type just as the argument of Ref;
// a source file that uses its members needs the full header.
class SingleAssetRegistry;
}

namespace Taviolo {

// These types appear below as arguments of Ref and Inject, so declaring them keeps their headers
// out of every file that includes this one.
class CostController;
class GamedataDomainController;
class GraphicsSettings;
class InventoryUtility;
class PlayerDomainController;
class ThaumarStoneCollectionTab;
class ThaumarStoneListItem;
class UnitStatCalculator;
class UnitStoreCineCameraTransform;
class UnitVfxHandler;

/// The stone screen: the unit in its showroom with its stats and its stone, and the stones of the game's
/// collections in tabs. Selecting a stone previews what it would do; the buttons report what to do with it.
class ThaumarStoneView final : public AStandardView,
                               public Handles<DThaumarStoneCollectionTabAction, DThaumarStoneListItemAction> {
public:
    // The labels of one stat: its name, its present value and its value with the selected stone.
    // All twelve stat rows share this shape, which lets one update method serve any row it is
    // handed.
    struct StatRow {
        SERIALIZED(Ref<Label>, StatNameLabel);
        SERIALIZED(Ref<Label>, CurrentValueLabel);
        SERIALIZED(Ref<Label>, NewValueLabel);
    };

    VIEW_FIELDS(AStandardView) {
        // The field bears the name of its type, so the type is written with its namespace. Within
        // this struct the bare name would otherwise mean two things, which the language does not
        // allow. UnitVfxHandler below needs the same.
        SERIALIZED(Ref<Taviolo::UnitRarityWidget>, UnitRarityWidget);
        SERIALIZED(Ref<Label>, LevelLabel);
        SERIALIZED(Ref<Graphic>, CurrentGearTierIndicator);
        SERIALIZED(Ref<Button>, CycleLeftButton);
        SERIALIZED(Ref<Button>, CycleRightButton);
        SERIALIZED(Ref<Button>, InfoButton);
        // The component's own serialized fields are nested here among the view's, while the
        // component object itself is held in _worldSpaceComponent.
        SERIALIZED(UnitDetailsWorldSpaceComponent::SerializedFields, WorldSpaceFields);
        SERIALIZED(StatRow, Offense);
        SERIALIZED(StatRow, Defense);
        SERIALIZED(StatRow, Health);
        SERIALIZED(StatRow, Recovery);
        SERIALIZED(StatRow, CritChance);
        SERIALIZED(StatRow, CritPower);
        SERIALIZED(StatRow, Speed);
        SERIALIZED(StatRow, Potency);
        SERIALIZED(StatRow, Tenacity);
        SERIALIZED(StatRow, Accuracy);
        SERIALIZED(StatRow, Evasion);
        SERIALIZED(StatRow, UnitPower);
        // Color defaults are red, green and blue from 0 to 1: this one is a light blue, followed
        // by white, green and red.
        SERIALIZED(Color, EquippedStatBonusColor, 0.56f, 0.85f, 1);
        SERIALIZED(Color, DefaultStatColor, 1, 1, 1);
        SERIALIZED(Color, StatIncreaseColor, 0.44f, 0.83f, 0.44f);
        SERIALIZED(Color, StatDecreaseColor, 1, 0.36f, 0.3f);
        SERIALIZED(Ref<RawImage>, CurrentStoneImage);
        SERIALIZED(Ref<CostButton>, UnequipButton);
        SERIALIZED(Ref<CostButton>, SwapButton);
        SERIALIZED(Ref<Label>, LevelRequirementLevel);
        SERIALIZED(Ref<Label>, RarityRequirementLabel);
        SERIALIZED(Ref<Label>, GearTierRequirementLabel);
        SERIALIZED(Ref<SceneObject>, SelectedContextContainer);
        // Optional fields may be left unset in the template, so test them for null before use; the
        // same goes for the particle systems and UnitVfxHandler below.
        SERIALIZED_OPTIONAL(Ref<TweenAnimation>, SelectedContextContainerTween);
        SERIALIZED(Ref<Button>, EquipButton);
        SERIALIZED(Ref<Button>, CraftingButton);
        SERIALIZED(Ref<Button>, FindButton);
        SERIALIZED(Ref<Taviolo::ThaumarStoneCollectionTab>, TabArchetype);
        SERIALIZED(Ref<Label>, CurrentTabName);
        SERIALIZED(Ref<WrappedScrollRect>, StonesScrollRect);
        SERIALIZED_OPTIONAL(Ref<ParticleSystem>, EquipVfx);
        SERIALIZED_OPTIONAL(Ref<ParticleSystem>, CraftVfx);
        SERIALIZED_OPTIONAL(Ref<ParticleSystem>, StoneEquippedVfx);
        SERIALIZED(Ref<Camera>, WorldCamera);
        SERIALIZED(Ref<Light>, DirectionalLight);
        SERIALIZED(Ref<Light>, PointLight);
        SERIALIZED(Ref<Light>, SpotLight);
        SERIALIZED_OPTIONAL(Ref<Taviolo::UnitVfxHandler>, UnitVfxHandler);
        SERIALIZED(float, CamAndLightTweenDuration, 0.5f);
    };

    void Initialize(Action finished);
    void TickUpdate();
    void SetUnit(const Message<Serverproto::Unit>& unit);
    void SelectCollectionTab(int tabIndex, uint64_t selectedStone);
    // Starts at 0 before any tab has been chosen, so a result of 0 does not show that a choice was
    // made.
    int SelectedTabIndex() const { return _selectedTabIndex; }
    /// None when the tab index is past the collections.
    const Gamedata::ThaumarStoneCollection* CurrentCollection() const;
    // Passes 0, the value that _selectedStoneId starts with. With nothing selected the call
    // changes nothing in effect, as 0 then matches the selection and a match clears it.
    void ClearSelectedStone() { SelectStone(0); }
    void StoneCrafted();
    /// The rows and buttons again, for the stones that the player holds now.
    void ShowHeldStones();
    void EnableCycleButtons(bool enable);
    void CelebrateEquip();
    void SetOwnedStoneCountOnTabs();

    // The preview of the selected stone.

    /// The selected stone again clears the selection.
    void SelectStone(uint64_t stoneId);
    void SetEquippedStatLabelColors();
    /// Whether the selected stone raises any stat over what the unit has without a stone.
    bool SetStatDeltas();
    void SetButtonStates();
    uint64_t SelectedStoneId() const { return _selectedStoneId; }

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void HandleDispatchAction(DThaumarStoneCollectionTabAction action) override;
    void HandleDispatchAction(DThaumarStoneListItemAction action) override;

    void InitializeTabs();
    // Fills a row for one index, whereas InitializeStonesListItem takes no index and does the
    // setup that does not depend on the stone. Keep per-stone state here, since the list reuses
    // its rows as it scrolls.
    void BindStonesListItem(const Ref<ThaumarStoneListItem>& row, int index);
    void InitializeStonesListItem(const Ref<ThaumarStoneListItem>& row);
    void OnModelLoaded(const Ref<Transform>& root);
    // Takes just the type, so whatever else the action needs has to come from the view's own
    // state.
    void Report(DThaumarStoneViewAction::Type type);
    /// Over the selected stone's row, wherever the list has scrolled it.
    void PlaceSelectedContextContainer();
    /// Null when nothing is selected.
    const Gamedata::InventoryItem* SelectedStone() const;
    const Gamedata::InventoryItem* EquippedStone() const;
    /// The selected stone's row, when the list holds one for it.
    Ref<ThaumarStoneListItem> SelectedRow() const;

    bool UpdateStatLabelInt(const Gamedata::InventoryItem* stone, int type, float current,
                            const StatRow& row);
    bool UpdateStatLabelPercent(const Gamedata::InventoryItem* stone, int type, float current,
                                const StatRow& row);
    // Returns nothing, unlike the two writers above, so the power row cannot count as a raised
    // stat through its result.
    void UpdatePowerLabel(const Gamedata::InventoryItem* stone);

    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<PlayerDomainController> _playerDC{this};
    Inject<CostController> _costController{this};
    Inject<UnitStatCalculator> _unitStatCalculator{this};
    Inject<InventoryUtility> _inventoryUtility{this};
    Inject<GraphicsSettings> _graphicsSettings{this};
    // The stone's picture and the cost icon have a registry each, so that loading or unloading one
    // leaves the other alone.
    Ref<SingleAssetRegistry> _equippedStoneAssetRegistry;
    Ref<SingleAssetRegistry> _unequipCostIconAssetRegistry;

    // The tab index counts into this list; CurrentCollection has to check it against the size. The
    // pointers are not owned and must not outlive the game data.
    std::vector<const Gamedata::ThaumarStoneCollection*> _stoneCollections;
    std::vector<Ref<ThaumarStoneCollectionTab>> _collectionTabs;
    Message<Serverproto::Unit> _unit;
    Ref<UnitDetailsWorldSpaceComponent> _worldSpaceComponent;
    int _selectedTabIndex = 0;
    // 0 stands for no selection, which is also what ClearSelectedStone passes.
    uint64_t _selectedStoneId = 0;
    Ref<UnitStoreCineCameraTransform> _unitStoreCineCameraTransform;
};

}  // namespace Taviolo
