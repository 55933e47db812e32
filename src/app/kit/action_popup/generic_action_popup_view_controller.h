#pragma once

#include <string>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "framework/popups/popup_controller.h"

namespace Taviolo {

/// One button of the action menu.
struct DGenericActionPopupButtonConfig {
    enum class ButtonType { Standard, Action, Negative };

    ButtonType Type = ButtonType::Standard;
    std::string LocalizationKey{};
    Engine::Action ClickAction{};
    /// The button asks for a second tap.
    bool RequireConfirmation = false;
};

/// On which side of its entry the menu opens.
enum class GenericActionPopupViewDirection { ToRight, ToLeft };

/// A small menu of actions beside a tapped list entry. A button runs its action and closes the menu.
class GenericActionPopupViewController final : public APopupController {
public:
    struct Context : ITransitionContext {
        Context(Ref<RectTransform> popperTransform,
                std::vector<DGenericActionPopupButtonConfig> buttonConfigs,
                Ref<RectTransform> boundsTransform, GenericActionPopupViewDirection direction)
            : PopperTransform(std::move(popperTransform)),
              ButtonConfigs(std::move(buttonConfigs)),
              BoundsTransform(std::move(boundsTransform)),
              Direction(direction) {}

        /// The entry.
        Ref<RectTransform> PopperTransform;
        std::vector<DGenericActionPopupButtonConfig> ButtonConfigs;
        /// What the menu stays inside; null for the screen.
        Ref<RectTransform> BoundsTransform;
        GenericActionPopupViewDirection Direction;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    bool ShouldBeRestoredFromHistory() const override { return false; }
};

}  // namespace Taviolo
