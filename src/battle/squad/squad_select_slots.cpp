/*
 * Runs the unit and spell slots of the squad screen: what a slot shows, the model on its place of
 * the stage, and the actions its buttons send. Input goes out as dispatched actions with the
 * slot's index, and the content comes in through SetUnit and SetSpell, so a press alone changes
 * nothing in the slot. Models load asynchronously, which is why a unit slot checks an arriving
 * model against its current unit. Initialize has to come before the setters, and Shutdown drops
 * the handlers it added.
 */
#include "battle/squad/squad_select_slots.h"

#include "app/services/feature_lock_controller.h"
#include "battle/model/battle_unit_ownership.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/screen.h"
#include "engine/scene/time.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "framework/assets/asset_handle.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/util/engine_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/gamedata_extensions.h"
#include "gamedata/owned_records.h"
#include "units/presentation/unit_visual_sequencer_factory.h"

namespace Taviolo {

REGISTER_TYPE(SquadSelectUnitSlot);
REGISTER_TYPE(SquadSelectSpellSlot);
REGISTER_TYPE(SquadSelectSlotsArea);

// --- A unit's slot

void SquadSelectUnitSlot::Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                                     const SquadSelectScene::WorldSlotMarker& worldSlotMarker, int index,
                                     bool enabled, Gamedata::GameMode gameMode, Action finished) {
    _unitTemplateAssetRegistry = dependencies->CreateNewSingleAssetRegistry();
    _dispatch = dependencies->DispatchSystem();
    _mainCamera = Camera::Main();
    _enabled = enabled;
    _worldSlotMarker = worldSlotMarker;
    _gameMode = gameMode;
    _index = index;

    // The handlers are added for a disabled slot as well. The slot does not filter its input by
    // _enabled, so the receiver of the action has to decide.
    _button->Clicked.Add({this, [this] { Report(DSquadSelectUnitSlotAction::ActionType::Click); }});
    _slotPressHandler->OnLongPress.Add(
        {this, [this] { Report(DSquadSelectUnitSlotAction::ActionType::LongPress); }});
    _selectLeaderButton->Clicked.Add(
        {this, [this] { Report(DSquadSelectUnitSlotAction::ActionType::SelectLeader); }});
    _infoButton->Clicked.Add({this, [this] { Report(DSquadSelectUnitSlotAction::ActionType::Info); }});

    _leaderContainer->SetActive(false);
    _spinner->SetActive(false);
    _gamedataDC = dependencies->Resolve<GamedataDomainController>();
    _featureLockController = dependencies->Resolve<FeatureLockController>();
    // Starts the slot empty. The asset registry has to exist by now, because ClearModel unloads
    // it, but the sequencer factory need not, as a null unit loads no model.
    SetUnit(nullptr, false, false, UnitVisualSequencerType::SquadSelect);
    HideHealth();

    if (!enabled && _worldSlotMarker.EmptySlotRenderer) {
        if (const Ref<Material> material = _worldSlotMarker.EmptySlotRenderer->OwnMaterial()) {
            const Color color = material->GetColor(Material::COLOR);
            material->SetColor(Material::COLOR,
                               color.WithAlpha(SquadSelectScene::FADED_SLOT_INDICATOR_ALPHA));
        }
    }
    EngineUtil::SetActive(_worldSlotMarker.SlotEnabledRoot, enabled);

    _unitVisualSequencerFactory = dependencies->Resolve<UnitVisualSequencerFactory>();
    // The slot is ready when the factory is, so finished is handed on and not called here.
    _unitVisualSequencerFactory->Initialize(finished, dependencies->DiContainer(),
                                            {UnitVisualSequencerType::SquadSelect});
}

void SquadSelectUnitSlot::Report(DSquadSelectUnitSlotAction::ActionType type) {
    if (_dispatch) {
        _dispatch->Dispatch(DSquadSelectUnitSlotAction{_index, type});
    }
}

void SquadSelectUnitSlot::SetUnit(const Message<Serverproto::Unit>& unit, bool isLeader,
                                  bool isForceReloadUnit, UnitVisualSequencerType sequencerType) {
    // The leader's mark takes the place of its button: the leader cannot be made leader again, and a tip
    // that points at a button to choose a leader must not find the leader's.
    _selectedLeaderContainer->SetActive(isLeader);
    _selectLeaderButton->GetSceneObject()->SetActive(!isLeader);
    EngineUtil::SetActive(_worldSlotMarker.EmptySlotIndicator, !unit);
    EngineUtil::SetActive(_infoButton, static_cast<bool>(unit));
    const uint64_t newId = unit ? unit->definition_id() : 0;
    _unit = unit;
    // The marks above follow each call, but the model and the leader ability are rebuilt only for
    // another id. Setting unit 7 over unit 7 stops here; with isForceReloadUnit it goes on, which
    // is the way to show a unit that changed under the same id.
    if (newId == _unitId && !isForceReloadUnit) {
        return;
    }
    _unitId = newId;
    _sequencerType = sequencerType;
    ClearModel();
    bool hasLeaderAbility = false;
    if (unit) {
        LoadModel();
        for (const Gamedata::UnitAbility* ability :
             List(OrEmpty(_gamedataDC->GetUnitDefinition(newId)).Abilities())) {
            // An ability of level 0 does not count, so a unit that has not gained its leader
            // ability looks like one without it.
            if (ability->AbilityType() != Gamedata::UnitAbilityType::Leader ||
                Serverproto::GetAbilityLevel(*unit, ability) == 0) {
                continue;
            }
            hasLeaderAbility = true;
            // An excluded ability still shows the container; the icon tells that this mode
            // excludes it.
            _leaderAbilityDisabledIcon->GetSceneObject()->SetActive(
                List(ability->ExclusionGameMode()).Contains(_gameMode));
        }
    }
    _leaderContainer->SetActive(hasLeaderAbility);
}

void SquadSelectUnitSlot::ClearModel() {
    // The sequencer goes first because it was made on the model's transform, which the unload
    // takes away.
    UnitVisualSequencer::Remove(_idleSequencer);
    _model = nullptr;
    _unitTemplateAssetRegistry->Unload();
    _spinner->SetActive(false);
}

void SquadSelectUnitSlot::LoadModel() {
    _spinner->SetActive(true);
    const std::string assetId(
        GamedataExtensions::GetTemplateSafe(_gamedataDC->GetUnitDefinition(_unitId), _unit.Get()));
    // Copied into the callback, since the members can change before the asset arrives.
    const uint64_t unitId = _unitId;
    const UnitVisualSequencerType sequencerType = _sequencerType;
    _unitTemplateAssetRegistry->GetAsset(
        assetId, false, {this, [this, unitId, sequencerType](const Ref<AssetHandle>& handle) {
                             ModelLoaded(handle, unitId, sequencerType);
                         }});
}

void SquadSelectUnitSlot::ModelLoaded(const Ref<AssetHandle>& handle, uint64_t unitId,
                                      UnitVisualSequencerType sequencerType) {
    _model = handle ? handle->GetAsset<SceneObject>() : nullptr;
    // If unit 7 is replaced by unit 9 while 7 still loads, an answer for 7 that arrives later
    // finds _unitId at 9 and is not placed.
    if (!_model || unitId != _unitId || !_worldSlotMarker.UnitMarkerParent) {
        return;
    }
    // The registry owns the model, and destroys it with the next load or unload.
    const Ref<Transform> transform = _model->GetTransform();
    transform->SetParent(_worldSlotMarker.UnitMarkerParent, Keep::Local);
    // The local values are reset first, so a model without an offset component stands exactly on
    // its marker, unturned and at scale 1.
    transform->SetLocalPosition({0, 0, 0});
    transform->SetLocalRotation(Quaternion::Identity());
    transform->SetLocalScale({1, 1, 1});
    if (const Ref<SquadSelectModelTransformOffset> offset =
            _model->GetComponent<SquadSelectModelTransformOffset>()) {
        transform->SetLocalPosition(offset->Position);
        transform->SetLocalRotation(Quaternion::Euler(offset->Rotation));
        transform->SetLocalScale(offset->Scale);
    }
    _idleSequencer = _unitVisualSequencerFactory->InstantiateVisualSequencer(sequencerType, transform);
    if (_idleSequencer) {
        _idleSequencer->Play(_model);
    }
    _spinner->SetActive(false);
}

void SquadSelectUnitSlot::ShowHealth(float healthPercent, uint64_t maxHp) {
    if (_healthBar) {
        _healthBar->SetFillAmount(healthPercent);
        _healthBar->SetColor(_gamedataDC->GetHealthBarColor(healthPercent));
        if (_healthBarPipComponent &&
            !_featureLockController->IsDisabled(Gamedata::LockableFeature::HealthBarPips)) {
            _healthBarPipComponent->SetPipSize(
                _gamedataDC->GetNumOfPipsHealthBar(static_cast<uint32_t>(maxHp), BattleUnitOwnership::Self));
        }
    }
    EngineUtil::SetActive(_healthBarContainer, true);
}

void SquadSelectUnitSlot::HideHealth() {
    EngineUtil::SetActive(_healthBarContainer, false);
}

void SquadSelectUnitSlot::InitializePosition() {
    if (!_mainCamera || !_worldSlotMarker.UnitMarkerParent) {
        return;
    }
    // Remembered so that a resize repeats the placing only for slots that have been placed once.
    _isPlaced = true;
    SetPositionToMarkerScreenPoint(
        _mainCamera->WorldToScreenPoint(_worldSlotMarker.UnitMarkerParent->Position()));
}

void SquadSelectUnitSlot::PlaceAgain() {
    if (_isPlaced) {
        InitializePosition();
    }
}

// Gives the block's position as the template has it. The first call for a block records its local
// position and later calls put it back, so that the offset added by the caller does not pile up:
// with an offset of 10, a second placing would otherwise land at 20.
Vector3 SquadSelectUnitSlot::TemplatePosition(const Ref<RectTransform>& block) {
    const auto kept =
        std::ranges::find(_templatePositions, block, &std::pair<Ref<RectTransform>, Vector3>::first);
    if (kept == _templatePositions.end()) {
        _templatePositions.emplace_back(block, block->LocalPosition());
    } else {
        block->SetLocalPosition(kept->second);
    }
    return block->Position();
}

Vector3 SquadSelectUnitSlot::OnScreen(Vector3 offset) const {
    // The stage's camera shows its units as tall as the screen is high, at every shape; so an offset is
    // given for a screen as high as the canvas's reference, and grows and shrinks with the height.
    const Ref<RectTransform> rect = Cast<RectTransform>(GetTransform());
    const Ref<Canvas> canvas = rect ? rect->GetCanvas() : nullptr;
    const Ref<CanvasScaler> scaler = canvas ? canvas->RootCanvas()->GetComponent<CanvasScaler>() : nullptr;
    // With a reference height of 1080, a screen 2160 high gives 2160 / 1080 = 2, so an offset of
    // 30 becomes 60. The max keeps a reference height of 0 from dividing by zero, and without a
    // scaler the offsets stay as they are.
    const float scale = scaler ? Screen::Size().y / std::max(scaler->ReferenceResolution().y, 1.0f) : 1.0f;
    return {offset.x * scale, offset.y * scale, offset.z};
}

void SquadSelectUnitSlot::SetPositionToMarkerScreenPoint(Vector3 markerScreenPoint) {
    const Ref<Transform> transform = GetTransform();
    const Vector3 own = transform->Position();
    // The slot itself follows the marker sideways only. It moves before the side block is read, so
    // that a block below it in the hierarchy is read at its new place.
    transform->SetPosition({markerScreenPoint.x, own.y, own.z});
    const Vector3 side = TemplatePosition(_sideInfoContainer);
    const Vector3 offset = OnScreen(_sideInfoContainerOffset);
    // The height comes from the marker, not from the template, while x and z are the template's
    // place plus the offset.
    _sideInfoContainer->SetPosition({side.x + offset.x, markerScreenPoint.y + offset.y, side.z + offset.z});
}

void SquadSelectUnitSlot::TickUpdate() {
    if (_idleSequencer) {
        _idleSequencer->TickUpdate(Time::DeltaS());
    }
}

// The sequencer is removed before its factory is shut down and its model unloaded. The factory and
// the registry are tested because they exist only after Initialize.
void SquadSelectUnitSlot::Shutdown() {
    UnitVisualSequencer::Remove(_idleSequencer);
    if (_unitVisualSequencerFactory) {
        _unitVisualSequencerFactory->Shutdown();
    }
    _button->Clicked.Clear();
    _slotPressHandler->OnLongPress.Clear();
    _selectLeaderButton->Clicked.Clear();
    _infoButton->Clicked.Clear();
    if (_unitTemplateAssetRegistry) {
        _unitTemplateAssetRegistry->Unload();
    }
    _mainCamera = nullptr;
    _dispatch = nullptr;
    _unitTemplateAssetRegistry = nullptr;
}

void SquadSelectSlotsArea::OnRectResized() {
    // Stopping the pending routine first makes several resizes within one frame end in a single
    // placing.
    _placing.Stop();
    _placing = StartRoutine(PlaceSlotsAgain());
}

Routine SquadSelectSlotsArea::PlaceSlotsAgain() {
    // The wait lets the frame that resized the area finish before positions are read.
    co_await Wait::NextFrame{};
    for (const Ref<SquadSelectUnitSlot>& slot : GetComponentsInChildren<SquadSelectUnitSlot>()) {
        slot->PlaceAgain();
    }
}

// --- A spell's slot

void SquadSelectSpellSlot::Initialize(const Ref<WidgetDependencyContainer>& dependencies, int index,
                                      bool enabled) {
    _spellListItem->Initialize(dependencies, this);
    // The list item only displays the spell here; presses are taken by the slot's own button and
    // press handler.
    _spellListItem->EnableInput(false);
    _enabled = enabled;
    _index = index;
    _canvasGroup->SetAlpha(enabled ? ENABLED_ALPHA : DISABLED_ALPHA);
    if (enabled) {
        // The tween loops without end, so Shutdown has to kill it; a disabled slot gets none.
        _addIconTween = Tweens::Scale(_addIcon->GetTransform(), _addIconTweenScale, _addIconTweenDuration)
                            ->SetEase(_addIconTweenEase)
                            ->SetLoops(Tween::FOREVER, LoopType::Yoyo)
                            ->Keep();
    }
    _dispatch = dependencies->DispatchSystem();
    _button->Clicked.Add({this, [this] { Report(DSquadSelectSpellSlotAction::ActionType::Click); }});
    _infoButton->Clicked.Add(
        {this, [this] { Report(DSquadSelectSpellSlotAction::ActionType::InfoClicked); }});
    _slotPressHandler->OnLongPress.Add(
        {this, [this] { Report(DSquadSelectSpellSlotAction::ActionType::LongPress); }});
    SetSpell(nullptr);
}

void SquadSelectSpellSlot::Report(DSquadSelectSpellSlotAction::ActionType type) {
    if (_dispatch) {
        _dispatch->Dispatch(DSquadSelectSpellSlotAction{_index, type});
    }
}

void SquadSelectSpellSlot::SetSpell(const Message<Serverproto::Spell>& spell) {
    _spell = spell;
    _spellListItem->GetSceneObject()->SetActive(static_cast<bool>(spell));
    _addIconParent->SetActive(!spell);
    EngineUtil::SetActive(_infoButton, static_cast<bool>(spell));
    // An empty slot hides the list item but does not clear it, so the item keeps the last spell
    // until the next one is set.
    if (spell) {
        _spellListItem->SetSpell(spell);
    }
}

void SquadSelectSpellSlot::Shutdown() {
    KillTween(_addIconTween);
    _button->Clicked.Clear();
    _infoButton->Clicked.Clear();
    _slotPressHandler->OnLongPress.Clear();
    _spellListItem->Shutdown();
    _dispatch = nullptr;
}

}  // namespace Taviolo
