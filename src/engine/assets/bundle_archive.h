#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// What a bundle's file holds: a zip archive of content files, with the bundle's name as its comment. It is
/// only ever unpacked into memory.
struct BundleArchive {
    using File = std::pair<const std::string, std::string>;

    static constexpr std::string_view TEMPLATE_EXTENSION = ".xml";
    static constexpr std::string_view SCENE_EXTENSION = ".scene";
    /// The most that the files of one bundle may hold together.
    static constexpr std::uint64_t MAX_UNPACKED_BYTES = std::uint64_t{256} << 20;
    /// The most that a bundle's file may hold: packed, its files take hardly more room than they do unpacked,
    /// with the list of their names, so a larger file is damage that would never unpack.
    static constexpr std::uint64_t MAX_FILE_BYTES = MAX_UNPACKED_BYTES + (std::uint64_t{32} << 20);
    /// The most pixels that the pictures of one bundle may claim together, 256 MB once decoded: the files of
    /// a few megabytes may decode to gigabytes.
    static constexpr std::int64_t MAX_PICTURE_PIXELS = std::int64_t{64} << 20;

    std::string Name;
    /// Bytes by file name. An asset is named as its file, less the extension.
    std::map<std::string, std::string, std::less<>> Files;

    static std::string_view AssetNameOf(std::string_view fileName);
    /// A file that decodes to a texture.
    static bool IsPicture(std::string_view fileName);

    /// Throws `ContentError` for damaged or oversized bytes, for pictures that claim more than
    /// `MAX_PICTURE_PIXELS`, or when `crc` is not 0 and not their CRC-32.
    static BundleArchive Unpack(std::string_view bytes, std::uint32_t crc = 0);
    /// The same content always gives the same bytes.
    std::string Pack() const;
};

/// What a thread that reads bundles makes of the bytes of one, for the main thread to open: the archive, or
/// why there is none.
struct UnpackedBundle {
    std::optional<BundleArchive> Archive;
    /// Empty when there were no bytes, as is a bundle made of none; else why they make no archive.
    std::string Damage;

    /// Never throws.
    static UnpackedBundle Of(std::string_view bytes, std::uint32_t crc = 0);
};

}  // namespace Engine
