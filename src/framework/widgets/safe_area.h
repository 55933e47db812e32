#pragma once

#include "engine/ui/ui_component.h"
#include "framework/tessark.h"

namespace Tessark::UI {

/// Anchors its rectangle to the part of a phone's screen that no notch or rounded corner covers.
class SafeArea final : public UiComponent {
public:
    /// In pixels; empty on anything but a phone.
    static Rect GetSafeArea();

    void SizeToSafeArea();

private:
    void OnWake() override;
    void OnUpdate() override;

    Rect _nativeSafeArea;
};

}  // namespace Tessark::UI
