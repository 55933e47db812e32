/*
 * Tells whether an Any holds something, counting a null Ref as nothing, and names its type for
 * messages.
 */
#include "engine/core/any.h"

#include <stdexcept>

namespace Engine {

bool Any::HasValue() const {
    const auto* object = std::any_cast<Ref<Object>>(&_value);
    return object != nullptr ? static_cast<bool>(*object) : _value.has_value();
}

std::string Any::TypeName() const {
    if (!HasValue()) {
        return "nothing";
    }
    const auto* object = std::any_cast<Ref<Object>>(&_value);
    // A held Ref goes by its object's own type; the check above has ruled out a null one.
    return (object != nullptr ? (*object)->GetType() : Type::From(_value.type())).FullName();
}

void Any::ThrowWrongType(const std::type_info& wanted) const {
    throw std::invalid_argument("Expected " + Type::From(wanted).FullName() + " but found " + TypeName());
}

}  // namespace Engine
