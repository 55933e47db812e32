/*
 * Runs each fuzz target over the files in its own corpus folder, so an input that makes a target
 * throw or trap fails the ordinary test run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "fuzz/targets/fuzz_targets.h"

namespace Taviolo::Fuzz {
namespace {

// The inputs that once found a fault, kept by scripts/fuzz in tests/fuzz/corpus/TARGET, each played again.
TEST(FuzzCorpus, EveryKeptInputPassesItsTarget) {
    const std::filesystem::path corpus = TAVIOLO_SOURCE_DIR "/tests/fuzz/corpus";
    int played = 0;
    for (const NamedTarget& target : TARGET_LIST) {
        const std::filesystem::path folder = corpus / target.Name;
        // A listed target needs a folder, even one holding just a README; without it the test
        // stops here, before the iterator below would throw.
        ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (!entry.is_regular_file() || entry.path().filename() == "README") {
                continue;
            }
            std::ifstream file(entry.path(), std::ios::binary);
            const std::string input{std::istreambuf_iterator<char>(file), {}};
            SCOPED_TRACE(entry.path().string());
            // A throw fails this input and the loop goes on, but a target's `__builtin_trap` ends
            // the whole process.
            EXPECT_NO_THROW(target.Run(input));
            ++played;
        }
    }
    // With no inputs at all, the loops would otherwise pass without having checked anything.
    EXPECT_GT(played, 0);
}

}  // namespace
}  // namespace Taviolo::Fuzz
