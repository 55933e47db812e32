/*
 * Packs each bundle once and uses those bytes for the files, the manifest hashes and the size and
 * checksum in the metadata. WriteFile notes each path it is given, and DeleteStale removes what a
 * folder holds beyond these, so a folder must be swept only after its last write.
 */
#include "tools/content/content_writer.h"

#include "engine/assets/bundle_manifest.h"
#include "engine/assets/resources.h"
#include "engine/core/encoding.h"
#include "engine/core/files.h"
#include "proto/serverproto.h"

namespace Taviolo::Content {
namespace {

namespace fs = std::filesystem;
using namespace Engine;

constexpr const char* MANIFEST = "manifest";
constexpr const char* INCLUDED_MANIFEST = "included_manifest";
constexpr const char* METADATA = "metadata";

std::string PackManifest(const char* name, const BundleManifest& manifest) {
    return BundleArchive{name, {{std::string(BundleManifest::FILE_NAME), manifest.ToJson()}}}.Pack();
}

Serverproto::BundleInfo& Describe(Serverproto::AssetBundleMetadata& metadata, const std::string& name,
                                  std::string_view bytes) {
    Serverproto::BundleInfo& info = *metadata.add_bundle_info();
    info.set_bundle_name(name);
    info.set_download_size_byte(bytes.size());
    info.set_crc(Encoding::Crc32(bytes));
    return info;
}

}  // namespace

void ContentWriter::Write(const ContentTree& tree) {
    const fs::path served = _buildFolder / "content" / "assets";
    const fs::path included = _buildFolder / "packaged" / "bundles";
    const Ref<BundleManifest> manifest = New<BundleManifest>();
    const Ref<BundleManifest> includedManifest = New<BundleManifest>();
    Serverproto::AssetBundleMetadata metadata;

    for (const auto& [name, bundle] : tree.Bundles) {
        const std::string bytes = bundle.Archive.Pack();
        const std::vector<std::string> dependencies(bundle.Dependencies.begin(), bundle.Dependencies.end());
        WriteFile(served / name, bytes);
        manifest->Add(name, ContentHash::Of(bytes), dependencies);
        if (bundle.IsIncluded) {
            WriteFile(included / name, bytes);
            includedManifest->Add(name, ContentHash::Of(bytes), dependencies);
        }
        Serverproto::BundleInfo& info = Describe(metadata, name, bytes);
        info.set_download_order(bundle.DownloadOrder);
        info.set_tutorial_asset(bundle.IsForTutorial);
    }

    // Packed after the loop, when the manifest has all bundles. The metadata describes it like a
    // bundle, so it must be added before the metadata is serialized.
    const std::string manifestBytes = PackManifest(MANIFEST, *manifest);
    Describe(metadata, MANIFEST, manifestBytes);
    WriteFile(served / MANIFEST, manifestBytes);
    WriteFile(served / METADATA, metadata.SerializeAsString());
    WriteFile(included / INCLUDED_MANIFEST, PackManifest(INCLUDED_MANIFEST, *includedManifest));
    WriteFile(_buildFolder / "packaged" / Resources::FILE_NAME, tree.Resources.Pack());
    // Each folder has had at least a manifest written by now, so it exists; the directory iterator
    // would throw otherwise.
    DeleteStale(served);
    DeleteStale(included);
}

void ContentWriter::WriteFile(const fs::path& path, std::string_view bytes) {
    _written.insert(path);
    // A missing file reads as no value, which differs from any bytes, so even an empty file gets
    // written.
    if (Files::TryRead(path) != bytes) {
        Files::Write(path, bytes);
    }
}

void ContentWriter::DeleteStale(const fs::path& folder) const {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        // Paths are compared as they are spelt. These match because Write builds its paths from
        // the same folder that is iterated here.
        if (!_written.contains(entry.path())) {
            Files::Delete(entry.path());
        }
    }
}

}  // namespace Taviolo::Content
