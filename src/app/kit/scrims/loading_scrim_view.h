#pragma once

#include <optional>
#include <string>

#include "app/kit/scrims/scrim_view.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"

namespace Taviolo {

/// Blocks the screen while the player waits for a request or another screen.
class LoadingScrimView final : public AScrimView {
public:
    VIEW_FIELDS(AScrimView) {
        SERIALIZED(Ref<SceneObject>, LightScrim);
        SERIALIZED(Ref<SceneObject>, HeavyScrim);
        SERIALIZED(Ref<SceneObject>, LabelParent);
        SERIALIZED(Ref<UI::Label>, Label);
        SERIALIZED(Ref<Engine::CanvasGroup>, CanvasGroup);
    };

    /// An empty text hides the label. The argument, if any, fills the text's placeholder.
    void SetLabelText(const std::string& labelText, std::optional<float> labelTextArg);

    /// The look of the next show.
    bool HeavyScrim = false;

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void ViewShown() override;
    void ViewHidden() override;

    Ref<TweenSequence> _revealSequence;
};

}  // namespace Taviolo
