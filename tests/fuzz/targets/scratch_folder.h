#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace Taviolo::Fuzz {

/// A folder of this process's own for the files of a target, in memory where the system has a place for
/// that: the game makes sure that each file it writes has reached the disk, which on a disk takes longer
/// than all else that an input does.
inline std::filesystem::path ScratchFolder(std::string_view name) {
    const std::filesystem::path memory = "/dev/shm";
    std::error_code error;
    const std::filesystem::path base =
        std::filesystem::is_directory(memory, error) && access(memory.c_str(), W_OK) == 0
            ? memory
            : std::filesystem::temp_directory_path();
    return base / ("taviolo-fuzz-" + std::string(name) + "-" + std::to_string(getpid()));
}

}  // namespace Taviolo::Fuzz
