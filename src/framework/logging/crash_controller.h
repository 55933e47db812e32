#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/logging/log_metadata_actions.h"

namespace Tessark {

class DispatchSystem;

/// Keeps crash reports told of what the player is doing, and on Android ends the app when an unexpected
/// exception reaches the log.
class CrashController final : public Object, public Handles<DSetLogMetadataAction, DClearLogMetadataAction> {
public:
    void Initialize();
    void Shutdown();

    // Aids for developers.

    /// `stackTrace`, or the current one if that is empty, without the leading lines that lie in the logger or
    /// contain `skipText`.
    static std::string GetStackTrace(std::string_view stackTrace, std::string_view skipText = {});
    [[noreturn]] void Crash();
    [[noreturn]] void ThrowException();

private:
    void HandleDispatchAction(DSetLogMetadataAction action) override;
    void HandleDispatchAction(DClearLogMetadataAction action) override;

    static void HandleEngineLogThreaded(LogSeverity severity, std::string_view text);
    static bool ShouldCrashOnLog(std::string_view text);

    Inject<DispatchSystem> _dispatch{this};
    std::set<std::string> _transientMetadataKeys;
    std::optional<LogHook> _logHook;
};

}  // namespace Tessark
