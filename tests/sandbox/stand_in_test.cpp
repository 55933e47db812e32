#include "sandbox/sdk/stand_in.h"

#include <gmock/gmock.h>

namespace Taviolo::Sandbox {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

TEST(StandIns, KeepTheLatestThousandCallsOldestFirstWithoutTheHandle) {
    const auto standIn = std::make_shared<StandIn>();
    const auto handle = standIn->Call("createPlugin", {}).As<Plosk::JavaRef>();
    EXPECT_EQ(handle.get(), standIn.get());
    for (int64_t call = 1; call <= 1005; ++call) {
        standIn->Call(call % 2 == 0 ? "even" : "odd",
                      {handle, std::string("call"), static_cast<int32_t>(call)});
    }
    EXPECT_EQ(standIn->CallCount(), 1006u);
    // Of the latest thousand calls, 6 to 1005, the even ones.
    const std::vector<NativeArguments> evens = standIn->CallsOf("even");
    ASSERT_THAT(evens, SizeIs(500));
    EXPECT_THAT(evens.front(), ElementsAre(NativeValue(std::string("call")), NativeValue(int32_t{6})));
    EXPECT_THAT(evens.back(), ElementsAre(NativeValue(std::string("call")), NativeValue(int32_t{1004})));
    EXPECT_THAT(standIn->CallsOf("createPlugin"), SizeIs(0));
    EXPECT_THAT(standIn->CallsOf("odd"), SizeIs(500));
}

}  // namespace
}  // namespace Taviolo::Sandbox
