#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "proto/serverproto.h"

namespace Taviolo {

class SpellListItem;
class UnitListItem;

/// Shows a hill opponent's units, its leader marked, and its spells in the cells there are, hides the cells
/// left over, and gives the power of what it shows.
uint64_t ShowKothOpponentSquad(const Serverproto::KothLobbyOpponent& opponent,
                               const std::vector<Engine::Ref<UnitListItem>>& units,
                               const std::vector<Engine::Ref<SpellListItem>>& spells);

/// A hill opponent's squad is shown to be weighed up, not tapped: the controls of its cells take no taps.
void ShowKothOpponentSquadOnly(const std::vector<Engine::Ref<UnitListItem>>& units,
                               const std::vector<Engine::Ref<SpellListItem>>& spells);

}  // namespace Taviolo
