#pragma once

#include <vector>

#include "framework/controls/label.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/popups/popup_controller.h"
#include "framework/popups/popup_view.h"

namespace Engine {
class Button;
}

namespace Taviolo {

class ContextualMessageController;

/// Asked of the stamp rules' popup; it has nothing to ask yet.
struct DStampsInfoViewAction {
    enum class Type {};

    Type ActionType{};
};
class GamedataDomainController;
class StampsInfoView;

/// The rules of the stamp card, a page at a time. The pages slide on by themselves until the last one shows
/// or the player takes over with the arrows.
class StampsInfoView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<Button>, NavigateLeft);
        SERIALIZED(Ref<Button>, NavigateRight);
        SERIALIZED(std::vector<Ref<SceneObject>>, InfoSet);
        SERIALIZED(std::vector<Ref<SceneObject>>, Pips);
        SERIALIZED(Ref<Label>, Intro1BottomText);
        SERIALIZED(float, WaitDurationBeforeAutoSlide, 3.0f);
    };

    void TickUpdate();

    int CurrentPage() const { return _currentInfoSetIndex; }
    bool IsShownOnce() const { return _isShownOnce; }

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void Navigate(int step);
    void UpdateArrowsAndPips();

    Inject<ContextualMessageController> _contextualMessageController{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    int _currentInfoSetIndex = 0;
    int _setsCount = 0;
    float _carouselTimer = 0.0f;
    bool _isShownOnce = false;
};

/// Opens the stamp card's rules.
class StampsInfoController final : public APopupController, public Handles<DStampsInfoViewAction> {
public:
    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    void TickUpdate() override;

private:
    void HandleDispatchAction(DStampsInfoViewAction) override {}

    Ref<StampsInfoView> _infoView;
};

}  // namespace Taviolo
