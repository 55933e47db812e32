/*
 * Starts and stops effects, holds a line between two points, blends a graphic's colour and changes
 * the time scale. The effect actions reserve their effect when they are initialized, and play or
 * stop it later through the same bound object. The line and colour actions look their component up
 * at play and keep it for the ticks; the time scale action keeps an id, which its exit hands back.
 */
#include "framework/sequencer/actions/effect_actions.h"

#include "engine/animation/line_renderer.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphic.h"
#include "framework/sequencer/battle_stage.h"
#include "framework/sequencer/vfx.h"
#include "framework/time/chronos.h"

namespace Tessark::Sequencer {

REGISTER_TYPE(ImpactAction);
REGISTER_TYPE(VfxAction);
REGISTER_TYPE(LinePositionAction);
REGISTER_TYPE(SetGraphicColorAction);
REGISTER_TYPE(TimeScaleAction);

void ImpactAction::Initialize(const BindingList& bindings) {
    InitializeFields(bindings, _vfxSceneObject, _targetSceneObject, _sourceSceneObject,
                     _particleCollisionPlane, _sourcePos);
    // Has to follow InitializeFields, which binds the object that is read here.
    Vfx::ReserveOn(_vfxSceneObject.Value());
}

void ImpactAction::InternalPlay() {
    const Ref<Transform> effect = _vfxSceneObject.GetTransform();
    const Ref<Transform> target = _targetSceneObject.GetTransform();
    if (!effect || !target) {
        return;
    }
    // The source object's position wins over the bound one. A source below STANDARD_SOURCE_HEIGHT
    // is then raised to it, and a higher one stays, so the hit point is not worked out from the
    // ground.
    Vector3 source = _sourceSceneObject.Position().value_or(_sourcePos.Value());
    source.y = std::max(STANDARD_SOURCE_HEIGHT, source.y);
    const IUnitAimPoints* aimPoints = _targetSceneObject.GetComponent<IUnitAimPoints>();
    const Vector3 hit = aimPoints != nullptr ? aimPoints->GetHitPosition(source) : target->Position();
    effect->SetPosition(hit);
    // A look rotation needs a direction, and there is none when the source lies exactly on the hit
    // point; the target's rotation stands in.
    effect->SetRotation(source != hit ? Quaternion::LookRotation(source - hit) : target->Rotation());
    Vfx::PlayOn(_vfxSceneObject.Value(), _particleCollisionPlane.GetTransform());
}

void ImpactAction::InternalExit() {
    Vfx::StopOn(_vfxSceneObject.Value());
}

void VfxAction::Initialize(const BindingList& bindings) {
    InitializeFields(bindings, _vfxSceneObject, _ownerSceneObject, _particleCollisionPlane);
    Vfx::ReserveOn(_vfxSceneObject.Value());
}

// Watches the owner and not the effect's own object.
void VfxAction::InvalidateSceneObject(const Ref<SceneObject>& object) {
    if (_ownerSceneObject.IsSelfOrChildOf(object)) {
        Exit();
    }
}

void VfxAction::InternalPlay() {
    if (_actionType == ActionType::Stop) {
        Vfx::StopOn(_vfxSceneObject.Value());
    } else {
        Vfx::PlayOn(_vfxSceneObject.Value(), _particleCollisionPlane.GetTransform());
    }
}

// A Stop action did all its work at play, so only Play has something to undo.
void VfxAction::InternalExit() {
    if (_actionType == ActionType::Play) {
        Vfx::StopOn(_vfxSceneObject.Value());
    }
}

void LinePositionAction::Initialize(const BindingList& bindings) {
    InitializeFields(bindings, _lineRendererGo, _source, _sourcePos, _target, _targetPos, _targetPosOffset);
}

// Brings both points up to date at the moment one end goes away, without waiting for the next
// tick.
void LinePositionAction::InvalidateSceneObject(const Ref<SceneObject>& object) {
    if (_source.IsSelfOrChildOf(object) || _target.IsSelfOrChildOf(object)) {
        UpdatePoints();
    }
}

void LinePositionAction::InternalPlay() {
    _line = _lineRendererGo.GetComponent<LineRenderer>();
    if (_line) {
        _line->SetEnabled(true);
    }
}

void LinePositionAction::InternalTickUpdate(float deltaTime) {
    if (!_line) {
        return;
    }
    UpdatePoints();
    const Ref<Transform> space = _line->GetTransform();
    // The points are world positions and the line takes local ones. For an unturned, unscaled line
    // object at (10, 0, 0), the world point (12, 1, 0) becomes (2, 1, 0). Converting in each tick
    // keeps the ends in place when the line object itself moves.
    _line->Positions = {space->InverseTransformPoint(_sourcePoint),
                        space->InverseTransformPoint(_targetPoint)};
}

void LinePositionAction::InternalExit() {
    if (_line) {
        _line->SetEnabled(false);
    }
}

void LinePositionAction::UpdatePoints() {
    FollowPoint(_sourcePoint, _source, _sourcePos);
    FollowPoint(_targetPoint, _target, _targetPos);
    // The offset counts only for a bound position without a target object. It is added in place,
    // so FollowPoint has to set the point anew in each call, or the line's end would drift by the
    // offset every tick.
    if (!_target.Value() && _targetPos.IsBound()) {
        _targetPoint += _targetPosOffset.Value();
    }
}

void SetGraphicColorAction::Initialize(const BindingList& bindings) {
    InitializeFields(bindings, _graphicSceneObject, _color, _duration);
}

void SetGraphicColorAction::InternalPlay() {
    _graphic = _graphicSceneObject.GetComponent<Graphic>();
    if (!_graphic) {
        return;
    }
    // Ticks blend from this stored colour and not from the current one, so the blend follows the
    // progress evenly.
    _startColor = _graphic->GetColor();
    _runTime = _duration.Value();
    // With no time to blend over, the colour is set at once and the ticks leave it alone.
    if (_runTime <= 0.0f) {
        _graphic->SetColor(_color.Value());
    }
}

void SetGraphicColorAction::InternalTickUpdate(float deltaTime) {
    if (_graphic && _runTime > 0.0f) {
        _graphic->SetColor(Lerp(_startColor, _color.Value(), Progress(_runTime)));
    }
}

void TimeScaleAction::Initialize(const BindingList& bindings) {
    InitializeFields(bindings, _timeScale);
}

// A scale or a duration of 0 or less begins no time scale.
void TimeScaleAction::InternalPlay() {
    if (_timeScale.Value() > 0.0f && _duration > 0.0f) {
        _timeScaleId = Chronos::BeginTimeScale(_timeScale.Value(), Chronos::SEQUENCER_TIME_SCALE_PRIORITY);
    }
}

void TimeScaleAction::InternalTickUpdate(float deltaTime) {
    if (TimeActive() > _duration) {
        Exit();
    }
}

void TimeScaleAction::InternalExit() {
    // The exchange forgets the id as it is handed over, so a second exit cannot end the same scale
    // twice. This also runs when the play began no scale, so EndTimeScale has to accept an id that
    // stands for none.
    Chronos::EndTimeScale(std::exchange(_timeScaleId, Chronos::INVALID_TIME_SCALE_ID));
}

}  // namespace Tessark::Sequencer
