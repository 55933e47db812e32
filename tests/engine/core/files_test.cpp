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

TEST(Files, OnlyTheNameOfAWriteCutOffIsTakenForOne) {
    struct Case {
        const char* name;
        bool isCut;
    };
    const Case cases[] = {
        {"cache/.12345678901234-0.tmp", true},
        {".1-22.tmp", true},
        {"a/.0-0.tmp", true},
        {".-1.tmp", false},
        {".1-.tmp", false},
        {".12.tmp", false},
        {"1-2.tmp", false},
        {".1-2.tmpx", false},
        {".1-2x.tmp", false},
        {".tmp", false},
        {"save", false},
        {".1-2.tmp/save", false},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(Files::IsCutWrite(each.name), each.isCut) << each.name;
    }
}

}  // namespace
}  // namespace Engine
