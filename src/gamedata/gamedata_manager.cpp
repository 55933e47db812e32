#include "gamedata/gamedata_manager.h"

#include "framework/dispatch/dispatch_system.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/gamedata_service.h"
#include "player/model/player_actions.h"

namespace Taviolo {

namespace {

/// What of a data set's constants no player record can be read without, or empty when they have it. A data
/// set without constants keeps those in force.
std::string_view MissingFromConstants(const Gamedata::StaticGamedata& gamedata) {
    const Gamedata::Constants* constants = List(gamedata.Constants()).AtOrDefault(0);
    if (constants == nullptr) {
        return "";
    }
    if (constants->CurrencyIds() == nullptr) {
        return "CurrencyIds";
    }
    return constants->EnergyIds() == nullptr ? "EnergyIds" : "";
}

}  // namespace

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
        if (List(root->Constants()).empty()) {
            throw std::runtime_error("The game data has no constants");
        }
        if (const std::string_view missing = MissingFromConstants(*root); !missing.empty()) {
            throw std::runtime_error(Format("The game data's constants have no {0}", missing));
        }
        _loadedVersion = version;
        _staticGamedata = root;
        _gamedataDc->SetGamedata(root, ApplicableVariants());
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
    _gamedataDc->SetGamedata(_staticGamedata, ApplicableVariants());
}

std::vector<uint64_t> GamedataManager::ApplicableVariants() const {
    // A variant's constants replace the base's whole: ones that lack what every screen reads would leave the
    // player nowhere to go, so such a variant is not applied, and the others are.
    std::vector<uint64_t> applicable;
    for (const uint64_t variantId : _variantIds) {
        const auto damaged = List(_staticGamedata->VariantStatic()).FindIf([&](const auto* variant) {
            return variant->Id() == variantId && variant->Data() != nullptr &&
                   !MissingFromConstants(*variant->Data()).empty();
        });
        if (damaged != nullptr) {
            LogError("Variant [{0}] has constants without {1}; it is not applied", variantId,
                     MissingFromConstants(*damaged->Data()));
        } else {
            applicable.push_back(variantId);
        }
    }
    return applicable;
}

}  // namespace Taviolo
