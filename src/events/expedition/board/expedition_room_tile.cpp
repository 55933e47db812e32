/*
 * Draws a single room and takes its taps. SetData decides whether a tile is hidden, shown at rest
 * or queued; a queued tile waits for PopupClosed, which starts the delayed reveal. The tap slot is
 * a flat interface element that follows its tile on the screen and turns clicks into actions, and
 * the tile tells it through SetInteractive whether the room answers. Boss and Deploy rooms add a
 * node component, shown once the room itself is. Initialize has to come before SetData, and
 * Shutdown before the objects are destroyed.
 */
#include "events/expedition/board/expedition_room_tile.h"

#include <array>
#include <cmath>

#include "app/kit/widgets/draggable_button.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/audio/audio_actions.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/input/ui_input_squish.h"
#include "framework/localization/localization_manager.h"
#include "home/model/alert_text_actions.h"

namespace Taviolo {

REGISTER_TYPE(ExpeditionRoomTile);
REGISTER_TYPE(ExpeditionRoomTileSlot);
REGISTER_TYPE(BossNodeComponent);
REGISTER_TYPE(DeployNodeComponent);

namespace {

constexpr float REVEAL_WAIT_S = 0.5f;
// Seconds for each world unit between a tile and the center, so the reveal travels outwards at 4
// units a second.
constexpr float REVEAL_DELAY_PER_UNIT_S = 0.25f;
constexpr float REVEAL_JITTER_UNITS = 0.5f;
constexpr float PULSE_MAX_DELAY_S = 0.05f;
// Adjacent rooms lie just 0.3 apart in the noise, so their turns tend to be alike instead of
// jumping from room to room.
constexpr float BATTLE_ROOM_NOISE_SCALE = 0.3f;
constexpr float BATTLE_ROOM_TURN_SPREAD = 600.0f;
constexpr float QUARTER_TURN = 90.0f;

using Visibility = Serverproto::ExpRoomVisibility;
using RoomType = Serverproto::ExpRoomTypes;

// Eases t from 0 to 1 with no slope at either end, which keeps creases out of the noise where its
// cells meet. For 0.5 it gives 0.125 * (0.5 * -12 + 10) = 0.5.
float Fade(float t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}

float Gradient(int x, int y, float dx, float dy) {
    // A fixed hash of the lattice point picks one of eight directions.
    uint32_t hash = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u;
    // The arithmetic is unsigned, so it wraps without overflow for negative points too. The shifts
    // bring high bits down to the three low ones that choose the direction.
    hash = (hash ^ (hash >> 13)) * 0x85ebca6bu;
    hash ^= hash >> 16;
    static constexpr std::array<std::array<float, 2>, 8> DIRECTIONS{{{1, 0},
                                                                     {-1, 0},
                                                                     {0, 1},
                                                                     {0, -1},
                                                                     {0.7071f, 0.7071f},
                                                                     {-0.7071f, 0.7071f},
                                                                     {0.7071f, -0.7071f},
                                                                     {-0.7071f, -0.7071f}}};
    // The mask gives 0 to 7, one value for each entry, so the table's length and the mask have to
    // change together.
    const auto& direction = DIRECTIONS[hash & 7u];
    return direction[0] * dx + direction[1] * dy;
}

/// Smooth noise of the plane, from 0 to 1.
float PerlinNoise(float x, float y) {
    // Rounds down and not towards zero, so that negative coordinates work as well: -0.3 gives -1
    // with a remainder of 0.7.
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0);
    const float fy = y - static_cast<float>(y0);
    const float u = Fade(fx);
    const float v = Fade(fy);
    const float bottom = std::lerp(Gradient(x0, y0, fx, fy), Gradient(x0 + 1, y0, fx - 1, fy), u);
    const float top =
        std::lerp(Gradient(x0, y0 + 1, fx, fy - 1), Gradient(x0 + 1, y0 + 1, fx - 1, fy - 1), u);
    // With directions of length 1 the blended value stays within about 0.7071 either way. The
    // factor brings that to 0.5 and the sum to the range 0 to 1; the clamp catches rounding.
    return std::clamp(std::lerp(bottom, top, v) * 0.7071f + 0.5f, 0.0f, 1.0f);
}

bool IsOpen(Visibility visibility) {
    return visibility == Visibility::Unlocked || visibility == Visibility::Completed;
}

}  // namespace

// --- Node components

void BossNodeComponent::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    ExpeditionNodeComponent::Initialize(dependencies);
    // From here on, changes of the modifiers reach HandleDispatchAction, until Shutdown takes the
    // registration back.
    dependencies->DispatchSystem()->Register(this);
    _container = dependencies->DiContainer();
}

void BossNodeComponent::Shutdown() {
    if (_dependencies) {
        _dependencies->DispatchSystem()->Unregister(this);
    }
}

void BossNodeComponent::Show() {
    // Looked up when first needed and then kept. Later changes come through HandleDispatchAction,
    // which replaces the kept value.
    if (!_bossModifiers && _container) {
        if (const auto provider =
                _container->TryResolve<ExpeditionBoardControllerTypes::FloorWideBossModifiersProvider>()) {
            _bossModifiers = provider->Current;
        }
    }
    const int count = _bossModifiers ? std::max(0, _bossModifiers->ActiveMutatorCount) : 0;
    // The angles depend on the count alone, so with the same number of orbs they already stand
    // right.
    if (std::cmp_equal(_orbs.size(), count)) {
        return;
    }
    while (std::cmp_less(_orbs.size(), count)) {
        _orbs.push_back(_orb->Clone(_orb->GetTransform()->Parent()));
    }
    while (std::cmp_greater(_orbs.size(), count)) {
        _orbs.back()->Destroy();
        _orbs.pop_back();
    }
    for (int index = 0; index < count; ++index) {
        // All orbs are turned anew, because one more or one less changes the spacing of the rest.
        // Three stand at 0, 120 and 240 degrees, four at 0, 90, 180 and 270.
        _orbs[index]->GetTransform()->SetLocalEulerAngles({0, 360.0f / static_cast<float>(count) * index, 0});
        _orbs[index]->SetActive(true);
    }
}

void BossNodeComponent::HandleDispatchAction(
    ExpeditionBoardControllerTypes::DBossModifiersChangedAction action) {
    _bossModifiers = action.BossModifiers;
    Show();
}

void DeployNodeComponent::Show() {
    for (const Ref<ParticleSystem>& effect : _visibleVfx) {
        if (!effect) {
            continue;
        }
        effect->GetSceneObject()->SetActive(true);
        effect->IsEmissionEnabled = true;
        effect->Play();
    }
}

// --- Tile

int ExpeditionRoomTile::BattleRoomQuarterTurns(int x, int y) {
    // The result depends on the place alone, so a battle room faces the same way each time the
    // board is built.
    const float noise = PerlinNoise(BATTLE_ROOM_NOISE_SCALE * static_cast<float>(x),
                                    BATTLE_ROOM_NOISE_SCALE * static_cast<float>(y));
    // The noise spans 600 degrees, so the result runs from 0 to 7 quarter turns. Room (0, 0) lies
    // on a lattice point, where the noise is 0.5: 300 / 90 = 3.33, rounded to 3, a turn of 270
    // degrees.
    return static_cast<int>(std::nearbyint(noise * BATTLE_ROOM_TURN_SPREAD / QUARTER_TURN));
}

void ExpeditionRoomTile::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    if (_nodeComponent) {
        _nodeComponent->Initialize(dependencies);
    }
}

void ExpeditionRoomTile::Shutdown() {
    // Tells the board's loops, which skip tiles without data, that this tile stands for no room
    // any more.
    _data = nullptr;
    if (_nodeComponent) {
        _nodeComponent->Shutdown();
    }
}

// Ends in one of three ways: a closed room is hidden, an open room that changed is hidden with its
// reveal queued, and any other open room takes its final look at once.
void ExpeditionRoomTile::SetData(const Message<Serverproto::ExpRoomStub>& room,
                                 const Ref<DispatchSystem>& dispatch, bool stateChanged) {
    _data = room;
    _dispatch = dispatch;
    // Overwrites a center given earlier, so SetUnlockCenter has an effect only when it is called
    // after this.
    _unlockCenter = GetTransform()->Position();
    if (room->type() == RoomType::Battle) {
        const int turns = BattleRoomQuarterTurns(room->x(), room->y());
        GetTransform()->SetLocalEulerAngles({0, QUARTER_TURN * static_cast<float>(turns), 0});
    }
    if (TileSlot) {
        // Done before the early returns below, so the tap area follows the room's state even while
        // the tile waits hidden.
        TileSlot->SetInteractive(room->visibility() == Visibility::Unlocked);
    }
    // Drops a reveal queued by earlier data, which the new data may no longer call for.
    _queueAnimation = false;
    if (!IsOpen(room->visibility())) {
        SetVisibility(VisibilityStates::Invisible);
        return;
    }
    if (stateChanged) {
        _queueAnimation = true;
        SetVisibility(VisibilityStates::Invisible);
        return;
    }
    if (_animator) {
        if (room->visibility() == Visibility::Completed) {
            StartRoutine(SnapToDestroyedState());
        } else {
            _animator->Play(_idleStateName, 1.0f);
            ShowNode();
        }
    }
    SetVisibility(VisibilityStates::TotallyVisible);
}

// The one place that switches the tile's parts, so that they stay in step with the state. The
// model is required; the other parts may be absent.
void ExpeditionRoomTile::SetVisibility(VisibilityStates state) {
    _visibility = state;
    _model->SetActive(state != VisibilityStates::Invisible);
    if (_fadedModel) {
        _fadedModel->SetActive(state == VisibilityStates::Invisible);
    }
    if (_unlockEffect) {
        _unlockEffect->GetSceneObject()->SetActive(state == VisibilityStates::BecomeVisible);
    }
    if (_stencilEffect) {
        _stencilEffect->GetSceneObject()->SetActive(state != VisibilityStates::Invisible);
    }
}

void ExpeditionRoomTile::SetOrnamental() {
    SetVisibility(VisibilityStates::Invisible);
    // Comes after SetVisibility, which has just switched the model off. Scenery thus shows its
    // model without the unlock and stencil effects.
    _model->SetActive(true);
}

bool ExpeditionRoomTile::IsMarkShown() const {
    return _markedVFX && _markedVFX->IsActiveSelf();
}

void ExpeditionRoomTile::SetMarked(bool marked) {
    if (!_markedVFX) {
        return;
    }
    _markedVFX->SetActive(marked);
    PlaySound(marked ? _markedOn : _markedOff);
}

void ExpeditionRoomTile::PopupClosed() {
    if (_queueAnimation) {
        StartRoutine(DeferredUnlock());
    }
    // Cleared so that closing another popup does not start the same reveal again.
    _queueAnimation = false;
}

Routine ExpeditionRoomTile::DeferredUnlock() {
    co_await Wait::Seconds{REVEAL_WAIT_S};
    const float distance = Distance(GetTransform()->Position(), _unlockCenter);
    const float jitter = OwnRandom().Range(0.0f, REVEAL_JITTER_UNITS);
    // Tiles nearer to the center appear first, and the jitter keeps those at equal distance from
    // appearing in one beat. At a distance of 2 the delay is 2 * 0.25 = 0.5 to 2.5 * 0.25 = 0.625
    // seconds, on top of the fixed wait.
    co_await Wait::Seconds{(distance + jitter) * REVEAL_DELAY_PER_UNIT_S};
    SetVisibility(VisibilityStates::BecomeVisible);
    if (!_animator) {
        co_return;
    }
    _animator->SetTrigger(_activateTriggerName);
    // The data is read only after the waits, because Shutdown may have cleared it or an update
    // replaced it meanwhile.
    if (_data && _data->visibility() == Visibility::Completed) {
        _animator->SetTrigger(_completeTriggerName);
        PlayEffect(_completedEffect);
        PlaySound(_destroyed);
    } else {
        ShowNode();
        PlaySound(_spawned);
    }
}

Routine ExpeditionRoomTile::SnapToDestroyedState() {
    _animator->Play(_completedStateName, 1.0f);
    // The second animator is posed one frame after the first, and a speed of 0 then holds it in
    // its destroyed state.
    co_await Wait::NextFrame{};
    if (_destroyedAnimator) {
        _destroyedAnimator->Play(_destroyedStateName, 1.0f);
        _destroyedAnimator->Speed = 0;
    }
}

void ExpeditionRoomTile::JustCompleted() {
    _queueAnimation = false;
    // A reveal that is still waiting would otherwise go off later, on top of the completion played
    // here. The queue flag is cleared for the same reason.
    StopAllRoutines();
    SetVisibility(VisibilityStates::TotallyVisible);
    if (!_animator) {
        return;
    }
    // Goes to the idle state first, so the completion starts from a standing room even if the tile
    // was hidden until now.
    _animator->Play(_idleStateName, 1.0f);
    _animator->SetTrigger(_completeTriggerName);
    PlayEffect(_completedEffect);
    PlaySound(_destroyed);
}

void ExpeditionRoomTile::PlayRoomCompleted(Action completed) {
    StartRoutine(PlayCompletion(std::move(completed)));
}

Routine ExpeditionRoomTile::PlayCompletion(Action completed) {
    SetVisibility(VisibilityStates::BecomeVisible);
    if (_animator) {
        _animator->SetTrigger(_activateTriggerName);
        _animator->SetTrigger(_completeTriggerName);
    }
    PlayEffect(_completedEffect);
    PlaySound(_destroyed);
    // The callback runs after this time even when the tile has no animator, so whoever waits for
    // it is not held up.
    co_await Wait::Seconds{_roomUnlockDuration};
    if (completed) {
        completed();
    }
}

void ExpeditionRoomTile::Pulse() {
    if (_pulse) {
        _pulse->Kill();
    }
    // A pulse stopped midway leaves the tile at an odd scale, and the next one would start from
    // there.
    GetTransform()->SetLocalScale(Vector3::One());
    // The short random delay keeps tiles pulsed together from moving as one.
    _pulse = Tweens::PunchScale(GetTransform(), Vector3(c_pulseAmount, c_pulseAmount, c_pulseAmount),
                                c_pulseDuration, {.Vibrato = c_vibrato, .Elasticity = c_elasticity})
                 ->SetDelay(OwnRandom().Range(0.0f, PULSE_MAX_DELAY_S));
}

void ExpeditionRoomTile::PlayEffect(const Ref<ParticleSystem>& effect) {
    if (effect) {
        effect->GetSceneObject()->SetActive(true);
        effect->Play();
    }
}

void ExpeditionRoomTile::PlaySound(const Ref<Audio::AudioClipGroup>& clip) {
    // The dispatcher arrives with SetData, so a tile that was given no data, such as scenery,
    // makes no sound.
    if (clip && _dispatch) {
        _dispatch->Dispatch(DAudioEventPlayAction{clip});
    }
}

void ExpeditionRoomTile::ShowNode() {
    if (_nodeComponent) {
        _nodeComponent->Show();
    }
}

// --- Tap area

void ExpeditionRoomTileSlot::OnWake() {
    // Off until SetData gives the press effect the tile it should act on.
    if (_inputSquish) {
        _inputSquish->SetEnabled(false);
    }
    // SetData sizes and OnLateUpdate moves the slot through this, so the slot has to wake before
    // either runs.
    _rectTransform = GetComponent<RectTransform>();
}

void ExpeditionRoomTileSlot::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _dispatchSystem = dependencies->DispatchSystem();
    _lm = dependencies->LocManager();
    _button->Initialize(_dispatchSystem);
}

void ExpeditionRoomTileSlot::SetData(const Ref<Camera>& sceneCamera, const Ref<ExpeditionRoomTile>& tile) {
    _roomTile = tile;
    _roomTileTransform = tile->GetTransform();
    _sceneCamera = sceneCamera;
    _dataInitialized = true;
    _rectTransform->SetSize(tile->TileSlotSize());
    // A press on the flat slot squeezes the room's tile and not the slot itself, which is only a
    // tap area.
    _inputSquish->SetOverrideTransform(_roomTileTransform);
    _inputSquish->SetEnabled(true);
    // Set and not Add, so that giving the slot data again leaves a single click handler.
    _button->OnClick.Set({this, &ExpeditionRoomTileSlot::Clicked});
}

void ExpeditionRoomTileSlot::OnLateUpdate() {
    if (!_dataInitialized || !_sceneCamera || !_roomTileTransform) {
        return;
    }
    // Worked out anew each frame, and late in it, so the tap area stays over its tile after the
    // camera has moved. The depth is dropped, since the slot lies flat on the screen.
    const Vector3 screen = _sceneCamera->WorldToScreenPoint(_roomTileTransform->Position());
    _rectTransform->SetPosition({screen.x, screen.y, 0});
}

void ExpeditionRoomTileSlot::SetInteractive(bool interactive) {
    _interactive = interactive;
    _inputSquish->SetEnabled(interactive);
    const auto& room = _roomTile ? _roomTile->Data() : Message<Serverproto::ExpRoomStub>();
    const bool hidden = room && !IsOpen(room->visibility());
    const bool special = room && (room->type() == RoomType::Deploy || room->type() == RoomType::Chest ||
                                  room->type() == RoomType::Boss);
    // A closed Deploy, Chest or Boss room answers a tap with a hint. A closed room of another type
    // gives none, and neither does a completed one, since it is no longer hidden.
    _showSomethingHereFlyup = !interactive && hidden && special;
    // A room that answers no tap lets it through to the board's own button beneath, which counts the taps
    // that miss every room; swallowed here, they would count for nothing.
    if (const Ref<Graphic> area = _button->GetComponent<Graphic>()) {
        area->SetRaycastTarget(interactive || _showSomethingHereFlyup);
    }
}

void ExpeditionRoomTileSlot::Clicked() {
    if (_interactive && _roomTile) {
        _dispatchSystem->Dispatch(
            DExpeditionBoardViewAction{.ActionType = DExpeditionBoardViewAction::Type::RoomClicked,
                                       .Room = _roomTile->Data(),
                                       .Tile = _roomTile});
    } else if (_showSomethingHereFlyup) {
        _dispatchSystem->Dispatch(
            DAlertTextAction{_lm->Localize("CLUB_EXPEDITION_SOMETHING_HERE"), DAlertTextViewConfig::Default});
    }
}

void ExpeditionRoomTileSlot::Shutdown() {
    // Stops OnLateUpdate from following a tile that is being taken down.
    _dataInitialized = false;
    _button->OnClick.Clear();
}

}  // namespace Taviolo
