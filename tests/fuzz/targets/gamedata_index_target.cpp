#include <exception>
#include <string>
#include <vector>

#include "engine/di/container.h"
#include "framework/dispatch/dispatch_system.h"
#include "fuzz/targets/fuzz_targets.h"
#include "fuzz/targets/quiet_log.h"
#include "gamedata/aadc_status.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/gamedata_file.h"

namespace Taviolo::Fuzz {

namespace {

/// As deep as the game lets a file's tables go.
constexpr flatbuffers::uoffset_t MAX_DEPTH = 64;

class NoAadc final : public Object, public IAadcStatus {
public:
    bool DoesAadcApply() const override { return false; }
};

}  // namespace

// A game data file that the verifier lets through, indexed for every feature with all of its variants, as the
// game indexes a download. A file that the index refuses throws, which the game reports and does not keep.
void GamedataIndex(std::string_view input) {
    // A copy that is aligned as the file would be once opened.
    const std::string bytes(input);
    // The library's check, bounded by the file's size as the game bounds it, refuses nearly every mutation in
    // a fraction of the time of the game's own check, which counts the steps of a file before it lets the
    // library's check near it. The `gamedata` target fuzzes that order; here only what both let through
    // counts.
    const auto maxTables = static_cast<flatbuffers::uoffset_t>(bytes.size());
    flatbuffers::Verifier library(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), MAX_DEPTH,
                                  maxTables);
    if (bytes.size() < sizeof(flatbuffers::uoffset_t) || !Gamedata::VerifyStaticGamedataBuffer(library) ||
        !Gamedata::IsSoundFile(bytes)) {
        return;
    }
    const QuietLog quiet(LogCategory::Gamedata);
    const Gamedata::StaticGamedata* root = Gamedata::GetStaticGamedata(bytes.data());
    std::vector<uint64_t> variants;
    for (const Gamedata::VariantStatic* variant : Gamedata::List(root->VariantStatic())) {
        variants.push_back(Gamedata::OrEmpty(variant).Id());
    }
    const auto scope = New<Container>();
    scope->Bind<DispatchSystem>();
    scope->Bind<IAadcStatus, NoAadc>();
    const Ref<GamedataDomainController> index = scope->Instantiate<GamedataDomainController>();
    try {
        index->SetGamedata(root, variants);
    } catch (const std::exception&) {
    }
    scope->Dispose();
}

}  // namespace Taviolo::Fuzz
