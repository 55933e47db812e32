/*
 * Declares a popup whose text comes wholly from its context, so the same view can show any pair of
 * localization keys.
 */
#pragma once

#include <string>

#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "framework/controls/label.h"
#include "framework/popups/popup_controller.h"
#include "framework/popups/popup_view.h"

namespace Taviolo {

/// A localized title over a localized text, popping in as it is shown.
class ExpeditionInfoPopupView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<Label>, Title);
        SERIALIZED(Ref<Label>, InfoText);
        // Optional: without it the popup appears with no pop-in.
        SERIALIZED_OPTIONAL(Ref<CanvasGroup>, AnimationRoot);
    };

    void SetData(const std::string& nameKey, const std::string& infoKey);

protected:
    void ViewShuttingDown() override;
    void ViewShown() override;
    void ViewHidden() override;

private:
    // Kept so that a running pop-in can be killed when the view goes away or is shown again.
    Ref<Tween> _popInSequence;
};

/// Tells how the club expedition goes.
class ExpeditionInfoPopupController final : public APopupController {
public:
    struct Context : ITransitionContext {
        Context(std::string nameKey, std::string infoKey)
            : NameKey(std::move(nameKey)), InfoKey(std::move(infoKey)) {}

        // Both are localization keys, not finished text; the view looks them up in SetData.
        std::string NameKey;
        std::string InfoKey;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    void Shutdown() override;

private:
    Ref<Context> _context;
    Ref<ExpeditionInfoPopupView> _view;
};

}  // namespace Taviolo
