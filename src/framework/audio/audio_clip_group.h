#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "engine/animation/curve.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "framework/logging/log.h"

namespace Tessark::Audio {

/// A sound or a piece of music, as a data asset: the clips to choose from, and how they are played.
class AudioClipGroup final : public Asset, public Loggable<LogCategory::Audio> {
public:
    enum class GroupType { Random, Sequence };
    enum class StartTimeType { Beginning, Random, RandomSelection };
    enum class GlobalPriority { Low, Medium, High };
    enum class ClipGroupLimit { PreventNew, StopOldest };

    struct Clip {
        SERIALIZED(Ref<Engine::AudioClip>, AudioClip);
        SERIALIZED(float, Weight, 1.0f);
    };

    struct Params {
        SERIALIZED(float, DelayMin);
        SERIALIZED(float, DelayMax);
        SERIALIZED(Curve, FadeIn);
        SERIALIZED(Curve, FadeOut);
        SERIALIZED(AudioMixerGroup, MixerGroup);
        SERIALIZED(int, Priority, 128);
        SERIALIZED(float, SpatialBlend);
        SERIALIZED(bool, Loop);
        SERIALIZED(float, VolumeMin, 1.0f);
        SERIALIZED(float, VolumeMax, 1.0f);
        SERIALIZED(float, PitchMin, 1.0f);
        SERIALIZED(float, PitchMax, 1.0f);
        SERIALIZED(float, PanMin);
        SERIALIZED(float, PanMax);
        SERIALIZED(int, Spread);
        SERIALIZED(AudioRolloff, VolumeRolloff);
        SERIALIZED(float, MinDistance, 1.0f);
        SERIALIZED(float, MaxDistance, 500.0f);
        SERIALIZED(bool, AffectedByTimeScale, true);
    };

    GlobalPriority Priority() const { return _priority; }
    /// How many may sound at once; no limit when not positive.
    int ClipGroupLimitCount() const { return _clipGroupLimitCount; }
    ClipGroupLimit ClipGroupLimitType() const { return _clipGroupLimitType; }
    const Curve& FadeInCurve() const { return _params.FadeIn; }
    const Curve& FadeOutCurve() const { return _params.FadeOut; }
    bool AffectedByTimeScale() const { return _params.AffectedByTimeScale; }
    bool Loops() const { return _params.Loop; }

    /// Music with a backup loop hands over to it after `MaxLoopCount` passes.
    bool HasBackupLoop() const { return _maxLoopCount >= 1 && _backupLoopClipGroup; }
    int MaxLoopCount() const { return _maxLoopCount; }
    const Ref<AudioClipGroup>& BackupLoopClipGroup() const { return _backupLoopClipGroup; }
    const Curve& FadeInCurveFromBackupLoop() const { return _fadeInCurveFromBackupLoop; }
    const Curve& FadeOutCurveToBackupLoop() const { return _fadeOutCurveToBackupLoop; }

    /// Gives the source the next clip and freshly drawn settings.
    void SetupAudioSource(AudioSource& source, const AudioMixerGroup& fallbackMixerGroup);
    float GetDelay() const;

private:
    Ref<Engine::AudioClip> GetAudioClip();
    Ref<Engine::AudioClip> GetNextClipInSequence();
    Ref<Engine::AudioClip> GetRandomClip();
    /// Checks the repeat limit against the number of clips, at every play.
    void Refresh();
    int DrawClipIndex() const;
    float GetStartTime(float clipLength) const;
    Engine::Random& Dice() const;

    SERIALIZED(std::vector<Clip>, _clips);
    SERIALIZED(GroupType, _type);
    /// 2 forbids a clip to follow itself, 3 also the one before, and so on.
    SERIALIZED(int, _randomRepeatLimit);
    SERIALIZED(StartTimeType, _startTimeType);
    SERIALIZED(std::vector<float>, _startTimeSeconds);
    SERIALIZED(GlobalPriority, _priority);
    SERIALIZED(int, _clipGroupLimitCount);
    SERIALIZED(ClipGroupLimit, _clipGroupLimitType);
    SERIALIZED(int, _maxLoopCount);
    SERIALIZED_OPTIONAL(Ref<AudioClipGroup>, _backupLoopClipGroup);
    SERIALIZED(Curve, _fadeInCurveFromBackupLoop);
    SERIALIZED(Curve, _fadeOutCurveToBackupLoop);
    SERIALIZED(Params, _params);

    /// The clips last drawn, which may not be drawn again yet.
    std::deque<int> _randomRepeatLimitedIndices;
    int _runtimeRandomRepeatLimit = 0;
    size_t _sequenceIndex = 0;
    /// A sound draws by numbers of its own, so that what a screen shows never hangs on how often it played.
    mutable std::optional<Engine::Random> _dice;
};

}  // namespace Tessark::Audio
