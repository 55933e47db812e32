#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/content/content_tree.h"

namespace Taviolo::Content {

struct BuildSettings {
    std::filesystem::path SourceFolder;
    std::filesystem::path BuildFolder;
    /// Checks also what has not changed since the last build.
    bool ChecksAll = false;
};

struct BuildResult {
    std::vector<std::string> Problems;
    std::vector<std::string> Warnings;
    int CheckedCount = 0;
};

/// A further step of the build, for a kind of content with a format of its own. It runs once the tree is
/// read, and may add to its files and problems or write into the build folder. Define one at namespace scope:
///
///     const BuildStep MERGE_TEXTS{&MergeTexts};
struct BuildStep {
    using Function = void (*)(const BuildSettings& settings, ContentTree& tree);

    explicit BuildStep(Function function);
};

/// Reads, checks and writes the content; what is sound is written even when the rest is not. It makes a
/// `Runtime` of its own.
BuildResult Build(const BuildSettings& settings);

}  // namespace Taviolo::Content
