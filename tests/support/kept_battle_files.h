#pragma once

#include <filesystem>
#include <vector>

namespace Taviolo {

/// The files that keep a battle for joining it again, beside the downloads' folders in the cache, of every
/// player and mode. Each holds the player's token for its battle.
std::vector<std::filesystem::path> KeptBattleFiles();

}  // namespace Taviolo
