#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/kit/dialogs/dialog_actions.h"
#include "framework/assets/asset_dependent_lifecycle_object.h"
#include "framework/dialogs/dialog_context.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/views/view_actions.h"
#include "framework/views/view_controller.h"

namespace Taviolo {

/// Owns one dialog view and a stack of requests. It shows the top request, and turns the player's answer into
/// that request's callbacks. All texts are localized already.
class ADialogManager : public Object,
                       public IAssetDependentLifecycleObject,
                       public Handles<DDialogViewAction, DViewAction> {
public:
    /// How long a new dialog ignores taps on its scrim, which were meant for what it has covered.
    static constexpr float IGNORE_INPUT_DURATION_S = 0.5f;

    void Initialize(Action finished) override { LoadAssets(finished); }
    void Shutdown() override;
    /// Also finishes when the template cannot be had, so that its owner still starts. Loading again before a
    /// release keeps the view that is there, with the dialog it shows, or waits for the one on its way.
    void LoadAssets(Action finished) override;
    /// Drops the pending requests without their callbacks.
    void ReleaseAssets() override;
    void TickUpdate();

    virtual bool IsAnyDialogShowing() const { return !_dialogStack.empty(); }
    /// Whether the top request has that id.
    bool IsShowing(std::string_view dialogId) const;

    /// Replaces the requests that do not persist, without their callbacks.
    virtual void Show(const Ref<DialogContext>& context);
    /// A message with one button. A tap on the scrim acknowledges it too.
    void Alert(const std::string& alertText, Action acknowledged = nullptr);
    /// A question. An empty `buttonText` reads "OK".
    void Confirm(const std::string& confirmText, const std::string& buttonText, Action confirmed,
                 Action canceled = nullptr);

protected:
    /// Whether a request with that id waits anywhere on the stack, on top or under later ones.
    bool IsPending(std::string_view dialogId) const;
    /// Takes the requests with these ids off the stack, without their callbacks, wherever they wait, and then
    /// shows `context` as `Show` does.
    void ShowInstead(std::span<const char* const> replacedIds, const Ref<DialogContext>& context);

    /// Calls `LoadViewOf` with the class of this manager's view.
    virtual void LoadView(Action finished) = 0;

    template <class TDialogView>
    void LoadViewOf(Action finished) {
        const auto keepView = [this, finished](const Ref<TDialogView>& view) {
            _view = view;
            finished();
        };
        _viewController->Load<TDialogView>({this, keepView}, {this, &ADialogManager::IsShutdown}, false,
                                           nullptr, finished);
    }

    Inject<DispatchSystem> _dispatchSystem{this};
    /// Null until it has loaded.
    Ref<ADialogView> _view;

private:
    void HandleDispatchAction(DDialogViewAction action) override;
    void HandleDispatchAction(DViewAction action) override;

    bool IsShutdown() const { return _isShutdown; }
    void ViewLoadEnded();
    bool IsIgnoringInput() const { return _ignoreInputCountdownS > 0.0f; }
    void ShowTopDialog();
    void DismissWithAction(DDialogViewAction::Type type);

    Inject<ViewController> _viewController{this};

    std::vector<Ref<DialogContext>> _dialogStack;
    /// The `finished` of each load asked for while the view is on its way; not empty while a load runs.
    std::vector<Action> _waitingForView;
    float _ignoreInputCountdownS = 0.0f;
    bool _isShutdown = false;
};

/// The dialogs of one screen, below the scrims. Every owner gets its own, and initializes, ticks and shuts it
/// down with itself.
class DialogManager final : public ADialogManager {
public:
    /// Asks to pay. `confirmed` runs only if the player can; an empty `buyButtonText` reads "Buy".
    void ConfirmBuy(const std::string& confirmBuyText, const std::string& buyButtonText, uint64_t costItemId,
                    uint64_t costAmount, Action confirmed);
    void ConfirmBuy(const std::string& confirmBuyText, uint64_t costItemId, uint64_t costAmount,
                    Action confirmed);

private:
    void LoadView(Action finished) override;
};

}  // namespace Taviolo
