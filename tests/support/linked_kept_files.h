#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Taviolo {

/// Plants links where the game keeps its files and folders, as something else on the device may, each to a
/// copy of what stood there in a folder outside the game's own, and tells what changed out there since. The
/// game may read through such a link, but must never write, trim or delete through it: a link to a folder of
/// the user's, taken as the game's own, would have the game delete the user's files.
class LinkedKeptFiles {
public:
    enum class Kind { SymbolicLink, HardLink };

    /// The copies go below `outside`, which must lie outside the game's folders.
    explicit LinkedKeptFiles(std::filesystem::path outside);

    /// Replaces each of `paths`, a file or a folder, by a link of `kind` to a copy of it outside: a hard link
    /// for a file only. Each path is planted once; a folder planted keeps what is below it in its copy.
    void Plant(const std::vector<std::filesystem::path>& paths, Kind kind);

    /// What differs below `outside` since the last planting: a file changed, gone or added, or its date
    /// moved.
    std::vector<std::string> ChangedOutside() const;

    /// The files below a folder, and the folders, at any depth; links as they are, never followed.
    static std::vector<std::filesystem::path> FilesBelow(const std::filesystem::path& folder);
    static std::vector<std::filesystem::path> FoldersBelow(const std::filesystem::path& folder);

private:
    struct Seen {
        std::string Bytes;
        std::filesystem::file_time_type LastWritten;
    };

    std::map<std::string, Seen> Look() const;

    std::filesystem::path _outside;
    int _planted = 0;
    std::map<std::string, Seen> _seen;
};

}  // namespace Taviolo
