/*
 * Turns JSON text into the start-up configuration. The resource and the file both go through
 * `FromJson`, which starts from an object with its defaults and lets `Read` overwrite them.
 * Reading leaves the logger alone: the levels take effect when `ApplyLogLevels` is called.
 */
#include "app/services/bootstrap_config.h"

#include <nlohmann/json.hpp>

#include "engine/assets/resources.h"
#include "engine/assets/text_asset.h"
#include "engine/core/enum.h"
#include "engine/core/files.h"
#include "engine/core/json_text.h"

namespace Taviolo {
namespace {

// A name that matches no level becomes `Warn` instead of an error.
LogLevel ParseLevel(const std::string& name) {
    return ParseEnum<LogLevel>(name).value_or(LogLevel::Warn);
}

void Read(const nlohmann::json& json, BootstrapConfig& config) {
    // The current value is the fallback, which keeps the default for an absent key. A value of the
    // wrong type, such as the number 5 here, throws.
    config.ClientVersion = json.value("client_version", config.ClientVersion);
    config.ClientBuildNum = json.value("client_build_num", config.ClientBuildNum);
    config.ServiceUrl = json.value("service_url", config.ServiceUrl);
    config.ServerMaintenanceUrl = json.value("server_maintenance_url", config.ServerMaintenanceUrl);
    config.DefaultLogLevel = ParseLevel(json.value("default_log_level", ""));
    for (const nlohmann::json& entry : json.value("log_levels", nlohmann::json::array())) {
        // An entry of unknown category is skipped. If a category is listed twice, the later entry
        // wins.
        if (const auto category = ParseEnum<LogCategory>(entry.value("category", ""))) {
            config.LogLevels[*category] = ParseLevel(entry.value("level", ""));
        }
    }
    // A "debug_settings" that is not an object counts as absent.
    if (const auto debug = json.find("debug_settings"); debug != json.end() && debug->is_object()) {
        config.Debug = BootstrapConfig::DebugSettings{
            .GamedataBaseUrl = debug->value("gamedata_base_url", ""),
            .LocBaseUrl = debug->value("loc_base_url", ""),
            .AssetBaseUrl = debug->value("asset_base_url", ""),
            .ValidateAssetIds = debug->value("validate_asset_ids", false),
            .AdminServerUrl = debug->value("admin_server_url", ""),
        };
    }
}

}  // namespace

Ref<BootstrapConfig> BootstrapConfig::Create() {
    return FromJson(Resources::Load<TextAsset>("bootstrap_config")->Text());
}

Ref<BootstrapConfig> BootstrapConfig::FromJson(std::string_view text) {
    const auto config = New<BootstrapConfig>();
    try {
        Read(JsonText::Parse(text), *config);
    } catch (const nlohmann::json::exception& error) {
        // Syntax errors and wrong types share this base class, so callers see one exception type
        // for both.
        throw std::invalid_argument(std::string("The bootstrap configuration is malformed: ") + error.what());
    }
    return config;
}

Ref<BootstrapConfig> BootstrapConfig::FromFile(const std::filesystem::path& path) {
    return FromJson(Files::Read(path, MAX_FILE_BYTES));
}

void BootstrapConfig::ApplyLogLevels() const {
    // The default goes first, so that the levels of single categories are set last.
    Log::SetDefaultLogLevel(DefaultLogLevel);
    for (const auto& [category, level] : LogLevels) {
        Log::SetLogLevel(category, level);
    }
}

}  // namespace Taviolo
