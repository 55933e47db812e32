/*
 * Collects what goes wrong during a load and resolves the names that a template uses to pieces,
 * classes and assets. Each lookup notes its name before it searches, so a failed one is on record
 * too and something added later under that name can matter. Failures thrown inside Attempt end
 * only that piece of work, and the load can go on to find more.
 */
#include "engine/assets/templates/load_context.h"

#include <fmt/format.h>

#include <algorithm>
#include <unordered_map>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/resources.h"
#include "engine/assets/templates/theme.h"
#include "engine/core/strings.h"

namespace Engine {

// A TemplateError is kept as it stands; other standard exceptions get `where` put before them.
// What `work` did before it threw is not undone.
bool LoadContext::Attempt(std::string_view where, const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const TemplateError& error) {
        _problems.emplace_back(error.what());
    } catch (const std::exception& error) {
        AddProblem(where, error.what());
    }
    return false;
}

void LoadContext::AddProblem(std::string_view where, std::string_view problem) {
    std::string line = fmt::format("{}: {}", where, problem);
    if (std::ranges::find(_problems, line) == _problems.end()) {
        _problems.push_back(std::move(line));
    }
}

std::string LoadContext::Report() const {
    return Strings::Join(_problems, "\n");
}

const TemplateNode* LoadContext::FindPiece(std::string_view tag) {
    _usedNames.emplace(tag);
    return Resources::GetTheme().FindPiece(tag);
}

Type LoadContext::FindClass(std::string_view name) {
    if (name.empty()) {
        return {};
    }
    _usedNames.emplace(name);
    return FindContentClass(name);
}

Ref<Object> LoadContext::LoadAsset(std::string_view id) {
    // Without a slash, `find` gives npos and npos + 1 is 0, so both names are the whole id.
    const std::size_t slash = id.find('/');
    const std::string_view bundleName = id.substr(0, slash);
    const std::string_view assetName = id.substr(slash + 1);
    const bool isOwn = bundleName == "." || bundleName == _bundle.Name();
    // In a bundle named "shop", "./Icon" is noted as "shop/Icon", so both spellings count as one
    // asset.
    _usedAssets.emplace(isOwn ? fmt::format("{}/{}", _bundle.Name(), assetName) : std::string(id));

    const Ref<AssetBundle> bundle = isOwn ? &_bundle : AssetBundle::Find(bundleName);
    Ref<Object> asset = bundle ? bundle->LoadAsset(assetName) : nullptr;
    asset = asset ? asset : Resources::Load(id);
    if (!asset) {
        throw ContentError(fmt::format("there is no asset {}", id));
    }
    return asset;
}

Type FindContentClass(std::string_view name) {
    // Classes register before main() runs, so an answer holds for good. Never destroyed: a thread may still
    // build a template while the program's statics go at its exit.
    static auto& known = *new std::unordered_map<std::string, Type>;
    const auto [entry, isNew] = known.try_emplace(std::string(name));
    if (isNew) {
        std::vector<Type> types = Type::FindAll(name);
        if (types.size() > 1) {
            // With Game::Button and Engine::Button the game's is left and chosen. If two still
            // remain, the name is ambiguous and means no class; that answer is remembered as well.
            std::erase_if(types, [](Type type) { return type.FullName().starts_with("Engine::"); });
        }
        entry->second = types.size() == 1 ? types.front() : Type();
    }
    return entry->second;
}

}  // namespace Engine
