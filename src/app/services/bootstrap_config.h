#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "framework/logging/log.h"

namespace Taviolo {

/// The start-up configuration: which servers to use, and what to log.
class BootstrapConfig final : public Object {
public:
    /// From the built-in resource "bootstrap_config".
    static Ref<BootstrapConfig> Create();
    /// Keys that are absent keep their defaults. Throws `std::invalid_argument` for a malformed document.
    static Ref<BootstrapConfig> FromJson(std::string_view text);
    /// As `FromJson`, from a file; one that cannot be read, or holds more than `MAX_FILE_BYTES`, throws
    /// `FileError`.
    static Ref<BootstrapConfig> FromFile(const std::filesystem::path& path);

    /// A configuration takes some hundred bytes.
    static constexpr std::uint64_t MAX_FILE_BYTES = 1 << 20;

    /// Overrides of the content addresses for development builds. Accepted, and followed by nothing yet.
    struct DebugSettings {
        std::string GamedataBaseUrl;
        std::string LocBaseUrl;
        std::string AssetBaseUrl;
        bool ValidateAssetIds = false;
        std::string AdminServerUrl;
    };

    void ApplyLogLevels() const;

    std::string ClientVersion = "latest";
    std::string ClientBuildNum = "latest";
    std::string ServiceUrl = "http://127.0.0.1:8080";
    /// Empty when the app is never under maintenance.
    std::string ServerMaintenanceUrl;
    LogLevel DefaultLogLevel = LogLevel::Warn;
    std::map<LogCategory, LogLevel> LogLevels;
    /// None when the document has no "debug_settings".
    std::optional<DebugSettings> Debug;
};

}  // namespace Taviolo
