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

    /// What stands in the picture's place while it is hidden for want of one: nothing, a turning ring of dots
    /// while it is on its way, or a plain picture mark where it could not be had. Either is drawn in the
    /// picture's stead, whatever the image's tint. A texture given ends both.
    enum class Stand : uint8_t { Nothing, Coming, Failed };
    Stand Standing() const { return _stand; }
    void SetStanding(Stand stand);
    /// For a picture that comes by another way than the texture loaders (a cache, or one load that several
    /// images share): hidden, with the sign in its place, until `ShowPicture` is told what came of it.
    void AwaitPicture();
    /// The picture that came, shown at `alpha`; null where none could be had, which leaves the mark there.
    void ShowPicture(const Ref<Texture>& texture, float alpha = 1.0f);
    /// For an entry that has no picture: nothing shows, neither a picture, nor a sign, nor the plain box that
    /// an image without a texture draws; a picture asked for before, that comes after, is not shown.
    void ClearPicture();

    Ref<Texture> MainTexture() const override;
    void Draw(DrawList& list, const Matrix4& toCanvas, Color tint) override;

    /// The sign's turn, in seconds.
    static constexpr float TURN_S = 0.9f;
    static constexpr int SIGN_DOTS = 8;
    /// The sign's share of the picture's smaller side, and its bounds in pixels.
    static constexpr float SIGN_SHARE = 0.36f;
    static constexpr float SIGN_MIN = 20.0f;
    static constexpr float SIGN_MAX = 88.0f;

protected:
    void PopulateMesh(UiMesh& mesh) override;

private:
    void OnUpdate() override;
    Vector2 NativeSize() const;
    /// The sign as it stands at this moment, in the object's own space.
    void BuildSign(UiMesh& mesh, float nowS) const;

    SERIALIZED_OPTIONAL(Ref<Texture>, _texture);
    SERIALIZED(Rect, _uvRect, 0.0f, 0.0f, 1.0f, 1.0f);
    SERIALIZED(bool, _preserveAspect);
    uint64_t _picturesAsked = 0;
    Stand _stand = Stand::Nothing;
    UiMesh _sign;
};

}  // namespace Engine
