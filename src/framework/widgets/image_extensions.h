#pragma once

#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "framework/tessark.h"

/// What the images that build their own meshes have in common.
namespace Tessark::UI::ImageExtensions {

/// The texture coordinates of a whole sprite.
inline constexpr Rect OUTER_UV{0.0f, 0.0f, 1.0f, 1.0f};

/// The area that the sprite's texture covers when it is stretched over the graphic, its overhang included.
Rect GetDrawingDimensions(bool shouldPreserveAspect, const Graphic& graphic, const Sprite& activeSprite);
/// The border, shrunk on each axis on which the rectangle is too small for it.
Edges GetAdjustedBorders(Edges border, const Rect& rect);

/// None for the radial methods.
std::optional<Axis> FillAxis(const Image& image);
/// Makes the image a filled one, and a radial fill a horizontal one.
void ForceStraightFill(Image& image);

}  // namespace Tessark::UI::ImageExtensions
