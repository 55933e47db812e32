/*
 * Shows the defence history as a scrolling list whose row widgets are bound to entries by index.
 * The view holds the reply, and the list asks it to initialize a row once and to bind it whenever
 * it shows an entry. A row keeps the attacker's id and rank from its last binding, so a tap on its
 * profile button sends the right player as a dispatched action. The controller handles that
 * action, not the view.
 */
#include "social/pvp/koth/koth_battle_history_view.h"

#include "engine/scene/scene_object.h"
#include "engine/text/literal_text.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "framework/text/time_format_util.h"
#include "framework/time/chronos.h"
#include "framework/util/engine_util.h"
#include "framework/views/widget_dependency_container.h"
#include "home/widgets/player_avatar.h"
#include "social/pvp/koth/koth_opponent_squad.h"
#include "units/widgets/spell_list_item.h"
#include "units/widgets/unit_list_item.h"

namespace Taviolo {

REGISTER_VIEW(KothBattleHistoryView);
REGISTER_TYPE(KothBattleHistoryOpponentWidget);

namespace {
/// A battle that ended no longer ago than this shows no time.
const TimeSpan SHOWN_AGE_MIN = TimeSpan::FromSeconds(1);
}  // namespace

void KothBattleHistoryOpponentWidget::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _locManager = dependencies->LocManager();
    _dispatch = dependencies->DispatchSystem();
    _playerAvatar->Initialize(dependencies);
    for (const Ref<UnitListItem>& item : _unitListItems) {
        item->Initialize(dependencies, this);
    }
    for (const Ref<SpellListItem>& item : _spellListItems) {
        item->Initialize(dependencies, this);
    }
    ShowKothOpponentSquadOnly(_unitListItems, _spellListItems);
    _profileButton->Clicked.Add({this, &KothBattleHistoryOpponentWidget::ProfileClicked});
}

// Undoes `Initialize`: the click handler is removed and the child widgets are shut down. With
// `_dispatch` null, `ProfileClicked` does nothing even if it is still called.
void KothBattleHistoryOpponentWidget::Shutdown() {
    _profileButton->Clicked.Clear();
    _playerAvatar->Shutdown();
    for (const Ref<UnitListItem>& item : _unitListItems) {
        item->Shutdown();
    }
    for (const Ref<SpellListItem>& item : _spellListItems) {
        item->Shutdown();
    }
    _dispatch = nullptr;
}

// Rows are reused for other entries, so each label, icon and active flag is set here in both
// directions; one set only when true would carry over from the entry shown before.
void KothBattleHistoryOpponentWidget::SetItem(const Serverproto::KothBattleHistory& entry) {
    const Serverproto::KothLobbyOpponent& opponent = entry.opponent();
    const Serverproto::PlayerProfileSimple& profile = opponent.profile();
    _playerId = profile.id();
    // Kept for the action that a tap sends; the rank label below takes the entry's `player_rank`
    // instead.
    _playerRank = opponent.rank();
    _nameLabel->SetText(LiteralText(profile.username()));
    _levelLabel->SetText(_locManager->Localize("KOTH_LOBBY_OPPONENT_LEVEL", profile.level()));
    _clubNameLabel->SetText(LiteralText(profile.club_name()));
    _clubNameLabel->GetSceneObject()->SetActive(!profile.club_name().empty());
    _playerAvatar->SetData(profile);

    // One call both fills the unit and spell items and returns the power to show, so the label
    // matches the squad on the row.
    const uint64_t shownPower = ShowKothOpponentSquad(opponent, _unitListItems, _spellListItems);
    _powerLabel->SetText(_locManager->Localize("KOTH_LOBBY_OPPONENT_POWER", shownPower));
    _rankLabel->SetText(_locManager->Localize("KOTH_LOBBY_OPPONENT_RANK", entry.player_rank()));

    // Measured against the synced server clock, as the end time is a server timestamp. The
    // comparison is strict: 90 seconds gives a formatted age, while exactly 1 second, or an end
    // time slightly ahead of the clock, gives the blank text.
    const TimeSpan elapsed =
        Chronos::SyncedRealTimeUtc() - Chronos::FromServerTimestampS(entry.battle_end_time());
    _timeElapsed->SetText(
        elapsed > SHOWN_AGE_MIN
            ? _locManager->Localize(
                  "KOTH_BATTLE_HISTORY_CHAT_TIME_AGO",
                  TimeFormatUtil::FormatTimeSpan(elapsed, LocalizationManager::NumberFormatters(), false))
            : " ");
    _victoryIcon->GetSceneObject()->SetActive(entry.player_won());
    _defeatIcon->GetSceneObject()->SetActive(!entry.player_won());
}

void KothBattleHistoryOpponentWidget::ProfileClicked() {
    if (_dispatch && !_playerId.empty()) {
        _dispatch->Dispatch(DKothBattleHistoryOpponentAction{DKothBattleHistoryOpponentAction::Type::Profile,
                                                             _playerId, _playerRank});
    }
}

// The list is set up with its row callbacks first and starts empty, until `SetData` brings the
// entries.
void KothBattleHistoryView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    Fields().DefenseHistoryScrollRect->Initialize<KothBattleHistoryOpponentWidget>(
        {this, &KothBattleHistoryView::BindRow}, {this, &KothBattleHistoryView::InitializeRow});
    Fields().DefenseHistoryScrollRect->SetDataCount(0);
}

// The list shuts down while `_battleHistories` is still held, and the fields are checked because
// the view may end before its asset has loaded.
void KothBattleHistoryView::ViewShuttingDown() {
    if (HasFields()) {
        Fields().DefenseHistoryScrollRect->Shutdown();
    }
    _battleHistories = nullptr;
    APopupView::ViewShuttingDown();
}

// Null data counts as an empty history: the list gets 0 rows and the notice is shown. The reply is
// stored before the count is set, because `BindRow` reads from it.
void KothBattleHistoryView::SetData(const Message<Serverproto::KothBattleHistoryResponse>& data) {
    _battleHistories = data;
    const int count = data ? data->defense_history_size() : 0;
    Fields().DefenseHistoryScrollRect->SetDataCount(count, true);
    EngineUtil::SetActive(Fields().NoHistoryContainer, count == 0);
}

void KothBattleHistoryView::InitializeRow(const Ref<KothBattleHistoryOpponentWidget>& row) {
    row->Initialize(WidgetDependencies());
}

void KothBattleHistoryView::BindRow(const Ref<KothBattleHistoryOpponentWidget>& row, int index) {
    // An index outside the current reply leaves the row as it was.
    if (!_battleHistories || index < 0 || index >= _battleHistories->defense_history_size()) {
        return;
    }
    row->SetItem(_battleHistories->defense_history(index));
}

}  // namespace Taviolo
