#pragma once

#include "engine/ui/graphic.h"

namespace Engine {

/// Shows a texture, or a part of one: a downloaded picture, or what a camera rendered.
class RawImage : public Graphic {
public:
    const Ref<Texture>& GetTexture() const { return _texture; }
    void SetTexture(const Ref<Texture>& texture);
    const Rect& UvRect() const { return _uvRect; }
    void SetUvRect(const Rect& uvRect);
    bool PreservesAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve);

    /// Gives the rectangle the size of the pixels shown.
    void SetNativeSize();

    /// Numbers each picture asked for it, so that one asked for before another and loaded after it is known
    /// and not shown over the later one, as a row's picture for the entry that it showed before.
    uint64_t AskForPicture() { return ++_picturesAsked; }
    bool IsLastAsked(uint64_t ask) const { return ask == _picturesAsked; }

    Ref<Texture> MainTexture() const override;

protected:
    void PopulateMesh(UiMesh& mesh) override;

private:
    Vector2 NativeSize() const;

    SERIALIZED_OPTIONAL(Ref<Texture>, _texture);
    SERIALIZED(Rect, _uvRect, 0.0f, 0.0f, 1.0f, 1.0f);
    SERIALIZED(bool, _preserveAspect);
    uint64_t _picturesAsked = 0;
};

}  // namespace Engine
