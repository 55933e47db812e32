#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace Engine {

/// A file could not be read or written. The text names the file and the cause.
class FileError : public std::system_error {
public:
    FileError(std::error_code code, std::string_view action, const std::filesystem::path& path);

    /// The disk, or the user's share of it, has no room.
    bool IsDiskFull() const;
    bool IsNotFound() const;
};

}  // namespace Engine

/// Whole files, as bytes. What fails throws `FileError`. Any thread may call.
///
/// Below the game's own folders (`Folders::Data` and `Folders::Cache`) nothing goes through a link: a folder
/// there that has become a link, which leads elsewhere, is deleted rather than written into, and is neither
/// walked nor deleted through; a link to a file is not walked, and is replaced, never written through.
namespace Engine::Files {

/// The most that a read takes of any file: each kind has a smaller limit of its own.
inline constexpr std::uint64_t MAX_FILE_BYTES = std::uint64_t{512} << 20;

/// Fails with EFBIG, and with a text that names the limit, for a file of more than `maxBytes`: at once for a
/// plain file, having taken no more than the limit of one that never ends, such as a device or a pipe. A pipe
/// that nobody writes to reads as empty.
std::string Read(const std::filesystem::path& path, std::uint64_t maxBytes = MAX_FILE_BYTES);

/// The first `maxBytes` of a file, or all of a shorter one: for what is kept of a file too large to read.
std::string ReadHead(const std::filesystem::path& path, std::uint64_t maxBytes);

/// None when the file is missing, cannot be read or is larger than `maxBytes`.
std::optional<std::string> TryRead(const std::filesystem::path& path,
                                   std::uint64_t maxBytes = MAX_FILE_BYTES);

/// Makes the folders on the way, writes under a temporary name and renames, so that a crash or a failure
/// leaves the old file whole.
void Write(const std::filesystem::path& path, std::string_view bytes);

/// Whether `path` is the temporary name of a `Write` that a crash cut off: never a whole file.
bool IsCutWrite(const std::filesystem::path& path);

/// Deletes what the writes of earlier runs of the app left in `folder` itself, not below it, where a crash
/// cut them off: each may hold a part of what was being written, secrets too. The temporary files of this
/// run's writes, which another thread may have under way, stay, and so do those that a write of another
/// process still holds. Gives the files deleted; never throws.
std::vector<std::filesystem::path> DeleteCutWrites(const std::filesystem::path& folder);

/// As `Write`, for secrets: no one but the owner can ever read the file.
void WriteOwnerOnly(const std::filesystem::path& path, std::string_view bytes);

/// Whether a file or folder is there. Never throws.
bool Exists(const std::filesystem::path& path);

void CreateFolders(const std::filesystem::path& path);

/// A file that `Walk` found.
struct FoundFile {
    std::filesystem::path Path;
    std::uint64_t Bytes = 0;
    std::filesystem::file_time_type LastWritten;
};

/// Every file below a folder, at any depth, but links; none when the folder is missing or a link of the
/// game's own folders. A walk asks the disk about each file, so the game walks a folder at start or on a
/// worker, never in a frame. Never throws.
std::vector<FoundFile> Walk(const std::filesystem::path& folder);

/// How many walks this process has made, so that a test sees a frame that walks a folder.
std::int64_t WalksSoFar();

/// How many times the calling thread has asked the disk anything through these functions: read, written,
/// looked for, walked, dated or deleted a file or folder. Once the game has started the main thread asks the
/// disk nothing, and leaves that to the loader thread, so that a test or a benchmark sees a frame that does.
std::int64_t DiskCallsOnThisThread();

/// Counts a call to the disk that another library makes for the calling thread, such as a font opened by
/// its path.
void CountDiskCall(std::string_view action, const std::filesystem::path& path);

/// While one lives, each call to the disk that its thread makes is told to it: what was done, and to what.
/// So a test that finds a call where there should be none can say which it was.
class DiskCallWatch {
public:
    using Noted = std::function<void(std::string_view action, const std::filesystem::path& path)>;

    explicit DiskCallWatch(Noted noted);
    ~DiskCallWatch();
    DiskCallWatch(const DiskCallWatch&) = delete;
    DiskCallWatch& operator=(const DiskCallWatch&) = delete;

private:
    friend void CountDiskCall(std::string_view action, const std::filesystem::path& path);

    Noted _noted;
    DiskCallWatch* _outer;
};

/// Dates a file as last written at `time`, as a cache does to mark a copy as used. False when the file is not
/// there or cannot be dated, or is a link or shares its bytes with another name: its date is not the game's.
bool SetLastWritten(const std::filesystem::path& path, std::filesystem::file_time_type time);

/// Deletes a file, or a folder with all that is in it. One that is not there is no failure.
void Delete(const std::filesystem::path& path);

/// The most bytes that the name of one file or folder may hold on the device's file systems.
inline constexpr std::size_t MAX_NAME_BYTES = 255;

/// Whether a name from outside can name a file or folder of its own: a plain step, neither empty nor "." nor
/// "..", with no slash nor NUL, of no more than `MAX_NAME_BYTES`. One that cannot is a bad answer, never a
/// failed write.
bool IsNameThatFits(std::string_view name);

/// `folder / relative` for a name from outside, such as a version or a bundle's name. Throws when the name is
/// empty or absolute, or has a step "." or "..".
std::filesystem::path Below(const std::filesystem::path& folder, std::string_view relative);

/// While one exists, every write fails as on a full disk. For tests of that failure.
class SimulatedFullDisk {
public:
    SimulatedFullDisk();
    ~SimulatedFullDisk();
    SimulatedFullDisk(const SimulatedFullDisk&) = delete;
    SimulatedFullDisk& operator=(const SimulatedFullDisk&) = delete;
};

}  // namespace Engine::Files
