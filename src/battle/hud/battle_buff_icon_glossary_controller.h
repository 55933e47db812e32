#pragma once

#include <set>

#include "framework/popups/popup_controller.h"

namespace Taviolo {

/// The list of all status effects. It lives for the whole battle, and is only shown and hidden.
class BattleBuffIconGlossaryController final : public APopupController {
public:
    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;

    /// The effects of these icon types come first.
    void SetActiveBuffTypes(const std::set<uint32_t>& iconTypes);
    void Show(bool show);
    bool IsShowing() const;
    /// False when its view could not be loaded.
    bool HasView() const { return static_cast<bool>(_view); }
};

}  // namespace Taviolo
