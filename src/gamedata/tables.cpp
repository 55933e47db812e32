#include "gamedata/tables.h"

namespace Gamedata::Detail {

const void* EmptyTable() {
    // A vtable without entries (its own size, then the table's), and a table that points back at it.
    alignas(flatbuffers::soffset_t) static constexpr uint8_t BYTES[] = {4, 0, 4, 0, 4, 0, 0, 0};
    return BYTES + 2 * sizeof(flatbuffers::voffset_t);
}

}  // namespace Gamedata::Detail
