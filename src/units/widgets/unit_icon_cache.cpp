/*
 * Hands out textures by path and joins requests for a path that is still loading into one load.
 * Load answers at once from `_textures`, queues behind a running load, or starts one; Arrived then
 * runs the queue.
 */
#include "units/widgets/unit_icon_cache.h"

#include "framework/assets/asset_util.h"

namespace Taviolo {

Ref<Texture> UnitIconCache::Find(std::string_view iconPath) const {
    const auto found = _textures.find(iconPath);
    return found != _textures.end() ? found->second : nullptr;
}

void UnitIconCache::Load(std::string_view iconPath, TextureLoaded loaded) {
    if (const auto found = _textures.find(iconPath); found != _textures.end()) {
        loaded(found->second);
        return;
    }
    if (const auto waiting = _waiting.find(iconPath); waiting != _waiting.end()) {
        waiting->second.push_back(std::move(loaded));
        return;
    }
    std::string path(iconPath);
    // Queued before the load starts, so that Arrived finds the callback even if the texture is
    // delivered at once.
    _waiting[path].push_back(std::move(loaded));
    AssetUtil::LoadTextureWithCallback(
        path, _registry, {Weak{this}, [this, path](const Ref<Texture>& texture) { Arrived(path, texture); }});
}

void UnitIconCache::Arrived(const std::string& iconPath, const Ref<Texture>& texture) {
    // A picture that could not be had is asked for again by the next row that shows it.
    if (texture) {
        _textures[iconPath] = texture;
    }
    const auto waiting = _waiting.find(iconPath);
    if (waiting == _waiting.end()) {
        return;
    }
    // Taken out of the map first: a callback may call Load for this path again without changing
    // the vector being walked.
    std::vector<TextureLoaded> callbacks = std::move(waiting->second);
    _waiting.erase(waiting);
    for (TextureLoaded& callback : callbacks) {
        callback(texture);
    }
}

}  // namespace Taviolo
