#pragma once

#include <string_view>

#include "engine/core/ref.h"

namespace Engine {
class Font;
class Material;
class Mesh;
class Sprite;
class Texture;
}  // namespace Engine

/// Art made from one-line descriptions: a kind, some words, and `key=value` options (see docs/art.md).
///
///     panel radius=24 fill=#446,#223 border=3,#fff shadow=8
///     portrait fox face fill=#f93,#a31
///     capsule radius=0.4 height=1.8
///     lit color=#f80 emissive=#400
///
/// Each call makes a new asset, which is cheap: pixels and triangles are made only when they are drawn.
/// A faulty description throws an error that says what is wrong with it.
namespace Engine::Art {

/// Equal descriptions share one texture.
Ref<Sprite> SpriteOf(std::string_view description);
/// Any picture, or "target size=256,256" for a render texture.
Ref<Texture> TextureOf(std::string_view description);
/// Equal descriptions share one mesh.
Ref<Mesh> MeshOf(std::string_view description);
Ref<Material> MaterialOf(std::string_view description);
/// "font Noto Sans language=ja"
Ref<Font> FontOf(std::string_view description);

}  // namespace Engine::Art
