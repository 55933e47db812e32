#pragma once

#include <filesystem>
#include <set>
#include <string_view>

#include "tools/content/content_tree.h"

namespace Taviolo::Content {

/// Writes a tree into a build folder: `packaged/` is what ships beside the program, and `content/assets/`
/// what a content server offers as one version. Unchanged files are left alone, and stale bundles go.
class ContentWriter {
public:
    explicit ContentWriter(std::filesystem::path buildFolder) : _buildFolder(std::move(buildFolder)) {}

    void Write(const ContentTree& tree);

private:
    void WriteFile(const std::filesystem::path& path, std::string_view bytes);
    void DeleteStale(const std::filesystem::path& folder) const;

    std::filesystem::path _buildFolder;
    std::set<std::filesystem::path> _written;
};

}  // namespace Taviolo::Content
