#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "battle/stage/effect_visual_sequencer.h"
#include "engine/scene/scene_object.h"
#include "framework/tessark.h"
#include "tools/preview/effect_visual_player.h"

namespace Tessark::Vossel {

/// A scripted arrangement of effect visuals about a caster: unit models and points to aim at, and groups of
/// visuals that start one after another. It sits on the root of its template.
class AbilityPreview final : public Component {
public:
    struct DTargetUnit {
        SERIALIZED(std::string, Id);
        SERIALIZED(Ref<SceneObject>, Unit);
    };

    struct DTargetPos {
        SERIALIZED(std::string, Id);
        SERIALIZED(Vector3, PosOffset);
        /// The offset is in the preview's own space; otherwise it is a world position.
        SERIALIZED(bool, ApplyTransform, true);
    };

    struct DVisual {
        SERIALIZED(Ref<Taviolo::EffectVisualSequencer>, Sequencer);
        SERIALIZED(std::string, CasterId);
        SERIALIZED(std::string, TargetId);
        SERIALIZED(std::string, OriginId);
        SERIALIZED(float, DurationS);
        SERIALIZED(bool, Interruptable, true);
    };

    struct DVisualGroup {
        SERIALIZED(std::string, GroupName);
        /// After the group before it has started.
        SERIALIZED(float, StartDelayS);
        SERIALIZED(std::vector<DVisual>, Visuals);
        bool HasStarted = false;
    };

    SERIALIZED(std::vector<DTargetUnit>, _targetUnits);
    SERIALIZED(std::vector<DTargetPos>, _targetPositions);
    SERIALIZED(std::vector<DVisualGroup>, _visualGroups);

    /// The player is not its own.
    void Initialize(const Ref<EffectVisualPlayer>& player);
    /// Starts again from the beginning; `interruptAtS` stops the interruptible visuals then playing.
    void Play(const Ref<SceneObject>& caster, std::optional<float> interruptAtS);
    void TickUpdate();
    void Stop();
    void Shutdown();

    /// The longest of the visuals' delay, length and exit; see the note in the source.
    float CalculateDurationS() const;
    bool IsPlaying() const { return _isPlaying; }
    float PlayTimeS() const { return _playTimeS; }
    const std::vector<DVisualGroup>& VisualGroups() const { return _visualGroups; }

private:
    EffectVisualPlayer::DPlayContext BuildPlayContext(const DVisual& visual) const;
    void StartDueGroups();
    void Reset();
    Vector3 PointInPreview(Vector3 offset) const;

    Ref<EffectVisualPlayer> _player;
    std::map<std::string, Ref<SceneObject>> _targetUnitsById;
    std::map<std::string, Vector3> _targetPositionsById;
    std::map<std::string, bool> _applyTransformById;
    bool _isPlaying = false;
    float _playTimeS = 0;
    std::optional<float> _interruptTimeS;
    Ref<SceneObject> _currentCaster;
};

}  // namespace Tessark::Vossel
