/*
 * Turns each text into one escaped line and gives it to standard error and to the registered
 * hooks. The hooks, the echo flag and the lock are one state for the whole process. WriteLog holds
 * the lock while it prints and delivers, so lines from several threads reach both in the same
 * order.
 */
#include "engine/core/log.h"

#include <fmt/format.h>

#include <cstdio>
#include <mutex>
#include <vector>

#include "engine/core/enum.h"
#include "engine/core/errors.h"

namespace Engine {

namespace {

struct LogState {
    // Recursive, because a listener that logs locks it again on the same thread.
    std::recursive_mutex mutex;
    std::vector<const LogHook::Listener*> listeners;
    bool echo = true;
    bool isDelivering = false;
};

LogState& State() {
    // Never deleted, so that destructors of static objects can still log at exit.
    static auto* state = new LogState;
    return *state;
}

constexpr unsigned char DELETE = 0x7f;
constexpr unsigned char UTF8_TWO_BYTES = 0xc2;
constexpr unsigned char UTF8_THREE_BYTES = 0xe2;

}  // namespace

std::string OneLogLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        // Gives 0 past the end, so a sequence that the text cuts short matches no escape below and
        // is copied as it is.
        const auto next = [&](size_t ahead) {
            return at + ahead < text.size() ? static_cast<unsigned char>(text[at + ahead]) : 0;
        };
        if (byte == '\n') {
            line += "\\n";
        } else if (byte == '\r') {
            line += "\\r";
        } else if (byte == '\t') {
            line += "\\t";
        } else if (byte < ' ' || byte == DELETE) {
            line += fmt::format("\\x{:02x}", byte);
        } else if (byte == UTF8_TWO_BYTES && next(1) >= 0x80 && next(1) <= 0x9f) {
            // The controls of U+0080 to U+009F, with the next line's U+0085.
            line += fmt::format("\\u{:04x}", next(1));
            ++at;
        } else if (byte == UTF8_THREE_BYTES && next(1) == 0x80 && (next(2) == 0xa8 || next(2) == 0xa9)) {
            // The line and paragraph separators.
            line += fmt::format("\\u20{:02x}", next(2) - 0x80);
            at += 2;
        } else {
            line += static_cast<char>(byte);
        }
    }
    return line;
}

void WriteLog(LogSeverity severity, std::string_view written) {
    const std::string text = OneLogLine(written);
    LogState& state = State();
    const std::scoped_lock lock(state.mutex);
    if (state.echo) {
        const std::string line = fmt::format("{}: {}\n", EnumName(severity), text);
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    // Only a listener that logs gets here, since other threads wait at the lock. Its line is
    // echoed but not delivered, which would otherwise recurse without end.
    if (state.isDelivering) {
        return;
    }
    state.isDelivering = true;
    // By index, because a listener that creates a hook may make the vector reallocate.
    for (size_t index = 0; index < state.listeners.size(); ++index) {
        Guarded([&] { (*state.listeners[index])(severity, text); }, "a log hook");
    }
    state.isDelivering = false;
}

void SetLogEcho(bool echo) {
    const std::scoped_lock lock(State().mutex);
    State().echo = echo;
}

LogHook::LogHook(Listener listener) : _listener(std::move(listener)) {
    const std::scoped_lock lock(State().mutex);
    State().listeners.push_back(&_listener);
}

LogHook::~LogHook() {
    const std::scoped_lock lock(State().mutex);
    std::erase(State().listeners, &_listener);
}

}  // namespace Engine
