#pragma once

#include <string>

namespace Taviolo {

/// A manifest load has ended. The version is empty when it failed.
struct DAssetManifestLoadedAction {
    std::string AssetVersion{};
};

}  // namespace Taviolo
