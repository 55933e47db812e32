/*
 * Plays a scripted set of effect visuals against one clock. Initialize turns the serialized lists
 * into lookups by id, Play resets the clock, and each TickUpdate advances it, starts the groups
 * that have come due and drives the shared player. BuildPlayContext resolves a visual's ids into
 * units and positions at the moment it starts. A play ends in Reset, whether it runs out or is
 * stopped, which leaves the lookups ready for another one.
 */
#include "tools/preview/ability_preview.h"

#include "engine/scene/transform.h"
#include "framework/time/chronos.h"

namespace Tessark::Vossel {

REGISTER_TYPE(AbilityPreview);

void AbilityPreview::Initialize(const Ref<EffectVisualPlayer>& player) {
    _player = player;
    _targetUnitsById.clear();
    _targetPositionsById.clear();
    _applyTransformById.clear();
    // A later entry of the same id wins.
    for (const DTargetUnit& unit : _targetUnits) {
        _targetUnitsById[unit.Id] = unit.Unit;
    }
    for (const DTargetPos& position : _targetPositions) {
        _targetPositionsById[position.Id] = position.PosOffset;
        _applyTransformById[position.Id] = position.ApplyTransform;
    }
}

void AbilityPreview::Play(const Ref<SceneObject>& caster, std::optional<float> interruptAtS) {
    Stop();
    _playTimeS = 0;
    _isPlaying = true;
    _interruptTimeS = interruptAtS;
    _currentCaster = caster;
}

void AbilityPreview::TickUpdate() {
    if (!_isPlaying || !_player) {
        return;
    }
    _playTimeS += Chronos::DeltaTimeS();
    // The interrupt fires once, on the first tick that reaches its time: with 1 s set, a step from
    // 0.98 to 1.01 triggers it. That tick starts no group and does not tick the player.
    if (_interruptTimeS && *_interruptTimeS <= _playTimeS) {
        _player->Interrupt();
        _interruptTimeS.reset();
        return;
    }
    StartDueGroups();
    _player->TickUpdate();
    if (_player->NumVisualsPlaying() > 0) {
        return;
    }
    // Silence alone is not the end, as a later group may still be waiting. If a 0.5 s visual
    // starts at 0 and the next group at 2, nothing plays at 1 s, yet the preview goes on.
    if (std::ranges::any_of(_visualGroups, [](const DVisualGroup& group) { return !group.HasStarted; })) {
        return;
    }
    Reset();
}

void AbilityPreview::StartDueGroups() {
    const Ref<Transform> container = GetTransform()->Parent();
    float startS = 0;
    for (DVisualGroup& group : _visualGroups) {
        // Delays add up along the list, so 0.5, 1 and 0.25 give starts at 0.5, 1.5 and 1.75.
        // Groups that have already started must still add theirs, which is why the sum comes
        // before the check.
        startS += group.StartDelayS;
        if (group.HasStarted || startS > _playTimeS) {
            continue;
        }
        for (const DVisual& visual : group.Visuals) {
            _player->PlayVisual(visual.Sequencer, BuildPlayContext(visual), container);
        }
        group.HasStarted = true;
    }
}

Vector3 AbilityPreview::PointInPreview(Vector3 offset) const {
    return GetTransform()->TransformPoint(offset);
}

EffectVisualPlayer::DPlayContext AbilityPreview::BuildPlayContext(const DVisual& visual) const {
    EffectVisualPlayer::DPlayContext context{.DurationS = visual.DurationS,
                                             .Interruptable = visual.Interruptable};
    // A target id is tried as a unit, then as a point, and falls back to the caster. A unit entry
    // or caster that is null gives the zero position.
    if (const auto unit = _targetUnitsById.find(visual.TargetId); unit != _targetUnitsById.end()) {
        context.TargetUnit = unit->second;
        context.TargetPos = unit->second ? unit->second->GetTransform()->Position() : Vector3::Zero();
    } else if (const auto point = _targetPositionsById.find(visual.TargetId);
               point != _targetPositionsById.end()) {
        // The lookup with at() cannot miss, because Initialize fills both position maps from the
        // same entries.
        context.TargetPos =
            _applyTransformById.at(visual.TargetId) ? PointInPreview(point->second) : point->second;
    } else {
        context.TargetUnit = _currentCaster;
        context.TargetPos = _currentCaster ? _currentCaster->GetTransform()->Position() : Vector3::Zero();
    }
    if (const auto origin = _targetPositionsById.find(visual.OriginId);
        origin != _targetPositionsById.end()) {
        context.OriginPos = PointInPreview(origin->second);
    } else {
        const auto caster = _targetUnitsById.find(visual.CasterId);
        context.CasterUnit = caster != _targetUnitsById.end() ? caster->second : _currentCaster;
    }
    return context;
}

float AbilityPreview::CalculateDurationS() const {
    // Each visual counts with its own group's delay, not with the sum that decides when the group starts.
    float longest = 0;
    for (const DVisualGroup& group : _visualGroups) {
        for (const DVisual& visual : group.Visuals) {
            // A visual without a sequencer adds no exit time. Delay 2, length 1 and exit 0.5 count
            // as 3.5; with no visuals the result is 0.
            const float exitS = visual.Sequencer ? visual.Sequencer->ExitDurationS() : 0.0f;
            longest = std::max(longest, group.StartDelayS + visual.DurationS + exitS);
        }
    }
    return longest;
}

void AbilityPreview::Stop() {
    if (!_isPlaying) {
        return;
    }
    if (_player) {
        _player->StopAll();
    }
    Reset();
}

void AbilityPreview::Reset() {
    for (DVisualGroup& group : _visualGroups) {
        group.HasStarted = false;
    }
    _isPlaying = false;
    _playTimeS = 0;
    _interruptTimeS.reset();
    _currentCaster = nullptr;
}

void AbilityPreview::Shutdown() {
    // Stop needs the player to silence its visuals, so the player is let go only afterwards.
    Stop();
    _player = nullptr;
    _targetUnitsById.clear();
    _targetPositionsById.clear();
    _currentCaster = nullptr;
}

}  // namespace Tessark::Vossel
