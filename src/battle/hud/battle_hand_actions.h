#pragma once

// What the hand, the corner buttons and the menu of a battle report.

#include "battle/model/battle_records.h"

namespace Engine {
class Texture;
}

namespace Taviolo {

struct DBattleMenuViewAction {
    enum class Type { Quit, StatusEffects };
    Type ActionType{};
};

struct DBattleHudViewAction {
    enum class Type { ShowMenu };
    Type ActionType{};
};

/// The icon of a card that was dealt without it has arrived.
struct DAbilityCardIconLoadedAction {
    Message<BattleBootstrap::Ability> Ability{};
    Ref<Texture> IconTexture{};
};

}  // namespace Taviolo
