#include <gtest/gtest.h>

#include "engine/core/culture.h"
#include "engine/core/format.h"
#include "engine/device/folders.h"
#include "support/engine/test_device.h"

namespace Engine {
namespace {

using Testing::TestDevice;

// Two cases in their order: the first changes what lasts in the process; the second, run after it in one
// process as a whole run or a filter does, still finds it as every test starts. Alone, it checks that start.
TEST(TestDevice, AChangeOfTheProcessEndsWithItsTest) {
    Culture::SetCurrent(Culture::Named("de"));
    Folders::SetPackaged(TestDevice::Current().Folder / "packaged");
    EXPECT_EQ(Format("{0}", 1.5), "1,5");
    EXPECT_EQ(Folders::Packaged(), TestDevice::Current().Folder / "packaged");
}

TEST(TestDevice, TheNextTestStartsAsTheFirstDid) {
    EXPECT_EQ(Culture::Current()->Name, "en");
    EXPECT_EQ(Format("{0}", 1.5), "1.5");
    EXPECT_EQ(Folders::Packaged(),
              std::filesystem::read_symlink("/proc/self/exe").parent_path() / "packaged");
}

}  // namespace
}  // namespace Engine
