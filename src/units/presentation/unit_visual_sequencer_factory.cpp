/*
 * Loads fallback sequences as templates and makes playable copies of them, or of a model's own, on
 * request. Initialize asks the game data for asset names, loads them and stores a template for
 * each type before it reports that it has finished. InstantiateVisualSequencer then picks a
 * template, clones it and initializes the clone with the container given to Initialize. Shutdown
 * drops the templates and closes the factory until Initialize is called again.
 */
#include "units/presentation/unit_visual_sequencer_factory.h"

#include "app/kit/sequences/di_container_sequence_action.h"
#include "engine/core/lists.h"
#include "engine/di/container.h"
#include "engine/scene/scene.h"
#include "framework/assets/asset_registry.h"
#include "gamedata/gamedata_domain_controller.h"

namespace Taviolo {

void UnitVisualSequencerFactory::Initialize(Action finished, const Ref<Container>& diContainer,
                                            const std::vector<UnitVisualSequencerType>& types) {
    _diContainer = diContainer;
    // The two lists run in parallel, and types without a fallback are left out of both. For Spawn,
    // BossIntro and Death, with assets named for the first and last, index 1 is Death in both
    // lists.
    std::vector<UnitVisualSequencerType> fallbackTypes;
    std::vector<std::string> assetIds;
    for (const UnitVisualSequencerType type : types) {
        if (std::string assetId = GetFallbackAssetId(type); !assetId.empty()) {
            fallbackTypes.push_back(type);
            assetIds.push_back(std::move(assetId));
        }
    }
    // With nothing to load, `finished` runs before this call returns, so the caller must be ready
    // for it by then.
    if (assetIds.empty()) {
        _initialized = true;
        finished();
        return;
    }
    // The lists are captured by value because the callback may run after this function has
    // returned and its locals are gone.
    const auto keep = [this, fallbackTypes, assetIds, finished](const Ref<AssetCollection>& assets) {
        for (size_t index = 0; index < assetIds.size(); ++index) {
            const Ref<AssetHandle> handle = assets->Get(assetIds[index]);
            if (const Ref<SceneObject> object = handle ? handle->GetAsset<SceneObject>() : nullptr) {
                // Only copies play: the template waits among the dormant ones, outside the screen's scene.
                Scene::Dormant()->Add(object);
                _fallbackSequencers[fallbackTypes[index]] = object->GetComponent<UnitVisualSequencer>();
            }
        }
        // An asset that didn't load is skipped, yet the factory still becomes ready. The gap shows
        // up later, when FindTemplate logs an error for that type.
        _initialized = true;
        finished();
    };
    _assetRegistry->GetAssets(assetIds, {Weak{this}, keep});
}

// Clearing the flag makes later requests return null, and the template references are dropped
// before the registry unloads their assets.
void UnitVisualSequencerFactory::Shutdown() {
    _fallbackSequencers.clear();
    _initialized = false;
    _assetRegistry->Unload();
    _diContainer = nullptr;
}

Ref<UnitVisualSequencer> UnitVisualSequencerFactory::InstantiateVisualSequencer(
    UnitVisualSequencerType type, const Ref<Transform>& unit) const {
    // This holds even for a model with a sequence of its own, so callers should wait for
    // `finished` and be prepared for null.
    if (!_initialized) {
        return nullptr;
    }
    const Ref<Container> container = _diContainer.Lock();
    const Ref<UnitVisualSequencer> original = FindTemplate(type, unit);
    Ref<UnitVisualSequencer> copy = original ? Clone(original, unit, container.Get()) : nullptr;
    if (!copy) {
        LogError("Could not create a visual sequencer for type {0}", type);
        return nullptr;
    }
    // An action that needs the screen's services is given them before it initializes.
    copy->Initialize({Unowned, [container](const Ref<Tessark::Sequencer::ASequenceAction>& action) {
                          if (auto* needy = dynamic_cast<IDiContainerSequenceAction*>(action.Get())) {
                              needy->SetDiContainer(container);
                          }
                      }});
    return copy;
}

Ref<UnitVisualSequencer> UnitVisualSequencerFactory::FindTemplate(UnitVisualSequencerType type,
                                                                  const Ref<Transform>& unit) const {
    // The model's own sequence wins over the fallback. A null unit, a unit without the component
    // and an empty slot all lead to the fallback.
    const Ref<UnitVisualRefComponent> own = unit ? unit->GetComponent<UnitVisualRefComponent>() : nullptr;
    if (Ref<UnitVisualSequencer> original = own ? own->GetUnitVisualSequencer(type) : nullptr) {
        return original;
    }
    Ref<UnitVisualSequencer> fallback = Lists::ValueOr(_fallbackSequencers, type);
    if (!fallback) {
        LogError(
            "Could not find a fallback sequencer for type {0}.  Make sure to call Initialize with this type",
            type);
    }
    return fallback;
}

// An empty result means that there is no fallback, and Initialize then leaves the type out of its
// load.
std::string UnitVisualSequencerFactory::GetFallbackAssetId(UnitVisualSequencerType type) const {
    const Gamedata::Constants* constants = _gamedataDC->GetConstants();
    if (constants == nullptr || constants->UnitVisuals() == nullptr) {
        // Units then play only their own sequences, as a unit does for a kind that has no fallback.
        LogError("The game data's constants have no UnitVisuals; no fallback sequence for type {0}", type);
        return {};
    }
    const Gamedata::UnitVisualSequencerAssetIds& ids = *constants->UnitVisuals();
    using enum UnitVisualSequencerType;
    switch (type) {
        case StoreIdle:
            return std::string(Str(ids.StoreIdle()));
        case Spawn:
            return std::string(Str(ids.Spawn()));
        case Death:
            return std::string(Str(ids.Death()));
        case Victory:
            return std::string(Str(ids.Victory()));
        case UpgradeCelebration:
            return std::string(Str(ids.UpgradeCelebration()));
        case SkinEquipped:
            return std::string(Str(ids.SkinEquipped()));
        case StoreIdleImmediate:
            return std::string(Str(ids.StoreIdleImmediate()));
        case SquadSelect:
            return std::string(Str(ids.SquadSelect()));
        case FleeBattle:
            return std::string(Str(ids.FleeBattle()));
        case BossIntro:
            // A boss intro comes only from the model itself. Without one, FindTemplate finds no
            // fallback either, and the request ends in null.
            return {};
    }
    // Every enumerator returns above, so only a value outside the enumeration gets here.
    LogError("No unit visual sequencer found for type {0}", type);
    return {};
}

}  // namespace Taviolo
