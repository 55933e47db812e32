/*
 * Lists the regular files with the extension .cache that lie directly in the cache folder; a
 * folder that cannot be opened gives an empty list.
 */
#include "support/kept_battle_files.h"

#include "engine/device/folders.h"

namespace Taviolo {

std::vector<std::filesystem::path> KeptBattleFiles() {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(Engine::Folders::Cache(), error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".cache") {
            files.push_back(entry.path());
        }
    }
    return files;
}

}  // namespace Taviolo
