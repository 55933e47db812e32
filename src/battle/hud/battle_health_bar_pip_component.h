#pragma once

#include <vector>

#include "engine/ui/rect_transform.h"
#include "framework/tessark.h"

namespace Taviolo {

/// Marks a bar like a ruler: a long mark for each round amount of health, and as many short ones between
/// them as it has marks for.
class BattleHealthBarPipComponent final : public Component {
public:
    void SetMaxHealth(uint32_t maxHp);

private:
    SERIALIZED(int, _healthPerFullPip, 1000);
    SERIALIZED(int, _defaultFullPipDivisions, 10);
    SERIALIZED(float, _halfPipHeightOffset, -2.5f);
    SERIALIZED(std::vector<Ref<RectTransform>>, _pips);
};

}  // namespace Taviolo
