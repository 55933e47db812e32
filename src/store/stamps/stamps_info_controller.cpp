/*
 * Runs the popup that pages through the stamp rules. The controller loads the view, keeps a
 * reference to it once it has loaded and passes its own ticks on. In the view, the arrows and a
 * timer both move one page index, and the arrows and pips are redrawn from that index after each
 * move. Using an arrow, or sliding on to the last page, sets a flag that ends the automatic
 * sliding.
 */
#include "store/stamps/stamps_info_controller.h"

#include <algorithm>

#include "engine/ui/button.h"
#include "framework/localization/localization_manager.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/services/contextual_message_controller.h"

namespace Taviolo {

REGISTER_TYPE(StampsInfoController);
REGISTER_VIEW(StampsInfoView);

void StampsInfoView::ViewAssetLoaded() {
    // Set ahead of the early return below, so a popup without pages holds the messages back too;
    // ViewShuttingDown lifts it again.
    _contextualMessageController->SuppressNewMessageGroups = true;
    APopupView::ViewAssetLoaded();
    auto& fields = Fields();
    if (fields.InfoSet.empty()) {
        return;
    }
    _setsCount = static_cast<int>(fields.InfoSet.size());
    if (_setsCount > 1) {
        fields.NavigateLeft->Clicked.Add({this, [this] { Navigate(-1); }});
        fields.NavigateRight->Clicked.Add({this, [this] { Navigate(1); }});
    }
    _currentInfoSetIndex = 0;
    UpdateArrowsAndPips();
    const uint32_t goldStamps = _gamedataDC->GetStampCountForType(Gamedata::StampType::Gold);
    fields.Intro1BottomText->SetText(_lm->Localize("STAMPS_INTRO_DESC", goldStamps));
    // With no gold stamps in the game data the sentence would promise 0 stamps, so the label is
    // hidden.
    fields.Intro1BottomText->GetSceneObject()->SetActive(goldStamps != 0);
}

void StampsInfoView::ViewShuttingDown() {
    if (HasFields()) {
        Fields().NavigateLeft->Clicked.Clear();
        Fields().NavigateRight->Clicked.Clear();
    }
    // Stands outside the HasFields check, so the messages resume even if the fields are gone.
    _contextualMessageController->SuppressNewMessageGroups = false;
    APopupView::ViewShuttingDown();
}

void StampsInfoView::UpdateArrowsAndPips() {
    auto& fields = Fields();
    fields.NavigateLeft->GetSceneObject()->SetActive(_setsCount > 1 && _currentInfoSetIndex > 0);
    fields.NavigateRight->GetSceneObject()->SetActive(_setsCount > 1 &&
                                                      _currentInfoSetIndex < _setsCount - 1);
    for (int pip = 0; pip < std::ssize(fields.Pips); ++pip) {
        fields.Pips[pip]->SetActive(pip == _currentInfoSetIndex);
    }
}

void StampsInfoView::Navigate(int step) {
    _isShownOnce = true;
    auto& fields = Fields();
    const int previous = _currentInfoSetIndex;
    // At either end the clamp keeps the page: with 3 pages, a step of 1 from index 2 gives 2
    // again. Hiding the previous page before showing the current one then leaves that page
    // visible.
    _currentInfoSetIndex = std::clamp(_currentInfoSetIndex + step, 0, _setsCount - 1);
    fields.InfoSet[previous]->SetActive(false);
    fields.InfoSet[_currentInfoSetIndex]->SetActive(true);
    UpdateArrowsAndPips();
}

void StampsInfoView::TickUpdate() {
    if (!HasFields() || _setsCount == 0 || _isShownOnce || _currentInfoSetIndex >= _setsCount - 1) {
        return;
    }
    _carouselTimer += Chronos::DeltaTimeS();
    if (_carouselTimer <= static_cast<float>(_gamedataDC->StampsInfoWaitBeforeAutoSlide())) {
        return;
    }
    _carouselTimer = 0.0f;
    auto& fields = Fields();
    fields.InfoSet[_currentInfoSetIndex]->SetActive(false);
    // With 3 pages, leaving index 1 makes 1 + 1 equal to 2, so the slide that brings up the last
    // page is also the final automatic one.
    if (_currentInfoSetIndex + 1 == _setsCount - 1) {
        _isShownOnce = true;
    }
    _currentInfoSetIndex = (_currentInfoSetIndex + 1) % _setsCount;
    fields.InfoSet[_currentInfoSetIndex]->SetActive(true);
    UpdateArrowsAndPips();
}

void StampsInfoController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    LoadView<StampsInfoView>({this, [this, completed](const Ref<StampsInfoView>& view) {
                                  _infoView = view;
                                  completed();
                              }});
}

void StampsInfoController::TickUpdate() {
    APopupController::TickUpdate();
    if (_infoView) {
        _infoView->TickUpdate();
    }
}

}  // namespace Taviolo
