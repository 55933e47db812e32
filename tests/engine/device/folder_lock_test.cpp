#include "engine/device/folder_lock.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/files.h"
#include "support/engine/test_device.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// What a folder holds, each file with its size and time: a start refused must leave all of it as it stood.
std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> listing;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        std::error_code ignored;
        const auto size = entry.is_regular_file(ignored) ? entry.file_size(ignored) : 0;
        listing.push_back(
            entry.path().string() + " " + std::to_string(size) + " " +
            std::to_string(fs::last_write_time(entry.path(), ignored).time_since_epoch().count()));
    }
    std::ranges::sort(listing);
    return listing;
}

TEST(FolderLock, OneHoldAtATimeAndTheFolderOfARefusedOneAsItStood) {
    const fs::path folder = Testing::TestDevice::Current().Folder / "held";
    std::optional<FolderLock> first = FolderLock::TryTake(folder);
    ASSERT_TRUE(first.has_value());
    Files::Write(folder / "preferences.json", "{}");
    const std::vector<std::string> before = Listing(folder);

    EXPECT_FALSE(FolderLock::TryTake(folder).has_value());
    EXPECT_EQ(Listing(folder), before);

    // Moved, it still holds; ended, it lets go.
    std::optional<FolderLock> moved = std::move(first);
    first.reset();
    EXPECT_FALSE(FolderLock::TryTake(folder).has_value());
    moved.reset();
    EXPECT_TRUE(FolderLock::TryTake(folder).has_value());
}

// A game that died, however it died, holds its folder no more.
TEST(FolderLock, AHoldOfAProcessThatIsGoneHoldsNothing) {
    const fs::path folder = Testing::TestDevice::Current().Folder / "of_the_dead";
    Files::CreateFolders(folder);
    const fs::path file = folder / FolderLock::FILE_NAME;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Only calls that are safe after a fork: the hold of another game, which then waits to be killed.
        const int descriptor = open(file.c_str(), O_RDWR | O_CREAT, 0600);
        const char held = descriptor >= 0 && flock(descriptor, LOCK_EX) == 0 ? 'y' : 'n';
        (void)!write(ready[1], &held, 1);
        for (;;) {
            pause();
        }
    }
    close(ready[1]);
    char held = 'n';
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    close(ready[0]);
    ASSERT_EQ(held, 'y');
    EXPECT_FALSE(FolderLock::TryTake(folder).has_value());

    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(FolderLock::TryTake(folder).has_value());
}

// The hold is taken on the folder's own file: one that leads elsewhere is refused, and nothing is made there.
TEST(FolderLock, ALinkInPlaceOfItsFileIsNotFollowed) {
    const fs::path folder = Testing::TestDevice::Current().Folder / "linked";
    Files::CreateFolders(folder);
    const fs::path elsewhere = Testing::TestDevice::Current().Folder / "elsewhere";
    fs::create_symlink(elsewhere, folder / FolderLock::FILE_NAME);
    EXPECT_THROW(FolderLock::TryTake(folder), FileError);
    EXPECT_FALSE(fs::exists(elsewhere));
}

}  // namespace
}  // namespace Engine
