#pragma once

#include "engine/assets/bundle_archive.h"
#include "engine/assets/templates/load_context.h"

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
    Ref<Object> DecodeXml(const BundleArchive::File& file);

    LoadContext _context;
};

}  // namespace Engine
