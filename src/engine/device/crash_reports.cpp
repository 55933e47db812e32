/*
 * Keeps the metadata for a crash report, turns the current call stack into text and can end the
 * process on purpose.
 */
#include "engine/device/crash_reports.h"

#include <execinfo.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <memory>

#include "engine/core/app_static.h"

namespace Engine::CrashReports {

namespace {

constexpr int MAX_FRAMES = 64;

AppStatic<std::map<std::string, std::string>> s_metadata;

}  // namespace

void SetUserMetadata(const std::string& key, const std::optional<std::string>& value) {
    if (value) {
        (*s_metadata)[key] = *value;
    } else {
        s_metadata->erase(key);
    }
}

const std::map<std::string, std::string>& UserMetadata() {
    return *s_metadata;
}

std::string CurrentStackTrace() {
    std::array<void*, MAX_FRAMES> frames{};
    const int count = backtrace(frames.data(), MAX_FRAMES);
    // The names lie in a single allocation together with their array, so one free releases them
    // all.
    const std::unique_ptr<char*[], decltype(&std::free)> names(backtrace_symbols(frames.data(), count),
                                                               &std::free);
    std::string trace;
    // Frame 0 is this function itself and is left out. Without names the trace stays empty.
    for (int frame = 1; names && frame < count; ++frame) {
        trace += std::string(names[frame]) + '\n';
    }
    return trace;
}

void ForceCrash() {
    std::raise(SIGSEGV);
    // Reached when the signal is ignored or its handler returns, so that this function still never
    // does.
    std::abort();
}

}  // namespace Engine::CrashReports
