#pragma once

#include "engine/render/texture.h"

namespace Engine {

/// A texture that a camera draws into (Camera::SetTargetTexture). It has a depth buffer, and is
/// transparent until it is drawn.
class RenderTexture final : public Texture {
public:
    RenderTexture(int width, int height, int samples = 1);

    int Samples() const { return _samples; }

    /// Create is implied by the first camera that is given the texture. Release frees its memory.
    void Create() { _isCreated = true; }
    void Release();
    bool IsCreated() const { return _isCreated; }

    /// What its cameras see now. Slow: it draws and waits for the result.
    Bitmap ReadPixels();

private:
    int _samples;
    bool _isCreated = false;
};

}  // namespace Engine
