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

/// Deletes every secret, and the damaged copies of the store set aside, which may still hold them: what a
/// device keeps after this is what a new install of the game keeps. False when something could not go.
bool DeleteAll();

/// Whether the file was damaged at this start and no copy of it could be read, or what was read holds a
/// required secret in a form that cannot serve: the secrets are lost.
bool HasLostSecrets();

/// A secret that its owner cannot do without, and the form that it must have: a file that has lost it, or
/// holds it in another form, while its last good copy holds it sound, is damaged, and the copy is read
/// instead. It holds from the next opening of the store, so its owner names it before it first reads.
void Require(std::string_view key, bool (*isSound)(std::string_view secret));

}  // namespace Engine::SecretStore
