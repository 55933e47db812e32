#include "engine/device/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "engine/core/files.h"

namespace Engine {

std::optional<FolderLock> FolderLock::TryTake(const std::filesystem::path& folder) {
    Files::CreateFolders(folder);
    const std::filesystem::path path = folder / FILE_NAME;
    // Not followed where it is a link: the hold is on this folder's own file, and nothing is made elsewhere.
    const int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        throw FileError(std::error_code(errno, std::generic_category()), "open", path);
    }
    if (TEMP_FAILURE_RETRY(flock(descriptor, LOCK_EX | LOCK_NB)) != 0) {
        const int error = errno;
        close(descriptor);
        if (error == EWOULDBLOCK) {
            return std::nullopt;
        }
        throw FileError(std::error_code(error, std::generic_category()), "lock", path);
    }
    return FolderLock(descriptor);
}

FolderLock::FolderLock(FolderLock&& other) noexcept : _descriptor(std::exchange(other._descriptor, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        if (_descriptor >= 0) {
            close(_descriptor);
        }
        _descriptor = std::exchange(other._descriptor, -1);
    }
    return *this;
}

FolderLock::~FolderLock() {
    // Closing the only description of the file lets go of the hold.
    if (_descriptor >= 0) {
        close(_descriptor);
    }
}

}  // namespace Engine
