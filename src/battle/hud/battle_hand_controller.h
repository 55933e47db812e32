#pragma once

#include <vector>

#include "battle/model/battle_records.h"

namespace Taviolo {

/// The local player's cards.
class BattleHandController final : public Object {
public:
    void Initialize(const Message<BattleBootstrap::Player>& player);
    void LoadAssets(const std::vector<Message<BattleBootstrap::Ability>>& abilities, Action finished);
    void TickUpdate();
    void Shutdown();

    void UpdateHand(const Message<BattleUpdate::PlayerHand>& hand);
    void UpdateSpellHand(const Message<BattleUpdate::SpellHand>& hand);
};

}  // namespace Taviolo
