#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogSeverity { Info, Warning, Error, Exception };

/// The engine's log, which every other log ends in. Any thread may write to it. Each text is one line: its
/// line breaks and other control characters, which a text from outside such as a server's message may hold
/// to forge a line of its own, are written as escapes ("\n", "\x1b", "\u2028"), to the stream and to the
/// hooks alike.
void WriteLog(LogSeverity severity, std::string_view text);

/// `text` as the log writes it, on one line.
std::string OneLogLine(std::string_view text);

inline void LogInfo(std::string_view text) {
    WriteLog(LogSeverity::Info, text);
}

inline void LogWarning(std::string_view text) {
    WriteLog(LogSeverity::Warning, text);
}

inline void LogError(std::string_view text) {
    WriteLog(LogSeverity::Error, text);
}

/// Whether lines are also printed to the standard error stream, as they are by default.
void SetLogEcho(bool echo);

/// Receives every log line for as long as it lives. The listener runs on the thread that wrote the line,
/// under the log's lock; lines that it writes itself reach no listener.
class LogHook {
public:
    using Listener = std::function<void(LogSeverity severity, std::string_view text)>;

    explicit LogHook(Listener listener);
    ~LogHook();
    LogHook(const LogHook&) = delete;
    LogHook& operator=(const LogHook&) = delete;

private:
    Listener _listener;
};

}  // namespace Engine
