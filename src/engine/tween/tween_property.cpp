/*
 * Narrows a property to one of its four numbers; each set reads the whole value afresh, so the
 * other numbers keep their present state.
 */
#include "engine/tween/tween_property.h"

namespace Engine {

TweenProperty TweenProperty::Part(float Vector4::* number) const {
    return {{Unowned, [get = Get, number] { return TweenValue(get().Numbers.*number); }},
            {Unowned, [whole = *this, number](const TweenValue& part) {
                 TweenValue value = whole.Get();
                 value.Numbers.*number = part.As<float>();
                 whole.Set(value);
             }}};
}

}  // namespace Engine
