#include "engine/core/files.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <unistd.h>

#include <array>
#include <atomic>
#include <thread>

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

TEST(Files, AReadPastItsLimitFailsWithoutTakingTheFile) {
    const std::filesystem::path folder = Testing::TestDevice::Current().Folder;
    constexpr std::uint64_t LIMIT = 1 << 20;
    const auto isTooLarge = testing::Throws<FileError>(testing::AllOf(
        testing::Property(&FileError::code, std::error_code(EFBIG, std::generic_category())),
        testing::Property(&FileError::what, testing::HasSubstr("read more than 1048576 bytes of"))));

    Files::Write(folder / "at the limit", std::string(LIMIT, 'a'));
    EXPECT_EQ(Files::Read(folder / "at the limit", LIMIT).size(), LIMIT);
    Files::Write(folder / "past it", std::string(LIMIT + 1, 'a'));
    EXPECT_THAT([&] { Files::Read(folder / "past it", LIMIT); }, isTooLarge);
    EXPECT_FALSE(Files::TryRead(folder / "past it", LIMIT));
    EXPECT_EQ(Files::Read(folder / "past it").size(), LIMIT + 1);

    // A gigabyte that the disk holds as a hole, read as at start: it fails before a byte is taken.
    std::filesystem::resize_file(folder / "past it", std::uint64_t{1} << 30);
    EXPECT_THAT([&] { Files::Read(folder / "past it", LIMIT); }, isTooLarge);
    // A file that never ends.
    EXPECT_THAT([&] { Files::Read("/dev/zero", LIMIT); }, isTooLarge);
}

TEST(Files, APipeIsReadUpToItsLimitAndOneThatNobodyWritesToIsEmpty) {
    const std::filesystem::path fifo = Testing::TestDevice::Current().Folder / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(Files::Read(fifo), "");

    // What stays once the read gives up fits in the pipe, so that the writer finishes.
    constexpr std::size_t LIMIT = 1 << 20;
    std::array<int, 2> ends{};
    ASSERT_EQ(pipe(ends.data()), 0);
    std::thread writer([&] {
        const std::string bytes(LIMIT + 1000, 'a');
        for (std::size_t at = 0; at < bytes.size();) {
            const ssize_t written = write(ends[1], bytes.data() + at, bytes.size() - at);
            if (written <= 0) {
                break;
            }
            at += written;
        }
        close(ends[1]);
    });
    EXPECT_THAT([&] { Files::Read("/dev/fd/" + std::to_string(ends[0]), LIMIT); },
                testing::Throws<FileError>());
    writer.join();
    close(ends[0]);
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

// What a crash cut off is deleted, and only that: whole files, folders, files below and other names stay.
TEST(Files, TheWritesOfEarlierRunsThatACrashCutOffAreDeleted) {
    namespace fs = std::filesystem;
    const fs::path folder = Testing::TestDevice::Current().Folder / "cut";
    struct Case {
        const char* name;
        bool isDeleted;
    };
    const Case cases[] = {
        {".12345-0.tmp", true}, {".7-31.tmp", true},       {"save", false},
        {".7-x.tmp", false},    {"below/.7-1.tmp", false}, {"save.tmp", false},
    };
    for (const Case& each : cases) {
        Files::Write(folder / each.name, "a part of what was written");
    }
    fs::create_directories(folder / ".8-1.tmp");
    std::vector<fs::path> expected;
    for (const Case& each : cases) {
        if (each.isDeleted) {
            expected.push_back(folder / each.name);
        }
    }
    EXPECT_THAT(Files::DeleteCutWrites(folder), testing::UnorderedElementsAreArray(expected));
    for (const Case& each : cases) {
        EXPECT_EQ(Files::Exists(folder / each.name), !each.isDeleted) << each.name;
    }
    EXPECT_TRUE(Files::Exists(folder / ".8-1.tmp"));
    EXPECT_THAT(Files::DeleteCutWrites(folder / "missing"), testing::IsEmpty());
}

// A write of this run has its temporary file under way while another thread deletes what crashes left: the
// write goes on to its end.
TEST(Files, AWriteUnderWayIsNoWriteCutOff) {
    const std::filesystem::path folder = Testing::TestDevice::Current().Folder / "under_way";
    const std::string large(std::size_t{64} << 20, 'x');
    std::atomic<bool> isWritten = false;
    std::thread writer([&] {
        EXPECT_NO_THROW(Files::Write(folder / "large", large));
        isWritten = true;
    });
    while (!isWritten) {
        EXPECT_THAT(Files::DeleteCutWrites(folder), testing::IsEmpty());
    }
    writer.join();
    EXPECT_EQ(Files::TryRead(folder / "large").value_or("").size(), large.size());
}

// Another game's write holds its temporary file while it has it under way, and the sweep leaves that: it
// takes only what no write holds any more.
TEST(Files, AWriteThatAnotherProcessHasUnderWayIsNoWriteCutOff) {
    const std::filesystem::path folder = Testing::TestDevice::Current().Folder / "another_process";
    const std::filesystem::path theirs = folder / ".4242-0.tmp";
    Files::Write(theirs, "the first part of what another game writes");
    // As that game's write holds it: a description of the file of its own, which a process of its own has.
    const int held = open(theirs.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    EXPECT_THAT(Files::DeleteCutWrites(folder), testing::IsEmpty());
    EXPECT_TRUE(Files::Exists(theirs));
    close(held);
    EXPECT_THAT(Files::DeleteCutWrites(folder), testing::ElementsAre(theirs));

    // And this process's own writes hold theirs the same way, for a sweep of another game's to see.
    const std::string large(std::size_t{64} << 20, 'x');
    std::atomic<bool> isWritten = false;
    std::atomic<bool> isHeldSeen = false;
    std::thread writer([&] {
        EXPECT_NO_THROW(Files::Write(folder / "large", large));
        isWritten = true;
    });
    while (!isWritten && !isHeldSeen) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const int descriptor =
                Files::IsCutWrite(entry.path()) ? open(entry.path().c_str(), O_RDONLY) : -1;
            if (descriptor >= 0) {
                isHeldSeen = isHeldSeen || flock(descriptor, LOCK_EX | LOCK_NB) != 0;
                close(descriptor);
            }
        }
    }
    writer.join();
    EXPECT_TRUE(isHeldSeen) << "a write under way does not hold its file";
    EXPECT_EQ(Files::TryRead(folder / "large").value_or("").size(), large.size());
}

}  // namespace
}  // namespace Engine
