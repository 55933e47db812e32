#include "framework/logging/log.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "support/allocation_count.h"
#include "support/engine/exit_race.h"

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

class Healer : public Loggable<LogCategory::Battle> {
public:
    void Heal() const { LogInfo("Healed {0} of {1}", 12, "Orla"); }
};

template <class Left, class Right>
class Scale : public Loggable<LogCategory::Ui> {
public:
    void Tip() const { LogError("Tipped"); }
};

// The lines as the device log shows them: category, class and context between bars, each left empty when
// there is none; and the threshold of each category, which only it may change.
TEST(Log, LinesNameTheirCategoryClassAndContextAndPassTheirCategorysThreshold) {
    const Runtime runtime;
    std::vector<std::string> lines;
    const LogHook hook([&](LogSeverity, std::string_view text) { lines.emplace_back(text); });
    const Healer healer;
    const Shop shop;

    Log::SetDefaultLogLevel(LogLevel::Warn);
    Log::SetLogLevel(LogCategory::Battle, LogLevel::Error);
    Log::SetLogLevel(LogCategory::Battle, LogLevel::Info);
    Log::SetLogLevel(LogCategory::Store, LogLevel::None);
    Log::Warning(LogCategory::Common, "Before any context");
    Log::SetLogContext("Bootstrap");
    healer.Heal();
    shop.Sell("a crate");
    Scale<int, Scale<int, int>>().Tip();
    Log::Info(LogCategory::Ui, "Dropped");
    Log::Error(LogCategory::Store, "Silenced");
    Log::SetLogContext("Taviolo::HomeGameState");
    Log::Error(LogCategory::Chat, "After");

    EXPECT_THAT(lines, testing::ElementsAre(
                           "[Common||] Before any context", "[Battle|Healer|Bootstrap] Healed 12 of Orla",
                           "[Ui|Scale`2|Bootstrap] Tipped", "[Chat||Taviolo::HomeGameState] After"));
    EXPECT_EQ(Log::GetLogLevel(LogCategory::Chat), LogLevel::Warn);
    EXPECT_STREQ(Log::GetExceptionLog(LogCategory::Store, "Gone").what(),
                 "[Store||Taviolo::HomeGameState] Gone");
}

// A text from outside, such as a server's error message, never starts a line of its own, which a reader of
// the log would take for the game's: each line break and control character of a line is written as an escape.
TEST(Log, ALineOfOutsideTextStaysOneLine) {
    std::vector<std::string> lines;
    const LogHook hook([&](LogSeverity, std::string_view text) { lines.emplace_back(text); });
    struct Case {
        std::string outside;
        std::string written;
    };
    for (const Case& text : {
             Case{"Refused\nError: [Forged|Account|] signed out",
                  "Refused\\nError: [Forged|Account|] signed out"},
             Case{"cr\r tab\t nul" + std::string(1, '\0') + " esc\x1b[2J del\x7f",
                  "cr\\r tab\\t nul\\x00 esc\\x1b[2J del\\x7f"},
             Case{"next line\u0085 separators\u2028\u2029", "next line\\u0085 separators\\u2028\\u2029"},
             Case{"Orla \u00e9\u00e0 \u2026 \U0001F600", "Orla \u00e9\u00e0 \u2026 \U0001F600"},
         }) {
        lines.clear();
        Log::Warning(LogCategory::Service, "RPC Failure, msg: {0}", text.outside);
        EXPECT_THAT(lines, testing::ElementsAre("[Service||] RPC Failure, msg: " + text.written));
    }
}

// A worker that logs while the program exits still reads the settings, after the exit has destroyed the
// statics.
TEST(Log, AWorkerReadsItsSettingsWhileTheProgramExits) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Log::SetLogLevel(LogCategory::Battle, LogLevel::Error);
            Log::SetLogContext("Taviolo::HomeGameState, a context too long to sit inside its string");
            Engine::RunWhileTheProgramExits([] {
                if (Log::GetLogLevel(LogCategory::Battle) == LogLevel::Error) {
                    Log::GetExceptionLog(LogCategory::Battle, "Lost");
                }
            });
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace Tessark
