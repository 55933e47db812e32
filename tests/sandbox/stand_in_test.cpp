#include "sandbox/sdk/stand_in.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include "engine/core/files.h"
#include "engine/scene/runtime.h"
#include "sandbox/sdk/sdk_stand_ins.h"
#include "sdk/centralservices/central_services_records.h"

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
    // The total still counts calls that the log has dropped: createPlugin and the 1005 of the
    // loop.
    EXPECT_EQ(standIn->CallCount(), 1006u);
    // Of the latest thousand calls, 6 to 1005, the even ones.
    const std::vector<NativeArguments> evens = standIn->CallsOf("even");
    // 6, 8, up to 1004 makes 500 calls, and their recorded arguments start after the handle.
    ASSERT_THAT(evens, SizeIs(500));
    EXPECT_THAT(evens.front(), ElementsAre(NativeValue(std::string("call")), NativeValue(int32_t{6})));
    EXPECT_THAT(evens.back(), ElementsAre(NativeValue(std::string("call")), NativeValue(int32_t{1004})));
    // As the very first call, createPlugin has left the log, like calls 1 to 5.
    EXPECT_THAT(standIn->CallsOf("createPlugin"), SizeIs(0));
    EXPECT_THAT(standIn->CallsOf("odd"), SizeIs(500));
}

// The e-mail service keeps a verified address from one start of the game to the next, as the maker's does,
// until the account is deleted; a damaged file holds none.
TEST(StandIns, AVerifiedAddressStaysVerifiedAcrossStartsUntilTheAccountIsDeleted) {
    // The process id keeps test processes running at once out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("stand-ins-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const Engine::Runtime runtime;
    const auto stateAfterAStart = [&folder] { return SdkStandIns(folder).CentralServices->EmailState; };
    EXPECT_EQ(stateAfterAStart(), "INVALID");
    {
        const SdkStandIns plugins(folder);
        plugins.CentralServices->Call("CentralServices_EVS_requestPin",
                                      {std::string("1"), std::string("a@example.com")});
        plugins.CentralServices->Call(
            "CentralServices_EVS_verifyPin",
            {std::string("2"), std::string("482137"), std::string("a@example.com")});
    }
    EXPECT_EQ(stateAfterAStart(), "VERIFIED");
    {
        const SdkStandIns plugins(folder);
        const auto deletion = static_cast<int32_t>(Plosk::ZarvoCentralServices::AccountAction::DELETE);
        plugins.CentralServices->Call("CentralServices_Account_requestAccountOperation",
                                      {std::string("3"), deletion});
    }
    EXPECT_EQ(stateAfterAStart(), "INVALID");
    // The JSON breaks off before its value, so it cannot be parsed.
    Engine::Files::Write(folder / "sandbox_accounts.json", "{\"email_state\": ");
    EXPECT_EQ(stateAfterAStart(), "INVALID");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Taviolo::Sandbox
