/*
 * Fetches textures through an asset getter and puts them into raw images when they arrive. The
 * loaders for images first take a number from `AskForPicture`, then hand a callback to
 * `LoadTextureWithCallback`, which does the actual request. On arrival the callback compares its
 * number with the image's latest, and a load that has been overtaken changes nothing. An empty
 * path still takes a number, so it also cancels the picture that was on its way.
 */
#include "framework/assets/asset_util.h"

#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "engine/ui/raw_image.h"

namespace Tessark::AssetUtil {

namespace {

constexpr float BOUNCE_IN_START_SCALE = 0.65f;
constexpr float BOUNCE_IN_END_SCALE = 1.0f;
constexpr float BOUNCE_IN_DURATION = 0.3f;
constexpr float BOUNCE_IN_DELAY = 0.1f;
constexpr Ease BOUNCE_IN_EASE = Ease::OutElastic;

// The start scale is set at once, not by the tween: the image waits 0.1 s at 0.65, then grows to
// 1.0 in 0.3 s, and `completed` runs after about 0.4 s.
void BounceIn(const Ref<Transform>& image, Action completed) {
    image->SetLocalScale(Vector3::One() * BOUNCE_IN_START_SCALE);
    Tweens::Scale(image, BOUNCE_IN_END_SCALE, BOUNCE_IN_DURATION)
        ->SetEase(BOUNCE_IN_EASE)
        ->SetDelay(BOUNCE_IN_DELAY)
        ->OnComplete(std::move(completed));
}

}  // namespace

void LoadTextureAssetIntoRawImage(std::string_view assetPath, const Ref<IAssetGetter>& registry,
                                  const Ref<RawImage>& rawImage, float endAlpha, Action imageSetCallback,
                                  bool hideWhileLoading) {
    // Asked for now, even with no path, this is the picture that the image shows: one asked for before and
    // still loading, as that of the entry that a reused row showed before, is no longer its.
    const uint64_t ask = rawImage ? rawImage->AskForPicture() : 0;
    // With `hideWhileLoading` false, an image that has a texture keeps it in view, and one without
    // is hidden all the same.
    const bool hides = rawImage && (hideWhileLoading || !rawImage->GetTexture());
    if (hides) {
        rawImage->SetAlpha(0.0f);
    }
    // Nothing is loaded for no path; a card without a special image asks for one at every deal.
    if (assetPath.empty()) {
        if (rawImage) {
            rawImage->SetStanding(RawImage::Stand::Nothing);
        }
        return;
    }
    // The picture kept in view while its successor loads stands for it; a hidden one has the sign instead.
    if (rawImage) {
        rawImage->SetStanding(hides ? RawImage::Stand::Coming : RawImage::Stand::Nothing);
    }
    // The path is copied because the view may point to text that is gone by the time the load
    // ends.
    const auto show = [=, path = std::string(assetPath)](const Ref<Texture>& texture) {
        if (!rawImage) {
            LogWarning("When loading " + path + " the destination raw image was invalid.");
            return;
        }
        if (!rawImage->IsLastAsked(ask)) {
            return;
        }
        // A failure shows its sign only on an image that was hidden. One that kept its old picture
        // goes on showing it.
        if (!texture) {
            rawImage->SetStanding(hides ? RawImage::Stand::Failed : RawImage::Stand::Nothing);
            return;
        }
        rawImage->ShowPicture(texture, endAlpha);
        imageSetCallback();
    };
    LoadTextureWithCallback(assetPath, registry, {Unowned, show});
}

void LoadTextureAssetIntoRawImages(std::string_view assetPath, const Ref<IAssetGetter>& registry,
                                   float endAlpha, const std::vector<Ref<RawImage>>& rawImages) {
    // `asks[i]` belongs to `rawImages[i]`. Both lists are copied into the callback, so each image
    // is judged by itself: one that has been asked for another picture is skipped, and the others
    // still get this one.
    std::vector<uint64_t> asks;
    for (const Ref<RawImage>& rawImage : rawImages) {
        rawImage->SetAlpha(0.0f);
        asks.push_back(rawImage->AskForPicture());
        rawImage->SetStanding(assetPath.empty() ? RawImage::Stand::Nothing : RawImage::Stand::Coming);
    }
    const auto show = [=](const Ref<Texture>& texture) {
        for (size_t index = 0; index < rawImages.size(); ++index) {
            const Ref<RawImage>& rawImage = rawImages[index];
            if (!rawImage || !rawImage->IsLastAsked(asks[index])) {
                continue;
            }
            rawImage->ShowPicture(texture, endAlpha);
        }
    };
    LoadTextureWithCallback(assetPath, registry, {Unowned, show});
}

// The image's object stays inactive until a texture arrives. With an empty path or a failed load
// the placeholder simply remains.
void LoadTextureWithPlaceholder(std::string_view assetPath, const Ref<IAssetGetter>& registry,
                                const Ref<RawImage>& rawImage, const Ref<SceneObject>& placeholder,
                                bool bounceIn) {
    placeholder->SetActive(true);
    rawImage->GetSceneObject()->SetActive(false);
    const uint64_t ask = rawImage->AskForPicture();
    const auto show = [=](const Ref<Texture>& texture) {
        if (!texture || !rawImage->IsLastAsked(ask)) {
            return;
        }
        rawImage->SetTexture(texture);
        rawImage->GetSceneObject()->SetActive(true);
        // With the bounce, the placeholder stays behind the growing image until the tween
        // completes; without it, both change in the same call.
        const Action hidePlaceholder{placeholder, [placeholder] { placeholder->SetActive(false); }};
        if (bounceIn) {
            BounceIn(rawImage->GetTransform(), hidePlaceholder);
        } else {
            hidePlaceholder();
        }
    };
    LoadTextureWithCallback(assetPath, registry, {rawImage, show});
}

// For an empty path the callback never runs, so callers set the image's waiting state themselves
// beforehand.
void LoadTextureWithCallback(std::string_view assetPath, const Ref<IAssetGetter>& registry,
                             Callback<void(const Ref<Texture>&)> onTextureLoaded) {
    if (assetPath.empty()) {
        return;
    }
    const auto loaded = [onTextureLoaded](const Ref<AssetHandle>& handle) {
        onTextureLoaded(handle->GetAsset<Texture>());
    };
    registry->GetAsset(assetPath, false, {Unowned, loaded});
}

}  // namespace Tessark::AssetUtil
