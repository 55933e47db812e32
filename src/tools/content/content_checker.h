#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/content/content_tree.h"

namespace Engine {
class AssetBundle;
}

namespace Taviolo::Content {

/// Loads every asset as the game would, which finds the tree's problems and the dependencies of its bundles.
/// It remembers what each sound asset drew on (pieces, classes, other assets), and skips one for which none
/// of that has changed. It needs a `Runtime`.
class ContentChecker {
public:
    /// `memory` is an earlier run's, or empty.
    ContentChecker(ContentTree& tree, std::string_view memory);

    void Run();
    std::string Memory() const { return _memory.dump(); }
    int CheckedCount() const { return _checkedCount; }

    /// The views that have a component class and no template of their own name.
    std::vector<std::string> ViewsWithoutTemplate() const;

private:
    /// Gives the ids of the assets that the file refers to.
    std::vector<std::string> Check(Engine::AssetBundle& bundle, const Engine::BundleArchive::File& file);
    void CheckPieces();
    void AddProblems(std::string_view report);
    std::string FingerprintOf(std::string_view bytes, const nlohmann::json& uses);
    const std::string& FingerprintOfName(const std::string& name);

    ContentTree& _tree;
    nlohmann::json _earlier;
    nlohmann::json _memory = nlohmann::json::object();
    std::string _themeFingerprint;
    std::map<std::string, std::string> _nameFingerprints;
    int _checkedCount = 0;
};

}  // namespace Taviolo::Content
