#include "gamedata/gamedata_file.h"

#include <list>

#include "engine/core/app_static.h"

namespace Gamedata {

namespace {

constexpr flatbuffers::uoffset_t MAX_TABLE_DEPTH = 64;

Engine::AppStatic<std::list<std::string>> s_openFiles;

}  // namespace

bool IsSoundFile(std::string_view bytes) {
    if (bytes.size() < sizeof(flatbuffers::uoffset_t) || bytes.size() >= FLATBUFFERS_MAX_BUFFER_SIZE) {
        return false;
    }
    // The library's own limit of a million tables would refuse a large file that is sound.
    const auto maxTables = static_cast<flatbuffers::uoffset_t>(bytes.size());
    flatbuffers::Verifier verifier(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                   MAX_TABLE_DEPTH, maxTables);
    return VerifyStaticGamedataBuffer(verifier);
}

const StaticGamedata* OpenFile(std::string bytes) {
    // A forced reload brings the same bytes again, and needs no second copy.
    auto file = std::ranges::find(*s_openFiles, bytes);
    if (file == s_openFiles->end()) {
        if (!IsSoundFile(bytes)) {
            throw DamagedFileError("The game data file is damaged.");
        }
        file = s_openFiles->insert(file, std::move(bytes));
    }
    return GetStaticGamedata(file->data());
}

}  // namespace Gamedata
