#include "framework/logging/log.h"

#include <gtest/gtest.h>

#include "support/allocation_count.h"

namespace Tessark {
namespace {

class Shop : public Loggable<LogCategory::Store> {
public:
    void Sell(const std::string& offer) const { LogInfo("Sold {0}", offer); }
};

// A trace that is silenced, as most are outside development, costs no text: its arguments are not copied.
TEST(Log, ASilencedLineCopiesNoneOfItsArguments) {
    const LogLevel common = Log::GetLogLevel(LogCategory::Common);
    const LogLevel store = Log::GetLogLevel(LogCategory::Store);
    Log::SetLogLevel(LogCategory::Common, LogLevel::Warn);
    Log::SetLogLevel(LogCategory::Store, LogLevel::None);
    const std::string name = "a name longer than a string keeps in itself";
    const Shop shop;

    const std::int64_t before = Engine::AllocationCount();
    Log::Info(LogCategory::Common, "{0} [{1}]", name, 7);
    shop.Sell(name);
    EXPECT_EQ(Engine::AllocationCount() - before, 0);
    EXPECT_FALSE(Log::IsLogged(LogLevel::Info, LogCategory::Common));
    EXPECT_TRUE(Log::IsLogged(LogLevel::Warn, LogCategory::Common));
    EXPECT_FALSE(Log::IsLogged(LogLevel::Error, LogCategory::Store));

    Log::SetLogLevel(LogCategory::Common, common);
    Log::SetLogLevel(LogCategory::Store, store);
}

}  // namespace
}  // namespace Tessark
