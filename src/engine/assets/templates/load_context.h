#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace Engine {

class AssetBundle;
struct TemplateNode;

/// The state of one file's load. It gathers the problems, so that an author sees them all at once, and notes
/// what the file draws on, so that the content build knows when to check it again.
class LoadContext {
public:
    explicit LoadContext(AssetBundle& bundle) : _bundle(bundle) {}

    AssetBundle& Bundle() const { return _bundle; }

    /// Runs `work`; what it throws becomes a problem at `where`.
    bool Attempt(std::string_view where, const std::function<void()>& work);
    void AddProblem(std::string_view where, std::string_view problem);
    bool HasProblems() const { return !_problems.empty(); }
    std::string Report() const;

    const TemplateNode* FindPiece(std::string_view tag);
    /// The class that content means by `name`, if any. The game's and the framework's hide the engine's.
    Type FindClass(std::string_view name);
    /// "bundle/Asset", "./Asset" within the same bundle, or a built-in path. Throws when there is none.
    Ref<Object> LoadAsset(std::string_view id);
    void NoteClass(Type type) { _usedNames.insert(type.FullName()); }
    /// Those that an earlier load of the same file drew on.
    void NoteNames(const std::set<std::string, std::less<>>& names) {
        _usedNames.insert(names.begin(), names.end());
    }
    int NextPieceUse() { return ++_pieceUses; }

    /// The names of pieces and classes that were looked for, found or not.
    const std::set<std::string, std::less<>>& UsedNames() const { return _usedNames; }
    const std::set<std::string, std::less<>>& UsedAssets() const { return _usedAssets; }

private:
    AssetBundle& _bundle;
    std::vector<std::string> _problems;
    std::set<std::string, std::less<>> _usedNames;
    std::set<std::string, std::less<>> _usedAssets;
    int _pieceUses = 0;
};

/// As `LoadContext::FindClass`.
Type FindContentClass(std::string_view name);

}  // namespace Engine
