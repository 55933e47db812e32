/*
 * Loads each player's emotes into a widget of their own and plays them on request.
 * LoadEmotesForPlayer makes the widget, waits for the assets, has BindEmotes fill it and only then
 * adds it to the list that PlayEmote searches and TickUpdate walks. The mute flag lives in the
 * keyboard while the view is up, and in the account's preferences between views.
 */
#include "battle/hud/battle_emote_view.h"

#include "engine/core/lists.h"
#include "framework/assets/asset_collection.h"
#include "framework/assets/asset_registry.h"
#include "framework/prefs/account_prefs.h"
#include "player/model/player_prefs_keys.h"
#include "social/emotes/widgets/emote_data.h"
#include "social/emotes/widgets/emote_keyboard_widget.h"
#include "social/emotes/widgets/emote_widget.h"
#include "social/emotes/widgets/player_emote_widget.h"

namespace Taviolo {

REGISTER_VIEW(BattleEmoteView);

void BattleEmoteView::LoadEmotesForPlayer(uint32_t playerId, bool isLocalPlayer,
                                          std::vector<const Gamedata::InventoryItem*> emotes,
                                          Action finished) {
    const auto playerWidget =
        isLocalPlayer
            ? New<PlayerEmoteWidget>(playerId, Fields().LocalPlayerEmoteRoot, Fields().LocalPlayerEmote)
            : New<PlayerEmoteWidget>(playerId, Fields().OtherPlayerEmoteRoot, Fields().OtherPlayerEmote);
    std::vector<std::string> assetIds;
    for (const Gamedata::InventoryItem* emote : emotes) {
        if (const auto* subData = emote->SubData_as<Gamedata::EmoteSubData>()) {
            assetIds.emplace_back(Gamedata::Str(subData->Template()));
        }
    }
    // The emotes are captured by value because the callback may run after this call has returned.
    // The widget joins the list after binding, so PlayEmote finds none for a player who is still
    // loading, and `finished` runs once the player can be found.
    const auto bind = [this, playerWidget, isLocalPlayer, emotes,
                       finished](const Ref<AssetCollection>& assets) {
        BindEmotes(playerWidget, isLocalPlayer, emotes, assets);
        _playerEmoteWidgets.push_back(playerWidget);
        finished();
    };
    _assetRegistry->GetAssets(assetIds, {this, bind});
}

void BattleEmoteView::BindEmotes(const Ref<PlayerEmoteWidget>& playerWidget, bool isLocalPlayer,
                                 const std::vector<const Gamedata::InventoryItem*>& emotes,
                                 const Ref<AssetCollection>& assets) {
    for (const Gamedata::InventoryItem* emote : emotes) {
        const auto* subData = emote->SubData_as<Gamedata::EmoteSubData>();
        if (!subData) {
            continue;
        }
        const std::string_view assetId = Gamedata::Str(subData->Template());
        // A missing collection or asset skips that emote only, so the others still bind and the
        // caller still hears that loading has finished.
        const Ref<AssetHandle> handle = assets ? assets->Get(assetId, false) : nullptr;
        if (!handle) {
            continue;
        }
        const auto data = handle->GetAsset<EmoteData>();
        if (!data) {
            LogError("Expected EmoteData: {0}", assetId);
            continue;
        }
        playerWidget->AddEmoteData(emote->Id(), data);
    }
    // The keyboard gets the whole list, including emotes skipped above.
    if (isLocalPlayer) {
        Fields().Keyboard->LoadEmotes(emotes);
    }
}

void BattleEmoteView::PlayEmote(uint32_t playerId, uint64_t emoteId) {
    // The one mute switch silences both bubbles, the local player's too.
    if (!HasFields() || Fields().Keyboard->IsMuted()) {
        return;
    }
    const auto isOfPlayer = [playerId](const Ref<PlayerEmoteWidget>& each) {
        return each->PlayerId == playerId;
    };
    if (const auto* playerWidget = Lists::FindOrNull(_playerEmoteWidgets, isOfPlayer)) {
        (*playerWidget)->PlayEmote(emoteId);
    }
}

void BattleEmoteView::TickUpdate() {
    for (const Ref<PlayerEmoteWidget>& playerWidget : _playerEmoteWidgets) {
        playerWidget->TickUpdate();
    }
}

void BattleEmoteView::ViewAssetLoaded() {
    Fields().LocalPlayerEmote->Initialize(WidgetDependencies());
    Fields().OtherPlayerEmote->Initialize(WidgetDependencies());
    Fields().Keyboard->Initialize(WidgetDependencies(),
                                  _accountPrefs->GetPlayerBool(PlayerPrefsKeys::BATTLE_EMOTES_MUTED));
    Fields().LocalPlayerEmoteRoot->SetActive(false);
    Fields().OtherPlayerEmoteRoot->SetActive(false);
}

void BattleEmoteView::ViewShuttingDown() {
    _playerEmoteWidgets.clear();
    // The mute flag is written to the preferences here alone, and it is read before the keyboard
    // that holds it shuts down.
    _accountPrefs->SetPlayerBool(PlayerPrefsKeys::BATTLE_EMOTES_MUTED, Fields().Keyboard->IsMuted());
    Fields().LocalPlayerEmote->Shutdown();
    Fields().OtherPlayerEmote->Shutdown();
    Fields().Keyboard->Shutdown();
}

}  // namespace Taviolo
