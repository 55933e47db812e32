/*
 * Ties the engine's log and crash reports to dispatched actions. Between Initialize and Shutdown,
 * metadata actions set or clear values on the crash reports, while a log hook looks at engine
 * lines and quits the app on Android when an unexpected exception is logged. The hook's handler is
 * static and touches no instance state, so it shares nothing with the set of metadata keys.
 */
#include "framework/logging/crash_controller.h"

#include <array>
#include <stdexcept>

#include "engine/core/lists.h"
#include "engine/core/strings.h"
#include "engine/device/application.h"
#include "engine/device/crash_reports.h"
#include "engine/scene/runtime.h"
#include "framework/dispatch/dispatch_system.h"

namespace Tessark {

namespace {

constexpr std::array LOGGER_FRAMES = {"CrashController", "Engine::WriteLog", "Engine::Log", "Tessark::Log",
                                      "Tessark.Log"};

}  // namespace

void CrashController::Initialize() {
    _dispatch->Register(this);
    _logHook.emplace(&HandleEngineLogThreaded);
}

void CrashController::Shutdown() {
    _dispatch->Unregister(this);
    _logHook.reset();
}

std::string CrashController::GetStackTrace(std::string_view stackTrace, std::string_view skipText) {
    const auto isSkipped = [skipText](const std::string& line) {
        return (!skipText.empty() && Strings::Contains(line, skipText)) ||
               Lists::Any(LOGGER_FRAMES, [&](const char* frame) { return Strings::Contains(line, frame); });
    };
    const std::string trace =
        stackTrace.empty() ? CrashReports::CurrentStackTrace() : std::string(stackTrace);
    std::string cleaned;
    for (const std::string& line : Strings::SplitLines(trace)) {
        // Only leading lines are dropped: once one is kept, the rest follow unfiltered. Of the
        // lines Engine::Log, Shop::Buy, Engine::Log the last two remain; if every line is skipped,
        // the result is empty.
        if (!cleaned.empty() || !isSkipped(line)) {
            cleaned += line + '\n';
        }
    }
    return cleaned;
}

void CrashController::Crash() {
    CrashReports::ForceCrash();
}

void CrashController::ThrowException() {
    throw std::runtime_error("force exception");
}

void CrashController::HandleDispatchAction(DSetLogMetadataAction action) {
    CrashReports::SetUserMetadata(action.Key, action.Value);
    if (!action.IsPersistent) {
        // Being a set, it holds a key that is sent twice only once.
        _transientMetadataKeys.insert(action.Key);
    }
}

void CrashController::HandleDispatchAction(DClearLogMetadataAction action) {
    for (const std::string& key : _transientMetadataKeys) {
        CrashReports::SetUserMetadata(key, std::nullopt);
    }
    _transientMetadataKeys.clear();
}

void CrashController::HandleEngineLogThreaded(LogSeverity severity, std::string_view text) {
    if (severity == LogSeverity::Exception && Application::Platform() == PlatformKind::Android &&
        ShouldCrashOnLog(text)) {
        Runtime::Quit();
    }
}

bool CrashController::ShouldCrashOnLog(std::string_view text) {
    // The match is on plain text, so this string must stay in step with the name of the
    // ExceptionLog class.
    return !Strings::Contains(text, "ExceptionLog");
}

}  // namespace Tessark
