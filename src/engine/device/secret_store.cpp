#include "engine/device/secret_store.h"

#include "engine/core/app_static.h"
#include "engine/device/folders.h"
#include "engine/device/value_file.h"

namespace Engine::SecretStore {

namespace {

constexpr std::string_view FILE_NAME = "secrets.json";

AppStatic<std::optional<ValueFile>> s_file;

ValueFile& File() {
    return *s_file ? **s_file : s_file->emplace(Folders::Data() / FILE_NAME, true);
}

}  // namespace

std::optional<std::string> Get(std::string_view key) {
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

bool HasLostSecrets() {
    return File().HasLostValues();
}

}  // namespace Engine::SecretStore
