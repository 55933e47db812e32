#include "engine/ui/raw_image.h"

#include "engine/render/texture.h"

namespace Engine {

REGISTER_TYPE(RawImage);

void RawImage::SetTexture(const Ref<Texture>& texture) {
    if (Change(_texture, texture)) {
        SetVerticesDirty();
    }
}

void RawImage::SetUvRect(const Rect& uvRect) {
    if (Change(_uvRect, uvRect)) {
        SetVerticesDirty();
    }
}

void RawImage::SetPreserveAspect(bool preserve) {
    if (Change(_preserveAspect, preserve)) {
        SetVerticesDirty();
    }
}

void RawImage::SetNativeSize() {
    if (_texture) {
        HostRect().SetSize(NativeSize());
    }
}

Ref<Texture> RawImage::MainTexture() const {
    return _texture;
}

void RawImage::PopulateMesh(UiMesh& mesh) {
    const bool keepsAspect = _preserveAspect && _texture;
    mesh.AddQuad(keepsAspect ? RectWithAspectOf(NativeSize()) : HostRect().GetRect(), _uvRect, GetColor());
}

Vector2 RawImage::NativeSize() const {
    return {std::abs(_uvRect.width) * static_cast<float>(_texture->Width()),
            std::abs(_uvRect.height) * static_cast<float>(_texture->Height())};
}

}  // namespace Engine
