#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The protected store, for what signs a player in: a file that only its owner can read, with a last good
/// copy that is read when the file is damaged. Every change is written at once; one that fails is logged and
/// gives false, and stays in memory for the next change to write. Main thread only.
namespace Engine::SecretStore {

std::optional<std::string> Get(std::string_view key);
bool Set(std::string_view key, std::string_view secret);
bool Delete(std::string_view key);

/// Whether the file was damaged at this start and no copy of it could be read: the secrets are lost.
bool HasLostSecrets();

}  // namespace Engine::SecretStore
