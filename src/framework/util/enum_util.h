#pragma once

#include <string_view>

#include "engine/core/enum.h"
#include "engine/core/strings.h"
#include "framework/tessark.h"

namespace Tessark::EnumUtil {

/// Reads an enumerator's name in any case, or a number, even one that no enumerator has.
template <Enumeration E>
E Parse(std::string_view enumString, E defaultValue) {
    if (const auto number = Strings::Parse<std::underlying_type_t<E>>(enumString)) {
        return static_cast<E>(*number);
    }
    return ParseEnum<E>(Strings::Trim(enumString)).value_or(defaultValue);
}

}  // namespace Tessark::EnumUtil
