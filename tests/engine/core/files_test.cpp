#include "engine/core/files.h"

#include <gmock/gmock.h>

#include "support/engine/test_device.h"

namespace Engine {
namespace {

TEST(Files, AFailedWriteLeavesTheOldFileAndNothingElse) {
    const std::filesystem::path folder = Testing::TestDevice::Current().Folder / "made/on/the/way";
    const std::string old(100'000, '\0');
    Files::Write(folder / "save", old);

    const Files::SimulatedFullDisk fullDisk;
    EXPECT_THAT([&] { Files::Write(folder / "save", "new"); },
                testing::Throws<FileError>(testing::Property(&FileError::IsDiskFull, true)));
    EXPECT_EQ(Files::Read(folder / "save"), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
    EXPECT_FALSE(Files::TryRead(folder));
}

TEST(Files, ANameFromOutsideStaysBelowItsFolder) {
    EXPECT_EQ(Files::Below("cache", "1.2/loc..bin"), "cache/1.2/loc..bin");
    for (const char* name : {"", ".", "..", "../x", "a/../../x", "/etc/passwd"}) {
        EXPECT_THROW(Files::Below("cache", name), FileError) << name;
    }
}

}  // namespace
}  // namespace Engine
