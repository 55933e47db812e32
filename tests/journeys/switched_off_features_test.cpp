// A feature that the server switched off, on every screen that offers its entry: the entry leaves, or shows
// that it is locked and says that the feature is not available, and never the level that opens it.

#include "support/switched_off_features.h"

namespace Taviolo {
namespace {

class SwitchedOff : public SwitchedOffFeatures,
                    public testing::WithParamInterface<SwitchedOffFeatures::Entry> {};

TEST_P(SwitchedOff, TheEntryLeavesOrSaysTheFeatureIsNotAvailable) {
    const std::string fault = FaultOf(GetParam());
    EXPECT_TRUE(fault.empty()) << fault;
}

INSTANTIATE_TEST_SUITE_P(Each, SwitchedOff, testing::ValuesIn(SwitchedOffFeatures::Entries()),
                         [](const testing::TestParamInfo<SwitchedOffFeatures::Entry>& info) {
                             return SwitchedOffFeatures::NameOf(info.param);
                         });

}  // namespace
}  // namespace Taviolo
