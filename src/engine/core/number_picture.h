#pragma once

#include <string>
#include <string_view>

#include "engine/core/culture.h"
#include "engine/core/decimal_digits.h"

namespace Engine::Detail {

/// Puts `separator` between the thousands.
std::string GroupDigits(std::string_view digits, std::string_view separator);

/// Writes a number by a picture such as "#,0.0#". Up to three, apart by ";", serve positive numbers, negative
/// ones and zero.
std::string WriteByPicture(DecimalDigits number, std::string_view picture, const Culture& culture);

}  // namespace Engine::Detail
