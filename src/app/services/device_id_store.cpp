#include "app/services/device_id_store.h"

#include <optional>

#include "app/account/player_authenticator_base.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/device/secret_store.h"
#include "framework/prefs/shared_prefs.h"
#include "player/model/player_prefs_keys.h"

namespace Taviolo::DeviceIdStore {
namespace {

using PlayerPrefsKeys::CACHED_DEVICE_ID;

/// So that a damaged secret store whose last good copy holds the id is read from the copy.
void RequireTheId() {
    SecretStore::Require(CACHED_DEVICE_ID, &IsUsable);
}

/// A copy in the preferences is always the newest: it is there only until the secret store has it.
void MoveOutOfPreferences(SharedPrefs& sharedPrefs) {
    if (!sharedPrefs.HasKey(CACHED_DEVICE_ID)) {
        return;
    }
    const std::string id = sharedPrefs.GetString(CACHED_DEVICE_ID);
    if (!SecretStore::Set(CACHED_DEVICE_ID, id)) {
        LogError(
            "The anonymous id could not be moved to the secret store; it is tried again at the next start");
        return;
    }
    sharedPrefs.DeleteKey(CACHED_DEVICE_ID);
    sharedPrefs.Save();
}

}  // namespace

bool IsUsable(std::string_view id) {
    return !Strings::IsBlank(id) && Strings::Utf16Length(id) >= APlayerAuthenticator::ANON_ID_MIN_LENGTH;
}

std::string Read(SharedPrefs& sharedPrefs) {
    RequireTheId();
    MoveOutOfPreferences(sharedPrefs);
    return SecretStore::Get(CACHED_DEVICE_ID).value_or("");
}

bool Keep(SharedPrefs& sharedPrefs, std::string_view id) {
    RequireTheId();
    if (SecretStore::Set(CACHED_DEVICE_ID, id)) {
        if (sharedPrefs.HasKey(CACHED_DEVICE_ID)) {
            sharedPrefs.DeleteKey(CACHED_DEVICE_ID);
            sharedPrefs.Save();
        }
        return true;
    }
    LogError("The anonymous id could not be written to the secret store; it is kept until the next start");
    sharedPrefs.SetString(CACHED_DEVICE_ID, id);
    sharedPrefs.Save();
    return false;
}

}  // namespace Taviolo::DeviceIdStore
