/*
 * Decodes the tree's assets one by one and turns their failures into problems. The theme and the
 * pieces come first, as the theme's hash is part of each asset's fingerprint; built-in assets
 * follow, then those of the bundles, whose references become bundle dependencies. An asset whose
 * fingerprint equals the one in the earlier memory keeps its record and is not decoded.
 */
#include "tools/content/content_checker.h"

#include <fmt/format.h>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/asset_decoder.h"
#include "engine/assets/content_hash.h"
#include "engine/assets/resources.h"
#include "engine/assets/templates/theme.h"
#include "engine/core/lists.h"
#include "engine/core/reflection.h"
#include "engine/core/strings.h"
#include "engine/scene/scene_object.h"

namespace Taviolo::Content {
namespace {

using namespace Engine;

constexpr int MAX_RECORD_NESTING = 6;

bool IsOfTheme(const std::string& fileName) {
    return fileName.starts_with(Theme::THEME_FOLDER) || fileName.starts_with(Theme::PIECES_FOLDER);
}

// The element from Append lets a list tell its element type even when it is empty. For a list of
// records at depth 0, the elements are at depth 1 and their fields at depth 2. At depth 6 only the
// type's name is written, which also ends the walk through a record that contains its own kind.
void DescribeValue(const Value& value, int depth, std::string& description) {
    description += value.GetType().FullName();
    if (depth == MAX_RECORD_NESTING) {
        return;
    }
    if (value.Kind() == ValueKind::List) {
        DescribeValue(value.Append(), depth + 1, description);
    } else if (value.Kind() == ValueKind::Record) {
        for (const Field& field : value.Fields()) {
            description += fmt::format(" {} {} ", field.name, field.isOptional);
            DescribeValue(field.value, depth + 1, description);
        }
    }
}

/// All that a template can depend on in a class: its bases, fields and methods.
std::string DescribeClass(Type type) {
    std::string description = type.FullName();
    // Something like a controller may share a piece's name, and need a container to be made at all.
    try {
        const Ref<Object> sample = type.Create();
        for (const Detail::BaseInfo& base : sample->GetClassInfo().bases) {
            description += base.type.FullName();
        }
        for (const Detail::MemberInfo& member : sample->GetClassInfo().members) {
            description += fmt::format(" {} {}", member.name, member.isOptional);
        }
        for (const Field& field : FieldsOf(*sample)) {
            DescribeValue(field.value, 0, description);
        }
    } catch (const std::exception& error) {
        // The error's text joins the name, so the class still has a description, and one that
        // changes when the failure does.
        description += error.what();
    }
    return description;
}

// The id "ui_view_shop/Icon" is looked up as "Icon" in the open bundle "ui_view_shop" and, failing
// that, under the whole id in the built-in resources. A missing asset gives empty bytes rather
// than an error, so the fingerprint changes once it is there with content.
std::string_view BytesOfAsset(std::string_view id) {
    const Ref<AssetBundle> bundle = AssetBundle::Find(id.substr(0, id.find('/')));
    const BundleArchive::File* file = bundle ? bundle->FindFile(id.substr(id.find('/') + 1)) : nullptr;
    file = file != nullptr ? file : Resources::Bundle().FindFile(id);
    return file != nullptr ? file->second : std::string_view();
}

}  // namespace

// With exceptions turned off, memory that is empty or no JSON becomes a discarded value. It
// contains no key, so every asset is then checked afresh.
ContentChecker::ContentChecker(ContentTree& tree, std::string_view memory)
    : _tree(tree), _earlier(nlohmann::json::parse(memory, nullptr, false)) {}

void ContentChecker::Run() {
    Resources::Replace(_tree.Resources);
    try {
        CheckPieces();
    } catch (const ContentError& error) {
        // No asset is checked after this, and the new memory stays an empty object, so the next
        // run cannot skip any.
        AddProblems(error.what());
        return;
    }
    // Before any bundle is open, since a built-in asset must do without them.
    for (const BundleArchive::File& file : _tree.Resources.Files) {
        if (!IsOfTheme(file.first)) {
            Check(Resources::Bundle(), file);
        }
    }

    // All bundles are opened before the first is checked, since an asset may refer to a bundle
    // that comes later in the map.
    for (const auto& [name, bundle] : _tree.Bundles) {
        AssetBundle::Open(bundle.Archive);
    }
    for (auto& [name, bundle] : _tree.Bundles) {
        for (const BundleArchive::File& file : bundle.Archive.Files) {
            for (const std::string& id : Check(*AssetBundle::Find(name), file)) {
                // In bundle "a", the id "b/Icon" makes "b" a dependency if the tree has such a
                // bundle, while "a/Other" adds nothing.
                const std::string needed = id.substr(0, id.find('/'));
                if (needed != name && _tree.Bundles.contains(needed)) {
                    bundle.Dependencies.insert(needed);
                }
            }
        }
    }
    AssetBundle::UnloadAll(true);
}

std::vector<std::string> ContentChecker::ViewsWithoutTemplate() const {
    constexpr std::string_view SUFFIX = "ViewComponent";
    std::vector<std::string> views;
    for (const Type type : Type::Registered()) {
        if (!type.Name().ends_with(SUFFIX)) {
            continue;
        }
        // Only "Component" is cut off: "ShopViewComponent" gives "ShopView" and the bundle name
        // "ui_view_shopview". Without an underscore, find gives npos, and npos + 1 wraps to 0, so
        // both names below are the same.
        const std::string view = type.Name().substr(0, type.Name().rfind("Component"));
        // A template's name may go on with a version, as in "DialogViewV2". A tool's view components may
        // carry the tool's prefix, as in "Vossel_UnitViewComponent" for the template "UnitView".
        const auto isItsBundle =
            [name = ContentTree::BundleOfView(view),
             unprefixed = ContentTree::BundleOfView(view.substr(view.find('_') + 1))](const auto& bundle) {
                return bundle.first.starts_with(name) || bundle.first.starts_with(unprefixed);
            };
        if (std::ranges::none_of(_tree.Bundles, isItsBundle)) {
            views.push_back(view);
        }
    }
    return views;
}

std::vector<std::string> ContentChecker::Check(AssetBundle& bundle, const BundleArchive::File& file) {
    const std::string key = fmt::format("{}/{}", bundle.Name(), file.first);
    // What a file uses is known only after decoding, so the fingerprint is taken over the uses in
    // the earlier record, with their present bytes and classes. A skipped asset still returns its
    // recorded ids, without which its bundle would lose dependencies.
    if (_earlier.contains(key) && _earlier[key]["fingerprint"] == FingerprintOf(file.second, _earlier[key])) {
        return (_memory[key] = _earlier[key])["assets"];
    }

    ++_checkedCount;
    AssetDecoder decoder(bundle);
    try {
        if (const Ref<SceneObject> tree = Cast<SceneObject>(decoder.Decode(file))) {
            tree->DestroyNow();
        }
        // Reached only when decoding has not thrown. A faulty asset gets no record, so its problem
        // is told again in each run until it is mended.
        nlohmann::json& uses = _memory[key];
        uses = {{"names", decoder.Context().UsedNames()}, {"assets", decoder.Context().UsedAssets()}};
        uses["fingerprint"] = FingerprintOf(file.second, uses);
    } catch (const ContentError& error) {
        AddProblems(error.what());
    }
    CollectGarbage();
    return {decoder.Context().UsedAssets().begin(), decoder.Context().UsedAssets().end()};
}

// A piece means nothing until it is used, so here it only has to be well formed.
void ContentChecker::CheckPieces() {
    std::string themeFiles;
    for (const auto& [name, bytes] : _tree.Resources.Files) {
        if (name.starts_with(Theme::THEME_FOLDER)) {
            themeFiles += bytes;
        } else if (name.starts_with(Theme::PIECES_FOLDER)) {
            TemplateNode::Parse(bytes, name);
        }
    }
    Resources::GetTheme();
    _themeFingerprint = ContentHash::Of(themeFiles).ToString();
}

// A report may hold several problems, one to a line. One that several assets run into is listed
// once.
void ContentChecker::AddProblems(std::string_view report) {
    for (std::string& problem : Strings::SplitLines(report)) {
        if (!Lists::Contains(_tree.Problems, problem)) {
            _tree.Problems.push_back(std::move(problem));
        }
    }
}

std::string ContentChecker::FingerprintOf(std::string_view bytes, const nlohmann::json& uses) {
    std::string all = _themeFingerprint;
    all += bytes;
    for (const nlohmann::json& name : uses["names"]) {
        all += FingerprintOfName(name);
    }
    for (const nlohmann::json& id : uses["assets"]) {
        all += BytesOfAsset(id.get<std::string>());
    }
    return ContentHash::Of(all).ToString();
}

// Kept for the checker's lifetime, since many assets may share a name and describing a class
// creates an object. A name can be a piece, a class or both, and both parts are hashed. One that
// is neither hashes an empty text, so a class added under it later changes the fingerprint.
const std::string& ContentChecker::FingerprintOfName(const std::string& name) {
    const auto [entry, isNew] = _nameFingerprints.try_emplace(name);
    if (isNew) {
        const Type type = FindContentClass(name);
        const BundleArchive::File* piece =
            Resources::Bundle().FindFile(std::string(Theme::PIECES_FOLDER) + name);
        entry->second =
            ContentHash::Of((piece != nullptr ? piece->second : "") + (type ? DescribeClass(type) : ""))
                .ToString();
    }
    return entry->second;
}

}  // namespace Taviolo::Content
