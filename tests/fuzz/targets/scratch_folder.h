#pragma once

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Taviolo::Fuzz {

/// A folder of this process's own for the files of a target, in memory where the system has a place for
/// that: the game makes sure that each file it writes has reached the disk, which on a disk takes longer
/// than all else that an input does. The folders go when the process ends, whether or not their target's
/// session does: a fuzzer's is never destroyed.
inline std::filesystem::path ScratchFolder(std::string_view name) {
    struct Folders {
        std::mutex mutex;
        std::vector<std::filesystem::path> made;
        ~Folders() {
            for (const std::filesystem::path& folder : made) {
                std::error_code ignored;
                std::filesystem::remove_all(folder, ignored);
            }
        }
    };
    static Folders s_folders;
    const std::filesystem::path memory = "/dev/shm";
    std::error_code error;
    const std::filesystem::path base =
        std::filesystem::is_directory(memory, error) && access(memory.c_str(), W_OK) == 0
            ? memory
            : std::filesystem::temp_directory_path();
    std::filesystem::path folder =
        base / ("taviolo-fuzz-" + std::string(name) + "-" + std::to_string(getpid()));
    const std::lock_guard lock(s_folders.mutex);
    if (std::find(s_folders.made.begin(), s_folders.made.end(), folder) == s_folders.made.end()) {
        s_folders.made.push_back(folder);
    }
    return folder;
}

}  // namespace Taviolo::Fuzz
