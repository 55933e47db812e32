#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/bundle_archive.h"

namespace Taviolo::Content {

/// One bundle, with what `content/bundles.xml` says of it.
struct Bundle {
    Engine::BundleArchive Archive;
    std::set<std::string> Dependencies;
    /// A copy ships with the app.
    bool IsIncluded = false;
    bool IsForTutorial = false;
    int DownloadOrder = 0;
};

/// The source folder `content/`, sorted into bundles and built-in resources (see docs/content.md).
struct ContentTree {
    Engine::BundleArchive Resources;
    std::map<std::string, Bundle> Bundles;
    /// Each as "file:line: what is wrong".
    std::vector<std::string> Problems;

    static ContentTree Read(const std::filesystem::path& folder);
    static std::string BundleOfView(const std::string& templateName);
};

}  // namespace Taviolo::Content
