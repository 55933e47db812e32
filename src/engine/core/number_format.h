/*
 * Overloads that write a number by a letter style such as "N2" or by a picture; an empty style
 * means the general one.
 */
#pragma once

#include <string>
#include <string_view>

#include "engine/core/format.h"

// The number styles of `Format`.
namespace Engine::Detail {

std::string WriteNumber(FormatArg::Integer number, std::string_view style, const Culture& culture);
std::string WriteNumber(float number, std::string_view style, const Culture& culture);
std::string WriteNumber(double number, std::string_view style, const Culture& culture);

}  // namespace Engine::Detail
