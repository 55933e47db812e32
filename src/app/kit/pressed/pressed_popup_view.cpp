/*
 * Plays a pop-in each time the view is shown, from one sequence built when its asset loads.
 */
#include "app/kit/pressed/pressed_popup_view.h"

#include "app/kit/tween_util.h"
#include "engine/ui/graphic_raycaster.h"

namespace Taviolo {

void APressedPopupView::ViewAssetLoaded() {
    if (const Ref<GraphicRaycaster> raycaster = Fields().MainCanvas->GetComponent<GraphicRaycaster>()) {
        // Without its raycaster the canvas catches no touches.
        raycaster->SetEnabled(false);
    }
    _showSequence = TweenUtil::CreatePopInSequence(Fields().TweenRoot);
}

void APressedPopupView::ViewShuttingDown() {
    KillTween(_showSequence);
}

void APressedPopupView::ViewShown() {
    _showSequence->Restart();
}

}  // namespace Taviolo
