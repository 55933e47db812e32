/*
 * Declares the card for one opponent. The lobby view initializes it, feeds it data and shuts it
 * down, and uses the accessors to lock the battle button or to point at a part of the card. The
 * serialized widgets are used without null checks, so each one has to be assigned.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "framework/controls/label.h"
#include "proto/serverproto.h"

namespace Tessark {
class DispatchSystem;
class LocalizationManager;
namespace UI {
class WidgetDependencyContainer;
}
}  // namespace Tessark

namespace Taviolo {

class PlayerAvatar;
class SpellListItem;
class UnitListItem;

/// One opponent the hill offers: who they are, their place, their defence and its power, and the attack.
class KothLobbyOpponentWidget final : public Component {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void Shutdown();
    void SetData(const Serverproto::KothLobbyOpponent& opponent);

    Ref<Label> NameLabel() const { return _nameLabel; }
    Ref<Label> PowerLabel() const { return _powerLabel; }
    Ref<Button> BattleButton() const { return _battleButton; }
    // Returns a reference to the stored id, whose content changes with the next SetData; copy it
    // to keep the old value.
    const std::string& PlayerId() const { return _playerId; }
    uint64_t PlayerRank() const { return _playerRank; }

private:
    void ProfileClicked();
    void BattleClicked();

    SERIALIZED(Ref<Button>, _profileButton);
    SERIALIZED(Ref<Button>, _battleButton);
    SERIALIZED(std::vector<Ref<UnitListItem>>, _unitListItems);
    SERIALIZED(std::vector<Ref<SpellListItem>>, _spellListItems);
    SERIALIZED(Ref<Taviolo::PlayerAvatar>, _playerAvatar);
    SERIALIZED(Ref<Label>, _levelLabel);
    SERIALIZED(Ref<Label>, _nameLabel);
    SERIALIZED(Ref<Label>, _clubNameLabel);
    SERIALIZED(Ref<Label>, _rankLabel);
    SERIALIZED(Ref<Label>, _powerLabel);
    Ref<LocalizationManager> _locManager;
    // Set by Initialize and null again after Shutdown; both click handlers test it before they
    // send.
    Ref<DispatchSystem> _dispatch;
    std::string _playerId;
    uint64_t _playerRank = 0;
};

}  // namespace Taviolo
