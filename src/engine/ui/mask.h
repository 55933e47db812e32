#pragma once

#include "engine/ui/ui_component.h"

namespace Engine {

/// Cuts the children to the opaque parts of the graphic on its object. For an upright rectangle,
/// `RectMask` is cheaper.
class Mask final : public UiComponent {
public:
    bool ShowsMaskGraphic() const { return _showMaskGraphic; }
    void SetShowMaskGraphic(bool show);

    void OnAttached() override;

private:
    SERIALIZED(bool, _showMaskGraphic, true);
};

}  // namespace Engine
