#pragma once

#include <optional>
#include <vector>

#include "engine/tween/tween.h"
#include "engine/tween/tween_property.h"

namespace Engine {

/// Drives one value to an end. It reads its start value when it first starts, and keeps that for replays.
class ValueTween final : public ChainedTween<ValueTween> {
public:
    /// A turning point of a punch or a shake: when it is reached (0..1), and how far from the start it lies.
    struct Swing {
        float progress = 0;
        Vector4 offset;
    };

    ValueTween(Weak<Object> target, TweenProperty property, TweenValue end, float duration);
    /// Swings round the start value, easing each swing by itself.
    ValueTween(Weak<Object> target, TweenProperty property, std::vector<Swing> swings, float duration);

    /// Starts from `start`, and applies it at once.
    Ref<ValueTween> From(TweenValue start);
    /// The end value is added to the start value.
    Ref<ValueTween> Relative();

    /// Aims anew and jumps to the start, playing or paused as before.
    Ref<ValueTween> ChangeValues(TweenValue start, TweenValue end);
    /// Likewise, from the value as it stands now.
    Ref<ValueTween> ChangeEnd(TweenValue end);
    Ref<ValueTween> SetDuration(float seconds);

    float Duration() const override { return _duration; }

private:
    void Show(float time, Move move) override;
    bool HasTarget() const override;
    void OnKilled() override;
    TweenValue ValueAt(float progress) const;
    Vector4 SwingAt(float progress) const;

    TweenProperty _property;
    std::optional<TweenValue> _start;
    TweenValue _end;
    std::vector<Swing> _swings;
    float _duration;
    bool _isRelative = false;
};

}  // namespace Engine
