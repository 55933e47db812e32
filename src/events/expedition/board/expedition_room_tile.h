#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/particles/particle_system.h"
#include "engine/core/vector.h"
#include "engine/tween/tweens.h"
#include "events/expedition/board/expedition_board_actions.h"
#include "framework/audio/audio_clip_group.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/util/archetype_copies.h"
#include "framework/views/widget_dependency_container.h"
#include "proto/serverproto.h"

namespace Engine {
class Camera;
class RectTransform;
}  // namespace Engine

namespace Tessark {
class DispatchSystem;
class LocalizationManager;
class UiInputSquish;
}  // namespace Tessark

namespace Taviolo {

class DraggableButton;
class ExpeditionRoomTileSlot;

/// The extra visuals of a special room, shown when the room is open.
class ExpeditionNodeComponent : public Component {
public:
    virtual void Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
        _dependencies = dependencies;
    }
    virtual void Show() = 0;
    virtual void Shutdown() {}

protected:
    Ref<WidgetDependencyContainer> _dependencies;
};

/// One orb around the boss for each modifier that the floor's open deploy rooms still give it.
class BossNodeComponent final : public ExpeditionNodeComponent,
                                public Handles<ExpeditionBoardControllerTypes::DBossModifiersChangedAction> {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies) override;
    void Show() override;
    void Shutdown() override;

    int OrbCount() const { return static_cast<int>(_orbs.size()); }

private:
    void HandleDispatchAction(ExpeditionBoardControllerTypes::DBossModifiersChangedAction action) override;

    std::optional<ExpeditionBoardControllerTypes::FloorWideBossModifiers> _bossModifiers;
    Ref<Container> _container;

    SERIALIZED(Ref<SceneObject>, _orb);
    SERIALIZED_OPTIONAL(std::vector<Ref<SceneObject>>, _orbs);
};

/// Starts the particles of a deploy room.
class DeployNodeComponent final : public ExpeditionNodeComponent {
public:
    void Show() override;

private:
    SERIALIZED_OPTIONAL(std::vector<Ref<ParticleSystem>>, _visibleVfx);
};

/// The 3D tile of one room of the board: shown hidden, open or completed, with its reveal, completion, press
/// and mark, and the sounds of each.
class ExpeditionRoomTile final : public Component, public IComponentArchetypePooledItem {
public:
    enum class VisibilityStates { Invisible = 0, TotallyVisible = 1, BecomeVisible = 2 };

    static constexpr float c_pulseAmount = 0.2f;
    static constexpr float c_pulseDuration = 0.5f;
    static constexpr int c_vibrato = 6;
    static constexpr float c_elasticity = 0.6f;

    /// A battle room's quarter-turns about the vertical axis, the same every time for its cell.
    static int BattleRoomQuarterTurns(int x, int y);

    void Initialize() override {}
    void Shutdown() override;
    void Reinitialize() override {}

    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    /// `stateChanged`: the room's state differs from the one last shown, so it waits hidden for its reveal.
    void SetData(const Message<Serverproto::ExpRoomStub>& room, const Ref<DispatchSystem>& dispatch,
                 bool stateChanged);
    /// Scenery around the explored part of the floor, without a room.
    void SetOrnamental();
    void SetMarked(bool marked);
    /// Starts the queued reveal, if any.
    void PopupClosed();
    /// Plays the completion, then calls back.
    void PlayRoomCompleted(Action completed);
    /// Shows the completion at once, dropping a reveal that has begun.
    void JustCompleted();
    void Pulse();
    void SetUnlockCenter(Vector3 center) { _unlockCenter = center; }

    const Message<Serverproto::ExpRoomStub>& Data() const { return _data; }
    Vector2 TileSlotSize() const { return _tileSlotSize; }
    VisibilityStates Visibility() const { return _visibility; }
    bool HasQueuedReveal() const { return _queueAnimation; }
    bool IsMarkShown() const;

    Ref<ExpeditionRoomTileSlot> TileSlot;

private:
    void SetVisibility(VisibilityStates state);
    Routine DeferredUnlock();
    Routine SnapToDestroyedState();
    Routine PlayCompletion(Action completed);
    void PlayEffect(const Ref<ParticleSystem>& effect);
    void PlaySound(const Ref<Audio::AudioClipGroup>& clip);
    void ShowNode();

    Message<Serverproto::ExpRoomStub> _data;
    Ref<DispatchSystem> _dispatch;
    bool _queueAnimation = false;
    Vector3 _unlockCenter;
    Ref<Tween> _pulse;
    VisibilityStates _visibility = VisibilityStates::Invisible;

    SERIALIZED(Vector2, _tileSlotSize, Vector2(180, 180));
    SERIALIZED_OPTIONAL(Ref<ParticleSystem>, _unlockEffect);
    SERIALIZED_OPTIONAL(Ref<ParticleSystem>, _completedEffect);
    SERIALIZED_OPTIONAL(Ref<ParticleSystem>, _stencilEffect);
    SERIALIZED(Ref<SceneObject>, _model);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _fadedModel);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _markedVFX);
    SERIALIZED_OPTIONAL(Ref<Animator>, _animator);
    SERIALIZED_OPTIONAL(Ref<Animator>, _destroyedAnimator);
    SERIALIZED(std::string, _idleStateName, "idle");
    SERIALIZED(std::string, _completedStateName, "complete");
    SERIALIZED(std::string, _activateTriggerName, "Activate");
    SERIALIZED(std::string, _completeTriggerName, "Complete");
    SERIALIZED(std::string, _destroyedStateName, "destroy");
    SERIALIZED_OPTIONAL(Ref<ExpeditionNodeComponent>, _nodeComponent);
    SERIALIZED(float, _roomUnlockDuration, 1.5f);
    SERIALIZED_OPTIONAL(Ref<Audio::AudioClipGroup>, _spawned);
    SERIALIZED_OPTIONAL(Ref<Audio::AudioClipGroup>, _destroyed);
    SERIALIZED_OPTIONAL(Ref<Audio::AudioClipGroup>, _markedOn);
    SERIALIZED_OPTIONAL(Ref<Audio::AudioClipGroup>, _markedOff);
};

/// The tap area of a room tile on the board's canvas. It follows the tile on screen and turns taps into board
/// actions; a tap on a hidden special room only says that something is there.
class ExpeditionRoomTileSlot final : public Component {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void SetData(const Ref<Camera>& sceneCamera, const Ref<ExpeditionRoomTile>& tile);
    void SetInteractive(bool interactive);
    void Shutdown();

    bool IsInteractive() const { return _interactive; }

private:
    void OnWake() override;
    void OnLateUpdate() override;
    void Clicked();

    Ref<DispatchSystem> _dispatchSystem;
    Ref<LocalizationManager> _lm;
    Ref<Camera> _sceneCamera;
    Ref<RectTransform> _rectTransform;
    Ref<Transform> _roomTileTransform;
    Ref<ExpeditionRoomTile> _roomTile;
    bool _dataInitialized = false;
    bool _interactive = false;
    bool _showSomethingHereFlyup = false;

    SERIALIZED(Ref<DraggableButton>, _button);
    SERIALIZED(Ref<UiInputSquish>, _inputSquish);
};

}  // namespace Taviolo
