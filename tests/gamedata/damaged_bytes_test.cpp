// The sample game data damaged at one place of its bytes, in each way that suits that place: an offset past
// the end or to itself, a count far past or one past what a list holds, a text without its closing zero, a
// table whose field list lies past the end, a union of a kind that has no name. The file's check must refuse
// the damage or let through only what reads, and indexing what it lets through must not fault.
//
// CI plays a sample of each kind. `scripts/soak` plays every place: DAMAGED_GAMEDATA=all.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "fuzz/targets/fuzz_targets.h"
#include "gamedata/gamedata_file.h"
#include "support/damaged_gamedata.h"
#include "support/engine/case_watchdog.h"
#include "support/sample_gamedata.h"

namespace Taviolo {
namespace {

using Kind = ByteDamage::Kind;

/// Of each kind, the cases played in CI, spread over the file.
constexpr size_t SAMPLE_PER_KIND = 10;

/// What no check may let through: each leads a read past the file's end.
const std::set<Kind> ALWAYS_REFUSED{Kind::TableWithoutItsFields, Kind::OffsetPastTheEnd, Kind::FarCount,
                                    Kind::TextWithoutItsEnd};

/// Every place of the kind, or of the sample, spread over the file.
std::vector<ByteDamage> Chosen(const std::vector<ByteDamage>& every, Kind kind) {
    std::vector<ByteDamage> ofKind;
    std::ranges::copy_if(every, std::back_inserter(ofKind),
                         [kind](const ByteDamage& damage) { return damage.What == kind; });
    if (const char* all = std::getenv("DAMAGED_GAMEDATA"); all != nullptr && std::string(all) == "all") {
        // Each place is checked and, where let through, indexed: thousands take their minutes.
        Engine::Testing::LimitThisCase(std::chrono::hours(2));
        return ofKind;
    }
    std::vector<ByteDamage> chosen;
    const size_t step = std::max<size_t>(1, ofKind.size() / SAMPLE_PER_KIND);
    for (size_t index = 0; index < ofKind.size(); index += step) {
        chosen.push_back(ofKind[index]);
    }
    return chosen;
}

class DamagedGamedataBytes : public testing::TestWithParam<Kind> {};

TEST_P(DamagedGamedataBytes, AreRefusedOrReadWithoutAFault) {
    const std::string sound = SampleGamedataFileWith("{}");
    const std::vector<ByteDamage> chosen = Chosen(DamagesOf(sound), GetParam());
    ASSERT_FALSE(chosen.empty()) << "the sample file offers a place to each kind of damage";

    int refused = 0;
    for (const ByteDamage& damage : chosen) {
        SCOPED_TRACE(damage.Name());
        std::string damaged = sound;
        damage.ApplyTo(damaged);
        ASSERT_NE(damaged, sound);
        const bool isSound = Gamedata::IsSoundFile(damaged);
        if (ALWAYS_REFUSED.contains(damage.What)) {
            EXPECT_FALSE(isSound) << "a read past the end was let through";
        }
        refused += isSound ? 0 : 1;
        // Checks the file again and indexes it for every feature with all of its variants, as the game does.
        EXPECT_NO_THROW(Fuzz::GamedataIndex(damaged));
    }
    if (GetParam() == Kind::UnknownUnionKind) {
        EXPECT_EQ(refused, 0) << "a union of a kind that this client has no name for is read as none";
    }
}

INSTANTIATE_TEST_SUITE_P(Each, DamagedGamedataBytes,
                         testing::Values(Kind::TableWithoutItsFields, Kind::OffsetPastTheEnd,
                                         Kind::OffsetToItself, Kind::FarCount, Kind::OneMore,
                                         Kind::TextWithoutItsEnd, Kind::UnknownUnionKind),
                         [](const testing::TestParamInfo<Kind>& info) { return NameOf(info.param); });

}  // namespace
}  // namespace Taviolo
