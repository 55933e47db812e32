/*
 * Reads curves from text and evaluates them. The constructor sorts the keys by time, which the
 * binary search in `ValueAt` relies on. Between two keys the value holds, follows an ease or, for
 * a smooth curve, bends by slopes taken from the neighbouring keys. Values are worked out as four
 * numbers, so scalars, vectors and colours share one path.
 */
#include "engine/animation/curve.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "engine/core/serialized.h"
#include "engine/core/strings.h"

namespace Engine {

namespace {

// "time:value", "time:value:ease", or a value alone for time 0.
bool ParseKey(std::string_view word, Curve::Key& key) {
    const std::vector<std::string> parts = Strings::Split(word, ':');
    if (parts.size() == 1) {
        return ParseValue(parts[0], key.Value);
    }
    return parts.size() <= 3 && ParseValue(parts[0], key.Time) && ParseValue(parts[1], key.Value) &&
           (parts.size() == 2 || ParseValue(parts[2], key.Easing.emplace()));
}

// Flat at a peak or beside a plateau, so that the curve never overshoots its keys.
float BlendSlopes(float before, float after) {
    // The harmonic mean, which stays near the gentler slope: 1 and 3 give 1.5. Slopes of opposite
    // sign or a zero take the other branch, so the sum is never 0 in the division.
    return before * after > 0 ? 2 * before * after / (before + after) : 0;
}

}  // namespace

Curve::Curve(std::string_view text) {
    if (!ParseValue(text, *this)) {
        throw std::invalid_argument("Not a curve: " + std::string(text));
    }
}

Curve::Curve(std::vector<Key> keys, Shape shape, Ease ease)
    : _keys(std::move(keys)), _shape(shape), _ease(ease) {
    // Stable, so keys at the same time keep their given order and can form a jump: with "1:0 1:5"
    // the curve arrives at 0 and has the value 5 from time 1 on.
    std::ranges::stable_sort(_keys, {}, &Key::Time);
}

TweenValue Curve::ValueAt(float time) const {
    if (_keys.empty()) {
        return {};
    }
    // The first key strictly later than `time`; at a key's exact time, that key is therefore
    // `previous`, and `span` below is above 0.
    const auto next = std::ranges::upper_bound(_keys, time, {}, &Key::Time);
    if (next == _keys.begin()) {
        return next->Value;
    }
    const Key& previous = *std::prev(next);
    // A key with an ease of its own is still eased towards on a step curve.
    if (next == _keys.end() || (_shape == Shape::Step && !next->Easing)) {
        return previous.Value;
    }

    const float span = next->Time - previous.Time;
    const float t = (time - previous.Time) / span;
    const Vector4 from = previous.Value.Numbers;
    const Vector4 to = next->Value.Numbers;
    if (_shape == Shape::Eased || next->Easing) {
        // Unclamped, so an ease that leaves the range from 0 to 1 can overshoot the key.
        return LerpUnclamped(from, to, Eased(next->Easing.value_or(_ease), t));
    }
    const auto index = static_cast<size_t>(next - _keys.begin());
    // Together with the smooth step this is a cubic Hermite curve. For "smooth 0:0 1:1 2:2" at
    // time 0.5 the slopes are 0 and 1, the bend is -0.125 and the value 0.375.
    const Vector4 bend = (SlopeAt(index - 1) * (1 - t) - SlopeAt(index) * t) * (span * t * (1 - t));
    return LerpUnclamped(from, to, Math::SmoothStep(0, 1, t)) + bend;
}

Vector4 Curve::SlopeAt(size_t key) const {
    // The curve starts and ends flat; this also keeps `slopeTo` within the keys.
    if (key == 0 || key + 1 == _keys.size()) {
        return {};
    }
    const auto slopeTo = [&](size_t end) {
        // Keys at the same time would otherwise divide by 0.
        const float span = std::max(_keys[end].Time - _keys[end - 1].Time, Math::EPSILON);
        return (_keys[end].Value.Numbers - _keys[end - 1].Value.Numbers) / span;
    };
    const Vector4 before = slopeTo(key);
    const Vector4 after = slopeTo(key + 1);
    return {BlendSlopes(before.x, after.x), BlendSlopes(before.y, after.y), BlendSlopes(before.z, after.z),
            BlendSlopes(before.w, after.w)};
}

bool ParseValue(std::string_view text, Curve& curve) {
    Curve::Shape shape = Curve::Shape::Eased;
    Ease ease = Ease::Linear;
    std::vector<Curve::Key> keys;
    // Shapes and eases may stand anywhere among the keys, and the last of each counts. Keys are
    // tried before eases, so a word that reads as a value becomes a key at time 0.
    for (const std::string& word : Strings::SplitAtAny(text, " \t\r\n", Strings::EmptyPieces::Drop)) {
        if (const std::optional<Curve::Shape> named = ParseEnum<Curve::Shape>(word)) {
            shape = *named;
        } else if (Curve::Key key; ParseKey(word, key)) {
            keys.push_back(key);
        } else if (!ParseValue(word, ease)) {
            return false;
        }
    }
    // Assigned only after every word has parsed, so a failure leaves `curve` as it was. Text
    // without words gives a curve without keys.
    curve = Curve(std::move(keys), shape, ease);
    return true;
}

bool ParseValue(std::string_view text, TweenValue& value) {
    // The fourth number defaults to 1, so "1,0.5,0" read as a colour is opaque.
    std::array<float, 4> numbers{0, 0, 0, 1};
    if (const size_t count = Math::ParseFloats(text, numbers).value_or(0); count > 0) {
        value = count == 1 ? TweenValue(numbers[0]) : Vector4{numbers[0], numbers[1], numbers[2], numbers[3]};
    } else if (Color color; ParseValue(text, color)) {
        value = color;
    } else if (const std::optional<bool> isOn = Strings::Parse<bool>(text)) {
        value = *isOn ? 1.0f : 0.0f;
    } else {
        return false;
    }
    return true;
}

}  // namespace Engine
