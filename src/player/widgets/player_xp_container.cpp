/*
 * Draws a player's level, progress, name and avatar, and redraws them on dispatched actions while
 * that player is the local one. SetPlayer holds the record, and the Update methods read it afresh
 * each time. A player change brings a new record, whereas the other actions redraw just the part
 * they concern from the one held. Initialize registers for the actions and Shutdown unregisters.
 */
#include "player/widgets/player_xp_container.h"

#include "engine/core/saturating.h"
#include "framework/localization/localization_manager.h"
#include "framework/text/text_util.h"
#include "framework/util/engine_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/profile_actions.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_extensions.h"

namespace Taviolo {

REGISTER_TYPE(PlayerXpContainer);

void PlayerXpContainer::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _dispatch = dependencies->DispatchSystem();
    _lm = dependencies->LocManager();
    // Read once: IsLocalPlayer compares with this id until Initialize runs again.
    _localPlayerId = dependencies->Resolve<PlayerDomainController>()->Record().id();
    _gamedataDc = dependencies->Resolve<GamedataDomainController>();
    _playerProfileButton->Clicked.Add({this, [this] { _dispatch->Dispatch(DPlayerXpContainerAction{}); }});
    _playerAvatar->Initialize(dependencies);
    _xpItemId = OrEmpty(_gamedataDc->Constants().PlayerLevelTable()).XpInventoryItem();
    // Registration comes last, when the fields that the handlers read are set.
    _dispatch->Register(this);
}

void PlayerXpContainer::Shutdown() {
    _playerAvatar->Shutdown();
    _player = nullptr;
    // The dispatch system is null before Initialize and after an earlier Shutdown. It is needed to
    // unregister, so the reference is dropped only afterwards.
    if (_dispatch) {
        _dispatch->Unregister(this);
    }
    _playerProfileButton->Clicked.Clear();
    _dispatch = nullptr;
    _gamedataDc = nullptr;
    _lm = nullptr;
}

void PlayerXpContainer::SetOpensProfile(bool opens) {
    _playerProfileButton->SetEnabled(opens);
}

void PlayerXpContainer::SetPlayer(const Message<Serverproto::Player>& player) {
    // The player already on show stays, and the Update methods keep a record to read.
    if (!player) {
        return;
    }
    _player = player;
    UpdatePlayerLevel();
    UpdatePlayerUsername();
    UpdatePlayerAvatar();
}

void PlayerXpContainer::UpdatePlayerLevel() {
    TextUtil::SetNumber(_playerLevelLabel, _player->level());
    const auto levels = List(OrEmpty(_gamedataDc->Constants().PlayerLevelTable()).Levels());
    // A level at the end of 64 bits has none after it, rather than one that wraps round to the first.
    const auto nextLevel = Saturating::Add<int64_t>(_player->level(), 1);
    // The list is indexed by level, and the entry after the current level holds the XP that the
    // next one needs. With entries 0 to 5, level 4 reads entry 5, while level 5 finds no entry 6
    // and shows a full bar with the text for the highest level.
    if (!IsValidIndex(levels, nextLevel)) {
        if (_xpProgressLabel) {
            _xpProgressLabel->SetText(_lm->Localize("PLAYER_LEVEL_MAX"));
        }
        _playerLevelProgressFillImage->SetFillAmount(1.0f);
        return;
    }

    const int64_t have = PlayerExtensions::GetItemCount(*_player, _xpItemId);
    const uint32_t need = levels[nextLevel]->XpRequired();
    if (_xpProgressLabel) {
        TextUtil::SetFraction(_xpProgressLabel, have, need);
    }
    // Having 30 of 120 fills a quarter of the bar. A need of 0 fills it whole instead of dividing
    // by zero.
    _playerLevelProgressFillImage->SetFillAmount(
        need == 0 ? 1.0f : static_cast<float>(have) / static_cast<float>(need));
}

void PlayerXpContainer::ShowXpProgress(bool show) {
    EngineUtil::SetActive(_progressBar, show);
    EngineUtil::SetActive(_xpProgressLabel, show);
}

void PlayerXpContainer::ShowLabels(bool showing) {
    EngineUtil::SetActive(_playerNameLabel, showing);
    EngineUtil::SetActive(_playerLevelLabel, showing);
}

void PlayerXpContainer::HandleDispatchAction(DPlayerChangeAction action) {
    // A container that shows someone else, or no one yet, must not switch to the player in the
    // action.
    if (IsLocalPlayer()) {
        SetPlayer(action.Player);
    }
}

void PlayerXpContainer::HandleDispatchAction(DPlayerLevelUpAction) {
    if (IsLocalPlayer()) {
        UpdatePlayerLevel();
    }
}

void PlayerXpContainer::HandleDispatchAction(DInventoryDeltaProcessedAction action) {
    const auto isXp = [this](const Serverproto::InventoryItem& item) { return item.id() == _xpItemId; };
    // A missing delta, or one without the XP item, cannot have moved the progress, so the level is
    // not redrawn.
    if (IsLocalPlayer() && action.Delta && std::ranges::any_of(action.Delta->items(), isXp)) {
        UpdatePlayerLevel();
    }
}

void PlayerXpContainer::HandleDispatchAction(DPlayerProfileAction action) {
    using enum DPlayerProfileAction::Type;
    if (!IsLocalPlayer()) {
        return;
    }
    if (action.ActionType == UsernameChanged) {
        // The name comes from the held record, not from the action.
        UpdatePlayerUsername();
    } else if (action.ActionType == AvatarChanged || action.ActionType == FrameChanged) {
        UpdatePlayerAvatar();
    }
}

}  // namespace Taviolo
