#pragma once

#include "engine/ui/graphic.h"

namespace Engine {

class Sprite;

/// Shows a sprite, or a plain rectangle without one.
class Image : public Graphic {
public:
    /// Sliced and filled images keep the border of a sprite that has one at its size.
    enum class ImageType { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    const Ref<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(const Ref<Sprite>& sprite);

    /// While set, it is shown in place of the sprite.
    void SetOverrideSprite(const Ref<Sprite>& sprite);
    const Ref<Sprite>& ActiveSprite() const { return _overrideSprite ? _overrideSprite : _sprite; }

    ImageType GetImageType() const { return _imageType; }
    void SetImageType(ImageType type) { SetProperty(_imageType, type); }
    bool PreservesAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve) { SetProperty(_preserveAspect, preserve); }
    bool FillsCenter() const { return _fillCenter; }
    void SetFillCenter(bool fill) { SetProperty(_fillCenter, fill); }

    /// Divides the size of the sprite's border.
    float PixelsPerUnit() const;

    /// From 0 to 1; only a filled image shows it.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { SetProperty(_fillAmount, Math::Clamp01(amount)); }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { SetProperty(_fillMethod, method); }

    /// Where the fill starts, counted from 0. Horizontal: left, right. Vertical: bottom, top. Quarter
    /// circles: the corners, and half circles: the edges, clockwise from the bottom left and the bottom.
    /// Full circles: bottom, right, top, left.
    int FillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { SetProperty(_fillOrigin, origin); }
    void SetFillClockwise(bool clockwise) { SetProperty(_fillClockwise, clockwise); }

    /// Gives the rectangle the sprite's own size.
    void SetNativeSize();

    Ref<Texture> MainTexture() const override;
    LayoutSizes Measure(Axis axis) const override;

protected:
    void PopulateMesh(UiMesh& mesh) override;

private:
    template <class T>
    void SetProperty(T& field, T value) {
        if (Change(field, value)) {
            SetVerticesDirty();
        }
    }

    bool IsSliced() const;
    Rect PictureRect() const;
    Rect FilledPart(const Rect& area) const;

    SERIALIZED_OPTIONAL(Ref<Sprite>, _sprite);
    SERIALIZED(ImageType, _imageType, ImageType::Sliced);
    SERIALIZED(bool, _preserveAspect);
    SERIALIZED(bool, _fillCenter, true);
    SERIALIZED(float, _pixelsPerUnit, 1.0f);
    SERIALIZED(FillMethod, _fillMethod, FillMethod::Horizontal);
    SERIALIZED(float, _fillAmount, 1.0f);
    SERIALIZED(int, _fillOrigin);
    SERIALIZED(bool, _fillClockwise, true);
    Ref<Sprite> _overrideSprite;
};

}  // namespace Engine
