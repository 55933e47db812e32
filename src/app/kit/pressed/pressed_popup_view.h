#pragma once

#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "framework/views/view.h"

namespace Taviolo {

struct PressedPopupViewSerializedFields : ViewSerializedFields {
    SERIALIZED(Ref<CanvasGroup>, TweenRoot);
};

/// A note that shows while something is held. It takes no input, so the finger keeps its hold.
class APressedPopupView : public AView {
public:
    using SerializedFields = PressedPopupViewSerializedFields;
    SerializedFields& Fields() const { return FieldsAs<SerializedFields>(); }

    ViewDepth Depth() const final { return ViewDepth::Popup; }

protected:
    // Overrides call these.
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void ViewShown() override;

private:
    Ref<TweenSequence> _showSequence;
};

}  // namespace Taviolo
