/*
 * Turns three lists of limited-time arenas and two server replies into the hub's rows, and fills
 * the league and daily reward panel beside them. Loading the template hands the scroll rect its
 * callbacks; SetData then rebuilds _modeData and gives the scroll rect the count, and BindRow
 * reads the rows back by index. SetData uses the fields unguarded, so the template must have
 * loaded before it is called. The ranked arena sits at index 0, which BindRow relies on to
 * remember the row that can be pointed at.
 */
#include "social/pvp/arena/pvp_mode_view.h"

#include <algorithm>

#include "app/services/feature_lock_controller.h"
#include "events/daily/widgets/daily_pvp_reward_widget.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/player_domain_controller.h"
#include "social/pvp/arena/pvp_mode_list_item.h"
#include "social/pvp/model/pvp_actions.h"

namespace Taviolo {

REGISTER_VIEW(PvpModeView);

namespace {

constexpr std::string_view PVP_ARENA_POINT_AT_ID = "PvpMode_PvpArena";

}  // namespace

void PvpModeView::ViewAssetLoaded() {
    auto& fields = Fields();
    fields.PvpModeScrollRect->Initialize<PvpModeListItem>({this, &PvpModeView::BindRow},
                                                          {this, &PvpModeView::InitializeRow});
    fields.DailyPvpRewardWidget->Initialize(WidgetDependencies());
    fields.DailyPvpRewardWidget->GetButton()->Clicked.Add(
        {this,
         [this] { _dispatchSystem->Dispatch(DDailyPvpRewardAction{DDailyPvpRewardAction::Type::Claim}); }});
    fields.ChatPreviewIconWidget->Initialize(WidgetDependencies(), Serverproto::ClubChannel);
    fields.EmotesButton->Clicked.Add(
        {this, [this] { _dispatchSystem->Dispatch(DPvpModeViewAction{DPvpModeViewAction::Type::Emotes}); }});
    _dispatchSystem->Register(this);
}

void PvpModeView::ViewShuttingDown() {
    if (HasFields()) {
        auto& fields = Fields();
        fields.PvpModeScrollRect->Shutdown();
        fields.DailyPvpRewardWidget->GetButton()->Clicked.Clear();
        fields.DailyPvpRewardWidget->Shutdown();
        fields.ChatPreviewIconWidget->Shutdown();
        fields.EmotesButton->Clicked.Clear();
    }
    _dispatchSystem->Unregister(this);
    _rankIconRegistry->Unload();
    _pvpArenaRow = nullptr;
}

// Sends the icon's action on as the view's own, so a handler of DPvpModeViewAction gets chat and
// emotes through one action type.
void PvpModeView::HandleDispatchAction(DChatPreviewIconWidgetAction) {
    _dispatchSystem->Dispatch(DPvpModeViewAction{DPvpModeViewAction::Type::ChatWidget});
}

Ref<DailyPvpRewardWidget> PvpModeView::PvpRewardWidget() const {
    return HasFields() ? Fields().DailyPvpRewardWidget : nullptr;
}

void PvpModeView::InitializeRow(const Ref<PvpModeListItem>& row) {
    row->Initialize(WidgetDependencies(), row);
}

void PvpModeView::BindRow(const Ref<PvpModeListItem>& row, int index) {
    // An index outside the current data leaves the row and the remembered ranked row as they were.
    if (index < 0 || static_cast<size_t>(index) >= _modeData.size()) {
        return;
    }
    row->SetData(_modeData[static_cast<size_t>(index)]);
    // Row objects are reused, so the remembered one must follow the binding. If the object bound
    // to index 0 is later bound to index 4, the reference is cleared, and nothing points at a
    // limited-time arena by mistake.
    if (index == 0) {
        _pvpArenaRow = row;
    } else if (_pvpArenaRow == row) {
        _pvpArenaRow = nullptr;
    }
}

// With now at 100, an arena ending at 90 with order 1, one ending at 200 with order 5 and one
// ending at 150 with order 2 come out as the 150, the 200 and then the 90.
void PvpModeView::SortRows(std::vector<PvpModeData>& rows, DateTime now) {
    const auto hasEnded = [now](const PvpModeData& row) {
        // An arena that ends exactly at now still counts as running, and a row without an arena
        // never ends.
        return row.LimitedTimeArena && Chronos::FromServerTimestampS(row.LimitedTimeArena->end_time()) < now;
    };
    const auto sortOrder = [](const PvpModeData& row) -> int64_t {
        return row.LimitedTimeArena ? row.LimitedTimeArena->event_group_sort_order() : 0;
    };
    // The sort is stable, so arenas with equal keys keep the order they were added in. One fixed
    // now serves the whole sort; reading the clock per comparison could let an arena end midway
    // and make the ordering inconsistent.
    std::ranges::stable_sort(rows, [&](const PvpModeData& left, const PvpModeData& right) {
        const bool leftEnded = hasEnded(left);
        const bool rightEnded = hasEnded(right);
        if (leftEnded != rightEnded) {
            // The left row goes first exactly when the right one is the ended one.
            return rightEnded;
        }
        return sortOrder(left) < sortOrder(right);
    });
}

void PvpModeView::SetData(const Arenas& active, const Arenas& celebration, const Arenas& preview,
                          const Message<Serverproto::HomePvpResponse>& homePvpResponse,
                          const Message<Serverproto::HomeBattleSelectResponse>& homeBattleSelectResponse) {
    _modeData.clear();
    // The order of the lists settles ties in the sort: active, then celebration, then preview.
    for (const Arenas* arenas : {&active, &celebration, &preview}) {
        for (const auto& arena : *arenas) {
            _modeData.push_back({.ModeDataType = PvpModeData::DataType::Lta, .LimitedTimeArena = arena});
        }
    }
    if (_modeData.size() >= 2) {
        SortRows(_modeData, Chronos::SyncedRealTimeUtc());
    }
    // Added after sorting, so that no arena's sort order can push the ranked arena off index 0.
    // The row is there even while the feature is locked.
    _modeData.insert(_modeData.begin(), PvpModeData{.ModeDataType = PvpModeData::DataType::PvpArena,
                                                    .HomePvpResponse = homePvpResponse,
                                                    .HomeBattleSelectResponse = homeBattleSelectResponse});
    // The count includes the ranked row, so three arenas give four rows.
    Fields().PvpModeScrollRect->SetDataCount(static_cast<int>(_modeData.size()));
    SetPvpArenaData(homePvpResponse);
}

void PvpModeView::SetPvpArenaData(const Message<Serverproto::HomePvpResponse>& homePvpResponse) {
    auto& fields = Fields();
    // The answer is kept for TickUpdate, so an unlock that happens while the screen is open takes
    // effect here at the next SetData.
    _isPvpUnlocked = _featureLockController->IsUnlocked(Gamedata::LockableFeature::Pvp, false);
    fields.PvpNode->SetActive(_isPvpUnlocked);
    if (!_isPvpUnlocked) {
        return;
    }
    const auto player = _playerDc->Player();
    // Without a player the score falls back to 0, and the rank for that score is shown.
    const uint64_t score = player ? player->pvp_score().current_season_score() : 0;
    const Gamedata::PvpRank* rank = _gamedataDc->GetPvpRankFromScore(score);
    const std::string_view icon = rank ? Str(rank->Icon()) : std::string_view{};
    AssetUtil::LoadTextureWithPlaceholder(icon, _rankIconRegistry, fields.RankIcon,
                                          fields.PvpRankPlaceholder);
    // The league is named under its icon, as the results and a profile name it.
    if (fields.RankNameLabel) {
        // Clears the text when no rank is found, so that a name from an earlier call does not
        // stay.
        fields.RankNameLabel->SetText(rank ? _lm->Localize(Str(rank->RankNameKey())) : std::string{});
    }
    fields.DailyPvpRewardWidget->SetPvpRewardAsset(homePvpResponse ? homePvpResponse->pvp_pack_asset() : "");
}

void PvpModeView::TickUpdate() {
    if (!HasFields()) {
        return;
    }
    Fields().PvpModeScrollRect->TickUpdate();
    // The reward widget is filled only while the feature is unlocked, so it is ticked only then;
    // the rows tick regardless.
    if (_isPvpUnlocked) {
        Fields().DailyPvpRewardWidget->TickUpdate();
    }
}

Ref<RectTransform> PvpModeView::GetDynamicPointAtObject(std::string_view pointAtId) {
    if (pointAtId == PVP_ARENA_POINT_AT_ID) {
        // Null while no row is bound to the ranked arena, for instance once its object has been
        // reused for another index.
        return _pvpArenaRow ? _pvpArenaRow->PvpButton()->GetRectTransform() : nullptr;
    }
    return AStandardView::GetDynamicPointAtObject(pointAtId);
}

}  // namespace Taviolo
