#pragma once

#include <vector>

#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "framework/tessark.h"

namespace Taviolo {

/// The row of pips on an ability card: one for each turn that the ability takes to charge.
class AbilityChargeWidget final : public Component {
public:
    static constexpr float CONSUME_END_SCALE = 2.0f;
    static constexpr float CONSUME_DURATION = 0.3f;
    static constexpr float CONSUME_PIP_DELAY = 0.1f;
    static constexpr float FILL_START_SCALE = 1.6f;
    static constexpr float FILL_DURATION = 0.25f;
    static constexpr float FILL_DELAY = 0.4f;

    /// Without this the pips only show a charge, and never move.
    void InitializeBattleTweens();
    void Shutdown();

    void Show(bool show);
    void SetCharge(uint32_t numCharged, uint32_t maxCharges);
    /// The pips fly off, the last one first.
    void ConsumeCharges();
    /// Flashes the last `count` charged pips. Those of a fully charged card stay as they are.
    void AnimateNewCharges(int count);

private:
    int NumAnimatedPips() const { return static_cast<int>(_fillSequences.size()); }

    SERIALIZED(Color, _emptyColor);
    SERIALIZED(Color, _fullColor);
    SERIALIZED(Color, _allFullColor);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _chargeBg);
    SERIALIZED(std::vector<Ref<Image>>, _charges);

    /// One of each for every pip, or none at all.
    std::vector<Ref<TweenSequence>> _fillSequences;
    std::vector<Ref<TweenSequence>> _consumeSequences;
};

}  // namespace Taviolo
