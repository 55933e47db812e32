/*
 * Lets one component show any player while its action handlers act only for the local one.
 * SetPlayer stores the record, IsLocalPlayer checks it before a handler acts, and the Update
 * methods draw from it. Call Initialize first, then SetPlayer, and Shutdown at the end.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/text/literal_text.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "framework/controls/label.h"
#include "framework/dispatch/dispatch_system.h"
#include "home/widgets/player_avatar.h"
#include "player/model/level_up_actions.h"

namespace Taviolo {

// Declarations are enough here, as the handlers below are only declared; their definitions need
// the full types.
struct DInventoryDeltaProcessedAction;
struct DPlayerChangeAction;
struct DPlayerLevelUpAction;
struct DPlayerProfileAction;

/// A player's avatar, name, level and progress towards the next. It keeps itself current while it shows the
/// local player.
class PlayerXpContainer final : public Component,
                                public Handles<DPlayerChangeAction, DPlayerLevelUpAction,
                                               DInventoryDeltaProcessedAction, DPlayerProfileAction> {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void Shutdown();

    /// Null is ignored.
    /// Off where the profile shows already, so that the container takes no tap there.
    void SetOpensProfile(bool opens);
    void SetPlayer(const Message<Serverproto::Player>& player);
    // False until a player is set, and again after Shutdown, which drops the record.
    bool IsLocalPlayer() const { return _player && _player->id() == _localPlayerId; }

    // This and the next two methods dereference the held record unchecked, so call them only after
    // SetPlayer has received a player.
    void UpdatePlayerLevel();
    void UpdatePlayerUsername() { _playerNameLabel->SetText(LiteralText(_player->username())); }
    void UpdatePlayerAvatar() { _playerAvatar->SetData(*_player); }
    // Switches the bar and the XP text together; a layout may lack either.
    void ShowXpProgress(bool show);
    void ShowLabels(bool showing);

private:
    void HandleDispatchAction(DPlayerChangeAction action) override;
    void HandleDispatchAction(DPlayerLevelUpAction action) override;
    void HandleDispatchAction(DInventoryDeltaProcessedAction action) override;
    void HandleDispatchAction(DPlayerProfileAction action) override;

    // Set by Initialize and null again after Shutdown. The button's handler uses it, so Shutdown
    // clears that handler too.
    Ref<DispatchSystem> _dispatch;
    Ref<GamedataDomainController> _gamedataDc;
    Ref<LocalizationManager> _lm;
    // The item whose owned count is the player's XP.
    uint64_t _xpItemId = 0;
    Message<Serverproto::Player> _player;
    std::string _localPlayerId;

    SERIALIZED(Ref<Button>, _playerProfileButton);
    SERIALIZED(Ref<Label>, _playerLevelLabel);
    SERIALIZED(Ref<Label>, _playerNameLabel);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _progressBar);
    SERIALIZED(Ref<Image>, _playerLevelProgressFillImage);
    SERIALIZED(Ref<PlayerAvatar>, _playerAvatar);
    SERIALIZED_OPTIONAL(Ref<Label>, _xpProgressLabel);
};

}  // namespace Taviolo
