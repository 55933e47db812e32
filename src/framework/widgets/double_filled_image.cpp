/*
 * Draws one quad for the part of a sprite between two fill amounts. The area and the texture
 * coordinates are cut by the same fractions, so the picture is cropped rather than squeezed.
 * Waking forces a straight fill, which the cut relies on to have an axis.
 */
#include "framework/widgets/double_filled_image.h"

#include "engine/core/log.h"
#include "framework/widgets/image_extensions.h"

namespace Tessark::UI {
namespace {

constexpr float MIN_VISIBLE_FILL = 0.001f;
constexpr size_t QUAD_VERTICES = 4;
constexpr size_t QUAD_INDICES = 6;

}  // namespace

REGISTER_TYPE(DoubleFilledImage);

void DoubleFilledImage::SetReverseFillAmount(float amount) {
    // Clamped before it is compared, so going from 1 to 1.5 rebuilds nothing.
    if (Change(_reverseFillAmount, Math::Clamp01(amount))) {
        SetVerticesDirty();
    }
}

void DoubleFilledImage::OnWake() {
    ImageExtensions::ForceStraightFill(*this);
}

void DoubleFilledImage::PopulateMesh(UiMesh& mesh) {
    if (!ActiveSprite()) {
        Image::PopulateMesh(mesh);
        return;
    }
    // Room for its one band, made while it is empty: a heal that shows it first in the middle of a fight
    // does not allocate.
    mesh.vertices.reserve(QUAD_VERTICES);
    mesh.indices.reserve(QUAD_INDICES);
    if (FillAmount() < MIN_VISIBLE_FILL) {
        return;
    }
    const Rect area = ImageExtensions::GetDrawingDimensions(PreservesAspect(), *this, *ActiveSprite());
    if (const std::optional<Axis> axis = ImageExtensions::FillAxis(*this)) {
        mesh.AddQuad(BandOf(area, *axis), BandOf(ImageExtensions::OUTER_UV, *axis), GetColor());
        return;
    }
    LogError("Unsupported mode for DoubleFilledImage fill type");
    mesh.AddQuad(area, ImageExtensions::OUTER_UV, GetColor());
}

Rect DoubleFilledImage::BandOf(const Rect& whole, Axis axis) const {
    const float length = Along(whole.Size(), axis);
    // Capped at the fill amount, so the band shrinks to nothing instead of turning inside out.
    // With a length of 200, a fill of 0.75 and a reverse fill of 0.5, the cuts are 100 and 50,
    // which leaves 100 to 150.
    const float cutAtOrigin = length * std::min(_reverseFillAmount, FillAmount());
    const float cutAtOtherEnd = length * (1.0f - FillAmount());
    Vector2 min = whole.Min();
    Vector2 max = whole.Max();
    Along(min, axis) += FillOrigin() == 0 ? cutAtOrigin : cutAtOtherEnd;
    Along(max, axis) -= FillOrigin() == 0 ? cutAtOtherEnd : cutAtOrigin;
    return Rect::FromMinMax(min, max);
}

}  // namespace Tessark::UI
