#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/texture.h"
#include "framework/assets/asset_getter.h"
#include "framework/tessark.h"

namespace Taviolo {

/// The unit pictures of one list, each loaded once and kept while the list lives, so that a row which
/// scrolls back into view shows its picture at once instead of asking for it again.
class UnitIconCache final : public Object {
public:
    using TextureLoaded = Callback<void(const Ref<Texture>&)>;

    /// Loads through `registry`, which gives the pictures back with its owner.
    explicit UnitIconCache(Ref<IAssetGetter> registry) : _registry(std::move(registry)) {}

    /// Null until the picture has come, or when it cannot be had.
    Ref<Texture> Find(std::string_view iconPath) const;
    /// Calls `loaded` once the picture is there, with null when it is not to be had. A picture on its way
    /// is asked for only once; one that could not be had is asked for again.
    void Load(std::string_view iconPath, TextureLoaded loaded);

private:
    void Arrived(const std::string& iconPath, const Ref<Texture>& texture);

    Ref<IAssetGetter> _registry;
    std::map<std::string, Ref<Texture>, std::less<>> _textures;
    std::map<std::string, std::vector<TextureLoaded>, std::less<>> _waiting;
};

}  // namespace Taviolo
