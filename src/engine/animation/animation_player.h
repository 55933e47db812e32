#pragma once

#include <string_view>
#include <vector>

#include "engine/animation/pose.h"
#include "engine/scene/component.h"

namespace Engine {

struct FrameStep;

/// Plays one clip at a time on its object. A clip that does not loop stays on its last pose.
class AnimationPlayer final : public Component {
public:
    /// Each starts the clip from its beginning and poses the object at once. False when there is no such
    /// clip.
    bool Play();
    bool Play(std::string_view clipName);
    bool Play(const Ref<AnimationClip>& clip);
    /// Leaves the object as it stands.
    void Stop() { _playing = nullptr; }

    bool IsPlaying() const { return static_cast<bool>(_playing); }
    /// How long the clip that plays goes on: infinite for one that loops, zero when none plays.
    float TimeLeft() const;

    /// `Clip`, otherwise the first of `Clips`.
    Ref<AnimationClip> DefaultClip() const;
    Ref<AnimationClip> FindClip(std::string_view name) const;

    /// Poses the object as the default clip has it at `seconds`, without playing.
    void Sample(float seconds);

    SERIALIZED_OPTIONAL(Ref<AnimationClip>, Clip);
    SERIALIZED_OPTIONAL(std::vector<Ref<AnimationClip>>, Clips);
    /// Plays the default clip whenever it is enabled.
    SERIALIZED(bool, PlayOnWake, false);
    SERIALIZED(bool, Unscaled, false);
    SERIALIZED(float, Speed, 1);

private:
    void OnEnable() override;
    void OnDisable() override;

    void Advance();
    void Show(const Ref<AnimationClip>& clip, float seconds);

    static const FrameStep STEP;

    Pose _pose;
    Ref<AnimationClip> _playing;
    double _playedS = 0;
};

}  // namespace Engine
