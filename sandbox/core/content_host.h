#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "sandbox/core/vocabulary.h"

namespace Taviolo::Sandbox {

/// The content server: the game data, texts and bundles that the build made, each under a version that
/// follows its bytes.
class ContentHost {
public:
    /// A text file as it is served, from its name, as "Loc_English.txt", and its bytes.
    using TextRewrite = std::function<std::string(const std::string& name, std::string bytes)>;

    /// Throws when the folder holds no sound game data. Its seasons are scheduled around the present, as by
    /// `ScheduleSeasonsAround`.
    explicit ContentHost(std::filesystem::path buildFolder);

    /// Keeps a season running at `now`, as a live server does: when none of the game data's season pass
    /// seasons runs then, all of them move by the same whole number of the earliest one's lengths, so that
    /// it is the one running and the others keep their places after it. Lengths and weeks stay as they were;
    /// game data with a season running at `now` is left as it is.
    static void ScheduleSeasonsAround(std::string& gamedataBytes, int64_t now);

    const Gamedata::StaticGamedata& GamedataRoot() const;
    void SetGamedata(std::string bytes);
    /// Serves these bytes as the game data file, under their own version, while the game server keeps its
    /// rules on the data set last: the client reads a file that the server does not.
    void ServeOtherGamedata(std::string bytes) { _servedGamedata = std::move(bytes); }
    /// Gives all three kinds of content a new version.
    void Republish() { ++_revision; }

    void Describe(MetadataResponse& metadata) const;
    /// The bytes at a path such as "/localization/VERSION/Loc_English.txt", whatever the version.
    std::optional<std::string> Read(std::string_view path) const;
    /// Serves every text file as the rewrite makes it; an empty one serves them as they were built.
    void SetTextRewrite(TextRewrite rewrite);
    /// Serves the built bundle of that name grown to about `bytes`, as large as a live server's bundle of
    /// pictures and sounds: its files as they were, and one more of filler that does not pack smaller. The
    /// published metadata gives its size and CRC. Throws when no such bundle was built.
    void EnlargeBundle(const std::string& name, size_t bytes);
    /// The files of a bundle, by name, as a rewrite takes and changes them.
    using BundleRewrite = std::function<void(std::map<std::string, std::string, std::less<>>& files)>;
    /// Serves the built bundle of that name, the manifest's own too, with its files as `rewrite` leaves them,
    /// under a new version of the bundles: what a server that published it wrong sends. The published
    /// metadata gives its size and CRC; a null rewrite serves it as it was built again. Throws when no such
    /// bundle was built.
    void RewriteBundle(const std::string& name, const BundleRewrite& rewrite);

private:
    const std::string& ServedGamedata() const;
    std::string VersionOf(std::string_view bytes) const;
    std::string AllTexts() const;
    std::optional<std::string> ReadTexts(const std::filesystem::path& file) const;
    std::optional<std::string> ReadBundle(const std::string& name) const;
    /// The published metadata, with the bundles that were enlarged or rewritten.
    std::string BundleMetadata() const;

    std::filesystem::path _buildFolder;
    /// The last is current. Handlers may still point into the others.
    std::deque<std::string> _gamedataFiles;
    std::optional<std::string> _servedGamedata;
    int _revision = 0;
    TextRewrite _textRewrite;
    /// Each text file as the rewrite made it, by its name: it is made once.
    mutable std::map<std::string, std::string, std::less<>> _rewrittenTexts;
    /// The bytes of each enlarged or rewritten bundle, by its name.
    std::map<std::string, std::string, std::less<>> _changedBundles;
};

}  // namespace Taviolo::Sandbox
