/*
 * Swaps paths for links to copies in numbered folders outside, and compares what lies there with a
 * remembered snapshot. `Plant` takes that snapshot once all its links stand; `ChangedOutside`
 * takes a fresh one and names the differences, leaving the remembered one as it was, so it can be
 * asked repeatedly. The two listing functions work without any planting and give sorted paths of
 * the kind that `Plant` takes.
 */
#include "support/linked_kept_files.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace Taviolo {
namespace {

namespace fs = std::filesystem;

std::string BytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

LinkedKeptFiles::LinkedKeptFiles(fs::path outside) : _outside(std::move(outside)) {}

void LinkedKeptFiles::Plant(const std::vector<fs::path>& paths, Kind kind) {
    for (const fs::path& path : paths) {
        // The number keeps equal names apart: a/save and b/save go to 0/save and 1/save, and it
        // runs on across calls.
        const fs::path copy = _outside / std::to_string(_planted++) / path.filename();
        fs::create_directories(copy.parent_path());
        const bool isFolder = fs::is_directory(fs::symlink_status(path));
        fs::copy(path, copy, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        // Copying gives a new date, so the old one is put back before the original goes.
        fs::last_write_time(copy, fs::last_write_time(path));
        fs::remove_all(path);
        if (kind == Kind::HardLink && !isFolder) {
            fs::create_hard_link(copy, path);
        } else {
            fs::create_symlink(copy, path);
        }
    }
    // This covers earlier plantings too, so changes made to them before this call are no longer
    // reported.
    _seen = Look();
}

std::map<std::string, LinkedKeptFiles::Seen> LinkedKeptFiles::Look() const {
    std::map<std::string, Seen> seen;
    // The iterator would throw on a missing folder; an empty snapshot has every remembered file
    // told as gone.
    if (!fs::exists(_outside)) {
        return seen;
    }
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(_outside)) {
        if (!entry.is_symlink() && entry.is_regular_file()) {
            seen[entry.path().lexically_relative(_outside).string()] = {BytesOf(entry.path()),
                                                                        entry.last_write_time()};
        }
    }
    return seen;
}

std::vector<std::string> LinkedKeptFiles::ChangedOutside() const {
    const std::map<std::string, Seen> now = Look();
    std::vector<std::string> changed;
    for (const auto& [name, was] : _seen) {
        const auto found = now.find(name);
        if (found == now.end()) {
            // Bytes are compared before dates, so a rewritten file is told once, as written.
            changed.push_back(name + " is gone");
        } else if (found->second.Bytes != was.Bytes) {
            changed.push_back(name + " was written");
        } else if (found->second.LastWritten != was.LastWritten) {
            changed.push_back(name + " was dated");
        }
    }
    for (const auto& [name, seen] : now) {
        if (!_seen.contains(name)) {
            changed.push_back(name + " was added");
        }
    }
    return changed;
}

std::vector<fs::path> LinkedKeptFiles::FilesBelow(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        // `is_directory` follows links, so the link check comes first: a link to a folder is
        // listed here, as a file.
        if (entry.is_symlink() || !entry.is_directory()) {
            files.push_back(entry.path());
        }
    }
    std::ranges::sort(files);
    return files;
}

std::vector<fs::path> LinkedKeptFiles::FoldersBelow(const fs::path& folder) {
    std::vector<fs::path> folders;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_symlink() && entry.is_directory()) {
            folders.push_back(entry.path());
        }
    }
    std::ranges::sort(folders);
    return folders;
}

}  // namespace Taviolo
