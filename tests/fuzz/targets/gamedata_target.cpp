#include <cstddef>
#include <string>

#include "fuzz/targets/fuzz_targets.h"
#include "gamedata/gamedata_file.h"
#include "gamedata/tables.h"

namespace Taviolo::Fuzz {

// A downloaded game data file. Whatever the verifier lets through must read without a fault.
void GamedataFile(std::string_view input) {
    if (!Gamedata::IsSoundFile(input)) {
        return;
    }
    // A copy that is aligned as the file would be once opened.
    const std::string bytes(input);
    const Gamedata::StaticGamedata* root = Gamedata::GetStaticGamedata(bytes.data());
    size_t length = 0;
    for (const Gamedata::Unit* unit : Gamedata::List(root->Unit())) {
        const Gamedata::Unit& one = Gamedata::OrEmpty(unit);
        length += Gamedata::Str(one.NameKey()).size() + Gamedata::Str(one.Template()).size();
        length += Gamedata::List(one.GearTiers()).size();
    }
    length += Gamedata::List(root->InventoryItem()).size() + Gamedata::List(root->Campaign()).size();
    // Kept, so that the reads are not optimized away.
    asm volatile("" : : "r"(length));
}

}  // namespace Taviolo::Fuzz
