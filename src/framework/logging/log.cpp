/*
 * Filters log lines by level and builds their text. A line must reach the threshold of its
 * category, or the default one, and then gets a prefix of category, class name and context before
 * it goes to the engine's WriteLog. The settings are shared by all threads and guarded by
 * s_settingsMutex, which is not recursive: no function here may call another locking one while it
 * holds the lock.
 */
#include "framework/logging/log.h"

#include <fmt/format.h>

#include <map>
#include <mutex>

#include "engine/core/lists.h"
#include "engine/core/log.h"

namespace Tessark {

namespace {

struct LogSettings {
    std::map<LogCategory, LogLevel> LogLevels;
    LogLevel DefaultLogLevel = LogLevel::Info;
    std::string CurrentContext;
};

// Workers log while the main thread changes the context.
std::mutex s_settingsMutex;

/// Never destroyed: a worker may still log while the program's statics go at its exit.
AppStatic<LogSettings>& TheLogSettings() {
    static auto& s_logSettings = *new AppStatic<LogSettings>;
    return s_logSettings;
}

/// The simple name; a template's is followed by a backquote and the number of its arguments.
std::string ClassNameOf(const std::type_info& callingClass) {
    const std::string& name = Type::From(callingClass).Name();
    const size_t opening = name.find('<');
    if (opening == std::string::npos) {
        return name;
    }
    // Starts from one argument and adds one for each comma at depth 1. In Cache<Pair<int, int>,
    // Shop> the first comma lies at depth 2 and is ignored, the second raises the count to 2, so
    // the result is Cache with the suffix 2.
    int argumentCount = 1;
    int depth = 0;
    for (const char character : name) {
        depth += (character == '<') - (character == '>');
        argumentCount += depth == 1 && character == ',';
    }
    return fmt::format("{}`{}", name.substr(0, opening), argumentCount);
}

LogSeverity SeverityOf(LogLevel level) {
    switch (level) {
        case LogLevel::Error:
            return LogSeverity::Error;
        case LogLevel::Warn:
            return LogSeverity::Warning;
        default:
            return LogSeverity::Info;
    }
}

}  // namespace

void Log::SetDefaultLogLevel(LogLevel logLevel) {
    const std::scoped_lock lock(s_settingsMutex);
    TheLogSettings()->DefaultLogLevel = logLevel;
}

void Log::SetLogLevel(LogCategory category, LogLevel logLevel) {
    const std::scoped_lock lock(s_settingsMutex);
    TheLogSettings()->LogLevels[category] = logLevel;
}

LogLevel Log::GetLogLevel(LogCategory category) {
    const std::scoped_lock lock(s_settingsMutex);
    // A category without a level of its own follows the default, including later changes to it.
    return Lists::ValueOr(TheLogSettings()->LogLevels, category, TheLogSettings()->DefaultLogLevel);
}

void Log::SetLogContext(std::string_view context) {
    const std::scoped_lock lock(s_settingsMutex);
    TheLogSettings()->CurrentContext = context;
}

ExceptionLog Log::GetExceptionLog(LogCategory category, std::string_view text) {
    return ExceptionLog(BuildLogText(category, nullptr, text));
}

void Log::Write(LogLevel level, LogCategory category, const std::type_info* callingClass,
                std::string_view text, std::initializer_list<FormatArg> args) {
    if (level < GetLogLevel(category)) {
        return;
    }
    // Without arguments the text is taken as it stands, so braces in it are not read as a pattern.
    const std::string message = args.size() > 0 ? FormatList(text, args) : std::string(text);
    WriteLog(SeverityOf(level), BuildLogText(category, callingClass, message));
}

std::string Log::BuildLogText(LogCategory category, const std::type_info* callingClass,
                              std::string_view text) {
    const std::string className = callingClass != nullptr ? ClassNameOf(*callingClass) : "";
    // Held through the formatting, which reads CurrentContext while another thread may want to
    // replace it.
    const std::scoped_lock lock(s_settingsMutex);
    return fmt::format("[{0}|{1}|{2}] {3}", EnumToString(category), className,
                       TheLogSettings()->CurrentContext, text);
}

ExceptionLog ILoggable::GetExceptionLog(std::string_view text) const {
    // On the dereferenced object typeid gives the runtime class, so a subclass logs under its own
    // name.
    return ExceptionLog(Log::BuildLogText(GetLogCategory(), &typeid(*this), text));
}

void ILoggable::Write(LogLevel level, std::string_view text, std::initializer_list<FormatArg> args) const {
    Log::Write(level, GetLogCategory(), &typeid(*this), text, args);
}

}  // namespace Tessark
