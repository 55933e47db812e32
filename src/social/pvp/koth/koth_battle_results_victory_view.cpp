/*
 * Plays the climb after a won attack over a slice of ladder rows. `SetData` works out the slice,
 * the old and new indexes and the scroll time, then fills the list and clones a separate row for
 * the player. `TickUpdate` is a timeline on `_timer`: after a delay the cloned row lifts off and
 * the list scrolls, the rank counts down, and at the end of the scroll the row drops into its new
 * slot. The two tween sequences are built when the asset loads and restarted by the tick, so they
 * must outlive a single play.
 */
#include "social/pvp/koth/koth_battle_results_victory_view.h"

#include <algorithm>
#include <cmath>

#include "app/kit/widgets/ui_color_palette.h"
#include "engine/tween/tweens.h"
#include "framework/time/chronos.h"
#include "home/widgets/player_list_item.h"
#include "net/proto_util.h"
#include "player/model/player_domain_controller.h"

namespace Taviolo {

REGISTER_VIEW(KothBattleResultsVictoryView);

namespace {
/// Ranks shown above the new place and below the old one.
constexpr uint64_t MARGIN_RANKS = 2;
/// A rank below this shows from the top of the ladder.
constexpr uint64_t MARGIN_FROM_TOP = 3;

// The cast cuts toward zero, so this rounds correctly only for values of 0 and up, which is what
// the indexes and deltas here are: 4.4 gives 4 and 4.5 gives 5.
int RoundHalfUp(float value) {
    return static_cast<int>(value + 0.5f);
}
}  // namespace

void KothBattleResultsVictoryView::ViewAssetLoaded() {
    AKothBattleResultsView::ViewAssetLoaded();
    auto& fields = Fields();
    fields.LeaderboardScrollRect->Initialize<PlayerListItem>(
        {this, &KothBattleResultsVictoryView::BindRow}, {this, &KothBattleResultsVictoryView::InitializeRow});
    const Ref<RectTransform>& row = fields.RowAnimationContainer;
    const Ref<ParticleSystem> upParticles = fields.RowUpParticles;
    const Ref<ParticleSystem> downParticles = fields.RowDownParticles;
    // Built paused; `TickUpdate` restarts it when the row lifts off.
    _rowUpSequence = Tweens::Sequence(row)->Keep()->Pause();
    _rowUpSequence
        ->InsertCallback(0.0f, {this,
                                [upParticles] {
                                    // The particles may be left unset, so the row can move without
                                    // them.
                                    if (upParticles) {
                                        upParticles->Play();
                                    }
                                }})
        ->Insert(0.0f, Tweens::Scale(row, fields.RowUpDownScaleMagnitude, fields.RowUpDownScaleDuration)
                           ->SetEase(Ease::OutBounce));
    // Scaling back and the landing particles start at `RowDownTranslateDuration`. The time before
    // that is left free for the move itself, which `TickUpdate` inserts at 0 once the landing
    // position is known.
    _rowDownSequence = Tweens::Sequence(row)->Keep()->Pause();
    _rowDownSequence
        ->Insert(fields.RowDownTranslateDuration,
                 Tweens::Scale(row, 1.0f, fields.RowUpDownScaleDuration)->SetEase(Ease::OutElastic))
        ->InsertCallback(fields.RowDownTranslateDuration, {Weak{this}, [downParticles] {
                                                               if (downParticles) {
                                                                   downParticles->Play();
                                                               }
                                                           }});
}

void KothBattleResultsVictoryView::ViewShown() {
    AKothBattleResultsView::ViewShown();
    // Counting starts when the view is shown; until then the timer holds the largest float, so no
    // firework sounds early.
    _fireworkTimer = Fields().FireworkAudioPlayTimeS;
}

void KothBattleResultsVictoryView::ViewShuttingDown() {
    if (HasFields()) {
        Fields().LeaderboardScrollRect->Shutdown();
    }
    // The moving row is a clone made by this view and not one of the list's rows, so it needs its
    // own shutdown.
    if (_localPlayerRow) {
        _localPlayerRow->Shutdown();
    }
    _localPlayerRow = nullptr;
    _leaderboardEntries.clear();
    // The sequences are kept for the tick to play, so they end with the view.
    for (const Ref<TweenSequence>& sequence : {_rowUpSequence, _rowDownSequence}) {
        if (sequence) {
            sequence->Kill();
        }
    }
    _rowUpSequence = nullptr;
    _rowDownSequence = nullptr;
    AKothBattleResultsView::ViewShuttingDown();
}

void KothBattleResultsVictoryView::SetData(uint64_t newRank, uint64_t rankDelta,
                                           const std::string& endReasonText) {
    // The base gets the rank as it came; the lower limit below applies to the ladder only.
    AKothBattleResultsView::SetData(newRank, rankDelta, endReasonText);
    // Places count from 1; a place of 0 would put the player's row above the list.
    newRank = std::max<uint64_t>(newRank, 1);
    // For a new rank of 10 and 5 places gained, the slice runs from rank 8 to 17, and the player
    // moves from index 7 to index 2. Ranks 1 and 2 start the slice at 1, since subtracting the
    // margin from these unsigned values would wrap around or give 0.
    _minDisplayedRank = newRank < MARGIN_FROM_TOP ? 1 : newRank - MARGIN_RANKS;
    _maxDisplayedRank = newRank + rankDelta + MARGIN_RANKS;
    _localPlayerFromIndex = static_cast<int>(newRank + rankDelta - _minDisplayedRank);
    _localPlayerToIndex = static_cast<int>(newRank - _minDisplayedRank);
    _rankDelta = static_cast<int>(rankDelta);
    PopulateLeaderboard(newRank, newRank + rankDelta);
    // The list jumps to the old place first, so the climb starts from there.
    if (_localPlayerFromIndex != _localPlayerToIndex) {
        Fields().LeaderboardScrollRect->GoToIndex(_localPlayerFromIndex);
    }
    // Time grows with the climb up to a limit: with the default rate of 25 places a second, 5
    // places take 0.2 s, and 200 places would take 8 s but are held to 4 s.
    const auto& fields = Fields();
    _autoScrollDuration =
        std::min(static_cast<float>(rankDelta) / fields.AutoScrollRate, fields.AutoScrollMaxDuration);
}

void KothBattleResultsVictoryView::PopulateLeaderboard(uint64_t newRank, uint64_t oldRank) {
    auto& fields = Fields();
    // The item starts at the old rank, and its delta is new minus old, so a climb is negative:
    // from 15 to 10 gives -5. `SetRowRank` is fed the same sign.
    const auto player = New<PlayerListItemData>(ProtoUtil::ToSimpleProfile(_playerDc->Record()), true,
                                                static_cast<int>(oldRank),
                                                static_cast<int>(newRank) - static_cast<int>(oldRank));
    // `SetData` may run again, so a row from an earlier call is shut down before it is replaced.
    if (_localPlayerRow) {
        _localPlayerRow->Shutdown();
    }
    _localPlayerRow = nullptr;
    // Without a template there is no moving row, and `SetRowRank` then does nothing.
    if (const auto rowTemplate = fields.LeaderboardScrollRect->ItemTemplate<PlayerListItem>()) {
        _localPlayerRow = Clone(rowTemplate, fields.RowAnimationContainer);
        _localPlayerRow->Initialize(WidgetDependencies(), fields.UiColorPalette);
        _localPlayerRow->GetSceneObject()->SetActive(true);
        _localPlayerRow->SetData(player, 0);
        // The moving row only shows the climb, as the board's rows beneath it do: it takes no tap.
        _localPlayerRow->TakeRowTaps(false);
        _localPlayerRow->SetBackgroundColor(fields.UiColorPalette->PlayerLeaderboardRowColor);
        _localPlayerRow->ShowRankIcon(true);
        _localPlayerRow->ConfigureRankIcon(static_cast<int>(oldRank));
        const Ref<RectTransform> rect = _localPlayerRow->GetRectTransform();
        const Vector2 centre{0.5f, 0.5f};
        // Centred in its container and given the list's width, the clone lines up with the list
        // row it stands in for.
        rect->SetAnchors(centre, centre);
        rect->SetSizeDelta(
            {fields.LeaderboardScrollRect->GetRectTransform()->GetRect().width, rect->GetRect().height});
        rect->SetLocalPosition({});
    }
    // The moving row stands for the player until it lands.
    fields.RowAnimationContainer->GetSceneObject()->SetActive(false);
    _leaderboardEntries.clear();
    // Both ends are included, so ranks 8 to 17 make 10 entries, and an entry's index is its rank
    // minus `_minDisplayedRank`. Only the old rank holds the player; the others are placeholders.
    for (uint64_t rank = _minDisplayedRank; rank <= _maxDisplayedRank; ++rank) {
        _leaderboardEntries.push_back(rank == oldRank ? player : Placeholder(rank));
    }
    fields.LeaderboardScrollRect->SetDataCount(static_cast<int>(_leaderboardEntries.size()), true);
}

// Stands for a player whose data the results don't carry. `BindRow` ghosts it and hides its avatar
// and level, so the made-up level of 1 is not shown.
Ref<PlayerListItemData> KothBattleResultsVictoryView::Placeholder(uint64_t rank) const {
    const auto profile = NewMessage<Serverproto::PlayerProfileSimple>();
    profile->set_level(1);
    return New<PlayerListItemData>(profile, false, static_cast<int>(rank), 0);
}

void KothBattleResultsVictoryView::InitializeRow(const Ref<PlayerListItem>& row) {
    row->Initialize(WidgetDependencies(), Fields().UiColorPalette);
}

void KothBattleResultsVictoryView::BindRow(const Ref<PlayerListItem>& row, int index) {
    if (index < 0 || static_cast<size_t>(index) >= _leaderboardEntries.size()) {
        return;
    }
    const Ref<PlayerListItemData>& entry = _leaderboardEntries[static_cast<size_t>(index)];
    row->SetData(entry, index);
    row->EnableInput(false);
    // The slot at the new place is kept hidden as the gap the moving row drops into.
    row->SetVisible(index != _localPlayerToIndex);
    if (entry->IsLocalPlayer) {
        row->SetBackgroundColor(Fields().UiColorPalette->PlayerLeaderboardRowColor);
    }
    row->SetGhosted(!entry->IsLocalPlayer);
    row->ShowAvatar(entry->IsLocalPlayer);
    row->ShowLevel(entry->IsLocalPlayer);
    row->ShowRankIcon(true);
    // Turns the index back into a rank: index 2 in a slice that starts at 8 is rank 10.
    row->ConfigureRankIcon(static_cast<int>(_minDisplayedRank) + index);
}

void KothBattleResultsVictoryView::SetRowRank(uint64_t rank, int rankDelta) {
    if (!_localPlayerRow) {
        return;
    }
    _localPlayerRow->SetRank(static_cast<int>(rank));
    _localPlayerRow->ConfigureRankIcon(static_cast<int>(rank));
    _localPlayerRow->SetRankDelta(rankDelta);
}

Vector3 KothBattleResultsVictoryView::RowPosition(int index) const {
    const Ref<WrappedScrollRectListItem> item = Fields().LeaderboardScrollRect->GetItem(index);
    return item ? item->GetTransform()->Position() : Fields().RowAnimationContainer->Position();
}

void KothBattleResultsVictoryView::TickUpdate() {
    if (!HasFields()) {
        return;
    }
    auto& fields = Fields();
    // The list ticks before the early return below, so it keeps working when there is no climb.
    fields.LeaderboardScrollRect->TickUpdate();
    // Comparing the time before and after this tick lets a step fire once, in the tick that
    // crosses its mark, however long the frame: with a delay of 2.0, going from 1.99 to 2.01
    // starts the climb, and the next tick no longer matches.
    const float prev = _timer;
    _timer += Chronos::DeltaTimeS();
    if (_localPlayerFromIndex == _localPlayerToIndex) {
        return;
    }
    if (prev <= fields.AutoScrollDelay && fields.AutoScrollDelay < _timer) {
        fields.LeaderboardScrollRect->ScrollToIndex(_localPlayerToIndex, _autoScrollDuration);
        if (const auto from = fields.LeaderboardScrollRect->GetItem(_localPlayerFromIndex)) {
            from->SetVisible(false);
        }
        // The container is placed over the old row before it becomes active, so it does not flash
        // up elsewhere.
        fields.RowAnimationContainer->SetPosition(RowPosition(_localPlayerFromIndex));
        fields.RowAnimationContainer->GetSceneObject()->SetActive(true);
        _rowUpSequence->Restart();
        // The player now travels with the moving row, so the old slot becomes a placeholder and
        // the list does not show them twice.
        _leaderboardEntries[static_cast<size_t>(_localPlayerFromIndex)] =
            Placeholder(static_cast<uint64_t>(_localPlayerFromIndex) + _minDisplayedRank);
        fields.LeaderboardScrollRect->SetDataCount(static_cast<int>(_leaderboardEntries.size()), true);
    }
    const float scrollEnd = fields.AutoScrollDelay + _autoScrollDuration;
    // Also runs during the delay, where the clamp holds t at 0 and the row shows its old rank. The
    // last run is the tick that passes the end of the scroll, with t at 1 for the exact final
    // rank.
    if (prev <= scrollEnd) {
        float t = 1.0f;
        if (_timer > scrollEnd) {
            // The move is added only now because the target slot's position is read from the list
            // after it has scrolled.
            _rowDownSequence->Insert(
                0.0f, Tweens::Move(fields.RowAnimationContainer, RowPosition(_localPlayerToIndex),
                                   fields.RowDownTranslateDuration)
                          ->SetEase(Ease::InOutCirc));
            _rowDownSequence->Restart();
        } else if (_autoScrollDuration != 0.0f) {
            // Reached only with a duration other than 0, which keeps the division valid.
            t = std::clamp((_timer - fields.AutoScrollDelay) / _autoScrollDuration, 0.0f, 1.0f);
        }
        // Halfway from index 7 to 2 gives 4.5, rounded to 5, so in a slice from rank 8 the row
        // shows rank 13. The delta goes from 5 to 2.5, rounded to 3 and shown as -3, the places
        // still to climb to rank 10.
        const float index =
            std::lerp(static_cast<float>(_localPlayerFromIndex), static_cast<float>(_localPlayerToIndex), t);
        SetRowRank(static_cast<uint64_t>(RoundHalfUp(index)) + _minDisplayedRank,
                   -RoundHalfUp(std::lerp(static_cast<float>(_rankDelta), 0.0f, t)));
    }
    // Starts over after each sound, so the firework repeats at this interval while the ticks go
    // on, also after the row has landed.
    _fireworkTimer -= Chronos::DeltaTimeS();
    if (_fireworkTimer <= 0.0f) {
        DispatchAudioPlay(fields.FireworkAudio);
        _fireworkTimer = fields.FireworkAudioPlayTimeS;
    }
}

}  // namespace Taviolo
