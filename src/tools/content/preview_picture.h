#pragma once

#include <filesystem>
#include <string_view>

namespace Taviolo::Content {

/// Draws one template as it is written, with none of its view's code, into a PNG file. `asset` is an asset
/// id, or the name of a view or a piece. Throws `ContentError`. It makes a `Runtime` of its own.
void SavePreviewPicture(const std::filesystem::path& sourceFolder, std::string_view asset,
                        const std::filesystem::path& file);

}  // namespace Taviolo::Content
