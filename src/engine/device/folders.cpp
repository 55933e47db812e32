/*
 * Works out where the app's files belong. A root that was set wins; otherwise the environment
 * decides, then a default below the home folder. The paths are computed anew on each call, and
 * nothing here creates them.
 */
#include "engine/device/folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>

namespace Engine::Folders {

namespace {

using Path = std::filesystem::path;

constexpr std::string_view APP_FOLDER = "taviolo";

Path s_root;
Path s_packaged;

/// By the conventions, a variable that holds a relative path counts as unset.
std::optional<Path> FromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && Path(value).is_absolute() ? std::optional<Path>(value) : std::nullopt;
}

Path Home() {
    if (const std::optional<Path> home = FromEnvironment("HOME")) {
        return *home;
    }
    // The user database stands in when HOME is unset or relative.
    const passwd* user = getpwuid(getuid());
    if (user == nullptr) {
        throw std::runtime_error("The user has no home folder to keep files in");
    }
    return user->pw_dir;
}

// With the variable at "/d" the result is "/d/taviolo"; without it, and with the home at "/h", the
// data folder is "/h/.local/share/taviolo". A root that was set gets no app folder.
Path UserFolder(const char* variable, std::string_view belowHome) {
    const std::optional<Path> folder = FromEnvironment(variable);
    return (folder ? *folder : Home() / belowHome) / APP_FOLDER;
}

}  // namespace

Path Data() {
    return s_root.empty() ? UserFolder("XDG_DATA_HOME", ".local/share") : s_root / "data";
}

Path Cache() {
    return s_root.empty() ? UserFolder("XDG_CACHE_HOME", ".cache") : s_root / "cache";
}

Path Packaged() {
    if (!s_packaged.empty()) {
        return s_packaged;
    }
    // The link names the running program, so the result does not depend on the current folder.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "packaged";
}

void SetRoot(const Path& root) {
    s_root = root;
}

void SetPackaged(const Path& folder) {
    s_packaged = folder;
}

}  // namespace Engine::Folders
