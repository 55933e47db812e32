#pragma once

#include <functional>

#include "engine/ui/ui_component.h"
#include "pve/campaign/map/campaign_battle_tile.h"

namespace Engine {
class Canvas;
}

namespace Taviolo {

/// A place for one battle in a world template. It lends itself a tile only while it is on screen or within
/// one tile of it.
class CampaignBattleTileMarker final : public Component {
public:
    static constexpr float TILE_WIDTH = 152.0f;

    using Spawner = std::function<Ref<CampaignBattleTile>()>;
    using Despawner = std::function<void(const Ref<CampaignBattleTile>&)>;

    void Initialize(const DCampaignAddress& campaignAddress, const CampaignBattleTile::DModel& model,
                    Spawner spawner, Despawner despawner);
    void Shutdown();
    void TickUpdate();
    /// The left edge of its tile within the scroll content.
    float GetLocalPositionWithinContent() const;
    void SetSelected(bool selected);
    void UpdateLimitedAttemptsRemaining(uint32_t limitedAttemptsRemaining);
    /// What a later spawn shows: a tile handed out after the battle changed must not show it as it was bound.
    void UpdateProgress(bool locked, int32_t starCount);
    void UpdateBonusLootLabel(bool isActive);

    const DCampaignAddress& CampaignAddress() const { return _campaignAddress; }
    bool IsBound() const { return static_cast<bool>(_battleTilePoolSpawner); }
    bool IsBoss() const { return _model.IsBoss; }
    bool IsEndpoint() const { return _isEndpoint; }
    bool IsUnlocked() const { return _isUnlocked; }
    void SetEndpoint(bool isEndpoint) { _isEndpoint = isEndpoint; }
    void SetUnlocked(bool isUnlocked) { _isUnlocked = isUnlocked; }
    const Ref<CampaignBattleTileMarker>& NextNormalNode() const { return _nextNormalNode; }
    const Ref<CampaignBattleTileMarker>& NextHardNode() const { return _nextHardNode; }
    const Ref<CampaignBattleTile>& BattleTile() const { return _battleTile; }

private:
    Ref<Canvas> _canvas;
    Ref<CampaignBattleTile> _battleTile;
    DCampaignAddress _campaignAddress = DCampaignAddress::s_invalid;
    CampaignBattleTile::DModel _model;
    bool _nextBattleTileSpawnShouldStartSelected = false;
    Spawner _battleTilePoolSpawner;
    Despawner _battleTilePoolDespawner;

    SERIALIZED(bool, _isEndpoint);
    SERIALIZED(bool, _isUnlocked);
    SERIALIZED_OPTIONAL(Ref<CampaignBattleTileMarker>, _nextNormalNode);
    SERIALIZED_OPTIONAL(Ref<CampaignBattleTileMarker>, _nextHardNode);
};

}  // namespace Taviolo
