#pragma once

#include "engine/ui/image.h"
#include "framework/tessark.h"

namespace Tessark::UI {

/// Shows only the band of its sprite from the reverse fill amount to the fill amount, such as the part of a
/// health bar that is about to be healed.
class DoubleFilledImage final : public Image {
public:
    /// From 0 to 1.
    float ReverseFillAmount() const { return _reverseFillAmount; }
    void SetReverseFillAmount(float amount);

private:
    void OnWake() override;
    void PopulateMesh(UiMesh& mesh) override;

    Rect BandOf(const Rect& whole, Axis axis) const;

    SERIALIZED(float, _reverseFillAmount);
};

}  // namespace Tessark::UI
