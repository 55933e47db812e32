#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "sandbox/core/vocabulary.h"

namespace Taviolo::Sandbox {

/// The content server: the game data, texts and bundles that the build made, each under a version that
/// follows its bytes.
class ContentHost {
public:
    /// Throws when the folder holds no sound game data.
    explicit ContentHost(std::filesystem::path buildFolder);

    const Gamedata::StaticGamedata& GamedataRoot() const;
    void SetGamedata(std::string bytes);
    /// Gives all three kinds of content a new version.
    void Republish() { ++_revision; }

    void Describe(MetadataResponse& metadata) const;
    /// The bytes at a path such as "/localization/VERSION/Loc_English.txt", whatever the version.
    std::optional<std::string> Read(std::string_view path) const;

private:
    std::string VersionOf(std::string_view bytes) const;
    std::string AllTexts() const;

    std::filesystem::path _buildFolder;
    /// The last is current. Handlers may still point into the others.
    std::deque<std::string> _gamedataFiles;
    int _revision = 0;
};

}  // namespace Taviolo::Sandbox
