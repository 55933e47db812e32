#pragma once

#include <cstdint>
#include <string>

#include "framework/localization/localization_manager.h"

namespace Taviolo::LocalizationExtensions {

/// The message for a failed call; empty when there is none. The fallback stands in for the generic error too.
std::string LocalizeError(Tessark::LocalizationManager& lm, int64_t errorCode,
                          const std::string& fallbackLocKey = {});

/// The same, but a code without a message of its own is shown as a number.
std::string LocalizeErrorOrCode(Tessark::LocalizationManager& lm, int64_t errorCode);

}  // namespace Taviolo::LocalizationExtensions
