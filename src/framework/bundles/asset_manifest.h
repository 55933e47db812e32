#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Tessark {

/// Named groups of asset ids, for tools that browse the content.
struct AssetManifest {
    struct AssetGroup {
        std::string Key;
        std::vector<std::string> AssetIds;
    };

    /// Absent members are empty. Throws for a text that is no JSON of this shape.
    static AssetManifest FromJson(std::string_view json);

    /// Null when no group has that key.
    const std::vector<std::string>* GetAssets(std::string_view groupKey) const;

    std::vector<AssetGroup> AssetGroups;
};

}  // namespace Tessark
