#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "gamedata/tables.h"

namespace Gamedata {

class DamagedFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// True when every table, vector and string of the file lies within it, so that no later read can fail.
bool IsSoundFile(std::string_view bytes);

/// Verifies a game data file and gives its root, or throws `DamagedFileError`. The bytes are kept for as long
/// as the app runs, since screens may hold tables of a version that has been replaced.
const StaticGamedata* OpenFile(std::string bytes);

}  // namespace Gamedata
