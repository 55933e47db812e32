#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The protected store, for what signs a player in: a file that only its owner can read. Every change is
/// written at once; one that fails is logged and gives false. Main thread only.
namespace Engine::SecretStore {

std::optional<std::string> Get(std::string_view key);
bool Set(std::string_view key, std::string_view secret);
bool Delete(std::string_view key);

}  // namespace Engine::SecretStore
