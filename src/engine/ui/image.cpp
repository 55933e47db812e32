/*
 * Turns a sprite, or the lack of one, into the size that a layout asks for and the triangles that
 * are drawn. The methods go by ActiveSprite, which puts the override before the plain sprite.
 * PopulateMesh settles the rectangle first, then hands a radial fill to RadialFill and the rest to
 * a SliceGrid, which FilledPart cuts for a straight fill. A new sprite dirties the layout, since
 * Measure depends on it.
 */
#include "engine/ui/image.h"

#include "engine/render/sprite.h"
#include "engine/ui/image_meshes.h"

namespace Engine {
namespace {

// It is a divisor, so a serialized zero or negative value must not get through.
constexpr float MIN_PIXELS_PER_UNIT = 0.01f;

}  // namespace

REGISTER_TYPE(Image);

void Image::SetSprite(const Ref<Sprite>& sprite) {
    if (Change(_sprite, sprite)) {
        SetLayoutDirty();
    }
}

void Image::SetOverrideSprite(const Ref<Sprite>& sprite) {
    if (Change(_overrideSprite, sprite)) {
        SetLayoutDirty();
    }
}

float Image::PixelsPerUnit() const {
    return std::max(_pixelsPerUnit, MIN_PIXELS_PER_UNIT);
}

void Image::SetNativeSize() {
    if (const Ref<Sprite>& sprite = ActiveSprite()) {
        HostRect().SetSize(sprite->Size() / PixelsPerUnit());
    }
}

Ref<Texture> Image::MainTexture() const {
    return ActiveSprite() ? ActiveSprite()->GetTexture() : nullptr;
}

LayoutSizes Image::Measure(Axis axis) const {
    const Ref<Sprite>& sprite = ActiveSprite();
    if (!sprite) {
        return {};
    }
    const Edges& border = sprite->Border();
    const Vector2 rims{border.left + border.right, border.bottom + border.top};
    // A sliced picture asks just for its border: rims of 10 and 12 at two pixels per unit make a
    // width of 11.
    return {.Preferred = Along(IsSliced() ? rims : sprite->Size(), axis) / PixelsPerUnit()};
}

void Image::PopulateMesh(UiMesh& mesh) {
    // Room for the most that an image shows, the nine parts of a sliced one, made with its first drawing: a
    // bar that is empty then and fills in the middle of a fight does not allocate.
    constexpr size_t MOST_QUADS = 9;
    mesh.vertices.reserve(4 * MOST_QUADS);
    mesh.indices.reserve(6 * MOST_QUADS);
    const Rect rect = PictureRect();
    if (rect.IsEmpty()) {
        return;
    }
    const Sprite* sprite = ActiveSprite().Get();
    const bool isStraight = _fillMethod == FillMethod::Horizontal || _fillMethod == FillMethod::Vertical;
    if (_imageType == ImageType::Filled && !isStraight) {
        const RadialFill fill{_fillMethod, _fillOrigin, _fillClockwise, _fillAmount};
        fill.AddTo(mesh, SliceGrid::Stretched(rect, sprite).Area(), GetColor());
        return;
    }
    const SliceGrid grid =
        IsSliced() ? SliceGrid::Sliced(rect, *sprite, PixelsPerUnit()) : SliceGrid::Stretched(rect, sprite);
    // A stretched grid has its whole picture in the middle cell, so it draws that cell even with
    // the centre turned off.
    grid.AddTo(mesh, FilledPart(grid.Area()), GetColor(), _fillCenter || !IsSliced());
}

bool Image::IsSliced() const {
    return _imageType != ImageType::Simple && ActiveSprite() && ActiveSprite()->HasBorder();
}

Rect Image::PictureRect() const {
    const bool keepsAspect = _preserveAspect && ActiveSprite() && !IsSliced();
    return keepsAspect ? RectWithAspectOf(ActiveSprite()->Size()) : HostRect().GetRect();
}

Rect Image::FilledPart(const Rect& area) const {
    if (_imageType != ImageType::Filled) {
        return area;
    }
    const Axis axis = _fillMethod == FillMethod::Horizontal ? Axis::Horizontal : Axis::Vertical;
    // The fill cuts the picture and does not squeeze it: an area 200 wide at 0.25 loses 150, from
    // its right for origin 0 and from its left for any other.
    const float unfilled = Along(area.Size(), axis) * (1.0f - _fillAmount);
    Vector2 min = area.Min();
    Vector2 max = area.Max();
    if (_fillOrigin == 0) {
        Along(max, axis) -= unfilled;
    } else {
        Along(min, axis) += unfilled;
    }
    return Rect::FromMinMax(min, max);
}

}  // namespace Engine
