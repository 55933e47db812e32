/*
 * Works out how many pixels one canvas unit takes on a screen of a given size. The setters and
 * enabling lead to `Refit`, which has the canvas fit itself again.
 */
#include "engine/ui/canvas_scaler.h"

#include "engine/ui/canvas.h"

namespace Engine {

REGISTER_TYPE(CanvasScaler);

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    _referenceResolution = resolution;
    Refit();
}

void CanvasScaler::MatchWidthOrHeight(float match) {
    _matchMode = MatchMode::WidthOrHeight;
    _match = match;
    Refit();
}

float CanvasScaler::ScaleFor(Vector2 screenSize) const {
    // Sides below 1 count as 1, so that no ratio divides by zero.
    const Vector2 reference = Max(_referenceResolution, Vector2::One());
    const float byWidth = std::max(screenSize.x, 1.0f) / reference.x;
    const float byHeight = std::max(screenSize.y, 1.0f) / reference.y;
    if (_matchMode == MatchMode::Expand) {
        // At 960 x 1080 against 1920 x 1080 the ratios are 0.5 and 1; 0.5 keeps the whole
        // reference width.
        return std::min(byWidth, byHeight);
    }
    // A geometric mean, so that twice the width and half the height cancel out.
    return std::pow(byWidth, 1.0f - _match) * std::pow(byHeight, _match);
}

void CanvasScaler::OnEnable() {
    Refit();
}

void CanvasScaler::Refit() {
    if (const Weak<Canvas>& canvas = HostRect().Parts().canvas) {
        canvas->FitToScreen();
    }
}

}  // namespace Engine
