#pragma once

#include <string>
#include <string_view>

namespace Tessark {
class SharedPrefs;
}

namespace Taviolo::DeviceIdStore {

/// The anonymous id of the device, which alone signs in to the player's account. It lives in the secret
/// store; the plain preferences hold it only while it could not be written there, so that no copy is lost
/// before the new one is written, and every start tries again to move it. Empty when no copy can be read.
std::string Read(Tessark::SharedPrefs& sharedPrefs);

/// Whether an id can sign in: the secret store holds one that cannot as damage, and a new device makes
/// another.
bool IsUsable(std::string_view id);

/// Stores the id in the secret store or, when that cannot be written, logs an error and keeps it in the
/// preferences until the next start.
bool Keep(Tessark::SharedPrefs& sharedPrefs, std::string_view id);

}  // namespace Taviolo::DeviceIdStore
