#pragma once

#include <cstdint>
#include <vector>

#include "framework/views/view.h"
#include "gamedata/tables.h"

namespace Tessark {
class AccountPrefs;
class AssetCollection;
}  // namespace Tessark

namespace Taviolo {

class EmoteKeyboardWidget;
class EmoteWidget;
class PlayerEmoteWidget;

/// The emote bubbles of the two players of a battle against another player, and the local player's emote
/// keyboard with its mute switch. It only shows what it is told was played; sending is the keyboard's.
class BattleEmoteView final : public AStandardView {
public:
    VIEW_FIELDS(AStandardView) {
        /// Active only while the bubble plays.
        SERIALIZED(Ref<SceneObject>, LocalPlayerEmoteRoot);
        SERIALIZED(Ref<EmoteWidget>, LocalPlayerEmote);
        SERIALIZED(Ref<SceneObject>, OtherPlayerEmoteRoot);
        SERIALIZED(Ref<EmoteWidget>, OtherPlayerEmote);
        SERIALIZED(Ref<EmoteKeyboardWidget>, Keyboard);
    };

    /// Loads the emotes of one player into that player's bubble; the local player's also fill the keyboard.
    void LoadEmotesForPlayer(uint32_t playerId, bool isLocalPlayer,
                             std::vector<const Gamedata::InventoryItem*> emotes, Action finished);
    /// Nothing while muted, for a player without emotes, or for an emote that did not load.
    void PlayEmote(uint32_t playerId, uint64_t emoteId);
    void TickUpdate();

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

    void BindEmotes(const Ref<PlayerEmoteWidget>& playerWidget, bool isLocalPlayer,
                    const std::vector<const Gamedata::InventoryItem*>& emotes,
                    const Ref<AssetCollection>& assets);

    Inject<AccountPrefs> _accountPrefs{this};
    /// In the order they were loaded.
    std::vector<Ref<PlayerEmoteWidget>> _playerEmoteWidgets;
};

}  // namespace Taviolo
