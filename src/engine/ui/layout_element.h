#pragma once

#include "engine/ui/layout.h"
#include "engine/ui/ui_component.h"

namespace Engine {

/// Overrides the sizes that its object asks of a layout, or takes the object out of its parent's layout.
/// A negative size overrides nothing.
class LayoutElement final : public UiComponent {
public:
    bool IgnoresLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool ignore);

    LayoutSizes Sizes(Axis axis) const;
    void SetMinWidth(float width) { SetSize(_minWidth, width); }
    void SetMinHeight(float height) { SetSize(_minHeight, height); }
    void SetPreferredWidth(float width) { SetSize(_preferredWidth, width); }
    void SetPreferredHeight(float height) { SetSize(_preferredHeight, height); }
    void SetFlexibleWidth(float share) { SetSize(_flexibleWidth, share); }
    void SetFlexibleHeight(float share) { SetSize(_flexibleHeight, share); }

    void OnAttached() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetSize(float& field, float value);
    void MarkDirty();

    SERIALIZED(bool, _ignoreLayout);
    SERIALIZED(float, _minWidth, -1.0f);
    SERIALIZED(float, _minHeight, -1.0f);
    SERIALIZED(float, _preferredWidth, -1.0f);
    SERIALIZED(float, _preferredHeight, -1.0f);
    SERIALIZED(float, _flexibleWidth, -1.0f);
    SERIALIZED(float, _flexibleHeight, -1.0f);
};

}  // namespace Engine
