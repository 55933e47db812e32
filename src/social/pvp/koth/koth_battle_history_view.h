#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/popups/popup_view.h"
#include "proto/serverproto.h"

namespace Tessark {
class DispatchSystem;
class LocalizationManager;
}  // namespace Tessark

namespace Taviolo {

class PlayerAvatar;
class SpellListItem;
class UnitListItem;

/// A tap on an attacker's profile in the defence history.
struct DKothBattleHistoryOpponentAction {
    enum class Type { Profile = 0 };

    Type ActionType{};
    std::string PlayerId;
    uint64_t PlayerRank = 0;
};

/// One attack on the player's defence: the attacker and their squad, the place, whether the defence held
/// and how long ago.
class KothBattleHistoryOpponentWidget final : public WrappedScrollRectListItem {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void Shutdown() override;
    void SetItem(const Serverproto::KothBattleHistory& entry);

    const std::string& PlayerId() const { return _playerId; }

private:
    void ProfileClicked();

    SERIALIZED(Ref<Button>, _profileButton);
    SERIALIZED(std::vector<Ref<UnitListItem>>, _unitListItems);
    SERIALIZED(std::vector<Ref<SpellListItem>>, _spellListItems);
    SERIALIZED(Ref<Taviolo::PlayerAvatar>, _playerAvatar);
    SERIALIZED(Ref<Label>, _levelLabel);
    SERIALIZED(Ref<Label>, _nameLabel);
    SERIALIZED(Ref<Label>, _clubNameLabel);
    SERIALIZED(Ref<Label>, _rankLabel);
    SERIALIZED(Ref<Label>, _powerLabel);
    SERIALIZED(Ref<Label>, _timeElapsed);
    SERIALIZED(Ref<Image>, _defeatIcon);
    SERIALIZED(Ref<Image>, _victoryIcon);
    Ref<LocalizationManager> _locManager;
    Ref<DispatchSystem> _dispatch;
    std::string _playerId;
    uint64_t _playerRank = 0;
};

/// The attacks that other players made on the player's defence on the hill, newest as the server gives them.
class KothBattleHistoryView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<WrappedScrollRect>, DefenseHistoryScrollRect);
        /// Says that no one has attacked yet, while the list is empty; a template may leave it out.
        SERIALIZED_OPTIONAL(Ref<SceneObject>, NoHistoryContainer);
    };

    void SetData(const Message<Serverproto::KothBattleHistoryResponse>& data);

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void InitializeRow(const Ref<KothBattleHistoryOpponentWidget>& row);
    void BindRow(const Ref<KothBattleHistoryOpponentWidget>& row, int index);

    Message<Serverproto::KothBattleHistoryResponse> _battleHistories;
};

}  // namespace Taviolo
