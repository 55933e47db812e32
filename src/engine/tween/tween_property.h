#pragma once

#include <type_traits>

#include "engine/core/callback.h"
#include "engine/tween/tween_value.h"

namespace Engine {

/// A value that a tween or a clip drives. It stops working when the owner of its setter has gone.
struct TweenProperty {
    Callback<TweenValue()> Get;
    Callback<void(const TweenValue&)> Set;
    /// Rotations turn the shortest way.
    bool IsRotation = false;

    /// The value behind a getter and a setter of `object`, which it does not keep alive:
    /// `TweenProperty::Of(transform, &Transform::Position, &Transform::SetPosition)`.
    template <class T, class Getter, class Setter>
    static TweenProperty Of(const Ref<T>& object, Getter get, Setter set) {
        using Plain = std::remove_cvref_t<std::invoke_result_t<Getter, T&>>;
        T* pointer = &*object;
        return {
            {Weak{object}, [=] { return TweenValue(std::invoke(get, *pointer)); }},
            {Weak{object}, [=](const TweenValue& value) { std::invoke(set, *pointer, value.As<Plain>()); }},
            std::is_same_v<Plain, Quaternion>};
    }

    /// A field of `object`, which it does not keep alive.
    template <class Field>
    static TweenProperty OfField(const Weak<Object>& object, Field& field) {
        return {{object, [pointer = &field] { return TweenValue(*pointer); }},
                {object, [pointer = &field](const TweenValue& value) { *pointer = value.As<Field>(); }},
                std::is_same_v<Field, Quaternion>};
    }

    /// One number of this value; the others are left as they are whenever it is set.
    TweenProperty Part(float Vector4::* number) const;
};

}  // namespace Engine
