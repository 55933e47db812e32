/*
 * Spreads a fixed set of marks along a bar to suit the unit's maximum health. Marks that would lie
 * beyond that health are hidden, so zero health hides them all before anything is divided by it.
 */
#include "battle/hud/battle_health_bar_pip_component.h"

namespace Taviolo {

REGISTER_TYPE(BattleHealthBarPipComponent);

void BattleHealthBarPipComponent::SetMaxHealth(uint32_t maxHp) {
    const int64_t pipCount = std::ssize(_pips);
    const int64_t perFullPip = std::max(_healthPerFullPip, 1);
    // Caps the health so that long marks take at most half the pips.
    const int64_t health = std::min<int64_t>(maxHp, perFullPip * (pipCount / 2 + 1) - 1);
    const int64_t fullPips = health / perFullPip;
    const int64_t stretches = (health + perFullPip - 1) / perFullPip;
    // With 20 pips, 1000 per long mark and 4500 health, 4 long marks and 5 stretches give 16 / 5 +
    // 1 = 4 divisions. The step is 250, 18 marks show and every fourth is long.
    const int64_t divisions =
        fullPips < 1 ? std::max(_defaultFullPipDivisions, 1) : (pipCount - fullPips) / stretches + 1;
    const int64_t step = std::max<int64_t>(perFullPip / divisions, 1);

    for (int64_t number = 1; number <= pipCount; ++number) {
        RectTransform& pip = *_pips[number - 1];
        const bool isShown = step * number <= health;
        pip.GetSceneObject()->SetActive(isShown);
        if (!isShown) {
            continue;
        }
        const float anchor = static_cast<float>(step * number) / static_cast<float>(health);
        const float heightOffset = number % divisions == 0 ? 0.0f : _halfPipHeightOffset;
        pip.SetAnchors({anchor, pip.AnchorMin().y}, {anchor, pip.AnchorMax().y});
        pip.SetSizeDelta({1.0f, heightOffset});
        pip.SetAnchoredPosition({0.0f, heightOffset / 2.0f});
    }
}

}  // namespace Taviolo
