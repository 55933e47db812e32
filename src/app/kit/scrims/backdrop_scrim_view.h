#pragma once

#include "app/kit/scrims/scrim_view.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"

namespace Taviolo {

/// Hides one screen giving way to the next. While it is up, loading comes before the frame rate.
class BackdropScrimView final : public AScrimView {
public:
    VIEW_FIELDS(AScrimView) {
        SERIALIZED(Ref<Engine::CanvasGroup>, CanvasGroup);
        SERIALIZED(float, HideDuration);
    };

    /// Fades out, and then hides the view.
    void Hide();
    bool IsHiding() const { return _hideSequence->IsPlaying(); }

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void ViewShown() override;
    void ViewHidden() override;

    Ref<TweenSequence> _revealSequence;
    Ref<TweenSequence> _hideSequence;
};

}  // namespace Taviolo
