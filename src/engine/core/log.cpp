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
    std::recursive_mutex mutex;
    std::vector<const LogHook::Listener*> listeners;
    bool echo = true;
    bool isDelivering = false;
};

LogState& State() {
    static auto* state = new LogState;
    return *state;
}

}  // namespace

void WriteLog(LogSeverity severity, std::string_view text) {
    LogState& state = State();
    const std::scoped_lock lock(state.mutex);
    if (state.echo) {
        const std::string line = fmt::format("{}: {}\n", EnumName(severity), text);
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    if (state.isDelivering) {
        return;
    }
    state.isDelivering = true;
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
