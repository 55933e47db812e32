#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Tessark {

/// What is published beside the bundles of a version: each one's size, CRC and place in the download order.
class AssetBundleMetadata {
public:
    class Builder {
    public:
        /// Appends the entries of a metadata file. Throws `std::invalid_argument` for a damaged one.
        Builder& ParseProtobufMsg(std::string_view data);
        Builder& AddBundleInfo(const std::string& bundleName, uint64_t downloadSizeByte, uint64_t crc,
                               std::optional<int> downloadOrder, bool isTutorialAsset);
        AssetBundleMetadata Build() const { return AssetBundleMetadata(*this); }

        const Message<Serverproto::AssetBundleMetadata>& Metadata() const { return _metadata; }

    private:
        Message<Serverproto::AssetBundleMetadata> _metadata = NewMessage<Serverproto::AssetBundleMetadata>();
    };

    explicit AssetBundleMetadata(const Builder& builder);

    std::vector<Message<Serverproto::BundleInfo>> BundleInfos() const {
        return ShareAll(_metadata->bundle_info());
    }

    /// 0 for a bundle that is not listed.
    uint32_t GetCrc(const std::string& bundleName) const;
    uint64_t GetDownloadSizeBytes(const std::string& bundleName) const;

    void WriteTo(const std::filesystem::path& filePath) const;
    std::string ToString() const;

private:
    const Serverproto::BundleInfo& LookupBundleInfo(const std::string& bundleName) const;

    Message<Serverproto::AssetBundleMetadata> _metadata;
    std::unordered_map<std::string, const Serverproto::BundleInfo*> _bundleInfoLookup;
};

}  // namespace Tessark
