#pragma once

#include "app/kit/pressed/press_event_handler.h"
#include "app/kit/widgets/generic_bar_pip_component.h"
#include "battle/model/squad_select_actions.h"
#include "battle/squad/squad_select_scene.h"
#include "engine/scene/routine.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "framework/views/widget_dependency_container.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"
#include "units/presentation/unit_visual_sequencer.h"
#include "units/widgets/spell_list_item.h"

namespace Engine {
class Camera;
}

namespace Tessark {
class AssetHandle;
class SingleAssetRegistry;
}  // namespace Tessark

namespace Taviolo {

class FeatureLockController;
class GamedataDomainController;
class UnitVisualSequencerFactory;

/// One unit's place on the squad screen: its model on the slot's marker, the leader marks, its health, and
/// the taps that the screen answers.
class SquadSelectUnitSlot : public Component {
public:
    virtual void Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                            const SquadSelectScene::WorldSlotMarker& worldSlotMarker, int index, bool enabled,
                            Gamedata::GameMode gameMode, Action finished);
    virtual void Shutdown();
    virtual void TickUpdate();

    /// The same unit again loads nothing, unless forced.
    void SetUnit(const Message<Serverproto::Unit>& unit, bool isLeader, bool isForceReloadUnit,
                 UnitVisualSequencerType sequencerType);
    void ShowHealth(float healthPercent, uint64_t maxHp);
    void HideHealth();

    /// Lays the slot out under its marker's place on the screen; once a screen set-up.
    void InitializePosition();
    virtual void SetPositionToMarkerScreenPoint(Vector3 markerScreenPoint);
    /// Once laid out, lays the slot out again: the stage's places move on the screen when it changes shape.
    void PlaceAgain();

    bool IsEmpty() const { return _unitId == 0; }
    bool IsEnabled() const { return _enabled; }
    uint64_t UnitId() const { return _unitId; }
    /// Null for an empty slot.
    const Message<Serverproto::Unit>& Unit() const { return _unit; }
    const Ref<Engine::Button>& Button() const { return _button; }
    const Ref<Engine::Button>& SelectLeaderButton() const { return _selectLeaderButton; }
    const Ref<SceneObject>& HealthBarContainer() const { return _healthBarContainer; }
    const Ref<Transform>& WorlSlotMarker() const { return _worldSlotMarker.UnitMarkerParent; }

protected:
    /// For a mode whose stage places the slot's block elsewhere.
    void SetSideInfoContainerOffset(Vector3 offset) { _sideInfoContainerOffset = offset; }
    /// A block's offset from its marker's point, given for a screen as high as the canvas's reference (1080),
    /// in pixels of this screen: the marks stand as far below the unit's feet, for its height, on a screen of
    /// any size.
    Vector3 OnScreen(Vector3 offset) const;
    /// The position of one of the slot's blocks as the template placed it. A block is placed relative to
    /// that, so that a slot laid out again lands where it would have the first time.
    Vector3 TemplatePosition(const Ref<RectTransform>& block);

private:
    void Report(DSquadSelectUnitSlotAction::ActionType type);
    void LoadModel();
    void ModelLoaded(const Ref<AssetHandle>& handle, uint64_t unitId, UnitVisualSequencerType sequencerType);
    void ClearModel();

    Ref<DispatchSystem> _dispatch;
    Ref<SingleAssetRegistry> _unitTemplateAssetRegistry;
    Ref<UnitVisualSequencerFactory> _unitVisualSequencerFactory;
    Ref<UnitVisualSequencer> _idleSequencer;
    Ref<SceneObject> _model;
    Ref<Camera> _mainCamera;
    SquadSelectScene::WorldSlotMarker _worldSlotMarker;
    Message<Serverproto::Unit> _unit;
    uint64_t _unitId = 0;
    bool _enabled = false;
    int _index = 0;
    Gamedata::GameMode _gameMode{};
    UnitVisualSequencerType _sequencerType = UnitVisualSequencerType::SquadSelect;
    std::vector<std::pair<Ref<RectTransform>, Vector3>> _templatePositions;
    bool _isPlaced = false;
    Ref<GamedataDomainController> _gamedataDC;
    Ref<FeatureLockController> _featureLockController;

    SERIALIZED(Ref<Engine::Button>, _button);
    SERIALIZED(Ref<Engine::Button>, _infoButton);
    SERIALIZED(Ref<RectTransform>, _sideInfoContainer);
    SERIALIZED(Vector3, _sideInfoContainerOffset);
    SERIALIZED(Ref<SceneObject>, _spinner);
    SERIALIZED(Ref<PressEventHandler>, _slotPressHandler);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _healthBarContainer);
    SERIALIZED_OPTIONAL(Ref<Image>, _healthBar);
    SERIALIZED_OPTIONAL(Ref<GenericBarPipComponent>, _healthBarPipComponent);
    SERIALIZED(Ref<SceneObject>, _leaderContainer);
    SERIALIZED(Ref<Engine::Button>, _selectLeaderButton);
    SERIALIZED(Ref<SceneObject>, _selectedLeaderContainer);
    SERIALIZED(Ref<Image>, _leaderAbilityDisabledIcon);
};

/// The area of the unit slots, which lays them out again when the screen changes its shape. It waits for the
/// frame's layout to settle, as the canvas above moves only after the area has been resized.
class SquadSelectSlotsArea final : public Component {
private:
    void OnRectResized() override;
    Routine PlaceSlotsAgain();

    RoutineHandle _placing;
};

/// One spell's place on the squad screen: its card, or a pulsing sign to add one.
class SquadSelectSpellSlot final : public Component {
public:
    static constexpr float ENABLED_ALPHA = 1.0f;
    static constexpr float DISABLED_ALPHA = 0.35f;

    void Initialize(const Ref<WidgetDependencyContainer>& dependencies, int index, bool enabled);
    void Shutdown();
    void SetSpell(const Message<Serverproto::Spell>& spell);

    bool IsEmpty() const { return !_spell; }
    bool IsEnabled() const { return _enabled; }
    const Ref<Engine::Button>& Button() const { return _button; }

private:
    void Report(DSquadSelectSpellSlotAction::ActionType type);

    Message<Serverproto::Spell> _spell;
    Ref<Tween> _addIconTween;
    bool _enabled = false;
    int _index = 0;
    Ref<DispatchSystem> _dispatch;

    SERIALIZED(Ref<SpellListItem>, _spellListItem);
    SERIALIZED(Ref<CanvasGroup>, _canvasGroup);
    SERIALIZED(Ref<Engine::Button>, _button);
    SERIALIZED(Ref<Engine::Button>, _infoButton);
    SERIALIZED(Ref<PressEventHandler>, _slotPressHandler);
    SERIALIZED(Ref<SceneObject>, _addIconParent);
    SERIALIZED(Ref<SceneObject>, _addIcon);
    SERIALIZED(float, _addIconTweenScale, 1.5f);
    SERIALIZED(float, _addIconTweenDuration, 0.75f);
    SERIALIZED(Ease, _addIconTweenEase, Ease::InSine);
};

}  // namespace Taviolo
