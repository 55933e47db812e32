#include "engine/core/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <utility>

#include "engine/core/lists.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/device/folders.h"

namespace Engine {

FileError::FileError(std::error_code code, std::string_view action, const std::filesystem::path& path)
    : std::system_error(code, "Cannot " + std::string(action) + " " + path.string()) {}

bool FileError::IsDiskFull() const {
    return code().value() == ENOSPC || code().value() == EDQUOT;
}

bool FileError::IsNotFound() const {
    return code().value() == ENOENT;
}

}  // namespace Engine

namespace Engine::Files {

namespace {

using Path = std::filesystem::path;

constexpr mode_t ORDINARY_MODE = 0666;
constexpr mode_t OWNER_ONLY_MODE = 0600;
constexpr size_t READ_CHUNK_BYTES = 16 * 1024;

std::atomic<int> s_simulatedFullDisks = 0;
std::atomic<std::int64_t> s_walks = 0;
thread_local std::int64_t t_diskCalls = 0;
thread_local DiskCallWatch* t_watch = nullptr;

[[noreturn]] void Fail(int error, std::string_view action, const Path& path) {
    throw FileError(std::error_code(error, std::generic_category()), action, path);
}

/// An open file, closed when it goes.
class Descriptor {
public:
    Descriptor(const Path& path, int flags, mode_t mode = 0)
        : _number(open(path.c_str(), flags | O_CLOEXEC, mode)) {
        if (_number < 0) {
            Fail(errno, "open", path);
        }
    }
    ~Descriptor() { close(_number); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Number() const { return _number; }

private:
    int _number;
};

void WriteAll(const Descriptor& file, std::string_view bytes, const Path& shownPath) {
    if (s_simulatedFullDisks > 0) {
        Fail(ENOSPC, "write", shownPath);
    }
    while (!bytes.empty()) {
        const ssize_t written = TEMP_FAILURE_RETRY(write(file.Number(), bytes.data(), bytes.size()));
        if (written < 0) {
            Fail(errno, "write", shownPath);
        }
        bytes.remove_prefix(written);
    }
    if (fdatasync(file.Number()) != 0) {
        Fail(errno, "write", shownPath);
    }
}

/// A name beside `path` that no other write uses, of this process or of another, nor a file that a write cut
/// off by a crash left: a number drawn once a process, then counted. The loader thread's writes and the main
/// thread's meet in one folder, and a write draws nothing from the random source of the thread it runs on.
/// Never destroyed: the loader thread writes what still waits as the program's statics go at its exit.
const std::string& ProcessNumber() {
    static const std::string& s_process =
        *new std::string(std::to_string((uint64_t{std::random_device()()} << 32) | std::random_device()()));
    return s_process;
}

Path TemporaryBeside(const Path& path) {
    static std::atomic<uint64_t> s_written{0};
    return path.parent_path() /
           ("." + ProcessNumber() + "-" + std::to_string(s_written.fetch_add(1)) + ".tmp");
}

/// Holds a temporary file of a write under way. False when a sweep deleted it before the hold.
bool HoldAsWritten(const Descriptor& file) {
    struct stat status{};
    return TEMP_FAILURE_RETRY(flock(file.Number(), LOCK_EX)) == 0 && fstat(file.Number(), &status) == 0 &&
           status.st_nlink > 0;
}

/// Deletes what a write cut off left, unless a write, of this process or another, has it under way and holds
/// it. True when it went.
bool DeleteUnlessUnderWay(const Path& path) {
    std::error_code error;
    const int descriptor = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        // A link is no write's own file: the link goes, not what it leads to.
        return errno == ELOOP && std::filesystem::remove(path, error);
    }
    // Held while it goes, so that a write that made it and waits for its hold finds it gone.
    const bool isDeleted = flock(descriptor, LOCK_EX | LOCK_NB) == 0 && std::filesystem::remove(path, error);
    close(descriptor);
    return isDeleted;
}

/// The folders that the game keeps for itself. A folder below one of them is the game's own, and one that has
/// become a link leads elsewhere: nothing is written, walked, dated or deleted through it.
std::array<Path, 2> OwnFolders() {
    try {
        return {Folders::Data(), Folders::Cache()};
    } catch (const std::exception&) {
        return {};
    }
}

/// The first step of `path` below one of the game's own folders that is a link, the last step itself only
/// when `isLastToo`; none when there is none, or `path` is not below them.
std::optional<Path> LinkOnTheWay(const Path& path, bool isLastToo) {
    for (const Path& own : OwnFolders()) {
        if (own.empty()) {
            continue;
        }
        const auto [ownStep, pathStep] = std::ranges::mismatch(own, path);
        if (ownStep != own.end()) {
            continue;
        }
        Path step = own;
        for (auto part = pathStep; part != path.end(); ++part) {
            if (!isLastToo && std::next(part) == path.end()) {
                break;
            }
            step /= *part;
            struct stat status{};
            if (lstat(step.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
                return step;
            }
        }
    }
    return std::nullopt;
}

/// Deletes a link that stands where a folder of the game's own was, and none of what it leads to.
void DeleteLink(const Path& link) {
    LogWarning(link.string() + " is a link where the game keeps a folder of its own, and is deleted");
    if (unlink(link.c_str()) != 0 && errno != ENOENT) {
        Fail(errno, "delete", link);
    }
}

void WriteWithMode(const Path& path, std::string_view bytes, mode_t mode) {
    CountDiskCall("write", path);
    if (path.has_parent_path()) {
        CreateFolders(path.parent_path());
    }
    // A sweep of another game's (`DeleteCutWrites`) may take the file between its making and its hold: it is
    // made again under another name.
    constexpr int TRIES = 3;
    for (int tried = 1;; ++tried) {
        const Path temporary = TemporaryBeside(path);
        try {
            // Held until it has its name, so that no sweep takes it for a leftover while it is written.
            const Descriptor file(temporary, O_WRONLY | O_CREAT | O_EXCL, mode);
            if (!HoldAsWritten(file) && tried < TRIES) {
                continue;
            }
            WriteAll(file, bytes, path);
            if (rename(temporary.c_str(), path.c_str()) != 0) {
                Fail(errno, "replace", path);
            }
            return;
        } catch (const FileError&) {
            unlink(temporary.c_str());
            throw;
        }
    }
}

}  // namespace

std::string Read(const Path& path, std::uint64_t maxBytes) {
    CountDiskCall("read", path);
    // Opened without waiting for a writer, as a pipe that nobody writes to would have it wait for ever; the
    // reads that follow wait for bytes as usual.
    const Descriptor file(path, O_RDONLY | O_NONBLOCK);
    const int flags = fcntl(file.Number(), F_GETFL);
    struct stat status{};
    if (flags < 0 || fcntl(file.Number(), F_SETFL, flags & ~O_NONBLOCK) != 0 ||
        fstat(file.Number(), &status) != 0) {
        Fail(errno, "read", path);
    }
    const auto tooLarge = [&] {
        Fail(EFBIG, "read more than " + std::to_string(maxBytes) + " bytes of", path);
    };
    const bool isPlain = S_ISREG(status.st_mode);
    if (isPlain && static_cast<std::uint64_t>(status.st_size) > maxBytes) {
        tooLarge();
    }
    std::string bytes;
    if (isPlain) {
        bytes.reserve(status.st_size);
    }
    std::array<char, READ_CHUNK_BYTES> chunk;
    while (true) {
        // One byte past the limit tells a file that is too large from one that ends there.
        const std::size_t wanted = std::min<std::uint64_t>(chunk.size(), maxBytes - bytes.size() + 1);
        const ssize_t count = TEMP_FAILURE_RETRY(read(file.Number(), chunk.data(), wanted));
        if (count < 0) {
            Fail(errno, "read", path);
        }
        if (count == 0) {
            return bytes;
        }
        if (bytes.size() + count > maxBytes) {
            tooLarge();
        }
        bytes.append(chunk.data(), count);
    }
}

std::string ReadHead(const Path& path, std::uint64_t maxBytes) {
    CountDiskCall("read", path);
    const Descriptor file(path, O_RDONLY | O_NONBLOCK);
    std::string bytes;
    std::array<char, READ_CHUNK_BYTES> chunk;
    while (bytes.size() < maxBytes) {
        const std::size_t wanted = std::min<std::uint64_t>(chunk.size(), maxBytes - bytes.size());
        const ssize_t count = TEMP_FAILURE_RETRY(read(file.Number(), chunk.data(), wanted));
        if (count < 0) {
            Fail(errno, "read", path);
        }
        if (count == 0) {
            break;
        }
        bytes.append(chunk.data(), count);
    }
    return bytes;
}

std::optional<std::string> TryRead(const Path& path, std::uint64_t maxBytes) {
    try {
        return Read(path, maxBytes);
    } catch (const FileError&) {
        return std::nullopt;
    }
}

bool IsCutWrite(const Path& path) {
    const std::string name = path.filename().string();
    constexpr std::string_view ENDING = ".tmp";
    if (name.size() <= 1 + ENDING.size() || name.front() != '.' || !name.ends_with(ENDING)) {
        return false;
    }
    const std::string_view numbers = std::string_view(name).substr(1, name.size() - 1 - ENDING.size());
    const std::size_t dash = numbers.find('-');
    const auto isNumber = [](std::string_view digits) {
        return !digits.empty() && std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; });
    };
    return dash != std::string_view::npos && isNumber(numbers.substr(0, dash)) &&
           isNumber(numbers.substr(dash + 1));
}

std::vector<Path> DeleteCutWrites(const Path& folder) {
    CountDiskCall("walk", folder);
    const std::string ours = "." + ProcessNumber() + "-";
    std::vector<Path> deleted;
    if (LinkOnTheWay(folder, true)) {
        return deleted;
    }
    std::error_code error;
    for (auto entry = std::filesystem::directory_iterator(folder, error);
         !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        const Path& path = entry->path();
        if (IsCutWrite(path) && !path.filename().string().starts_with(ours) &&
            entry->is_regular_file(error) && DeleteUnlessUnderWay(path)) {
            deleted.push_back(path);
        }
        error.clear();
    }
    return deleted;
}

void Write(const Path& path, std::string_view bytes) {
    WriteWithMode(path, bytes, ORDINARY_MODE);
}

void WriteOwnerOnly(const Path& path, std::string_view bytes) {
    WriteWithMode(path, bytes, OWNER_ONLY_MODE);
}

bool Exists(const Path& path) {
    CountDiskCall("look for", path);
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

void CreateFolders(const Path& path) {
    CountDiskCall("create", path);
    while (const std::optional<Path> link = LinkOnTheWay(path, true)) {
        DeleteLink(*link);
    }
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) {
        throw FileError(error, "create", path);
    }
}

std::vector<FoundFile> Walk(const Path& folder) {
    ++s_walks;
    CountDiskCall("walk", folder);
    std::vector<FoundFile> found;
    if (LinkOnTheWay(folder, true)) {
        return found;
    }
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        std::error_code fileError;
        if (entry->is_symlink(fileError) || fileError) {
            continue;
        }
        FoundFile file{.Path = entry->path(), .Bytes = entry->file_size(fileError)};
        if (!fileError) {
            file.LastWritten = entry->last_write_time(fileError);
        }
        if (!fileError) {
            found.push_back(std::move(file));
        }
    }
    return found;
}

std::int64_t WalksSoFar() {
    return s_walks;
}

std::int64_t DiskCallsOnThisThread() {
    return t_diskCalls;
}

void CountDiskCall(std::string_view action, const Path& path) {
    ++t_diskCalls;
    if (t_watch != nullptr) {
        t_watch->_noted(action, path);
    }
}

DiskCallWatch::DiskCallWatch(Noted noted) : _noted(std::move(noted)), _outer(std::exchange(t_watch, this)) {}

DiskCallWatch::~DiskCallWatch() {
    t_watch = _outer;
}

bool SetLastWritten(const Path& path, std::filesystem::file_time_type time) {
    CountDiskCall("date", path);
    // The date of a link's file, or of one that another name shares, is not the game's own to set.
    struct stat status{};
    if (LinkOnTheWay(path, true) || lstat(path.c_str(), &status) != 0 || status.st_nlink > 1) {
        return false;
    }
    std::error_code error;
    std::filesystem::last_write_time(path, time, error);
    return !error;
}

void Delete(const Path& path) {
    CountDiskCall("delete", path);
    // What lies below a link is not the game's: the link goes, and with it all that the game had there.
    if (const std::optional<Path> link = LinkOnTheWay(path, false)) {
        DeleteLink(*link);
        return;
    }
    std::error_code error;
    std::filesystem::remove_all(path, error);
    if (error) {
        throw FileError(error, "delete", path);
    }
}

bool IsNameThatFits(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.size() <= MAX_NAME_BYTES &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

Path Below(const Path& folder, std::string_view relative) {
    const auto isPlainName = [](const std::string& step) {
        return !step.empty() && step != "." && step != ".." && step.find('\0') == std::string::npos;
    };
    if (!Lists::All(Strings::Split(relative, '/'), isPlainName)) {
        Fail(EINVAL, "use the name \"" + std::string(relative) + "\" in", folder);
    }
    return folder / relative;
}

SimulatedFullDisk::SimulatedFullDisk() {
    ++s_simulatedFullDisks;
}

SimulatedFullDisk::~SimulatedFullDisk() {
    --s_simulatedFullDisks;
}

}  // namespace Engine::Files
