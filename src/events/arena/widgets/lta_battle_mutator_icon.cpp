/*
 * Picks an icon name out of a set of mutators and shows either the texture it names or the
 * built-in image. Each way of setting data ends in SetIcon, except that a unit no mutator names
 * gets neither image. Textures load through a registry that the widget creates for itself in
 * Initialize and unloads in Shutdown.
 */
#include "events/arena/widgets/lta_battle_mutator_icon.h"

#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"

namespace Taviolo {

REGISTER_TYPE(LtaBattleMutatorIcon);

namespace {

template <class T>
const std::string& IconOf(const T& mutator) {
    return mutator.icon();
}

// Chosen for lists that hold Message handles, where an element may be null and then counts as
// having no icon. The static string gives the returned reference something that outlives the call.
template <class T>
const std::string& IconOf(const Message<T>& mutator) {
    static const std::string none;
    return mutator ? mutator->icon() : none;
}

}  // namespace

void LtaBattleMutatorIcon::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _dataIconAssetRegistry = dependencies->CreateNewSingleAssetRegistry();
}

void LtaBattleMutatorIcon::Shutdown() {
    if (_dataIconAssetRegistry) {
        _dataIconAssetRegistry->Unload();
    }
}

void LtaBattleMutatorIcon::SetData(const Serverproto::LimitedTimeArena& arena, uint64_t unitDefinitionId) {
    for (const auto& mutator : arena.mutators()) {
        for (const uint64_t unit : mutator.units()) {
            if (unit == unitDefinitionId) {
                // The first mutator naming the unit settles it: if its icon is empty, the built-in
                // image shows and later mutators are not tried.
                SetIcon(mutator.icon());
                return;
            }
        }
    }
    _dataIcon->GetSceneObject()->SetActive(false);
    _defaultIcon->GetSceneObject()->SetActive(false);
}

void LtaBattleMutatorIcon::SetData(const Serverproto::LimitedTimeArena& arena) {
    SetFirstIcon(arena.mutators());
}

void LtaBattleMutatorIcon::SetData(const ArenaMutators& arenaMutators) {
    SetFirstIcon(arenaMutators);
}

void LtaBattleMutatorIcon::SetData(const BattleMutators& battleMutators) {
    SetFirstIcon(battleMutators);
}

template <class TMutators>
void LtaBattleMutatorIcon::SetFirstIcon(const TMutators& mutators) {
    for (const auto& mutator : mutators) {
        const std::string& icon = IconOf(mutator);
        if (!icon.empty()) {
            SetIcon(icon);
            return;
        }
    }
    // An empty list, or one in which no mutator has an icon, ends up here.
    SetIcon({});
}

void LtaBattleMutatorIcon::SetIcon(std::string_view dataIcon) {
    const bool hasIcon = !dataIcon.empty();
    _dataIcon->GetSceneObject()->SetActive(hasIcon);
    _defaultIcon->GetSceneObject()->SetActive(!hasIcon);
    if (hasIcon && _dataIconAssetRegistry) {
        AssetUtil::LoadTextureAssetIntoRawImage(dataIcon, _dataIconAssetRegistry, _dataIcon, 1.0f);
    }
}

}  // namespace Taviolo
