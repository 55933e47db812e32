#include "gamedata/gamedata_manager.h"

#include "framework/dispatch/dispatch_system.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/gamedata_service.h"
#include "player/model/player_actions.h"

namespace Taviolo {

void GamedataManager::Initialize() {
    _dispatch->Register(this);
}

void GamedataManager::Shutdown() {
    _dispatch->Unregister(this);
    _staticGamedata = nullptr;
    _variantIds.clear();
}

void GamedataManager::LoadGamedata(const std::string& contentUrl, const std::string& version, bool force,
                                   Finished finished) {
    if (!force && _loadedVersion == version) {
        finished(FetchContentResult::AlreadyUpToDate);
        return;
    }

    const auto onFetched = [this, version, finished](const Gamedata::StaticGamedata* root) {
        const FetchContentResult result = Apply(root, version);
        // The cache would take an exception from here for a failed download, and report a second result.
        Guarded([&] { finished(result); });
    };
    const auto onError = [this, finished] {
        _loadedVersion.reset();
        finished(FetchContentResult::Error);
    };
    _gamedataService->GetGamedata(contentUrl, version, {this, onFetched}, {this, onError});
}

FetchContentResult GamedataManager::Apply(const Gamedata::StaticGamedata* root, const std::string& version) {
    try {
        const auto& script = Require(root->BattleScript());
        _battleScript.assign(script.data(), script.data() + script.size());
        _loadedVersion = version;
        _staticGamedata = root;
        _gamedataDc->SetGamedata(root, _variantIds);
        return FetchContentResult::NewGamedata;
    } catch (const std::exception& error) {
        LogError("Exception while setting gamedata: {0}", error.what());
        _battleScript.clear();
        _loadedVersion.reset();
        _staticGamedata = nullptr;
        // Left in the cache, the file would fail every retry in the same way.
        _gamedataService->DiscardCachedGamedata();
        return FetchContentResult::Error;
    }
}

void GamedataManager::HandleDispatchAction(DPlayerChangeAction action) {
    if (!action.Player || _staticGamedata == nullptr) {
        return;
    }
    const auto& variantIds = action.Player->variant_ids();
    if (std::ranges::equal(variantIds, _variantIds)) {
        return;
    }

    LogInfo("Updated variant ids, reloading gamedata");
    _variantIds.assign(variantIds.begin(), variantIds.end());
    _gamedataDc->SetGamedata(_staticGamedata, _variantIds);
}

}  // namespace Taviolo
