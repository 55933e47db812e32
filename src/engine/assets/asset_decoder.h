#pragma once

#include "engine/assets/bundle_archive.h"
#include "engine/assets/templates/load_context.h"
#include "engine/assets/templates/tree_builder.h"

namespace Engine {

/// Turns one file of a bundle into its asset: a template or scene into a dormant tree of objects, any other
/// XML file into art or a data asset, an image into a texture, and the rest into a `TextAsset`.
class AssetDecoder {
public:
    explicit AssetDecoder(AssetBundle& bundle) : _context(bundle) {}

    /// Throws `ContentError`, with a line for each problem.
    Ref<Object> Decode(const BundleArchive::File& file);

    /// What the decoding drew on.
    const LoadContext& Context() const { return _context; }

private:
    /// What an earlier read of the same bytes gave is taken rather than read again.
    Ref<Object> DecodeXml(const BundleArchive::File& file);
    /// Takes the `chosen` classes, or else chooses them into `choosing`.
    Ref<Object> Make(const TemplateNode& root, const TreeBuilder::ChosenClasses* chosen,
                     TreeBuilder::ChosenClasses* choosing = nullptr);

    LoadContext _context;
};

}  // namespace Engine
