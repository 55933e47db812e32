/*
 * Runs the clock of one clip and poses the object through a Pose that is kept between frames. In
 * the Animation phase STEP advances the enabled players that StillObjects does not hold. A null
 * `_playing` is what marks a player as idle, so stopping merely drops the clip and leaves the pose
 * standing.
 */
#include "engine/animation/animation_player.h"

#include <algorithm>
#include <limits>

#include "engine/scene/active_list.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/still_objects.h"
#include "engine/scene/time.h"

namespace Engine {

REGISTER_TYPE(AnimationPlayer);

const FrameStep AnimationPlayer::STEP{FramePhase::Animation, [] {
                                          ActiveList<AnimationPlayer>::ForEach([](AnimationPlayer& player) {
                                              if (!StillObjects::Holds(player)) {
                                                  player.Advance();
                                              }
                                          });
                                      }};

bool AnimationPlayer::Play() {
    return Play(DefaultClip());
}

bool AnimationPlayer::Play(std::string_view clipName) {
    return Play(FindClip(clipName));
}

bool AnimationPlayer::Play(const Ref<AnimationClip>& clip) {
    if (!clip) {
        return false;
    }
    _playing = clip;
    _playedS = 0;
    Show(clip, 0);
    return true;
}

Ref<AnimationClip> AnimationPlayer::DefaultClip() const {
    return Clip || Clips.empty() ? Clip : Clips.front();
}

Ref<AnimationClip> AnimationPlayer::FindClip(std::string_view name) const {
    const auto isNamed = [=](const Ref<AnimationClip>& clip) { return clip && clip->Name() == name; };
    if (isNamed(Clip)) {
        return Clip;
    }
    const auto found = std::ranges::find_if(Clips, isNamed);
    return found != Clips.end() ? *found : nullptr;
}

void AnimationPlayer::Sample(float seconds) {
    Show(DefaultClip(), seconds);
}

void AnimationPlayer::OnEnable() {
    ActiveList<AnimationPlayer>::Add(this);
    // A clip that was started before the player was enabled goes on instead of giving way to the
    // default one.
    if (PlayOnWake && !_playing) {
        Play();
    }
}

void AnimationPlayer::OnDisable() {
    ActiveList<AnimationPlayer>::Remove(this);
    Stop();
}

float AnimationPlayer::TimeLeft() const {
    if (!_playing) {
        return 0.0f;
    }
    if (_playing->Loop) {
        return std::numeric_limits<float>::infinity();
    }
    // A negative speed counts as zero, and a clip that stands still has no end.
    const float speed = std::max(0.0f, Speed);
    if (speed <= 0.0f) {
        return std::numeric_limits<float>::infinity();
    }
    // Clip time divided by speed: 2 s left at speed 2 take 1 s.
    return std::max(0.0f, static_cast<float>(_playing->Length() - _playedS)) / speed;
}

void AnimationPlayer::Advance() {
    // Keeps the clip at hand after Stop clears `_playing`, since its last pose and events are
    // still to come.
    const Ref<AnimationClip> clip = _playing;
    if (!clip) {
        return;
    }
    const double fromS = _playedS;
    const double toS = fromS + std::max(0.0f, Speed) * (Unscaled ? Time::UnscaledDeltaS() : Time::DeltaS());
    _playedS = toS;
    // Strictly past the end, because FireEvents leaves out `toS`: an event exactly at the clip's
    // length needs a step that goes beyond it.
    if (!clip->Loop && toS > clip->Length()) {
        Stop();
    }
    // Posed as it starts, a clip poses at the rate that its art needs, and at its end.
    if (!_playing || Time::IsTickOf(clip->PosesASecond)) {
        Show(clip, clip->TimeAfter(toS));
    }
    // Comes last, so a receiver that calls Play starts its clip without this step overwriting the
    // new clock.
    clip->FireEvents(_pose.Root(), fromS, toS);
}

void AnimationPlayer::Show(const Ref<AnimationClip>& clip, float seconds) {
    if (!_pose.Root()) {
        _pose = Pose(GetSceneObject());
    }
    _pose.Add(clip, seconds);
    _pose.Apply();
}

}  // namespace Engine
