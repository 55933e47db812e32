/*
 * Works out where a sprite lands on its graphic and how borders fit a rectangle, and translates
 * fill methods into axes. Nothing here keeps state, and only ForceStraightFill changes the image
 * it is given.
 */
#include "framework/widgets/image_extensions.h"

#include "engine/ui/rect_transform.h"
#include "framework/util/engine_util.h"

namespace Tessark::UI::ImageExtensions {
namespace {

// Shrinks both sides in proportion: 30 and 10 in a size of 20 become 15 and 5. The test for zero
// keeps a negative size from causing a division by zero.
void FitBorders(float& near, float& far, float size) {
    const float sum = near + far;
    if (sum != 0.0f && sum > size) {
        near *= size / sum;
        far *= size / sum;
    }
}

}  // namespace

Rect GetDrawingDimensions(bool shouldPreserveAspect, const Graphic& graphic, const Sprite& activeSprite) {
    const RectTransform& transform = *graphic.GetRectTransform();
    Vector2 scale = EngineUtil::DivideComponents(transform.Size(), activeSprite.Size());
    Vector2 size = transform.Size();
    // A sprite of 100 by 50 on a graphic of 200 by 200 has scales 2 and 4; the smaller wins, and
    // it is drawn at 200 by 100.
    if (shouldPreserveAspect && activeSprite.Size().x > 0.0f && activeSprite.Size().y > 0.0f) {
        scale = Vector2::One() * std::min(scale.x, scale.y);
        size = activeSprite.Size() * scale;
    }
    // Local coordinates start at the pivot, so a picture made smaller than its graphic also lines
    // up by the pivot.
    const Vector2 corner = -size * transform.Pivot();
    const Edges& outset = activeSprite.Outset();
    return Rect::FromMinMax(corner - Vector2{outset.left, outset.bottom} * scale,
                            corner + size + Vector2{outset.right, outset.top} * scale);
}

Edges GetAdjustedBorders(Edges border, const Rect& rect) {
    FitBorders(border.left, border.right, rect.width);
    FitBorders(border.bottom, border.top, rect.height);
    return border;
}

std::optional<Axis> FillAxis(const Image& image) {
    switch (image.GetFillMethod()) {
        case Image::FillMethod::Horizontal:
            return Axis::Horizontal;
        case Image::FillMethod::Vertical:
            return Axis::Vertical;
        default:
            return std::nullopt;
    }
}

void ForceStraightFill(Image& image) {
    image.SetImageType(Image::ImageType::Filled);
    if (!FillAxis(image)) {
        image.SetFillMethod(Image::FillMethod::Horizontal);
    }
}

}  // namespace Tessark::UI::ImageExtensions
