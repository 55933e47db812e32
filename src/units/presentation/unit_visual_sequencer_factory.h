#pragma once

#include <map>
#include <string>
#include <vector>

#include "units/presentation/unit_visual_sequencer.h"

namespace Tessark {
class AssetRegistry;
}

namespace Taviolo {

class GamedataDomainController;

/// Gives a model a copy of its own sequence for a moment, or else of the one that the game data names. Every
/// user has a factory of its own, and destroys the copies that it asked for.
class UnitVisualSequencerFactory final : public Object, public Loggable<LogCategory::Common> {
public:
    /// Loads the fallbacks of `types`. The sequences' actions will inject from `diContainer`.
    void Initialize(Action finished, const Ref<Container>& diContainer,
                    const std::vector<UnitVisualSequencerType>& types);
    void Shutdown();

    /// Null until the factory is ready, and when there is no such sequence.
    Ref<UnitVisualSequencer> InstantiateVisualSequencer(UnitVisualSequencerType type,
                                                        const Ref<Transform>& unit) const;

private:
    std::string GetFallbackAssetId(UnitVisualSequencerType type) const;
    Ref<UnitVisualSequencer> FindTemplate(UnitVisualSequencerType type, const Ref<Transform>& unit) const;

    Inject<AssetRegistry> _assetRegistry{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Weak<Container> _diContainer;
    std::map<UnitVisualSequencerType, Ref<UnitVisualSequencer>> _fallbackSequencers;
    bool _initialized = false;
};

}  // namespace Taviolo
