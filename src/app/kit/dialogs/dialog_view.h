#pragma once

#include <cstdint>
#include <string>

#include "app/kit/dialogs/dialog_actions.h"
#include "framework/controls/cost_button.h"
#include "framework/dialogs/dialog_context.h"
#include "framework/popups/popup_view.h"

namespace Tessark {
class SingleAssetRegistry;
}

namespace Taviolo {

class ClubDomainController;
class CostController;
class GamedataDomainController;
class PlayerDomainController;
struct DInventoryDeltaProcessedAction;

/// Shows one dialog request and reports the player's answer. All dialog views share one template.
class ADialogView : public AView, public Handles<DInventoryDeltaProcessedAction> {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<Button>, Scrim);
        SERIALIZED(Ref<Label>, TitleLabel);
        SERIALIZED(Ref<Label>, Text);
        SERIALIZED(Ref<Label>, CancelText);
        SERIALIZED(Ref<Button>, CancelButton);
        SERIALIZED(Ref<Label>, ButtonOneText);
        SERIALIZED(Ref<Button>, ButtonOne);
        SERIALIZED(Ref<CostButton>, CostButtonOne);
        SERIALIZED(Ref<RawImage>, OwnedCostItemImage);
        SERIALIZED(Ref<Label>, OwnedCostItemText);
    };

    ViewDepth Depth() const override { return ViewDepth::Message; }
    bool CoversTheScene() const override { return true; }
    bool CanTriggerContextualMessages() const override { return false; }
    std::string TemplateName() const final { return "DialogViewV2"; }

    void Configure(const DialogContext& context);
    /// A suppressed dialog is not drawn, but keeps its request.
    void Suppress(bool suppress);

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

private:
    /// One of the two plain buttons, which can trade their roles.
    struct Choice {
        Ref<Engine::Button> Button;
        Ref<Label> Caption;
    };

    void HandleDispatchAction(DInventoryDeltaProcessedAction action) override;

    Action Answer(DDialogViewAction::Type type);
    void ValidateFonts();
    void ConfigureCancel(const Choice& cancel, const DialogContext& context);
    void ConfigureConfirm(const Choice& confirm, const DialogContext& context);
    void ShowCost(const DialogContext::DCost& cost);
    void ShowOwnedAmount();
    std::string TextOr(const std::string& text, std::string_view defaultKey);

    Inject<PlayerDomainController> _playerDc{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<ClubDomainController> _clubDc{this};
    Inject<SingleAssetRegistry> _costTextureRegistry{this};
    Inject<CostController> _costController{this};

    uint64_t _currentCostItemId = CostButton::INVALID_COST_ID;
};

/// The dialog of a screen.
class DialogView final : public ADialogView {};

/// The app's dialog, which stays usable under a tip and above the scrims.
class SystemDialogView final : public ADialogView {
public:
    ViewDepth Depth() const override { return ViewDepth::System; }
    bool OverridesContextualMessageInput() const override { return true; }
};

}  // namespace Taviolo
