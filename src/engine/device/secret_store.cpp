/*
 * Keeps secrets as strings in a `ValueFile` with a last good copy, opened by the first call to
 * reach `File`. `Set` and `Delete` change the values in memory, then save at once and return
 * whether that worked. `Require` only gathers the rules handed over at that opening.
 */
#include "engine/device/secret_store.h"

#include <algorithm>
#include <vector>

#include "engine/core/app_static.h"
#include "engine/device/folders.h"
#include "engine/device/value_file.h"

namespace Engine::SecretStore {

namespace {

constexpr std::string_view FILE_NAME = "secrets.json";
/// What signs a player in takes some hundred bytes.
constexpr std::uint64_t MAX_BYTES = 64 << 10;

AppStatic<std::optional<ValueFile>> s_file;
AppStatic<std::vector<ValueFile::Required>> s_required;

ValueFile& File() {
    return *s_file ? **s_file : s_file->emplace(Folders::Data() / FILE_NAME, true, *s_required, MAX_BYTES);
}

}  // namespace

std::optional<std::string> Get(std::string_view key) {
    // `std::get_if` gives null for a null pointer as well as for another type, so both end as no
    // secret.
    const auto* secret = std::get_if<std::string>(File().Find(key));
    return secret != nullptr ? std::optional(*secret) : std::nullopt;
}

bool Set(std::string_view key, std::string_view secret) {
    File().Set(key, std::string(secret));
    return File().Save();
}

bool Delete(std::string_view key) {
    File().Erase(key);
    return File().Save();
}

bool DeleteAll() {
    File().Clear();
    // Saved first and the result kept, so that a failed write does not keep the damaged copies
    // from being deleted.
    const bool isSaved = File().Save();
    return File().DeleteSetAside() && isSaved;
}

bool HasLostSecrets() {
    return File().HasLostValues();
}

void Require(std::string_view key, bool (*isSound)(std::string_view secret)) {
    // The first rule for a key stays; a later one is ignored, even with another check.
    if (std::ranges::any_of(*s_required,
                            [key](const ValueFile::Required& held) { return held.Key == key; })) {
        return;
    }
    s_required->push_back({std::string(key), [isSound](const ValueFile::Value& value) {
                               const auto* secret = std::get_if<std::string>(&value);
                               return secret != nullptr && isSound(*secret);
                           }});
}

}  // namespace Engine::SecretStore
