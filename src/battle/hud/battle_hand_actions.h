#pragma once

// What the hand, the corner buttons and the menu of a battle report.

#include "battle/model/battle_records.h"

namespace Engine {
class Texture;
}

namespace Taviolo {

class BattleAbilityCardData;

struct DBattleMenuViewAction {
    enum class Type { Quit, StatusEffects };
    Type ActionType{};
};

struct DBattleHudViewAction {
    enum class Type { ShowMenu };
    Type ActionType{};
};

/// A card was marked as chosen, or no longer. Nothing in the battle sends it yet.
struct DAbilityCardSelectAction {
    enum class Type { Selected, Deselected };
    Type ActionType{};
    Ref<BattleAbilityCardData> CardData{};
};

/// The icon of a card that was dealt without it has arrived.
struct DAbilityCardIconLoadedAction {
    Message<BattleBootstrap::Ability> Ability{};
    Ref<Texture> IconTexture{};
};

}  // namespace Taviolo
