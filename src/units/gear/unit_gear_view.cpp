/*
 * Drives the gear workshop of one unit: its model, slots, stats and buttons, and the strip that
 * scrolls in front of the world scene. ViewAssetLoaded records the template's sizes and paddings
 * and builds the columns; SetUnit, SetGearItem and SetGearSlot then bring in the data and redraw
 * the parts that depend on it. The main buttons change nothing here themselves: they dispatch an
 * action with the gear's id, and new state comes back through the setters and RefreshUi. The
 * layout passes start from the recorded measures, and TickUpdate repeats them when the screen
 * changes its shape. The model loads asynchronously, so the code that uses it allows for its
 * absence. ViewShuttingDown releases what loading set up.
 */
#include "units/gear/unit_gear_view.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "app/kit/tween_util.h"
#include "app/services/feature_lock_controller.h"
#include "app/services/graphics_settings.h"
#include "engine/core/saturating.h"
#include "engine/core/strings.h"
#include "engine/render/screen.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "framework/assets/asset_registry.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/controls/button_confirmation.h"
#include "framework/popups/popup_actions.h"
#include "framework/text/text_util.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/gamedata_extensions.h"
#include "gamedata/owned_records.h"
#include "player/item_details/inventory_item_details_controller.h"
#include "player/model/inventory_utility.h"
#include "player/model/player_domain_controller.h"
#include "player/services/cost_controller.h"
#include "player/widgets/inventory_item_list_item.h"
#include "player/widgets/inventory_item_util.h"
#include "proto/squad_records.h"
#include "store/widgets/item_find_list_item.h"
#include "units/gear/unit_gear_ingredient_column.h"
#include "units/gear/unit_gear_ingredient_item.h"
#include "units/presentation/unit_details_world_space_component.h"
#include "units/presentation/unit_store_cine_camera_transform.h"
#include "units/presentation/unit_vfx_handler.h"
#include "units/presentation/unit_visual_sequencer.h"
#include "units/presentation/unit_visual_sequencer_factory.h"
#include "units/widgets/unit_details_gear_slot.h"

namespace Taviolo {

/// The root of the template, which holds the view's fields.
class UnitGearViewComponent final : public ViewComponent<UnitGearView> {};
REGISTER_TYPE(UnitGearViewComponent);

namespace {

using ViewAction = DUnitGearViewAction::Type;
using UsedBy = InventoryItemDetailsController::Context::UnitGearUsedByAction;
// First part of an id such as "*item_find;key;target", whose parts are separated by semicolons.
// GetDynamicPointAtObject takes it apart.
constexpr std::string_view ITEM_FIND_POINT_AT = "*item_find";
// First part of an id such as "*combine:1", with a colon before the index of a column.
constexpr std::string_view COMBINE_POINT_AT = "*combine";

// Applies what the three kinds of light have in common. The positions are local to the light's
// parent; range and cone angles are set by UnitModelLoaded.
void PlaceLight(const Ref<Light>& light, const UnitSerialization::LightSetupBase& setup) {
    light->Color = setup.Color;
    light->Intensity = setup.Intensity;
    const Ref<Engine::Transform> transform = light->GetTransform();
    transform->SetLocalPosition(setup.Transform.Pos);
    transform->SetLocalEulerAngles(setup.Transform.Rotation);
    transform->SetLocalScale(setup.Transform.Scale);
}

// A missing item, a missing cost, an item id of 0 and a count of 0 all mean that the gear can't be
// bought this way. Callers rely on a true result to dereference the item and its cost.
bool HasBuyAndEquipCost(const Gamedata::InventoryItem* item) {
    const Gamedata::ItemCount* cost = item != nullptr ? item->BuyAndEquipCost() : nullptr;
    return cost != nullptr && cost->ItemId() != 0 && cost->Count() != 0;
}

}  // namespace

// --- Set-up

void UnitGearView::Initialize(Action finished) {
    // The factory is prepared for just the two sequencer types that UnitModelLoaded asks it for,
    // and it is handed the callback that reports the end of the set-up.
    _unitVisualSequencerFactory->Initialize(
        finished, WidgetDependencies()->Resolve<Container>(),
        {UnitVisualSequencerType::StoreIdleImmediate, UnitVisualSequencerType::UpgradeCelebration});
    // Undone by UnsetUiSrp in ViewShuttingDown.
    _graphicsSettings->SetUiSrp();
}

void UnitGearView::ViewAssetLoaded() {
    AStandardView::ViewAssetLoaded();
    SerializedFields& fields = Fields();
    // Kept because SetItemFindResults overwrites the label with the reason of a particular part
    // and needs the template's text for parts without one.
    _noLocationsText = fields.NoLocationsLabel->Text();
    _unitModelRegistry = New<SingleAssetRegistry>();
    _costIconRegistry = New<SingleAssetRegistry>();
    if (fields.UnitVfxHandler) {
        fields.UnitVfxHandler->Initialize(WidgetDependencies());
    }
    _inventoryItemUtil->CacheInitialColor(fields.GearNameLabel);
    // Set before CenterUnitModelSpace and the scroll handlers run; without it the layout passes
    // return early.
    _mainScrollRect = fields.MainScrollRect->GetRectTransform();
    fields.MainScrollRect->ValueChanged.Add({this, &UnitGearView::OnMainScroll});
    // The paddings are read once, before a pass has changed them. The passes add to these values
    // and not to the current ones, which keeps repeated calls from adding up.
    _stripLeftPadding = fields.MainLayoutGroup->GetPadding().Left;
    if (const Ref<LayoutGroup> tree =
            fields.IngredientColumnsLayoutRect->GetSceneObject()->GetComponent<LayoutGroup>()) {
        _treeLeftPadding = tree->GetPadding().Left;
        _treeRightPadding = tree->GetPadding().Right;
    }
    // Gives -1 for a panel that is missing or has no layout element, which
    // FitTheEndPanelToTheScreen takes as a sign to leave that panel alone.
    const auto widthOf = [](const Ref<SceneObject>& panel) {
        const Ref<LayoutElement> element = panel ? panel->GetComponent<LayoutElement>() : nullptr;
        return element ? element->Sizes(Axis::Horizontal).Preferred : -1.0f;
    };
    _itemFindWidth = widthOf(fields.ItemFindContainer);
    if (const Ref<LayoutElement> element =
            fields.ItemFindContainer ? fields.ItemFindContainer->GetComponent<LayoutElement>() : nullptr) {
        _itemFindHeight = element->Sizes(Axis::Vertical).Preferred;
    }
    _lockedItemFindWidth = widthOf(fields.LockedItemFindContainer);
    // Comes before the positions below are recorded, because it moves the gap for the unit to
    // which AnchorParallax lines up the followers.
    CenterUnitModelSpace();
    _contentStartPosition = fields.MainScrollRect->Content()->Position();
    // Where each follower stands with the strip at its start, so that a new shape of the screen can measure
    // its screen point again.
    _parallaxOrigins.clear();
    for (const ScrollRectParallax& entry : fields.ScrollRectParallax) {
        // An entry without a transform still gets a placeholder, so that both lists keep the same
        // index for the same follower.
        _parallaxOrigins.push_back(entry.Transform ? entry.Transform->Position() : Vector3{});
    }
    AnchorParallax();
    OnMainScroll({0, 0});
    // The gear's id is read at the moment of the click, so handlers registered once here report
    // whichever gear is on show.
    const auto report = [this](ViewAction type) {
        return Action{this, [this, type] {
                          _dispatchSystem->Dispatch(DUnitGearViewAction{type, OrEmpty(_gearItem).Id()});
                      }};
    };
    fields.EquipButton->Clicked.Add(report(ViewAction::Equip));
    fields.EquipAllButton->Clicked.Add(report(ViewAction::EquipAll));
    fields.TierUpButton->Clicked.Add(report(ViewAction::TierUp));
    // The two buttons with a price report through the cost controller instead of their own click
    // event, and so they are unregistered there as well.
    _costController->Register(fields.BuyAndEquipButton, report(ViewAction::BuyAndEquip));
    _costController->Register(fields.BuyAndEquipAllButton, report(ViewAction::BuyAndEquipAll));
    fields.GearItem->Initialize(WidgetDependencies(), fields.MainScrollRect);
    fields.ItemFindScrollRect->ValueChanged.Add({this, &UnitGearView::OnItemFindScroll});
    // One action serves both the info button and the close button, since it flips whatever state
    // the window is in.
    const auto toggleDescription = Action{this, [this] {
                                              const Ref<SceneObject>& window =
                                                  Fields().GearFeatureDescriptionWindow;
                                              window->SetActive(!window->IsActiveSelf());
                                          }};
    fields.GearFeatureInfoButton->Clicked.Add(toggleDescription);
    fields.GearFeatureCloseButton->Clicked.Add(toggleDescription);
    for (int index = 0; index < static_cast<int>(fields.GearSlots.size()); ++index) {
        fields.GearSlots[index]->Initialize(index, fields.GearSlotStateData, WidgetDependencies());
    }

    // Six columns of the recipe tree, one of them the template.
    _grindCurrencyItemId = _gamedataDC->CurrencyIds().Grind();
    const Ref<SceneObject> archetype = fields.IngredientColumnArchetype->GetSceneObject();
    // The template is a column itself and stays hidden until UpdateIngredientTree has an item for
    // it.
    archetype->SetActive(false);
    // The clones are made before the loop below initializes the columns, so they copy a template
    // that has not been set up yet.
    _columns.push_back(fields.IngredientColumnArchetype);
    for (int index = 1; index < DEFAULT_MAX_INGREDIENT_COLUMNS; ++index) {
        _columns.push_back(Clone(fields.IngredientColumnArchetype, archetype->GetTransform()->Parent()));
    }
    // Gathered so that the currency's icon is requested once for all these columns.
    // AddRunTimeColumn loads it separately for a column made later.
    std::vector<Ref<RawImage>> craftCostImages;
    for (int index = 0; index < static_cast<int>(_columns.size()); ++index) {
        _columns[index]->Initialize(WidgetDependencies(), index, _grindCurrencyItemId);
        craftCostImages.push_back(_columns[index]->CraftCostImage());
    }
    AssetUtil::LoadTextureAssetIntoRawImages(
        Str(OrEmpty(_gamedataDC->GetInventoryItem(_grindCurrencyItemId)).Icon()), _assetRegistry, 1.0f,
        craftCostImages);
    BuildPowerCelebration();
    // Hidden until WriteStatGains has a text for it.
    fields.GearStatsEquippedLabel->GetSceneObject()->SetActive(false);
    _statsEquippedTween = TweenUtil::CreateGearStatsEquippedSequence(fields.GearStatsEquippedLabel);
    // Read once at load; UpdateIngredientTree picks the open or the locked source panel by this
    // stored value.
    _itemFindUnlocked = _featureLockController->IsUnlocked(Gamedata::LockableFeature::ItemFind, false);
    // Registered last, so that a dispatched action finds the columns, tweens and labels ready.
    _dispatchSystem->Register(this);
}

void UnitGearView::ViewShuttingDown() {
    // Unregistered first, so that an action can't reach a view that is half taken down.
    _dispatchSystem->Unregister(this);
    // Must come before the model's registry is unloaded, because the sequencers are still handed
    // the model's object in order to let go of it.
    ShutdownUnitVisuals();
    _unitModelRegistry->Unload();
    _costIconRegistry->Unload();
    _unitVisualSequencerFactory->Shutdown();
    KillTween(_powerCelebration);
    KillTween(_statsEquippedTween);
    SerializedFields& fields = Fields();
    fields.MainScrollRect->ValueChanged.Clear();
    fields.ItemFindScrollRect->ValueChanged.Clear();
    for (const Ref<Button>& button :
         {Ref<Button>(fields.EquipButton), fields.EquipAllButton, fields.TierUpButton,
          fields.GearFeatureInfoButton, fields.GearFeatureCloseButton}) {
        button->Clicked.Clear();
    }
    _costController->Unregister(fields.BuyAndEquipButton);
    _costController->Unregister(fields.BuyAndEquipAllButton);
    fields.GearItem->Shutdown();
    fields.ItemFindScrollRect->Shutdown();
    for (const Ref<UnitDetailsGearSlot>& slot : fields.GearSlots) {
        slot->Shutdown();
    }
    // Covers the columns added while running too, since AddRunTimeColumn puts them into the same
    // list.
    for (const Ref<UnitGearIngredientColumn>& column : _columns) {
        column->Shutdown();
    }
    if (fields.UnitVfxHandler) {
        fields.UnitVfxHandler->Unload();
    }
    _graphicsSettings->UnsetUiSrp();
    AStandardView::ViewShuttingDown();
}

// Records the screen point from which OnMainScroll moves each follower, together with the strip's
// position at that moment. The two belong together, which is why TickUpdate brings the strip back
// to its start before it calls this.
void UnitGearView::AnchorParallax() {
    SerializedFields& fields = Fields();
    _parallaxScreenSize = {Screen::Width(), Screen::Height()};
    _contentStartPosition = fields.MainScrollRect->Content()->Position();
    if (!fields.WorldCamera) {
        return;
    }
    // Bounded by both lists, because the origins exist only once ViewAssetLoaded has recorded
    // them.
    for (size_t index = 0; index < fields.ScrollRectParallax.size() && index < _parallaxOrigins.size();
         ++index) {
        ScrollRectParallax& entry = fields.ScrollRectParallax[index];
        if (entry.Transform) {
            // Undoes the x that scrolling gave the follower, so that the new screen point is taken
            // from its original place.
            entry.Transform->SetPosition(_parallaxOrigins[index]);
            entry.StartingScreenPoint = fields.WorldCamera->WorldToScreenPoint(_parallaxOrigins[index]);
        }
    }
    // The scene is built for one shape of screen, the strip for all: a narrower or a wider screen moves the
    // gap away from where the world camera shows the unit. All followers move by the same amount, so that
    // they keep their places to one another.
    const float shift = UnitModelSpaceScreenX() -
                        fields.WorldCamera->WorldToScreenPoint(fields.UnitModelMarker->Position()).x;
    if (!std::isfinite(shift)) {
        return;
    }
    // If the middle of the gap is at 960 on the screen and the marker shows at 900, every starting
    // point moves by 60. The next OnMainScroll turns that into world positions.
    for (ScrollRectParallax& entry : fields.ScrollRectParallax) {
        entry.StartingScreenPoint.x += shift;
    }
}

// The x on the screen of the middle of the space that the strip leaves for the unit. The caller
// must have checked the world camera, which is used here without a test.
float UnitGearView::UnitModelSpaceScreenX() const {
    const SerializedFields& fields = Fields();
    // Without such a space the marker's own screen point is returned, so the shift in
    // AnchorParallax comes out as zero.
    if (!fields.UnitModelSpace) {
        return fields.WorldCamera->WorldToScreenPoint(fields.UnitModelMarker->Position()).x;
    }
    const std::array<Vector3, 4> corners = fields.UnitModelSpace->WorldCorners();
    const Vector3 middle = (corners[0] + corners[2]) * 0.5f;
    const Ref<Canvas> canvas = fields.UnitModelSpace->GetCanvas();
    // A space that belongs to no canvas has its world x taken as the screen x.
    return canvas ? canvas->WorldToScreenPoint(middle).x : middle.x;
}

// The unit stands in the middle of the screen, its slots to the left and its gear to the right, as far as the
// screen is wide enough: what passes over the screen's middle, as the toast of a rise in collection power,
// passes over the unit and not over the panels' texts.
void UnitGearView::CenterUnitModelSpace() {
    SerializedFields& fields = Fields();
    if (!fields.UnitModelSpace || !fields.MainLayoutGroup || !_mainScrollRect) {
        return;
    }
    const Ref<RectTransform> content = fields.MainScrollRect->Content();
    Padding padding = fields.MainLayoutGroup->GetPadding();
    // The recorded padding is restored and laid out before measuring; otherwise the gap would be
    // measured with the shift of the last call still in it.
    padding.Left = _stripLeftPadding;
    fields.MainLayoutGroup->SetPadding(padding);
    Layout::ForceRebuild(*content);
    const std::array<Vector3, 4> strip = content->WorldCorners();
    const std::array<Vector3, 4> gap = fields.UnitModelSpace->WorldCorners();
    const std::array<Vector3, 4> screen = _mainScrollRect->WorldCorners();
    const float worldWidth = strip[2].x - strip[0].x;
    // Prevents a division by zero. A NaN width passes this comparison and is caught by the finite
    // test on the shift below.
    if (worldWidth <= 0.0f) {
        return;
    }
    // From world measures to the strip's own, in which its padding is given.
    const float toLocal = content->GetRect().width / worldWidth;
    // Half the difference of the sums is the distance between the two middles. A screen from 0 to
    // 16 and a gap from 4 to 8 give (16 - 12) * 0.5 = 2 in the world, which is 200 of padding at
    // 100 strip units per world unit.
    const float shift = ((screen[0].x + screen[2].x) - (gap[0].x + gap[2].x)) * 0.5f * toLocal;
    // The gap is moved to the right or not at all: if it is already at or past the middle, the
    // template's padding stays.
    if (!std::isfinite(shift) || shift <= 0.0f) {
        return;
    }
    padding.Left = _stripLeftPadding + shift;
    fields.MainLayoutGroup->SetPadding(padding);
    Layout::ForceRebuild(*content);
}

void UnitGearView::TickUpdate() {
    // Ticks can come before the template is loaded, when there are no fields to work on.
    if (!HasFields()) {
        return;
    }
    // A window that changes its shape moves the strip and the world apart: measure them again from the start.
    if (_parallaxScreenSize != std::pair{Screen::Width(), Screen::Height()}) {
        const Ref<ScrollView>& scroll = Fields().MainScrollRect;
        // Where the strip stood in the old shape, whose layout still holds until the canvas is fitted again.
        // A strip that stood whole in it stood nowhere in particular: it goes back where it stood before.
        if (!IsTheStripWhole()) {
            // Skipped while the strip fits whole, so the last real position survives: a strip at
            // 0.6 in a narrow window returns to 0.6 after the window has been wide for a while.
            _stripShareWhenWhole = scroll->HorizontalNormalizedPosition();
        }
        const float position = _stripShareWhenWhole;
        // Fitted now, and not later in the frame, so that the position is put back into the new shape's
        // measures; a glide or a pull back from the edge would carry over and leave the strip off its ends.
        Canvas::ForceUpdate();
        scroll->StopMovement();
        // AnchorParallax takes the strip's position at the time as its start, so the strip has to
        // stand at 0 until that has run.
        scroll->SetHorizontalNormalizedPosition(0.0f);
        // The unit's gap is centred first, as its padding shifts everything that follows on the
        // strip. The other passes keep the order of UpdateIngredientTree, because each relies on
        // what the ones before it laid out.
        CenterUnitModelSpace();
        FitTheSourcesToTheScreensHeight();
        PushTheTreeToTheEdge();
        PushTheEndPanelPastTheEdge();
        FitTheEndPanelToTheScreen();
        AnchorParallax();
        // Tested for being finite because a clamp hands NaN through unchanged.
        scroll->SetHorizontalNormalizedPosition(std::isfinite(position) ? std::clamp(position, 0.0f, 1.0f)
                                                                        : 0.0f);
        // AnchorParallax has put the followers back to their origins; this moves them to where the
        // restored scroll position wants them.
        OnMainScroll({});
    }
    Fields().ItemFindScrollRect->TickUpdate();
    for (const Ref<UnitGearIngredientColumn>& column : _columns) {
        column->TickUpdate();
    }
    // One sequencer advances per frame: the celebration while it plays, otherwise the idle one.
    if (_celebrationSequencer && _celebrationSequencer->IsPlaying()) {
        _celebrationSequencer->TickUpdate(Chronos::DeltaTimeS());
    } else if (_idleSequencer) {
        _idleSequencer->TickUpdate(Chronos::DeltaTimeS());
    }
}

// --- The main item

void UnitGearView::SetGearItem(const Gamedata::InventoryItem* item,
                               const std::optional<std::vector<uint64_t>>& selectedIngredientIds) {
    // Stored first, because the calls below read the gear from this field and not from the
    // parameter.
    _gearItem = item;
    ShowMainItem();
    UpdateOtherUnitsCount();
    // The trail starts over with the gear as its root and a required count of 1. This has to come
    // before SelectIngredients, which only appends.
    _trail.assign(1, DBreadcrumbData{item, 1});
    SelectIngredients(selectedIngredientIds);
    // The single and the buy-all button share the icon of this gear's currency. Without a price
    // nothing is requested and the images stay as they are.
    if (HasBuyAndEquipCost(item)) {
        const Gamedata::ItemCount& cost = *item->BuyAndEquipCost();
        SerializedFields& fields = Fields();
        AssetUtil::LoadTextureAssetIntoRawImages(
            Str(OrEmpty(_gamedataDC->GetInventoryItem(cost.ItemId())).Icon()), _costIconRegistry, 1.0f,
            {fields.BuyAndEquipButton->CostImage(), fields.BuyAndEquipAllButton->CostImage()});
    }
}

// The owned count is read from the player's data on each call, so calling this again is enough to
// show a changed count. UpdateMainButtons does so whenever it runs.
void UnitGearView::ShowMainItem() {
    SerializedFields& fields = Fields();
    const int64_t owned = _playerDC->GetItemCount(OrEmpty(_gearItem).Id());
    fields.GearItem->SetItem(_gearItem, owned, 1, true);
    _inventoryItemUtil->SetInventoryItemName(_gearItem, fields.GearNameLabel);
    fields.GearOwnedLabel->SetText(_lm->Localize("ITEM_OWNED_COUNT", owned));
}

// Depends on both the unit and the gear, so both setters call it. Until there is a unit the count
// is 0 and the container is hidden.
void UnitGearView::UpdateOtherUnitsCount() {
    SerializedFields& fields = Fields();
    const int count = _unit ? _inventoryUtility->GetCountOfUnitsThatCanUseGear(OrEmpty(_gearItem).Id(),
                                                                               _unit->definition_id())
                            : 0;
    fields.OtherUnitsUseableContainer->SetActive(count > 0);
    if (count > 0) {
        TextUtil::SetNumber(fields.OtherUnitsUseableLabel, count);
    }
}

// --- The unit and its slots

void UnitGearView::SetUnit(const Message<Serverproto::Unit>& unit,
                           const Gamedata::UnitGearTier* unitGearTier) {
    // Compared before the field is overwritten, as the old unit is gone after that.
    const bool newUnit = !_unit || _unit->definition_id() != unit->definition_id();
    _unit = unit;
    ShowsToActOn("unit", std::to_string(unit->definition_id()));
    _unitGearTier = unitGearTier;
    // Fresh data for the same unit, such as a new level or gear tier, updates the slots but keeps
    // the loaded model and its effects.
    if (newUnit) {
        if (Fields().UnitVfxHandler) {
            Fields().UnitVfxHandler->LoadVfxForUnitType(
                _gamedataDC.Get(), _gamedataDC->GetUnitDefinition(unit->definition_id()));
        }
        LoadUnitModel();
    }
    UpdateGearSlots();
    UpdateOtherUnitsCount();
    for (const Ref<UnitGearIngredientColumn>& column : _columns) {
        column->SetUnit(unit->definition_id());
    }
}

UnitGearSlotState UnitGearView::SlotState(int slotIndex) const {
    return _inventoryUtility->GetGearSlotState(_unit, _unitGearTier, slotIndex);
}

// Offered to VIP players for gear that has a price and that is neither equipped nor in one of the
// two states in which it could be equipped from what the player has. A true result also guarantees
// that the item and its cost exist, which the callers use.
bool UnitGearView::IsEligibleForBuyAndEquip(const Gamedata::InventoryItem* item,
                                            UnitGearSlotState state) const {
    return HasBuyAndEquipCost(item) && _playerDC->IsVip() && state != UnitGearSlotState::Equipped &&
           state != UnitGearSlotState::CanEquip && state != UnitGearSlotState::CanEquipFailsRequirements;
}

void UnitGearView::UpdateGearSlots() {
    // Needs a unit, which it dereferences without a test: SetUnit has just stored one, and
    // RefreshUi returns early without one.
    SerializedFields& fields = Fields();
    fields.GearTierLabel->SetText(_lm->Localize("UNIT_DETAILS_GEAR_TIER", _unit->gear_tier()));
    fields.CurrentGearTierIndicator->SetColor(_gamedataDC->GetGearTierColor(_unit->gear_tier()));
    // The saturating addition keeps a tier at the top of its range from wrapping round to 0.
    const Color nextTierColor =
        _gamedataDC->GetGearTierColor(Saturating::Add<uint64_t>(_unit->gear_tier(), 1));
    const bool canTierUp = Serverproto::CanTierUpGear(*_unit);
    const auto slots = List(OrEmpty(_unitGearTier).Slot());
    bool anyEquippable = false;
    uint64_t total = 0;
    uint64_t totalCostItem = 0;
    for (int index = 0; index < static_cast<int>(fields.GearSlots.size()); ++index) {
        // The template may have more slot widgets than the tier has slots; the surplus ones are
        // left untouched.
        if (index >= static_cast<int>(slots.size()) || slots[index] == nullptr) {
            continue;
        }
        const Gamedata::InventoryItem* item = _gamedataDC->GetInventoryItem(slots[index]->GearItem(), false);
        if (item == nullptr) {
            continue;
        }
        const UnitGearSlotState state = SlotState(index);
        const Ref<UnitDetailsGearSlot>& widget = fields.GearSlots[index];
        widget->SetItem(item, state, canTierUp, nextTierColor);
        const bool eligible = IsEligibleForBuyAndEquip(item, state);
        widget->ShowBuyAndEquipIndicator(eligible);
        // Gear above the unit's level keeps its indicator but isn't part of the total. Prices of
        // 100 and 250 within the level and 400 above it add up to 350.
        if (eligible && _unit->level() >= slots[index]->RequiredUnitLevel()) {
            total += item->BuyAndEquipCost()->Count();
            totalCostItem = item->BuyAndEquipCost()->ItemId();
        }
        anyEquippable = anyEquippable || state == UnitGearSlotState::CanEquip;
    }
    fields.EquipAllButton->GetSceneObject()->SetActive(anyEquippable);
    // Equipping what the player already has comes first: the buy-all button appears only when no
    // slot can be equipped directly and there is something to pay for.
    const bool buyAll = !anyEquippable && total != 0;
    fields.BuyAndEquipAllButton->GetSceneObject()->SetActive(buyAll);
    if (buyAll) {
        // Brings the confirmation back to its first step before a new total is written, so that a
        // tap made under the old price doesn't count for the new one.
        if (const auto& confirmation = fields.BuyAndEquipAllButton->ConfirmationComponent()) {
            confirmation->ResetState();
        }
        fields.BuyAndEquipAllButton->SetCost(total, totalCostItem);
    }
}

void UnitGearView::SetGearSlot(const Gamedata::UnitGearSlot* unitGearSlot, int gearSlotIndex) {
    // Slot and index are stored before the updates below, which read both from the fields.
    _unitGearSlot = unitGearSlot;
    _gearSlotIndex = gearSlotIndex;
    UpdateStats();
    UpdateRequirement();
    SerializedFields& fields = Fields();
    for (int index = 0; index < static_cast<int>(fields.GearSlots.size()); ++index) {
        // Run over every slot widget, which also clears the earlier selection. An index outside
        // the list leaves none selected.
        fields.GearSlots[index]->Select(index == gearSlotIndex);
    }
    UpdateMainButtons();
}

void UnitGearView::UpdateMainButtons() {
    SerializedFields& fields = Fields();
    // Once the tier can be raised, the tier-up button takes the place of the slots, which are
    // hidden for as long as that holds.
    const bool canTierUp = _unit && Serverproto::CanTierUpGear(*_unit);
    fields.TierUpButton->GetSceneObject()->SetActive(canTierUp);
    for (const Ref<UnitDetailsGearSlot>& slot : fields.GearSlots) {
        slot->GetSceneObject()->SetActive(!canTierUp);
    }
    ShowMainItem();
    const UnitGearSlotState state = SlotState(_gearSlotIndex);
    const bool eligible = IsEligibleForBuyAndEquip(_gearItem, state);
    // The equip and the buy button exclude each other. The equip button is also shown when it
    // can't be used, but is then not interactable.
    fields.EquipButton->GetSceneObject()->SetActive(!eligible);
    fields.EquipButton->SetInteractable(state == UnitGearSlotState::CanEquip);
    fields.BuyAndEquipButton->GetSceneObject()->SetActive(eligible);
    // Without a unit or a slot the level counts as not met, which leaves the buy button disabled.
    const bool meetsLevel =
        _unit && _unitGearSlot != nullptr && _unit->level() >= _unitGearSlot->RequiredUnitLevel();
    fields.BuyAndEquipButton->SetInteractable(meetsLevel);
    if (eligible) {
        if (const auto& confirmation = fields.BuyAndEquipButton->ConfirmationComponent()) {
            // The confirmation follows the same condition as the button, so a level that is too
            // low blocks both.
            confirmation->SetEnabled(meetsLevel);
            confirmation->ResetState();
        }
        const Gamedata::ItemCount& cost = *_gearItem->BuyAndEquipCost();
        fields.BuyAndEquipButton->SetCost(cost.Count(), cost.ItemId());
    }
}

void UnitGearView::UpdateRequirement() {
    SerializedFields& fields = Fields();
    // A requirement of 0 stands for none and hides the label.
    const uint32_t required = OrEmpty(_unitGearSlot).RequiredUnitLevel();
    fields.RequirementsLabel->GetSceneObject()->SetActive(required != 0);
    if (required == 0) {
        return;
    }
    fields.RequirementsLabel->SetText(_lm->Localize("UNIT_GEAR_LEVEL_REQUIREMENT", required));
    // The failed colour needs a unit below the level; while there is no unit the label has the met
    // colour.
    fields.RequirementsLabel->SetColor(_unit && _unit->level() < required ? fields.RequirementFailedLabelColor
                                                                          : fields.RequirementMetLabelColor);
}

// Redraws everything that depends on the player's items after these have changed, without loading
// the model again. Nothing happens before the first SetUnit, since UpdateGearSlots can't work
// without a unit.
void UnitGearView::RefreshUi(bool resetItemFindScroll, bool scrollToEnd) {
    if (!_unit) {
        return;
    }
    UpdateMainButtons();
    UpdateIngredientTree(resetItemFindScroll, scrollToEnd);
    UpdateGearSlots();
}

// --- Stats

void UnitGearView::UpdateStats() {
    SerializedFields& fields = Fields();
    const std::vector<Ref<UnitGearStatLabels>>& rows = fields.StatLabels;
    // Both the slot and the unit are needed, so until both are known the rows stay as they were.
    if (_unitGearSlot == nullptr || !_unit) {
        return;
    }
    // A slot without any stat values shows a few placeholder rows. The number comes from the
    // template and is limited to the rows that exist before the area is sized by it.
    if (!GamedataExtensions::HasAnyStatValue(_unitGearSlot)) {
        const std::string mystery = _lm->Localize("UNIT_GEAR_MYSTERY_STAT");
        for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
            rows[i]->SetMystery(i, mystery, i < fields.GearNoStatsMysteryLabelCount);
        }
        FitStatsArea(std::clamp(fields.GearNoStatsMysteryLabelCount, 0, static_cast<int>(rows.size())));
        return;
    }
    // The list of equipped slots may be shorter than the slot index. The size test comes first
    // because reading past the end of a repeated field is not allowed; a slot beyond it counts as
    // not equipped.
    const bool equipped =
        _gearSlotIndex < _unit->gear_slot_equipped_size() && _unit->gear_slot_equipped(_gearSlotIndex);
    const Gamedata::Unit* definition = _gamedataDC->GetUnitDefinition(_unit->definition_id());
    const Gamedata::GearSlotTableData* table =
        OrEmpty(_gamedataDC->GetGearSlotTable(OrEmpty(definition).GearSlotTable())).Data();
    const int tierIndex = Serverproto::GearTierDataIndex(*_unit);
    // The place of the next visible row. It advances only for stats above zero, so offense 120,
    // defense 0 and health 900 put health in place 1, right under offense.
    int position = 0;
    // The row number picks the widget, while the running position decides where it stands. The
    // order of the calls below is therefore the order on the screen: recovery uses row 6 but comes
    // before critical chance in row 3.
    const auto fill = [&](int row, std::string_view key, float value, bool isWhole, double base) {
        if (row >= static_cast<int>(rows.size())) {
            return;
        }
        std::string shown;
        std::string baseShown;
        if (isWhole) {
            // Whole stats lose their fraction, and the saturating conversion limits values that
            // don't fit into 64 bits. The other stats are fractions shown as percentages, so 0.125
            // reads as 12.5 percent.
            shown = Format("{0:N0}", Engine::Saturating::Truncate<int64_t>(value));
            baseShown = Format("{0:N0}", Engine::Saturating::Truncate<int64_t>(base));
        } else {
            shown = Format("{0:P2}", value);
            baseShown = Format("{0:P2}", base);
        }
        rows[row]->SetStat(position, _lm->Localize(key), equipped, shown, baseShown, value > 0.0f);
        if (value > 0.0f) {
            ++position;
        }
    };
    using namespace GamedataExtensions;
    const Gamedata::UnitGearSlot* slot = _unitGearSlot;
    const Serverproto::Unit& unit = *_unit;
    fill(0, "UNIT_STAT_OFFENSE", GetOffenseStatValue(slot, table, tierIndex), true, unit.offense());
    fill(1, "UNIT_STAT_DEFENSE", GetDefenseStatValue(slot, table, tierIndex), true, unit.defense());
    fill(2, "UNIT_STAT_HEALTH", GetHealthStatValue(slot, table, tierIndex), true, unit.health());
    fill(6, "UNIT_STAT_RECOVERY", GetRecoveryeStatValue(slot, table, tierIndex), true, unit.recovery());
    fill(3, "UNIT_STAT_CRIT_CHANCE", GetCritChanceStatValue(slot, table, tierIndex), false,
         unit.crit_chance());
    fill(4, "UNIT_STAT_CRIT_POWER", GetCritPowerStatValue(slot, table, tierIndex), false, unit.crit_power());
    fill(5, "UNIT_STAT_SPEED", GetSpeedStatValue(slot, table, tierIndex), true, unit.speed());
    fill(7, "UNIT_STAT_POTENCY", GetPotencyStatValue(slot, table, tierIndex), false, unit.potency());
    fill(8, "UNIT_STAT_TENACITY", GetTenacityStatValue(slot, table, tierIndex), false, unit.tenacity());
    fill(9, "UNIT_STAT_ACCURACY", GetAccuracyStatValue(slot, table, tierIndex), false, unit.accuracy());
    fill(10, "UNIT_STAT_EVASION", GetEvasionStatValue(slot, table, tierIndex), false, unit.evasion());
    // The position has now counted the visible rows, which is what the area's height is made from.
    FitStatsArea(position);
}

/// The rows stand one under another from the top of their area, which is as tall as the rows shown: the
/// requirement and the buttons under it follow the last, and the panel, as tall as what it holds, leaves no
/// empty stretch between them for stats that the gear does not give.
void UnitGearView::FitStatsArea(int shownRows) {
    const std::vector<Ref<UnitGearStatLabels>>& rows = Fields().StatLabels;
    if (rows.empty()) {
        return;
    }
    const Ref<Transform> area = rows.front()->GetTransform()->Parent();
    const Ref<LayoutElement> element = area ? area->GetSceneObject()->GetComponent<LayoutElement>() : nullptr;
    if (element) {
        // The first row's height stands for all of them: 30 with four rows shown makes the area
        // 120 tall, and with none shown it is 0.
        const float height = rows.front()->Height() * static_cast<float>(shownRows);
        element->SetMinHeight(height);
        element->SetPreferredHeight(height);
    }
}

// --- Celebrations

void UnitGearView::BuildPowerCelebration() {
    SerializedFields& fields = Fields();
    const Ref<RectTransform>& root = fields.PowerCelebrationRoot;
    Vector3 scale = root->LocalScale();
    // A horizontal scale of 0 keeps the celebration invisible until its sequence opens it.
    scale.x = 0.0f;
    root->SetLocalScale(scale);
    fields.PowerTallyLabel->SetDuration(fields.PowerTallyDuration);
    // Built once and marked reusable, so that PlayEquipGearAnimation can restart it for each
    // celebration. ViewShuttingDown kills it.
    _powerCelebration = Tweens::Sequence(Weak{this})->Reusable();
    // Opens the panel, waits, starts the tally and closes the panel again. The second interval
    // includes the tally's own duration, so the panel doesn't close while it counts: with a delay
    // of 0.3 and a tally of 1 second it stays open for 1.6 seconds.
    _powerCelebration
        ->Append(
            Tweens::ScaleX(root, 1.0f, fields.PowerScaleDurationIn)->From(0.0f)->SetEase(Ease::OutElastic))
        ->AppendInterval(fields.PowerTallyDelay)
        ->AppendCallback({this, [this] { Fields().PowerTallyLabel->Tally(); }})
        ->AppendInterval(fields.PowerTallyDuration + fields.PowerTallyDelay)
        ->Append(Tweens::ScaleX(root, 0.0f, fields.PowerScaleDurationOut)->SetEase(Ease::InElastic));
    // Held back here, or it would play as soon as the view has loaded.
    _powerCelebration->Pause();
}

void UnitGearView::PlayCelebrationSequencer() {
    // While the model is still loading there is nothing to animate, and the celebration is left
    // out.
    if (!_modelTransform || !_celebrationSequencer) {
        return;
    }
    // Idle and celebration drive the same model, so the idle one is stopped before the other
    // starts.
    if (_idleSequencer) {
        _idleSequencer->Stop();
    }
    _celebrationSequencer->Play(_modelTransform->GetSceneObject());
}

void UnitGearView::WriteStatGains(const Message<Serverproto::Unit>& oldUnit,
                                  const Message<Serverproto::Unit>& newUnit) {
    SerializedFields& fields = Fields();
    // The text is written from the difference between the two units before the label is shown and
    // its tween restarted.
    _inventoryUtility->SetGearEquipStatChangeLabel(fields.GearStatsEquippedLabel, *oldUnit, *newUnit);
    fields.GearStatsEquippedLabel->GetSceneObject()->SetActive(true);
    if (_statsEquippedTween) {
        _statsEquippedTween->Restart();
    }
}

void UnitGearView::PlayEquipGearAnimation(const Message<Serverproto::Unit>& oldUnit,
                                          const Message<Serverproto::Unit>& newUnit,
                                          bool multipleGearEquipped) {
    SerializedFields& fields = Fields();
    // The values go in before the restart, because the sequence starts the tally from a callback
    // and reads them then.
    fields.PowerTallyLabel->SetTallyValues(oldUnit->power_rating(), newUnit->power_rating());
    _powerCelebration->Restart();
    if (const Ref<ParticleSystem>& particles =
            multipleGearEquipped ? fields.EquipAllParticles : fields.EquipParticles) {
        particles->Play();
    }
    PlayCelebrationSequencer();
    WriteStatGains(oldUnit, newUnit);
}

void UnitGearView::PlayTierUpAnimation(const Message<Serverproto::Unit>& oldUnit,
                                       const Message<Serverproto::Unit>& newUnit) {
    SerializedFields& fields = Fields();
    PlayCelebrationSequencer();
    if (fields.TierUpParticles) {
        fields.TierUpParticles->Play();
    }
    const Gamedata::Unit* definition = _gamedataDC->GetUnitDefinition(newUnit->definition_id());
    const Gamedata::Constants& constants = OrEmpty(_gamedataDC->GetConstants());
    // The hero category is tested first, so a unit that belonged to both would get the hero sound.
    if (GamedataExtensions::ExistsInCategory(definition, constants.HeroUnitCategory())) {
        DispatchAudioPlay(fields.GearTierUpAudioHero);
    } else if (GamedataExtensions::ExistsInCategory(definition, constants.VillainUnitCategory())) {
        DispatchAudioPlay(fields.GearTierUpAudioVillain);
    } else {
        LogWarning(Format("Unit {0} is neither hero nor villain", newUnit->definition_id()));
        return;
    }
    WriteStatGains(oldUnit, newUnit);
}

// --- Model, camera and lights

void UnitGearView::ShutdownUnitVisuals() {
    // Works through pointers to the two fields, so that Remove acts on the fields themselves and
    // not on copies. A sequencer lets go of the model's object before it is removed.
    for (Ref<UnitVisualSequencer>* visual : {&_idleSequencer, &_celebrationSequencer}) {
        if (*visual && _modelTransform) {
            (*visual)->InvalidateSceneObject(_modelTransform->GetSceneObject());
        }
        UnitVisualSequencer::Remove(*visual);
    }
}

void UnitGearView::LoadUnitModel() {
    // Runs while the transform still points to the old model, which the sequencers need for their
    // clean-up; the field is cleared only afterwards.
    ShutdownUnitVisuals();
    _modelTransform = nullptr;
    SerializedFields& fields = Fields();
    // Shown until UnitModelLoaded hides it again.
    fields.UnitModelLoader->SetActive(true);
    const Gamedata::Unit* definition = _gamedataDC->GetUnitDefinition(_unit->definition_id());
    if (definition == nullptr) {
        return;
    }
    // The transform stays null until the callback has a model, and PlayCelebrationSequencer checks
    // for that. An empty handle or asset doesn't reach UnitModelLoaded.
    _unitModelRegistry->GetAsset(
        GamedataExtensions::GetTemplateSafe(definition, _unit.Get()), false,
        {this, [this](const Ref<AssetHandle>& handle) {
             if (const Ref<SceneObject> model = handle ? handle->GetAsset<SceneObject>() : nullptr) {
                 UnitModelLoaded(model);
             }
         }});
}

void UnitGearView::UnitModelLoaded(const Ref<SceneObject>& model) {
    SerializedFields& fields = Fields();
    _modelTransform = model->GetTransform();
    _modelTransform->SetParent(fields.UnitModelMarker, Keep::Local);
    // The model is placed exactly on the marker, whatever local position, rotation and scale its
    // asset came with.
    _modelTransform->SetLocalPosition({});
    _modelTransform->SetLocalRotation(Quaternion::Identity());
    _modelTransform->SetLocalScale(Vector3::One());
    // A rotation given by the model itself replaces the neutral one, so it has to be applied after
    // the reset above.
    if (const auto offset = model->GetComponent<UnitDetailsModelTransformOffset>()) {
        _modelTransform->SetLocalEulerAngles(offset->Rotation);
    }
    _idleSequencer = _unitVisualSequencerFactory->InstantiateVisualSequencer(
        UnitVisualSequencerType::StoreIdleImmediate, _modelTransform);
    _celebrationSequencer = _unitVisualSequencerFactory->InstantiateVisualSequencer(
        UnitVisualSequencerType::UpgradeCelebration, _modelTransform);
    if (_idleSequencer) {
        _idleSequencer->Play(model);
    }
    fields.UnitModelLoader->SetActive(false);
    _unitStoreCineCameraTransform =
        _modelTransform->GetComponentInChildren<UnitStoreCineCameraTransform>(Search::IncludeInactive);
    // A model without camera settings of its own keeps the camera and the lights as they are.
    if (!_unitStoreCineCameraTransform) {
        return;
    }
    const auto& properties = _unitStoreCineCameraTransform->Properties;
    const UnitSerialization::CamSetup& camera = properties.GearViewSetting.CamSetup;
    const Ref<Engine::Transform> cameraTransform = fields.WorldCamera->GetTransform();
    cameraTransform->SetLocalPosition(camera.Transform.Pos);
    cameraTransform->SetLocalEulerAngles(camera.Transform.Rotation);
    fields.WorldCamera->FieldOfView = camera.Fov;
    // The unit's own view of it moves where the world shows on the screen.
    AnchorParallax();
    // AnchorParallax has returned the followers to their origins, so they are placed again for the
    // strip's present position.
    OnMainScroll({});
    const UnitSerialization::LightSetup& lights = properties.LightSetup;
    PlaceLight(fields.DirectionalLight, lights.DirectionalLight);
    PlaceLight(fields.PointLight, lights.PointLight);
    // PlaceLight covers only the settings that the three lights share; range and cone are added
    // here for the lights that have them.
    fields.PointLight->Range = lights.PointLight.Range;
    PlaceLight(fields.SpotLight, lights.SpotLight);
    fields.SpotLight->Range = lights.SpotLight.Range;
    fields.SpotLight->InnerSpotAngle = lights.SpotLight.InnerSpotAngle;
    fields.SpotLight->SpotAngle = lights.SpotLight.SpotAngle;
}

// Moves the followers in the world along with the strip. The strip's way since it was anchored is
// added to each starting screen point: at -200 a follower that began at 960 takes the world x
// found at 760.
void UnitGearView::OnMainScroll(Vector2) {
    SerializedFields& fields = Fields();
    if (!fields.WorldCamera) {
        return;
    }
    const Vector3 moved = fields.MainScrollRect->Content()->Position() - _contentStartPosition;
    const Vector3 cameraPosition = fields.WorldCamera->GetTransform()->Position();
    for (const ScrollRectParallax& entry : fields.ScrollRectParallax) {
        if (!entry.Transform) {
            continue;
        }
        const Vector3 world = fields.WorldCamera->ScreenToWorldPoint(entry.StartingScreenPoint + moved);
        Vector3 position = entry.Transform->Position();
        // Only x follows the strip; height and depth remain the follower's own.
        position.x = world.x;
        entry.Transform->SetPosition(position);
        if (entry.LookAt) {
            // The target is at the follower's own height, so it turns towards the camera about the
            // vertical axis without tilting.
            entry.Transform->LookAt({cameraPosition.x, position.y, cameraPosition.z}, Vector3::Up());
        }
    }
}

// --- Taps handled here

void UnitGearView::HandleDispatchAction(DInventoryItemListItemAction action) {
    // The gear widget was initialized with the main scroll view as its owner, which is how its
    // taps are told from those of other lists that send the same action.
    if (action.OwnerIdentifier != Fields().MainScrollRect || !_unit) {
        return;
    }
    const auto context = New<InventoryItemDetailsController::Context>(
        action.ItemId, true, _unit->definition_id(), UsedBy::Close, action.IsVipExclusive);
    context->UsedByOwner = Ref<Object>(this);
    _dispatchSystem->Dispatch(DPopupRequestAction{TypeOf<InventoryItemDetailsController>(), context});
}

void UnitGearView::HandleDispatchAction(DGemToCurrencyConversionViewAction action) {
    // Bought currency can make a part craftable, so the whole view is refreshed, with a new search
    // for sources and a glide to the end.
    if (action.ActionType == DGemToCurrencyConversionViewAction::Type::PurchaseSuccess) {
        RefreshUi(true, true);
    }
}

// Finds the object that a tutorial id points to, trying the source list first and the craft
// buttons second. An id that fits neither form, or whose target isn't there, goes on to the base
// class.
Ref<RectTransform> UnitGearView::GetDynamicPointAtObject(std::string_view pointAtId) {
    const std::vector<std::string> parts = Strings::Split(pointAtId, ';');
    if (_itemFindPointAtLookup && parts.size() > 2 && parts[0] == ITEM_FIND_POINT_AT) {
        const int index = _itemFindPointAtLookup(parts[1]);
        // A negative index from the lookup means that the key is not in the list.
        if (index >= 0) {
            WrappedScrollRect& list = *Fields().ItemFindScrollRect;
            // The list is scrolled to the entry before its row is asked for, since an entry out of
            // view may have no row.
            list.GoToIndex(index);
            if (const auto row = Cast<ItemFindListItem>(list.GetItem(index))) {
                return row->GetDynamicPointAtObject(parts[2]);
            }
        }
    }
    const std::vector<std::string> combine = Strings::Split(pointAtId, ':');
    if (combine.size() == 2 && combine[0] == COMBINE_POINT_AT) {
        int column = -1;
        const auto [end, error] =
            std::from_chars(combine[1].data(), combine[1].data() + combine[1].size(), column);
        // The number must fill the whole text after the colon, so "2x" and an empty text are
        // refused. Hidden columns are refused too: with two on show, "*combine:1" gives the second
        // one's craft button and "*combine:2" gives nothing here.
        if (error == std::errc() && end == combine[1].data() + combine[1].size() && column >= 0 &&
            column < static_cast<int>(_columns.size()) &&
            _columns[column]->GetSceneObject()->IsActiveSelf()) {
            return _columns[column]->CraftButton()->GetRectTransform();
        }
    }
    return AStandardView::GetDynamicPointAtObject(pointAtId);
}

}  // namespace Taviolo
