#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Engine {

/// What a bundle's file holds: a zip archive of content files, with the bundle's name as its comment. It is
/// only ever unpacked into memory.
struct BundleArchive {
    using File = std::pair<const std::string, std::string>;

    static constexpr std::string_view TEMPLATE_EXTENSION = ".xml";
    static constexpr std::string_view SCENE_EXTENSION = ".scene";

    std::string Name;
    /// Bytes by file name. An asset is named as its file, less the extension.
    std::map<std::string, std::string, std::less<>> Files;

    static std::string_view AssetNameOf(std::string_view fileName);

    /// Throws `ContentError` for damaged or oversized bytes.
    static BundleArchive Unpack(std::string_view bytes);
    /// The same content always gives the same bytes.
    std::string Pack() const;
};

}  // namespace Engine
