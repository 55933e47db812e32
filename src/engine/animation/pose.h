#pragma once

#include <vector>

#include "engine/animation/animation_clip.h"

namespace Engine {

/// Blends clips and writes the result to one object's tree. Tracks are looked up once. Where the weights add
/// up to less than 1, the rest goes to the value that the property had when it was first bound.
class Pose {
public:
    /// What becomes of a property once no clip drives it any more.
    enum class Undriven { Stays, Rests };

    Pose() = default;
    explicit Pose(Weak<SceneObject> root, Undriven undriven = Undriven::Stays);

    const Weak<SceneObject>& Root() const { return _root; }

    /// Notes the rest values of the clip's properties now, before other clips move them.
    void Prepare(const Ref<const AnimationClip>& clip);
    void Add(const Ref<const AnimationClip>& clip, float seconds, float weight = 1);
    /// Writes what has been added since the last call.
    void Apply();

private:
    struct Channel {
        Weak<SceneObject> object;
        AnimatedProperty name;
        TweenProperty property;
        Vector4 rest;
        /// Each number has a weight of its own, as a track may drive only one.
        Vector4 sum;
        Vector4 weight;
        Vector4 lastWeight;
    };

    struct BoundTrack {
        size_t track = 0;
        size_t channel = 0;
    };

    struct BoundClip {
        Ref<const AnimationClip> clip;
        std::vector<BoundTrack> tracks;
    };

    const BoundClip& Bind(const Ref<const AnimationClip>& clip);
    std::optional<size_t> ChannelFor(const AnimationClip::Track& track);
    Vector4 Blend(const Channel& channel) const;

    Weak<SceneObject> _root;
    Undriven _undriven = Undriven::Stays;
    std::vector<Channel> _channels;
    std::vector<BoundClip> _clips;
};

}  // namespace Engine
