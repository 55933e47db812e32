#pragma once

#include <string_view>
#include <vector>

#include "framework/assets/asset_getter.h"

namespace Engine {
class RawImage;
class SceneObject;
class Texture;
}  // namespace Engine

/// Loads textures into raw images. The textures belong to the registry; an empty path loads nothing. An image
/// shows the picture asked for it last: one asked for before, that loads after it, is not shown.
namespace Tessark::AssetUtil {

/// An image that has no texture yet is hidden meanwhile, whatever `hideWhileLoading` says.
void LoadTextureAssetIntoRawImage(std::string_view assetPath, const Ref<IAssetGetter>& registry,
                                  const Ref<RawImage>& rawImage, float endAlpha = 1.0f,
                                  Action imageSetCallback = nullptr, bool hideWhileLoading = true);

void LoadTextureAssetIntoRawImages(std::string_view assetPath, const Ref<IAssetGetter>& registry,
                                   float endAlpha, const std::vector<Ref<RawImage>>& rawImages);

/// Shows the placeholder in the image's stead until the texture is there.
void LoadTextureWithPlaceholder(std::string_view assetPath, const Ref<IAssetGetter>& registry,
                                const Ref<RawImage>& rawImage, const Ref<SceneObject>& placeholder,
                                bool bounceIn = false);

/// The texture is null when the asset is none.
void LoadTextureWithCallback(std::string_view assetPath, const Ref<IAssetGetter>& registry,
                             Callback<void(const Ref<Texture>&)> onTextureLoaded);

}  // namespace Tessark::AssetUtil
