// The real program, started twice on one data folder: the second start is refused while the first runs, and
// touches nothing of the folder; once the first is gone, however it went, the folder is free again.

#include <signal.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/folder_lock.h"
#include "support/engine/test_device.h"
#include "support/game_process.h"

namespace Taviolo {
namespace {

namespace fs = std::filesystem;

constexpr const char* READY_LINE = "is running";
constexpr const char* REFUSAL = "Taviolo is already running with this data folder.";

/// Every file and folder below `folder`, each with its size and time of change.
std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> listing;
    std::error_code ignored;
    for (auto entry = fs::recursive_directory_iterator(folder, ignored);
         entry != fs::recursive_directory_iterator(); entry.increment(ignored)) {
        const auto size = entry->is_regular_file(ignored) ? entry->file_size(ignored) : 0;
        const auto changed = fs::last_write_time(entry->path(), ignored).time_since_epoch().count();
        listing.push_back(entry->path().string() + " " + std::to_string(size) + " " +
                          std::to_string(changed));
    }
    std::ranges::sort(listing);
    return listing;
}

TEST(OneGamePerDataFolder, ASecondStartIsRefusedAndTouchesNothingUntilTheFirstIsGone) {
    const fs::path root = Engine::Testing::TestDevice::Current().Folder / "shared";
    const std::vector<std::string> arguments{"--data-dir", root.string()};
    auto first = std::make_unique<GameProcess>(arguments);
    ASSERT_TRUE(first->WaitForLine(READY_LINE)) << first->Log();

    // Held still, so that whatever changes in the folder meanwhile is the second start's doing. A write that
    // the first has under way, which a sweep of leftovers would take, stands there as it would.
    first->Signal(SIGSTOP);
    const fs::path data = root / "data";
    const std::vector<std::string> before = Listing(root);
    {
        GameProcess second(arguments);
        EXPECT_EQ(second.WaitForExit(std::chrono::seconds(20)), 1) << second.Log();
        EXPECT_THAT(second.Log(), testing::HasSubstr(REFUSAL));
        EXPECT_THAT(second.Log(), testing::Not(testing::HasSubstr(READY_LINE)));
    }
    EXPECT_EQ(Listing(root), before) << "the refused start changed the folder";
    first->Signal(SIGCONT);

    // Killed, the first holds the folder no more: the next start comes up, and ends cleanly.
    first->Signal(SIGKILL);
    EXPECT_EQ(first->WaitForExit(), std::nullopt);
    first.reset();
    GameProcess next(arguments);
    ASSERT_TRUE(next.WaitForLine(READY_LINE)) << next.Log();
    EXPECT_THAT(next.Log(), testing::Not(testing::HasSubstr(REFUSAL)));
    next.Signal(SIGTERM);
    EXPECT_EQ(next.WaitForExit(), 0) << next.Log();
    EXPECT_TRUE(fs::exists(data / Engine::FolderLock::FILE_NAME));
}

}  // namespace
}  // namespace Taviolo
