#pragma once

#include <vector>

#include "engine/core/ref.h"

namespace Engine {

class Tween;

/// Holds the app's tweens, advances them once a frame and lets go of those that can never play again.
class TweenRunner {
public:
    static void Add(Ref<Tween> tween);
    static void Update(float scaledSeconds, float unscaledSeconds);

    /// The live tweens of `target` that are not steps of a sequence.
    static std::vector<Ref<Tween>> TweensOf(const Weak<Object>& target);
    /// Every live tween that is playing, steps of a sequence left out.
    static std::vector<Ref<Tween>> Playing();
};

}  // namespace Engine
