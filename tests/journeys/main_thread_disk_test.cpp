// Every screen and popup that home leads to, visited as a player does: once home shows, the main thread asks
// the disk nothing, and leaves reading, writing and deleting to the loader thread, so that no frame waits for
// it. A stop that does ask is named, with the calls that its frames made.
#include <set>

#include "engine/core/files.h"
#include "support/screen_tour.h"

namespace Taviolo {
namespace {

class MainThreadDisk : public ScreenTour {};

TEST_F(MainThreadDisk, NoScreenThatHomeOpensAsksTheDiskOnTheMainThread) {
    // Screens still to come are refused with an error.
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    Settle();
    // The calls made since the last stop was left, by the stop where they were found.
    std::map<std::string, std::set<std::string>> callsByStop;
    std::set<std::string> calls;
    const Engine::Files::DiskCallWatch watch([&](std::string_view action, const std::filesystem::path& path) {
        calls.insert(fmt::format("{} {}", action, path.filename().string()));
    });
    const auto note = [&](const std::string& stop) {
        if (!calls.empty()) {
            callsByStop[stop].merge(std::exchange(calls, {}));
        }
    };
    const std::vector<std::string> visited = PlayRound([&](const std::string& stop) {
        Settle();
        note(stop);
    });
    ASSERT_FALSE(HasFatalFailure());
    Settle();
    note("the way back home");
    EXPECT_GT(visited.size(), 10U) << "the tour went round";
    EXPECT_THAT(callsByStop, testing::IsEmpty());
}

}  // namespace
}  // namespace Taviolo
