/*
 * Owns the list of tweens and steps it once a frame, giving each tween scaled or unscaled seconds.
 * Killing only marks a tween; the list is cleared of killed and nested ones after the walk, so
 * indices hold during it.
 */
#include "engine/tween/tween_runner.h"

#include "engine/core/app_static.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"
#include "engine/tween/tween.h"

namespace Engine {

namespace {

AppStatic<std::vector<Ref<Tween>>> s_tweens;

const FrameStep TWEEN_STEP{FramePhase::Tweens,
                           [] { TweenRunner::Update(Time::DeltaS(), Time::UnscaledDeltaS()); }};

// With one owner left, the list itself, nobody remains who could call Play on it.
bool IsAbandoned(const Ref<Tween>& tween) {
    return !tween->IsPlaying() && tween.GetLifetime()->owners == 1;
}

}  // namespace

void TweenRunner::Add(Ref<Tween> tween) {
    s_tweens->push_back(std::move(tween));
}

void TweenRunner::Update(float scaledSeconds, float unscaledSeconds) {
    // Callbacks make new tweens; those wait for the next frame.
    const size_t count = s_tweens->size();
    // The reference below is to the tween, not to its slot, so it survives a callback whose Add
    // reallocates the list.
    for (size_t i = 0; i < count && i < s_tweens->size(); ++i) {
        Tween& tween = *(*s_tweens)[i];
        if (tween._isNested) {
            continue;
        }
        if (!tween.IsAlive() || IsAbandoned((*s_tweens)[i])) {
            tween.Kill();
            continue;
        }
        const float seconds = tween._isUnscaled ? unscaledSeconds : scaledSeconds;
        // A tween whose advance fails is killed, so that it does not fail again at every frame.
        if (tween._isPlaying && seconds > 0 && !Guarded([&] { tween.Advance(seconds); }, "a tween")) {
            tween.Kill();
        }
    }
    std::erase_if(*s_tweens, [](const Ref<Tween>& tween) { return tween->_isKilled || tween->_isNested; });
}

std::vector<Ref<Tween>> TweenRunner::TweensOf(const Weak<Object>& target) {
    std::vector<Ref<Tween>> found;
    for (const Ref<Tween>& tween : *s_tweens) {
        // An empty target finds nothing, rather than all tweens made without one.
        if (target && tween->_target == target && !tween->_isNested && tween->IsAlive()) {
            found.push_back(tween);
        }
    }
    return found;
}

std::vector<Ref<Tween>> TweenRunner::Playing() {
    std::vector<Ref<Tween>> found;
    for (const Ref<Tween>& tween : *s_tweens) {
        if (!tween->_isNested && tween->IsPlaying()) {
            found.push_back(tween);
        }
    }
    return found;
}

}  // namespace Engine
