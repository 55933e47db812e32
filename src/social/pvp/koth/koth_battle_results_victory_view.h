#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/animation/particles/particle_system.h"
#include "engine/tween/tween_sequence.h"
#include "framework/audio/audio_clip_group.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "social/pvp/koth/koth_battle_results_view.h"

namespace Taviolo {

class GamedataDomainController;
class PlayerDomainController;
class PlayerListItem;
class PlayerListItemData;
class UiColorPalette;

/// The results of a won attack on the hill: a slice of the ladder from the new place to a little below the
/// old one. The player's row lifts out at the old place, the list climbs while the row counts its rank down,
/// and the row drops into the new place, with fireworks while it shows.
class KothBattleResultsVictoryView final : public AKothBattleResultsView {
public:
    VIEW_FIELDS(AKothBattleResultsView) {
        SERIALIZED(Ref<WrappedScrollRect>, LeaderboardScrollRect);
        SERIALIZED(Ref<Taviolo::UiColorPalette>, UiColorPalette);
        SERIALIZED(Ref<RectTransform>, RowAnimationContainer);
        SERIALIZED(Ref<ParticleSystem>, RowUpParticles);
        SERIALIZED(Ref<ParticleSystem>, RowDownParticles);
        SERIALIZED(float, RowUpDownScaleMagnitude, 1.2f);
        SERIALIZED(float, RowUpDownScaleDuration, 0.25f);
        SERIALIZED(float, RowDownTranslateDuration, 0.25f);
        SERIALIZED(float, AutoScrollRate, 25.0f);
        SERIALIZED(float, AutoScrollMaxDuration, 4.0f);
        SERIALIZED(float, AutoScrollDelay, 2.0f);
        SERIALIZED(Ref<Audio::AudioClipGroup>, FireworkAudio);
        SERIALIZED(float, FireworkAudioPlayTimeS, 0.7f);
    };

    void SetData(uint64_t newRank, uint64_t rankDelta, const std::string& endReasonText) override;
    void TickUpdate() override;

    uint64_t MinDisplayedRank() const { return _minDisplayedRank; }
    uint64_t MaxDisplayedRank() const { return _maxDisplayedRank; }
    int LocalPlayerFromIndex() const { return _localPlayerFromIndex; }
    int LocalPlayerToIndex() const { return _localPlayerToIndex; }
    float AutoScrollDuration() const { return _autoScrollDuration; }
    /// The player's row that moves, once the view has its data.
    const Ref<PlayerListItem>& LocalPlayerRow() const { return _localPlayerRow; }

private:
    void ViewAssetLoaded() override;
    void ViewShown() override;
    void ViewShuttingDown() override;

    void PopulateLeaderboard(uint64_t newRank, uint64_t oldRank);
    Ref<PlayerListItemData> Placeholder(uint64_t rank) const;
    void InitializeRow(const Ref<PlayerListItem>& row);
    void BindRow(const Ref<PlayerListItem>& row, int index);
    void SetRowRank(uint64_t rank, int rankDelta);
    /// Where the list's row at `index` stands, or the container's own place when no row shows it.
    Vector3 RowPosition(int index) const;

    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<PlayerDomainController> _playerDc{this};
    std::vector<Ref<PlayerListItemData>> _leaderboardEntries;
    Ref<PlayerListItem> _localPlayerRow;
    int _localPlayerFromIndex = 0;
    int _localPlayerToIndex = 0;
    int _rankDelta = 0;
    float _timer = 0.0f;
    float _autoScrollDuration = 1.0f;
    Ref<TweenSequence> _rowUpSequence;
    Ref<TweenSequence> _rowDownSequence;
    uint64_t _minDisplayedRank = 1;
    uint64_t _maxDisplayedRank = 1;
    float _fireworkTimer = std::numeric_limits<float>::max();
};

}  // namespace Taviolo
