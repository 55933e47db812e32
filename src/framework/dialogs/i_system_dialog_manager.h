#pragma once

#include "framework/dialogs/dialog_context.h"

namespace Tessark {

/// Shows dialogs above everything else, in any state. The app implements it.
class ISystemDialogManager {
public:
    virtual ~ISystemDialogManager() = default;

    virtual void Show(const Ref<DialogContext>& context) = 0;
    virtual bool IsAnyDialogShowing() const = 0;
};

}  // namespace Tessark
