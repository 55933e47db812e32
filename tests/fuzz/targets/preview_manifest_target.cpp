#include <exception>
#include <string>
#include <vector>

#include "framework/bundles/asset_manifest.h"
#include "fuzz/targets/fuzz_targets.h"

namespace Taviolo::Fuzz {

// The list of asset ids that the developers' preview tool reads from the asset server: read as the tool
// reads it, which offers nothing to browse for a list that it cannot read, and each of its groups found by
// its key, the first of that key.
void PreviewAssetManifest(std::string_view input) {
    Tessark::AssetManifest manifest;
    try {
        manifest = Tessark::AssetManifest::FromJson(input);
    } catch (const std::exception&) {
        return;
    }
    for (const char* key : {"unit", "effect", "environment", "ability_preview"}) {
        (void)manifest.GetAssets(key);
    }
    for (const Tessark::AssetManifest::AssetGroup& group : manifest.AssetGroups) {
        const std::vector<std::string>* found = manifest.GetAssets(group.Key);
        if (found == nullptr) {
            __builtin_trap();  // a group that its own key does not find
        }
    }
}

}  // namespace Taviolo::Fuzz
