#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/format.h"
#include "framework/logging/log_category.h"
#include "framework/tessark.h"

namespace Tessark {

/// In the order of filtering. As a threshold, `None` silences a category.
enum class LogLevel { Info, Warn, Error, None };

/// An expected failure, whose message is a whole log line. Unlike other exceptions it never ends the app.
class ExceptionLog : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The logger, for any thread. A text that is followed by arguments is a pattern for `Format`.
///
///     Log::Warning(LogCategory::Store, "No offer with id {0}", id);
class Log {
public:
    static void SetDefaultLogLevel(LogLevel logLevel);
    static void SetLogLevel(LogCategory category, LogLevel logLevel);
    static LogLevel GetLogLevel(LogCategory category);
    /// Whether a line of this level in this category is written. The loggers ask before they copy their
    /// arguments, so that a silenced line costs no text.
    static bool IsLogged(LogLevel level, LogCategory category) { return level >= GetLogLevel(category); }
    /// Says in every later line where the app is.
    static void SetLogContext(std::string_view context);

    template <class... Args>
    static void Info(LogCategory category, std::string_view text, const Args&... args) {
        if (IsLogged(LogLevel::Info, category)) {
            Write(LogLevel::Info, category, nullptr, text, {FormatArg(args)...});
        }
    }

    template <class... Args>
    static void Warning(LogCategory category, std::string_view text, const Args&... args) {
        if (IsLogged(LogLevel::Warn, category)) {
            Write(LogLevel::Warn, category, nullptr, text, {FormatArg(args)...});
        }
    }

    template <class... Args>
    static void Error(LogCategory category, std::string_view text, const Args&... args) {
        if (IsLogged(LogLevel::Error, category)) {
            Write(LogLevel::Error, category, nullptr, text, {FormatArg(args)...});
        }
    }

    /// Writes nothing: throw the result, or hand it to `LogException`.
    static ExceptionLog GetExceptionLog(LogCategory category, std::string_view text);

private:
    friend class ILoggable;

    static void Write(LogLevel level, LogCategory category, const std::type_info* callingClass,
                      std::string_view text, std::initializer_list<FormatArg> args);
    static std::string BuildLogText(LogCategory category, const std::type_info* callingClass,
                                    std::string_view text);
};

/// A class that logs about itself: its lines carry its category and its name.
class ILoggable {
public:
    virtual LogCategory GetLogCategory() const = 0;

    template <class... Args>
    void LogInfo(std::string_view text, const Args&... args) const {
        if (Log::IsLogged(LogLevel::Info, GetLogCategory())) {
            Write(LogLevel::Info, text, {FormatArg(args)...});
        }
    }

    template <class... Args>
    void LogWarning(std::string_view text, const Args&... args) const {
        if (Log::IsLogged(LogLevel::Warn, GetLogCategory())) {
            Write(LogLevel::Warn, text, {FormatArg(args)...});
        }
    }

    template <class... Args>
    void LogError(std::string_view text, const Args&... args) const {
        if (Log::IsLogged(LogLevel::Error, GetLogCategory())) {
            Write(LogLevel::Error, text, {FormatArg(args)...});
        }
    }

    ExceptionLog GetExceptionLog(std::string_view text) const;

protected:
    ~ILoggable() = default;

private:
    void Write(LogLevel level, std::string_view text, std::initializer_list<FormatArg> args) const;
};

/// `ILoggable` with a fixed category, which a subclass may still override:
///
///     class Shop : public Object, public Loggable<LogCategory::Store>
template <LogCategory Category>
class Loggable : public ILoggable {
public:
    LogCategory GetLogCategory() const override { return Category; }

protected:
    ~Loggable() = default;
};

}  // namespace Tessark
