/*
 * Mixes animation clips in two steps. Add sums each track's weighted value into a channel, and
 * Apply turns the sums into final values, writes them and clears them for the next round. Clips
 * that drive the same property of the same object meet in one channel, which Bind and ChannelFor
 * find or create.
 */
#include "engine/animation/pose.h"

#include <algorithm>

#include "engine/scene/scene_object.h"

namespace Engine {

namespace {

// A track for one part weighs only that number: x at 0.5 leaves the weights of y, z and w at zero,
// so Blend does not take them as driven.
Vector4 WeightsOf(const AnimatedProperty& property, float weight) {
    if (property.part == nullptr) {
        return TweenValue(weight).Numbers;
    }
    Vector4 weights;
    weights.*property.part = weight;
    return weights;
}

}  // namespace

Pose::Pose(Weak<SceneObject> root, Undriven undriven) : _root(std::move(root)), _undriven(undriven) {}

void Pose::Prepare(const Ref<const AnimationClip>& clip) {
    if (clip) {
        Bind(clip);
    }
}

void Pose::Add(const Ref<const AnimationClip>& clip, float seconds, float weight) {
    if (!clip) {
        return;
    }
    for (const BoundTrack& bound : Bind(clip).tracks) {
        const AnimationClip::Track& track = At(clip->Tracks, bound.track);
        Channel& channel = _channels[bound.channel];
        Vector4 value = track.Keys.ValueAt(seconds).Numbers;
        if (track.Relative) {
            // Relative keys build on the rest value: with a rest of 2, a key of 1.5 gives 3 for a
            // scale and 3.5 for anything else.
            const bool isScale = track.Property.kind == AnimatedProperty::Kind::Scale;
            value = isScale ? channel.rest * value : channel.rest + value;
        }
        const Vector4 weights = WeightsOf(track.Property, weight);
        channel.sum += value * weights;
        channel.weight += weights;
    }
}

// By index, because activating an object runs code that may play further clips.
void Pose::Apply() {
    for (size_t i = 0; i < _channels.size(); ++i) {
        Channel& channel = _channels[i];
        // A channel that has just lost its weight is written once more, to bring it back to rest.
        // Under `Stays`, `lastWeight` remains zero, so that write never happens.
        const bool isDriven = channel.weight != Vector4{} || channel.lastWeight != Vector4{};
        const Vector4 value = isDriven ? Blend(channel) : Vector4{};
        channel.lastWeight = _undriven == Undriven::Rests ? channel.weight : Vector4{};
        channel.sum = channel.weight = {};
        // Set comes last because it can run other code: by then the sums are cleared, so whatever
        // that code adds starts from zero.
        if (isDriven) {
            channel.property.Set(value);
        }
    }
}

Vector4 Pose::Blend(const Channel& channel) const {
    // Euler angles do not read back as they were written, so the undriven ones stay at rest.
    const bool isRotation = channel.name.kind == AnimatedProperty::Kind::Rotation;
    Vector4 value = isRotation ? channel.rest : channel.property.Get().Numbers;
    for (const auto number : {&Vector4::x, &Vector4::y, &Vector4::z, &Vector4::w}) {
        const float weight = channel.weight.*number;
        // Weights of 1 or more are averaged: 2 and 4 at full weight give 6 / 2 = 3. Below 1 the
        // rest value fills the gap: 4 at 0.25 over a rest of 2 gives 1 + 1.5 = 2.5.
        if (weight >= 1) {
            value.*number = channel.sum.*number / weight;
        } else if (weight > 0 || channel.lastWeight.*number > 0) {
            value.*number = channel.sum.*number + channel.rest.*number * (1 - weight);
        }
    }
    return value;
}

// The reference points into `_clips`, so it holds only until another new clip is bound. Tracks
// that find no channel are left out and not looked up again for this clip.
const Pose::BoundClip& Pose::Bind(const Ref<const AnimationClip>& clip) {
    const auto known =
        std::ranges::find_if(_clips, [&](const BoundClip& bound) { return bound.clip == clip; });
    if (known != _clips.end()) {
        return *known;
    }
    BoundClip bound{.clip = clip};
    for (size_t track = 0; track < clip->Tracks.size(); ++track) {
        if (const std::optional<size_t> channel = ChannelFor(clip->Tracks[track])) {
            bound.tracks.push_back({track, *channel});
        }
    }
    return _clips.emplace_back(std::move(bound));
}

std::optional<size_t> Pose::ChannelFor(const AnimationClip::Track& track) {
    const Ref<SceneObject> object = _root && track.Keys ? FindAnimated(*_root, track.Target) : nullptr;
    if (!object) {
        return std::nullopt;
    }
    // Tracks for single parts share the channel of the whole property, so that x and y from
    // different tracks end up in one write.
    const AnimatedProperty name = track.Property.Whole();
    for (size_t i = 0; i < _channels.size(); ++i) {
        if (_channels[i].object == object && _channels[i].name == name) {
            return i;
        }
    }
    const std::optional<TweenProperty> property = name.Bind(*object);
    if (!property) {
        return std::nullopt;
    }
    _channels.push_back(
        {.object = object, .name = name, .property = *property, .rest = property->Get().Numbers});
    return _channels.size() - 1;
}

}  // namespace Engine
