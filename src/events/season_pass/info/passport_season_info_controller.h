#pragma once

#include "framework/popups/popup_controller.h"

namespace Taviolo {

/// Explains the season pass. It opens without a context.
class PassportSeasonInfoController : public APopupController {};

}  // namespace Taviolo
