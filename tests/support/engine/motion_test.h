#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/animation_clip.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"

namespace Engine {

/// A value as a template would write it.
template <class T>
T Parsed(std::string_view text) {
    T value{};
    EXPECT_TRUE(ParseValue(text, value)) << text;
    return value;
}

/// A running engine with one object, stepped in frames whose length adds up without rounding.
class MotionTest : public testing::Test {
protected:
    static constexpr float FRAME_S = 1.0f / 32;

    void Run(float seconds) {
        for (float done = 0; done < seconds; done += FRAME_S) {
            _runtime.Step(FRAME_S);
        }
    }

    Ref<SceneObject> AddChild(std::string name, Vector3 position = {}) {
        const Ref<SceneObject> child = SceneObject::Create(std::move(name), _root->GetTransform());
        child->GetTransform()->SetLocalPosition(position);
        return child;
    }

    static Ref<AnimationClip> ClipOf(std::string target, std::string_view property, std::string_view keys) {
        const Ref<AnimationClip> clip = New<AnimationClip>();
        clip->Tracks.push_back({.Target = std::move(target),
                                .Property = Parsed<AnimatedProperty>(property),
                                .Keys = Curve(keys)});
        return clip;
    }

    Runtime _runtime;
    Ref<SceneObject> _root = SceneObject::Create("Root");
};

/// Keeps the arguments of the animation events and signals that call "Note".
class NoteTaker final : public Component {
public:
    void Note(std::string text) { Notes.push_back(std::move(text)); }
    CALLABLE_BY_NAME(Note);

    std::vector<std::string> Notes;
};

}  // namespace Engine
