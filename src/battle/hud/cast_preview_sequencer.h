#pragma once

#include <vector>

#include "framework/sequencer/sequencer.h"

namespace Taviolo {

class BattleUnit;

/// Plays the preview of a cast on its caster, on the battle's clock, until it is stopped.
class CastPreviewSequencer final : public Tessark::Sequencer::Sequencer {
public:
    /// A runtime binding's place in the list.
    enum class RuntimeBindingType { Caster };

    struct RuntimeBinding {
        SERIALIZED(Ref<Tessark::Sequencer::BindingDefinition>, Definition);
        /// Found at initialization; null when the sequencer has no such slot.
        Tessark::Sequencer::Binding* Binding = nullptr;
    };

    void Initialize(const ActionCallback& actionPreInitializeCallback = nullptr) override;
    void Play(const BattleUnit& caster);
    void TickUpdate();

    bool RotateToPreview() const { return _rotateToPreview; }

private:
    SERIALIZED(bool, _rotateToPreview, true);
    SERIALIZED(std::vector<RuntimeBinding>, _runtimeBindings);
};

}  // namespace Taviolo
