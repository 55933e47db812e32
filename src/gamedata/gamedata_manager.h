#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/dispatch/dispatch_handler.h"
#include "framework/localization/fetch_content_result.h"
#include "framework/logging/log.h"
#include "gamedata/tables.h"

namespace Tessark {
class DispatchSystem;
}

namespace Taviolo {

class GamedataDomainController;
class GamedataService;
struct DPlayerChangeAction;

/// Loads the version of the game data that the server names into `GamedataDomainController`, and has it
/// rebuilt whenever the player's variants change.
class GamedataManager final : public Object,
                              public Loggable<LogCategory::Gamedata>,
                              public Handles<DPlayerChangeAction> {
public:
    using Finished = Callback<void(FetchContentResult result)>;

    void Initialize();
    void Shutdown();

    /// `finished` gets one of `AlreadyUpToDate`, `NewGamedata` and `Error`. With `force`, the version that is
    /// loaded already is loaded again.
    void LoadGamedata(const std::string& contentUrl, const std::string& version, bool force,
                      Finished finished);

    /// Empty before the first load and after a failed one.
    std::string LoadedVersion() const { return _loadedVersion.value_or(""); }
    /// The bytes that the battle library runs. Empty while no game data is loaded.
    const std::string& BattleScript() const { return _battleScript; }

private:
    void HandleDispatchAction(DPlayerChangeAction action) override;

    FetchContentResult Apply(const Gamedata::StaticGamedata* root, const std::string& version);
    /// The player's variants, without those whose data cannot be played with.
    std::vector<uint64_t> ApplicableVariants() const;

    Inject<GamedataService> _gamedataService{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<DispatchSystem> _dispatch{this};

    const Gamedata::StaticGamedata* _staticGamedata = nullptr;
    /// Cleared rather than emptied by a failure, so that a failed load of the version "" is not taken for a
    /// loaded one.
    std::optional<std::string> _loadedVersion;
    std::string _battleScript;
    /// Those of the last rebuild, in the order of the player's record.
    std::vector<uint64_t> _variantIds;
};

}  // namespace Taviolo
