/*
 * Holds the published list of bundles as one message and answers size and CRC questions by bundle
 * name. A Builder fills the message from parsed bytes, from single entries or from both. The
 * constructor then indexes it by name, so the entries have to be complete before Build. Lookups go
 * through that index, while writing and printing walk the message itself.
 */
#include "framework/bundles/asset_bundle_metadata.h"

#include "engine/core/files.h"
#include "engine/core/lists.h"
#include "framework/logging/log.h"

namespace Tessark {

using Serverproto::BundleInfo;

AssetBundleMetadata::Builder& AssetBundleMetadata::Builder::ParseProtobufMsg(std::string_view data) {
    const auto parsed = ParseMessage<Serverproto::AssetBundleMetadata>(data);
    if (!parsed) {
        throw std::invalid_argument("The bundle metadata is no valid message");
    }
    // Merging appends repeated entries instead of replacing them, so several files can be parsed
    // into one builder.
    _metadata->MergeFrom(*parsed);
    return *this;
}

AssetBundleMetadata::Builder& AssetBundleMetadata::Builder::AddBundleInfo(const std::string& bundleName,
                                                                          uint64_t downloadSizeByte,
                                                                          uint64_t crc,
                                                                          std::optional<int> downloadOrder,
                                                                          bool isTutorialAsset) {
    BundleInfo* info = _metadata->add_bundle_info();
    info->set_bundle_name(bundleName);
    info->set_download_size_byte(downloadSizeByte);
    info->set_crc(crc);
    // A missing order is stored as 0, which ToString treats as no order and leaves out.
    info->set_download_order(downloadOrder.value_or(0));
    info->set_tutorial_asset(isTutorialAsset);
    return *this;
}

// The index points into the entries of `_metadata` and is valid only as long as that message keeps
// them. If a name is listed twice, the later entry wins in lookups, though both are still written
// and printed.
AssetBundleMetadata::AssetBundleMetadata(const Builder& builder) : _metadata(builder.Metadata()) {
    _bundleInfoLookup.reserve(_metadata->bundle_info_size());
    for (const BundleInfo& info : _metadata->bundle_info()) {
        _bundleInfoLookup[info.bundle_name()] = &info;
    }
}

uint32_t AssetBundleMetadata::GetCrc(const std::string& bundleName) const {
    // The message carries the CRC in 64 bits and only the low 32 are kept: 0x100000005 becomes 5.
    return static_cast<uint32_t>(LookupBundleInfo(bundleName).crc());
}

uint64_t AssetBundleMetadata::GetDownloadSizeBytes(const std::string& bundleName) const {
    return LookupBundleInfo(bundleName).download_size_byte();
}

void AssetBundleMetadata::WriteTo(const std::filesystem::path& filePath) const {
    if (!Files::Exists(filePath.parent_path())) {
        Log::Error(LogCategory::Asset,
                   "Failed to write asset bundle metadata to path {0}. Directory did not exist",
                   filePath.string());
        return;
    }
    Files::Write(filePath, _metadata->SerializeAsString());
}

std::string AssetBundleMetadata::ToString() const {
    std::string text = "Bundle Info:\n";
    for (const BundleInfo& info : _metadata->bundle_info()) {
        text += Format("  {0}:\n", info.bundle_name());
        text += Format("    - {0}(B)\n", info.download_size_byte());
        text += Format("    - {0}\n", info.crc());
        if (info.download_order() > 0) {
            text += Format("    - {0} download order\n", info.download_order());
        }
        text += Format("    - {0} (tutorial asset)\n", info.tutorial_asset());
    }
    return text;
}

const BundleInfo& AssetBundleMetadata::LookupBundleInfo(const std::string& bundleName) const {
    // An unlisted name yields the message type's default instance, whose numbers are 0. It lives
    // as long as the program, so returning a reference to it is valid.
    return *Lists::ValueOr(_bundleInfoLookup, bundleName, &BundleInfo::default_instance());
}

}  // namespace Tessark
