/*
 * Decodes one bundle file by its extension, gathering problems in a shared context and throwing
 * them together at the end. XML is parsed, expanded and built into a tree or a single asset, with
 * the expanded form and chosen classes cached so that the same bytes skip the first two steps next
 * time. Other files go straight from bytes to an asset.
 */
#include "engine/assets/asset_decoder.h"

#include <fmt/format.h>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/bundle_manifest.h"
#include "engine/assets/content_error.h"
#include "engine/assets/templates/template_cache.h"
#include "engine/assets/templates/template_expander.h"
#include "engine/assets/templates/tree_builder.h"
#include "engine/assets/templates/value_reader.h"
#include "engine/assets/text_asset.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"

namespace Engine {
namespace {

Ref<Asset> DecodeBytes(const BundleArchive::File& file) {
    const auto& [name, bytes] = file;
    // Tested first, since the manifest would otherwise end up as a picture or plain text according
    // to its extension.
    if (name == BundleManifest::FILE_NAME) {
        return BundleManifest::FromJson(bytes);
    }
    if (BundleArchive::IsPicture(name)) {
        return New<Texture>(
            Bitmap::Decode({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}));
    }
    return New<TextAsset>(bytes);
}

}  // namespace

Ref<Object> AssetDecoder::Decode(const BundleArchive::File& file) {
    const std::string& fileName = file.first;
    const bool isXml = fileName.ends_with(BundleArchive::TEMPLATE_EXTENSION) ||
                       fileName.ends_with(BundleArchive::SCENE_EXTENSION);
    Ref<Object> decoded;
    // Problems are collected in the context, so `decoded` may be null or incomplete until the
    // check below.
    _context.Attempt(fmt::format("{}/{}", _context.Bundle().Name(), fileName),
                     [&] { decoded = isXml ? DecodeXml(file) : Ref<Object>(DecodeBytes(file)); });

    const Ref<SceneObject> tree = Cast<SceneObject>(decoded);
    if (_context.HasProblems()) {
        if (tree) {
            // A tree that was built despite problems is taken down explicitly before the error
            // leaves, so no half-made template stays behind.
            tree->DestroyNow();
        }
        throw ContentError(_context.Report());
    }

    // The folder and extension go: "units/hero.xml" gives "hero". Without a slash, npos + 1 wraps
    // to 0 and the whole name is used. The result is copied at once because the view points into a
    // temporary string.
    const std::string name(BundleArchive::AssetNameOf(fileName.substr(fileName.rfind('/') + 1)));
    if (tree) {
        tree->SetName(name);
    } else if (const Ref<Asset> asset = Cast<Asset>(decoded)) {
        asset->SetName(name);
    }
    return decoded;
}

Ref<Object> AssetDecoder::DecodeXml(const BundleArchive::File& file) {
    const std::string cacheName = fmt::format("{}/{}", _context.Bundle().Name(), file.first);
    if (const std::shared_ptr<const TemplateCache::Decoded> kept =
            TemplateCache::Find(cacheName, file.second)) {
        // Expansion is skipped on this path, so the names it had noted are put back into the
        // context by hand.
        _context.NoteNames(kept->UsedNames);
        return Make(kept->Root, &kept->Classes);
    }

    TemplateCache::NoteRead();
    TemplateCache::Decoded decoded{.Root = TemplateNode::Parse(file.second, file.first)};
    if (decoded.Root.Tag == "Scene") {
        decoded.Root.Tag = TemplateNode::PLAIN_OBJECT;
    }
    decoded.Root = TemplateExpander(_context).Expand(std::move(decoded.Root));
    Ref<Object> made = Make(decoded.Root, nullptr, &decoded.Classes);
    // Only a clean read is cached; one with problems is parsed and reported anew each time. The
    // names are copied before `decoded` is moved away.
    if (!_context.HasProblems()) {
        decoded.UsedNames = _context.UsedNames();
        TemplateCache::Keep(cacheName, file.second, std::move(decoded));
    }
    return made;
}

Ref<Object> AssetDecoder::Make(const TemplateNode& root, const TreeBuilder::ChosenClasses* chosen,
                               TreeBuilder::ChosenClasses* choosing) {
    if (TreeBuilder::MakesObject(root)) {
        TreeBuilder builder(_context);
        // With no `chosen` classes, `choosing` must not be null. A first read builds and records
        // its choices, and a cached one rebuilds from them.
        return chosen != nullptr ? builder.Rebuild(root, *chosen) : builder.Build(root, *choosing);
    }
    Ref<Object> asset;
    _context.Attempt(root.Where, [&] { asset = ValueReader(_context, nullptr).MakeObject(root); });
    return asset;
}

}  // namespace Engine
