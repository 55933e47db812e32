#pragma once

#include "engine/ui/ui_component.h"

namespace Engine {

/// Scales the canvas on its object so that a layout made for one resolution suits every screen. Without
/// one, a UI unit is a pixel.
class CanvasScaler final : public UiComponent {
public:
    enum class MatchMode {
        /// The canvas is never smaller than the reference resolution.
        Expand,
        /// Between the reference width (a match of 0) and the reference height (1).
        WidthOrHeight,
    };

    Vector2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 resolution);
    void MatchWidthOrHeight(float match);

    float ScaleFor(Vector2 screenSize) const;

protected:
    void OnEnable() override;

private:
    void Refit();

    SERIALIZED(Vector2, _referenceResolution, 1920.0f, 1080.0f);
    SERIALIZED(MatchMode, _matchMode, MatchMode::Expand);
    SERIALIZED(float, _match);
};

}  // namespace Engine
