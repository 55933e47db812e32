#include "engine/ui/raw_image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/texture.h"
#include "engine/scene/time.h"

namespace Engine {

REGISTER_TYPE(RawImage);

namespace {

// The sign's plate, dots and mark: light on a dim plate, so that it reads on a pale tile and a dark one.
constexpr Color PLATE{0.0f, 0.0f, 0.0f, 0.22f};
constexpr Color DOT{1.0f, 1.0f, 1.0f, 0.9f};
constexpr float DOT_LEAST_ALPHA = 0.2f;
constexpr Color MARK{1.0f, 1.0f, 1.0f, 0.55f};

void AddTriangle(UiMesh& mesh, Vector2 a, Vector2 b, Vector2 c, Color32 color) {
    const auto first = static_cast<uint32_t>(mesh.vertices.size());
    for (const Vector2 corner : {a, b, c}) {
        mesh.vertices.push_back({{corner.x, corner.y, 0}, color, {0, 0}});
    }
    mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2});
}

}  // namespace

void RawImage::SetTexture(const Ref<Texture>& texture) {
    SetStanding(Stand::Nothing);
    if (Change(_texture, texture)) {
        SetVerticesDirty();
    }
}

void RawImage::SetStanding(Stand stand) {
    if (Change(_stand, stand)) {
        SetVerticesDirty();
    }
}

void RawImage::AwaitPicture() {
    SetAlpha(0.0f);
    SetStanding(Stand::Coming);
}

void RawImage::ShowPicture(const Ref<Texture>& texture, float alpha) {
    if (!texture) {
        SetAlpha(0.0f);
        SetStanding(Stand::Failed);
        return;
    }
    SetTexture(texture);
    SetAlpha(alpha);
}

void RawImage::ClearPicture() {
    AskForPicture();
    SetTexture(nullptr);
    SetAlpha(0.0f);
}

void RawImage::OnUpdate() {
    // The ring turns: the canvas draws it again each frame while it stands.
    if (_stand == Stand::Coming) {
        SetVerticesDirty();
    }
}

void RawImage::Draw(DrawList& list, const Matrix4& toCanvas, Color tint) {
    // While its picture comes or after it was lost, the image shows the sign alone: not the picture of the
    // entry before, nor the plain box of no texture, though a tint given since, as a locked entry's grey, has
    // made the image opaque again.
    if (_stand == Stand::Nothing) {
        Graphic::Draw(list, toCanvas, tint);
        return;
    }
    _sign.Clear();
    BuildSign(_sign, Time::UnscaledNowS());
    list.Add(_sign, toCanvas, tint, nullptr);
}

void RawImage::BuildSign(UiMesh& mesh, float nowS) const {
    const Rect rect = HostRect().GetRect();
    if (rect.width <= 0.0f || rect.height <= 0.0f) {
        return;
    }
    mesh.AddQuad(rect, {0, 0, 1, 1}, PLATE);
    const float side = std::clamp(std::min(rect.width, rect.height) * SIGN_SHARE, SIGN_MIN, SIGN_MAX);
    const Vector2 centre = rect.Center();
    if (_stand == Stand::Coming) {
        // A ring of dots, the brightest going round once a turn and the others fading behind it.
        const float radius = side * 0.5f;
        const float dot = side * 0.16f;
        const float turn = std::fmod(nowS / TURN_S, 1.0f);
        for (int index = 0; index < SIGN_DOTS; ++index) {
            const float share = static_cast<float>(index) / SIGN_DOTS;
            const float angle = 2.0f * std::numbers::pi_v<float> * share;
            const Vector2 at = centre + Vector2{std::sin(angle), std::cos(angle)} * (radius - dot * 0.5f);
            const float behind = std::fmod(turn - share + 1.0f, 1.0f);
            const float alpha = DOT_LEAST_ALPHA + (1.0f - DOT_LEAST_ALPHA) * (1.0f - behind);
            mesh.AddQuad({at.x - dot * 0.5f, at.y - dot * 0.5f, dot, dot}, {0, 0, 1, 1},
                         DOT.WithAlpha(DOT.a * alpha));
        }
        return;
    }
    // A picture's frame with a hill and a sun in it: a picture belongs here, and this one did not come.
    const float half = side * 0.5f;
    const float band = std::max(2.0f, side * 0.06f);
    const Rect frame{centre.x - half, centre.y - half * 0.8f, side, side * 0.8f};
    mesh.AddQuad({frame.x, frame.y, frame.width, band}, {0, 0, 1, 1}, MARK);
    mesh.AddQuad({frame.x, frame.YMax() - band, frame.width, band}, {0, 0, 1, 1}, MARK);
    mesh.AddQuad({frame.x, frame.y, band, frame.height}, {0, 0, 1, 1}, MARK);
    mesh.AddQuad({frame.XMax() - band, frame.y, band, frame.height}, {0, 0, 1, 1}, MARK);
    const float floor = frame.y + band;
    AddTriangle(mesh, {frame.x + band, floor}, {frame.x + frame.width * 0.42f, floor + frame.height * 0.55f},
                {frame.x + frame.width * 0.75f, floor}, MARK);
    const float sun = side * 0.14f;
    mesh.AddQuad({frame.XMax() - band - sun * 1.6f, frame.YMax() - band - sun * 1.6f, sun, sun}, {0, 0, 1, 1},
                 MARK);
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
