#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/tween/ease.h"
#include "engine/tween/tween_value.h"

namespace Engine {

/// A number, vector or colour that changes with time; it holds its first and last value outside its keys.
///
///     0:0 0.2:1.1 0.3:1                    straight lines
///     smooth 0:0,0,0 0.5:0,2,0 1:0,0,0     also `step`, or the name of an ease
///     0:#fff 0.4:#f80:OutCubic 1:#f000     one key reached with an ease of its own
class Curve {
public:
    enum class Shape { Eased, Smooth, Step };

    struct Key {
        float Time = 0;
        TweenValue Value;
        /// How this key is reached; the curve's own way when absent.
        std::optional<Ease> Easing;
    };

    Curve() = default;
    /// Throws when the text is no curve.
    explicit Curve(std::string_view text);
    explicit Curve(std::vector<Key> keys, Shape shape = Shape::Eased, Ease ease = Ease::Linear);

    /// False without keys: a curve that a template left out.
    explicit operator bool() const { return !_keys.empty(); }
    const std::vector<Key>& Keys() const { return _keys; }
    /// The time of the last key; 0 with fewer than two.
    float Duration() const { return _keys.size() < 2 ? 0 : _keys.back().Time; }

    /// Zero without keys.
    TweenValue ValueAt(float time) const;
    float Evaluate(float time) const { return ValueAt(time).As<float>(); }
    Color ColorAt(float time) const { return ValueAt(time).As<Color>(); }

private:
    Vector4 SlopeAt(size_t key) const;

    std::vector<Key> _keys;
    Shape _shape = Shape::Eased;
    Ease _ease = Ease::Linear;
};

bool ParseValue(std::string_view text, Curve& curve);

/// One to four numbers, a colour, "true" or "false".
bool ParseValue(std::string_view text, TweenValue& value);

}  // namespace Engine
