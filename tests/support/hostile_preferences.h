#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Taviolo {

/// One value that a preferences file holds under every key, in place of what the game wrote there: what a
/// damaged file, another version or a person with an editor leaves, and what the game must bear without
/// crashing or a word to the player. Under a key of another type it is also a value of the wrong type.
struct HostilePreferenceKind {
    /// What every key holds: "every value is the largest int".
    std::string_view Name;
    nlohmann::json (*Value)();
};

/// A failing case names its parameter by what every key holds.
inline void PrintTo(const HostilePreferenceKind& kind, std::ostream* out) {
    *out << kind.Name;
}

/// Each of them.
std::span<const HostilePreferenceKind> HostilePreferenceKinds();

/// The letters and digits of its name: "everyvalueisthelargestint".
std::string CaseNameOf(const HostilePreferenceKind& kind);

/// Every key of the game's key table that names no id, both for the device and for the player of that id.
std::vector<std::string> PreferenceKeysOf(std::string_view playerId);

/// Writes the preferences file at `path` again with `value` under each key that it holds, and under
/// `extraKeys`. Gives the number of keys written.
int FillPreferences(const std::filesystem::path& path, const nlohmann::json& value,
                    std::span<const std::string> extraKeys = {});

}  // namespace Taviolo
