/*
 * Shows one unit with its stats, its fitted stone and the tabs of stone collections, and reports
 * button presses as dispatched actions. ViewAssetLoaded wires the list, buttons and tabs, SetUnit
 * fills in the unit, and SelectCollectionTab fills the list and sets the selection. These steps
 * share the unit, the tab index and the selected stone's id, where 0 means none; rows and buttons
 * are redrawn from them. SetUnit has to come before the first selection, because selecting reads
 * the unit. ViewShuttingDown undoes the wiring.
 */
#include "store/thaumar_stone/thaumar_stone_view.h"

#include "app/services/graphics_settings.h"
#include "engine/core/saturating.h"
#include "framework/assets/asset_registry.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/popups/popup_actions.h"
#include "framework/text/text_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/gamedata_extensions.h"
#include "player/model/inventory_utility.h"
#include "player/model/player_domain_controller.h"
#include "player/services/cost_controller.h"
#include "store/thaumar_stone/thaumar_stone_collection_tab.h"
#include "store/thaumar_stone/thaumar_stone_crafting_controller.h"
#include "store/thaumar_stone/thaumar_stone_info_controller.h"
#include "store/thaumar_stone/thaumar_stone_list_item.h"
#include "units/presentation/light_setup_tweens.h"
#include "units/presentation/unit_store_cine_camera_transform.h"
#include "units/presentation/unit_vfx_handler.h"

namespace Taviolo {

/// The root of the template, which holds the view's fields.
class ThaumarStoneViewComponent final : public ViewComponent<ThaumarStoneView> {};
REGISTER_TYPE(ThaumarStoneViewComponent);

namespace {

constexpr int INITIAL_STONE_ROWS = 12;
using ViewAction = DThaumarStoneViewAction::Type;

}  // namespace

// --- Set-up

void ThaumarStoneView::Initialize(Action finished) {
    const Ref<Container> container = WidgetDependencies()->Resolve<Container>();
    _worldSpaceComponent = container->Instantiate<UnitDetailsWorldSpaceComponent>();
    _worldSpaceComponent->Initialize(Fields().WorldSpaceFields, false);
    // The caller's callback is handed to this load; the method does not call it itself.
    _worldSpaceComponent->LoadVisualSequencers(container, finished);
    // Paired with UnsetUiSrp in ViewShuttingDown.
    _graphicsSettings->SetUiSrp();
}

void ThaumarStoneView::ViewAssetLoaded() {
    AStandardView::ViewAssetLoaded();
    SerializedFields& fields = Fields();
    // SetUnit and ViewShuttingDown use both registries without a null check, so they have to exist
    // from here on.
    _equippedStoneAssetRegistry = New<SingleAssetRegistry>();
    _unequipCostIconAssetRegistry = New<SingleAssetRegistry>();
    if (fields.UnitVfxHandler) {
        fields.UnitVfxHandler->Initialize(WidgetDependencies());
    }
    fields.StonesScrollRect->Initialize<ThaumarStoneListItem>(
        {this, &ThaumarStoneView::BindStonesListItem}, {this, &ThaumarStoneView::InitializeStonesListItem},
        INITIAL_STONE_ROWS);
    // The handlers capture the view and not an id, so Report sends the stone that is selected at
    // the moment of the click.
    fields.EquipButton->Clicked.Add({this, [this] { Report(ViewAction::Equip); }});
    // Unequip and Swap carry a cost and go through the cost controller in place of Clicked, so
    // ViewShuttingDown has to release them there too.
    _costController->Register(fields.UnequipButton, {this, [this] { Report(ViewAction::Unequip); }});
    _costController->Register(fields.SwapButton, {this, [this] { Report(ViewAction::Swap); }});
    fields.FindButton->Clicked.Add({this, [this] { Report(ViewAction::Find); }});
    fields.CycleLeftButton->Clicked.Add({this, [this] { Report(ViewAction::CycleLeft); }});
    fields.CycleRightButton->Clicked.Add({this, [this] { Report(ViewAction::CycleRight); }});
    fields.CraftingButton->Clicked.Add(
        {this, [this] {
             _dispatchSystem->Dispatch(
                 DPopupRequestAction{TypeOf<ThaumarStoneCraftingController>(),
                                     New<ThaumarStoneCraftingController::Context>(_selectedStoneId)});
         }});
    fields.InfoButton->Clicked.Add(
        {this,
         [this] { _dispatchSystem->Dispatch(DPopupRequestAction{TypeOf<ThaumarStoneInfoController>()}); }});
    // The counts are written onto the tabs, so the tabs have to be made first.
    InitializeTabs();
    SetOwnedStoneCountOnTabs();
    // Registered last, once the list and tabs that the action handlers touch are in place.
    _dispatchSystem->Register(this);
}

void ThaumarStoneView::ViewShuttingDown() {
    // Comes first so that no tab or row action reaches the view while its parts are being
    // released.
    _dispatchSystem->Unregister(this);
    if (_worldSpaceComponent) {
        _worldSpaceComponent->Shutdown();
        // TickUpdate tests this pointer, so a later tick passes over the released component.
        _worldSpaceComponent = nullptr;
    }
    for (const Ref<ThaumarStoneCollectionTab>& tab : _collectionTabs) {
        tab->Shutdown();
    }
    _equippedStoneAssetRegistry->Unload();
    _unequipCostIconAssetRegistry->Unload();
    SerializedFields& fields = Fields();
    fields.StonesScrollRect->Shutdown();
    for (const Ref<Button>& button : std::initializer_list<Ref<Button>>{
             fields.EquipButton, fields.FindButton, fields.CycleLeftButton, fields.CycleRightButton,
             fields.CraftingButton, fields.InfoButton}) {
        button->Clicked.Clear();
    }
    _costController->Unregister(fields.UnequipButton);
    _costController->Unregister(fields.SwapButton);
    if (fields.UnitVfxHandler) {
        fields.UnitVfxHandler->Unload();
    }
    _graphicsSettings->UnsetUiSrp();
    AStandardView::ViewShuttingDown();
}

void ThaumarStoneView::TickUpdate() {
    if (_worldSpaceComponent) {
        _worldSpaceComponent->TickUpdate();
    }
    // The list can scroll under an open panel, so the panel is put back beside its row on each
    // tick. Nothing is done while no stone is selected or the panel is hidden.
    if (_selectedStoneId != 0 && HasFields() && Fields().SelectedContextContainer->IsActiveInHierarchy()) {
        PlaceSelectedContextContainer();
    }
}

void ThaumarStoneView::Report(DThaumarStoneViewAction::Type type) {
    // The id is 0 when nothing is selected, and the cycle actions carry it as well.
    _dispatchSystem->Dispatch(DThaumarStoneViewAction{type, _selectedStoneId});
}

void ThaumarStoneView::EnableCycleButtons(bool enable) {
    Fields().CycleLeftButton->GetSceneObject()->SetActive(enable);
    Fields().CycleRightButton->GetSceneObject()->SetActive(enable);
}

// --- Tabs

void ThaumarStoneView::InitializeTabs() {
    SerializedFields& fields = Fields();
    const Ref<SceneObject> archetype = fields.TabArchetype->GetSceneObject();
    std::vector<std::string> icons;
    // Icons, collections and tabs grow together, so one index addresses the same entry in all
    // three. An id whose collection is not found still takes a slot, which keeps the later indices
    // in step.
    for (const uint64_t id : List(OrEmpty(_gamedataDC->GetConstants()).ThaumarStoneCollections())) {
        const Gamedata::ThaumarStoneCollection* collection = _gamedataDC->GetThaumarStoneCollection(id);
        icons.emplace_back(Str(OrEmpty(collection).Icon()));
        _stoneCollections.push_back(collection);
        _collectionTabs.push_back(Clone(fields.TabArchetype, archetype->GetTransform()->Parent()));
    }
    for (size_t index = 0; index < _collectionTabs.size(); ++index) {
        _collectionTabs[index]->GetSceneObject()->SetActive(true);
        _collectionTabs[index]->Initialize(WidgetDependencies(), static_cast<int>(index));
    }
    archetype->SetActive(false);
    // Loads start only after every tab exists, so a callback that runs at once still finds its
    // tab.
    for (size_t index = 0; index < icons.size(); ++index) {
        // A collection without an icon has nothing to load, and nothing would answer.
        if (icons[index].empty()) {
            _collectionTabs[index]->SetIcon(nullptr);
            continue;
        }
        AssetUtil::LoadTextureWithCallback(icons[index], _assetRegistry,
                                           {this, [this, index](const Ref<Texture>& texture) {
                                                if (index < _collectionTabs.size()) {
                                                    _collectionTabs[index]->SetIcon(texture);
                                                }
                                            }});
    }
}

void ThaumarStoneView::SetOwnedStoneCountOnTabs() {
    for (size_t index = 0; index < _collectionTabs.size() && index < _stoneCollections.size(); ++index) {
        int64_t owned = 0;
        for (const uint64_t stone : List(OrEmpty(_stoneCollections[index]).Stones())) {
            // Counts copies and not kinds: 3 of one stone and 2 of another give 5. The saturating
            // add keeps a huge total from wrapping round.
            owned = Saturating::Add<int64_t>(owned, _playerDC->GetItemCount(stone));
        }
        _collectionTabs[index]->SetOwnedCount(owned);
    }
}

const Gamedata::ThaumarStoneCollection* ThaumarStoneView::CurrentCollection() const {
    // Null for an index outside the list, and also for a slot whose collection was not found, so
    // callers test the result or use OrEmpty.
    return _selectedTabIndex >= 0 && _selectedTabIndex < static_cast<int>(_stoneCollections.size())
               ? _stoneCollections[_selectedTabIndex]
               : nullptr;
}

// The tab index has to be set before the list is refilled, because BindStonesListItem finds its
// stones through CurrentCollection. SelectStone comes last, as it places the panel by a row of the
// new list. Since it toggles, passing the id that is already selected clears the selection.
void ThaumarStoneView::SelectCollectionTab(int tabIndex, uint64_t selectedStone) {
    _selectedTabIndex = tabIndex;
    for (size_t index = 0; index < _collectionTabs.size(); ++index) {
        _collectionTabs[index]->SetSelected(static_cast<int>(index) == tabIndex);
    }
    SerializedFields& fields = Fields();
    const Gamedata::ThaumarStoneCollection* collection = CurrentCollection();
    fields.CurrentTabName->SetText(collection != nullptr ? _lm->Localize(Str(collection->NameKey())) : "");
    fields.StonesScrollRect->SetDataCount(static_cast<int>(List(OrEmpty(collection).Stones()).size()));
    SelectStone(selectedStone);
}

void ThaumarStoneView::HandleDispatchAction(DThaumarStoneCollectionTabAction action) {
    // Passing 0 drops the selection, even when the tab that is already open is tapped again.
    SelectCollectionTab(action.Index, 0);
}

// --- Stones

void ThaumarStoneView::InitializeStonesListItem(const Ref<ThaumarStoneListItem>& row) {
    row->Initialize(WidgetDependencies());
}

void ThaumarStoneView::BindStonesListItem(const Ref<ThaumarStoneListItem>& row, int index) {
    const auto stones = List(OrEmpty(CurrentCollection()).Stones());
    // An index past the end, or any index when there is no collection, leaves the row as it was.
    if (index < 0 || index >= static_cast<int>(stones.size())) {
        return;
    }
    const uint64_t stone = stones[index];
    const Gamedata::InventoryItem* item = _gamedataDC->GetInventoryItem(stone);
    // The highlight is worked out here from the selected id, so a change of selection has to be
    // followed by a rebind, as in SelectStone.
    row->SetData(item, _playerDC->GetItemCount(stone), stone == _selectedStoneId,
                 _inventoryUtility->CanCraftItem(item, 1, false));
}

void ThaumarStoneView::HandleDispatchAction(DThaumarStoneListItemAction action) {
    // SelectStone toggles too, and the two agree: with 5 selected, a tap on 5 passes 0, which
    // differs from 5 and so clears the selection.
    SelectStone(action.ThaumarStoneId == _selectedStoneId ? 0 : action.ThaumarStoneId);
}

// Redraws what depends on the player's counts, the rows and the buttons, and leaves the selection
// and the stat labels alone.
void ThaumarStoneView::ShowHeldStones() {
    Fields().StonesScrollRect->BindAllListItemData();
    SetButtonStates();
}

void ThaumarStoneView::StoneCrafted() {
    SerializedFields& fields = Fields();
    ShowHeldStones();
    if (!fields.CraftVfx) {
        return;
    }
    if (const Ref<ThaumarStoneListItem> row = SelectedRow()) {
        const Ref<Transform> effect = fields.CraftVfx->GetTransform();
        // The one effect object is moved from row to row. Resetting its local pose after the
        // change of parent puts it at the new row's origin, whatever offset it had before.
        effect->SetParent(row->GetTransform(), Keep::Local);
        effect->SetLocalPosition({});
        effect->SetLocalRotation(Quaternion::Identity());
        effect->SetLocalScale(Vector3::One());
        fields.CraftVfx->Play();
    }
}

// Null when the selected stone is not in the current collection; StoneCrafted then plays no
// effect.
Ref<ThaumarStoneListItem> ThaumarStoneView::SelectedRow() const {
    const auto stones = List(OrEmpty(CurrentCollection()).Stones());
    for (size_t index = 0; index < stones.size(); ++index) {
        if (stones[index] == _selectedStoneId) {
            return Cast<ThaumarStoneListItem>(Fields().StonesScrollRect->GetItem(static_cast<int>(index)));
        }
    }
    return nullptr;
}

void ThaumarStoneView::CelebrateEquip() {
    if (Fields().EquipVfx) {
        Fields().EquipVfx->Play();
    }
}

// --- The unit

void ThaumarStoneView::SetUnit(const Message<Serverproto::Unit>& unit) {
    // Stored first, because EquippedStone reads it further down. Stat deltas, label colours and
    // button states are not touched here; SelectStone brings them up to date with the new unit.
    _unit = unit;
    SerializedFields& fields = Fields();
    const Gamedata::Unit* definition = _gamedataDC->GetUnitDefinition(unit->definition_id());
    if (fields.UnitVfxHandler) {
        fields.UnitVfxHandler->LoadVfxForUnitType(_gamedataDC.Get(), definition);
    }
    // Camera and lights wait for the callback, since their settings are found on the loaded model.
    if (_worldSpaceComponent && definition != nullptr) {
        _worldSpaceComponent->LoadModel(
            std::string(GamedataExtensions::GetTemplateSafe(definition, unit.Get())),
            UnitVisualSequencerType::StoreIdleImmediate,
            {this, [this](const Ref<Transform>&, const Ref<Transform>& root) { OnModelLoaded(root); }});
    }
    fields.UnitRarityWidget->SetUnit(*unit);
    fields.LevelLabel->SetText(_lm->Localize("UNIT_DETAILS_LEVEL", unit->level()));
    fields.CurrentGearTierIndicator->SetColor(_gamedataDC->GetGearTierColor(unit->gear_tier()));

    TextUtil::SetNumber(fields.Offense.CurrentValueLabel, unit->offense());
    TextUtil::SetNumber(fields.Defense.CurrentValueLabel, unit->defense());
    TextUtil::SetNumber(fields.Health.CurrentValueLabel, unit->health());
    TextUtil::SetNumber(fields.Recovery.CurrentValueLabel, unit->recovery());
    TextUtil::SetNumber(fields.Speed.CurrentValueLabel, unit->speed());
    // Percent stats are fractions: 0.125 is shown as 12.50 percent. UpdateStatLabelPercent uses
    // the same format, so the present and the new value read alike.
    const auto percent = [](const Ref<Label>& label, float value) {
        label->SetText(Format("{0:P2}", value));
    };
    percent(fields.CritChance.CurrentValueLabel, unit->crit_chance());
    percent(fields.CritPower.CurrentValueLabel, unit->crit_power());
    percent(fields.Potency.CurrentValueLabel, unit->potency());
    percent(fields.Tenacity.CurrentValueLabel, unit->tenacity());
    percent(fields.Accuracy.CurrentValueLabel, unit->accuracy());
    percent(fields.Evasion.CurrentValueLabel, unit->evasion());
    TextUtil::SetNumber(fields.UnitPower.CurrentValueLabel, unit->power_rating());

    const bool hasStone = unit->thaumar_stone_id() != 0;
    if (const Gamedata::InventoryItem* stone = hasStone ? EquippedStone() : nullptr) {
        // Swapping costs what taking out the fitted stone costs, so both buttons get the same
        // price, that of the equipped stone and not of the selected one.
        const Gamedata::ItemCount& cost =
            OrEmpty(OrEmpty(stone->SubData_as<Gamedata::ThaumarStoneSubData>()).UnequipCost());
        fields.UnequipButton->SetCost(cost.Count(), cost.ItemId());
        fields.SwapButton->SetCost(cost.Count(), cost.ItemId());
        if (cost.ItemId() != 0) {
            AssetUtil::LoadTextureAssetIntoRawImages(
                Str(OrEmpty(_gamedataDC->GetInventoryItem(cost.ItemId())).Icon()),
                _unequipCostIconAssetRegistry, 1.0f,
                {fields.UnequipButton->CostImage(), fields.SwapButton->CostImage()});
        }
        AssetUtil::LoadTextureAssetIntoRawImage(Str(stone->Icon()), _equippedStoneAssetRegistry,
                                                fields.CurrentStoneImage);
    } else {
        // A stone's picture still on its way, as the last unit's when the arrows step on, is no longer this
        // one's.
        _equippedStoneAssetRegistry->Unload();
        fields.CurrentStoneImage->ClearPicture();
    }
    if (fields.StoneEquippedVfx) {
        fields.StoneEquippedVfx->GetSceneObject()->SetActive(hasStone);
    }
}

const Gamedata::InventoryItem* ThaumarStoneView::EquippedStone() const {
    // Null as well before the first SetUnit, when there is no unit to ask.
    return _unit && _unit->thaumar_stone_id() != 0 ? _gamedataDC->GetInventoryItem(_unit->thaumar_stone_id())
                                                   : nullptr;
}

void ThaumarStoneView::OnModelLoaded(const Ref<Transform>& root) {
    // With a null root, or a model that lacks this component, the method ends early and starts no
    // camera or light tween.
    _unitStoreCineCameraTransform =
        root ? root->GetComponentInChildren<UnitStoreCineCameraTransform>(Search::IncludeInactive) : nullptr;
    if (!_unitStoreCineCameraTransform) {
        return;
    }
    SerializedFields& fields = Fields();
    const auto& properties = _unitStoreCineCameraTransform->Properties;
    const float seconds = fields.CamAndLightTweenDuration;
    const Ref<Camera> camera = fields.WorldCamera;
    // The lambdas hold the camera itself, so the tween does not go through the view's fields while
    // it runs.
    LightSetupTweens::TweenCamera(camera->GetTransform(), {camera, [camera] { return camera->FieldOfView; }},
                                  {camera, [camera](float fov) { camera->FieldOfView = fov; }},
                                  properties.ThaumarViewSetting.CamSetup, seconds, false);
    LightSetupTweens::TweenLights(fields.DirectionalLight, fields.PointLight, fields.SpotLight,
                                  properties.LightSetup, seconds);
}

}  // namespace Taviolo
