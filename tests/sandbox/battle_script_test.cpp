/*
 * Runs one script text through HintsOf for several battle ids and checks which lines become hints,
 * in the script's order, and what each hint holds.
 */
#include <gtest/gtest.h>

#include "sandbox/battle/skirmish.h"

namespace Taviolo::Sandbox {
namespace {

using Target = ScriptedHint::Target;

TEST(BattleScript, HintsAreReadFromTheLinesThatNameTheBattleAndOtherLinesArePassedOver) {
    // Runs of spaces, tabs and a carriage return may surround the fields. Turns 0 and -1 give no
    // hint, nor does an unknown target, a missing or extra field, or a battle id in words.
    const std::string_view script =
        "taviolo sample rules 1\r\n"
        "hint 7 1 100\n"
        "hint 7 1 101 foe\n"
        "  hint\t7   2 102 own  \n"
        "hint 8 1 200\n"
        "hint 7 0 103\n"
        "hint 7 -1 104\n"
        "hint 7 1 105 friend\n"
        "hint 7 1\n"
        "hint 7 1 106 foe extra\n"
        "hint seven 1 107\n"
        "hints 7 1 108\n";
    const std::vector<ScriptedHint> hints = HintsOf(script, 7);
    // Stops the test on a wrong count, since the loop below indexes the three expected rows by the
    // size of hints.
    ASSERT_EQ(hints.size(), 3U);
    const struct {
        int Turn;
        uint64_t MessageId;
        Target PointAt;
    } expected[] = {{1, 100, Target::None}, {1, 101, Target::Foe}, {2, 102, Target::Own}};
    for (size_t index = 0; index < hints.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(hints[index].BattleId, 7U);
        EXPECT_EQ(hints[index].Turn, expected[index].Turn);
        EXPECT_EQ(hints[index].MessageId, expected[index].MessageId);
        EXPECT_EQ(hints[index].PointAt, expected[index].PointAt);
    }
    EXPECT_EQ(HintsOf(script, 8).size(), 1U);
    EXPECT_TRUE(HintsOf(script, 9).empty());
    EXPECT_TRUE(HintsOf("", 7).empty());
}

}  // namespace
}  // namespace Taviolo::Sandbox
