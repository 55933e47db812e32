#pragma once

#include "framework/logging/log.h"

namespace Taviolo::Fuzz {

/// Silences one category of the log while a target runs, since a line for each of millions of faulty inputs
/// would slow the fuzzer down to the speed of its terminal.
class QuietLog {
public:
    explicit QuietLog(LogCategory category)
        : _category(category), _level(Tessark::Log::GetLogLevel(category)) {
        Tessark::Log::SetLogLevel(category, Tessark::LogLevel::None);
    }
    ~QuietLog() { Tessark::Log::SetLogLevel(_category, _level); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

private:
    LogCategory _category;
    Tessark::LogLevel _level;
};

}  // namespace Taviolo::Fuzz
