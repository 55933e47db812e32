#pragma once

#include <filesystem>
#include <optional>

namespace Engine {

/// An exclusive hold on a folder for as long as it lives, so that one game at a time keeps its files there:
/// two would undo each other's preferences and take each other's writes under way for leftovers of a crash.
/// The system lets go of it when the process ends, however it ends, so a hold left by a process that is gone
/// holds nothing.
///
///     const std::optional<FolderLock> lock = FolderLock::TryTake(Folders::Data());
class FolderLock {
public:
    /// The file in the folder that the hold is taken on. It stays when the hold ends.
    static constexpr const char* FILE_NAME = ".lock";

    /// Nothing when another hold, of this process or another, is on the folder; it is left as it stands.
    /// Makes the folder when it is missing. Throws a `FileError` when the folder or its file cannot be
    /// opened.
    static std::optional<FolderLock> TryTake(const std::filesystem::path& folder);

    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

private:
    explicit FolderLock(int descriptor) : _descriptor(descriptor) {}

    int _descriptor = -1;
};

}  // namespace Engine
