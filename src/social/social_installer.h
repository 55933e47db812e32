#pragma once

namespace Engine {
class Container;
}

namespace Taviolo {

/// Binds clubs, club wars, chat, the inbox, leaderboard challenges and the recovery of remote battles.
void InstallSocial(Engine::Container& container);

}  // namespace Taviolo
