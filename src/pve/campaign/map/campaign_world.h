#pragma once

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "engine/animation/line_renderer.h"
#include "engine/animation/particles/particle_system.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/scroll_view.h"
#include "framework/audio/audio_clip_group.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/util/component_archetype_pool.h"
#include "pve/campaign/map/campaign_battle_tile_marker.h"
#include "pve/campaign/map/campaign_reward_tile.h"
#include "pve/campaign/model/campaign_actions.h"

namespace Taviolo {

class CampaignBackdropCameraDolly;

/// Answers the tutorial's question for a field of a battle tile.
using CampaignBattleTileTutorialPointAtLookup =
    std::function<Ref<RectTransform>(const DCampaignAddress& campaignAddress, std::string_view id)>;

/// The map of a campaign and its hard twin, scrolling sideways: the tiles of its battles and rewards on the
/// markers of a world template, the lines between them, the lock badges of maps still closed, and the
/// player's marker. It decides nothing; the screen hands it what to show.
class CampaignWorld final : public Component, public Handles<DCampaignWorldZoomAction> {
public:
    struct DCampaignUnlockStatus {
        /// A battle opened by the latest progress and not yet won.
        std::optional<DCampaignAddress> NewUnlockedAddress;
        int32_t FurthestUnlockedMapIndex = -1;
        int32_t FurthestUnlockedNodeIndex = -1;
        bool FurthestUnlockedNodeCompleted = false;
    };

    struct MapFields {
        struct MapPath {
            struct NodeGroup {
                Ref<CampaignRewardTile> RewardTile;
                SERIALIZED(std::vector<Ref<CampaignBattleTileMarker>>, BattleTileMarkers);
                SERIALIZED_OPTIONAL(Ref<CampaignBattleTileMarker>, RewardMarker);
            };

            SERIALIZED_OPTIONAL(Ref<RectTransform>, LockMarker);
            SERIALIZED_OPTIONAL(Ref<CampaignBattleTileMarker>, RewardMarker);
            SERIALIZED_OPTIONAL(Ref<CampaignBattleTileMarker>, StartsAt);
            SERIALIZED_OPTIONAL(std::vector<NodeGroup>, Nodes);
        };

        SERIALIZED(MapPath, NormalPath);
        SERIALIZED(MapPath, HardPath);
        Ref<CampaignRewardTile> NormalCampaignRewardTile;
        Ref<CampaignRewardTile> HardCampaignRewardTile;
        Ref<LineRenderer> NormalLockedLine;
        Ref<LineRenderer> NormalUnlockedLine;
        Ref<LineRenderer> HardLockedLine;
        Ref<LineRenderer> HardUnlockedLine;
    };

    static constexpr int BATTLE_TILES_IN_ADVANCE = 24;
    static constexpr int BOSS_TILES_IN_ADVANCE = 1;
    static constexpr float UNLOCK_DROP_HEIGHT = 800.0f;
    static constexpr float UNLOCK_DROP_DELAY_S = 1.2f;
    static constexpr float UNLOCK_DROP_DURATION_S = 0.5f;
    static constexpr float AUTO_SCROLL_DONE = 0.0001f;

    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void Shutdown();
    void TickUpdate();

    Ref<Camera> WorldCamera() const;
    void SetStarIcon(const Ref<Texture>& texture) { _starTexture = texture; }
    void SetupBackground(const Ref<CampaignBackdropCameraDolly>& dolly) { _backdropCameraDolly = dolly; }

    void InitializeBattleTileMarker(const CampaignBattleTile::DModel& model,
                                    Gamedata::CampaignType campaignType,
                                    const DCampaignAddress& campaignAddress);
    void CreateRewardNodeTile(const CampaignRewardTile::DModel& model, Gamedata::CampaignType campaignType,
                              int32_t mapIndex);
    void CreateRewardNodeTile(const CampaignRewardTile::DModel& model, Gamedata::CampaignType campaignType,
                              int32_t mapIndex, int32_t nodeIndex);
    /// Every reward tile of both paths, of the nodes and of the maps' ends.
    std::vector<Ref<CampaignRewardTile>> RewardTiles() const;
    void SetFurthestUnlockedNode(const Gamedata::Campaign* campaign,
                                 const DCampaignUnlockStatus& unlockStatus);

    void FocusOnBattleNode(const DCampaignAddress& address);
    void ClearFocus();
    void SetPlayerMarkerOnTile(const DCampaignAddress& address);
    void ScrollToAddress(const DCampaignAddress& campaignAddress, bool centerOnScreen);
    /// The part of the screen's width, in screen units from the left, that what the screen lays over the map
    /// leaves in sight, as beside a battle's details; none for all of it. A battle chosen is framed in its
    /// middle, and the map is moved a little from there so that no tile stands across one of its edges.
    void SetClearSpan(std::optional<std::pair<float, float>> screenSpan);
    /// The panels that the screen lays over the map, in screen units, as a battle's squad rules and its
    /// details. A tile that stands under one is framed to pass wholly under it, or to stand clear of it: not
    /// across its top or its bottom, as a bonus's pill above a tile hidden under it.
    void SetCoveringPanels(std::vector<Rect> screenRects);
    void PlayNodeUnlockAnimation(const DCampaignAddress& address, Action selectNodeCallback);

    void UpdateBattleNodeLockState(const DCampaignAddress& address, bool isLocked, int32_t starCount);
    void UpdateBattleNodeLimitedAttempts(const DCampaignAddress& address, uint32_t limitedAttemptsRemaining);
    void UpdateBonusLootLabel(const DCampaignAddress& address, bool isActive);

    Ref<RectTransform> GetTutorialPointAtLookup(const DCampaignAddress& campaignAddress,
                                                std::string_view pointAtId);
    Ref<RectTransform> GetRewardTilePointAt(int32_t mapIndex);

    /// For the map buttons: the marker of a battle, or null.
    Ref<CampaignBattleTileMarker> FindMarker(const DCampaignAddress& address) const;

private:
    using MapPath = MapFields::MapPath;

    void HandleDispatchAction(DCampaignWorldZoomAction action) override;

    void MeasureContent();
    void WorldClicked();
    void ScrollChanged(Vector2 position);
    MapPath& PathOf(MapFields& map, Gamedata::CampaignType campaignType) {
        return campaignType == Gamedata::CampaignType::Normal ? map.NormalPath : map.HardPath;
    }
    Ref<CampaignRewardTile> CreateRewardTile(const CampaignRewardTile::DModel& model,
                                             const Ref<CampaignBattleTileMarker>& marker);
    Ref<CampaignBattleTileMarker> FindMarker(const MapFields& map, const DCampaignAddress& address) const;
    Ref<CampaignBattleTile> FindTile(const DCampaignAddress& address) const;
    float ScrollTarget(const CampaignBattleTileMarker& marker, bool center) const;
    /// The scroll, in the content's units, that frames the marker in the clear span.
    float FramingScroll(const CampaignBattleTileMarker& marker, float left, float right) const;
    /// A tile, lock badge, reward or the player's flag on the maps: its middle in the content, from the
    /// content's left and bottom, and how far it reaches to its left and right and below and above its
    /// middle, all it may show included.
    struct TileSpan {
        float X = 0.0f;
        float Left = 0.0f;
        float Right = 0.0f;
        float Y = 0.0f;
        float Below = 0.0f;
        float Above = 0.0f;
    };
    std::vector<TileSpan> TileSpans() const;
    /// Where a height of the map, up from its bottom, stands on the canvas once the zoom has settled.
    float CanvasY(float y) const;
    /// How far a tile reaches from its middle, to each side and below and above: every picture and text that
    /// it may show, as a bonus's pill above it or a name's plate wider than its node, those hidden now
    /// included.
    struct Reach {
        float Left = 0.0f;
        float Right = 0.0f;
        float Below = 0.0f;
        float Above = 0.0f;
    };
    static Reach ReachOf(const Ref<Component>& component);
    Reach ReachOfMarker(const CampaignBattleTileMarker& marker) const;
    /// Frames the chosen battle again, where the clear span or the zoom has changed while it was framed.
    void Reframe();
    /// Measures the clear span that the screen has given on the canvas, and frames the chosen battle again
    /// where it has changed.
    void UpdateClearSpan();
    void SnapTo(const CampaignBattleTileMarker& marker);
    void TickMarkers();
    /// Draws the trails of every map for that type of campaign, and remembers the type to draw them again
    /// after a new layout.
    void DrawTrails(Gamedata::CampaignType type);
    /// Sets the unlock flags of the markers of both paths from one campaign's status.
    void FlagMarkers(const DCampaignUnlockStatus& unlockStatus);
    void DrawTrail(MapFields& map, bool hard);
    void DrawPath(const Ref<CampaignBattleTileMarker>& start, const Ref<LineRenderer>& locked,
                  const Ref<LineRenderer>& unlocked, bool hard);
    void DrawBranch(const MapPath::NodeGroup& group, bool hard);
    Ref<LineRenderer> CloneLine(const Ref<LineRenderer>& line);
    void ShowLockBadges(const Gamedata::Campaign& campaign, const DCampaignUnlockStatus& status);
    void ShowPlayerMarker(bool show);
    /// Stands the player marker, and the chosen battle's effects, on its battle where it now stands.
    void PlacePlayerMarkerAgain();
    void StackOnMainCamera();

    Ref<WidgetDependencyContainer> _dependencies;
    Ref<ComponentArchetypePool<CampaignBattleTile>> _campaignBattleTilePool;
    Ref<ComponentArchetypePool<CampaignBattleTile>> _campaignBossTilePool;
    Ref<SingleAssetRegistry> _backgroundRegistry;
    Vector3 _playerMarkerLocalPos;
    /// The battle that the player marker stands on, and whether it stands raised over it as the one chosen:
    /// the marker is placed on it again when a new layout of the canvas moves the battles.
    std::optional<DCampaignAddress> _playerMarkerAddress;
    bool _isPlayerMarkerRaised = false;
    std::optional<float> _autoScrollNormalizedPos;
    float _scrollRectContentWidth = 0.0f;
    float _nodeSelectPositionOffset = 0.0f;
    float _measuredCanvasWidth = 0.0f;
    float _measuredCanvasHeight = 0.0f;
    /// The map's width as its template draws it; a window wider than that widens the map to the window.
    float _drawnContentWidth = 0.0f;
    /// The clear span as the screen gives it, and in the canvas's units from its left edge.
    std::optional<std::pair<float, float>> _clearScreenSpan;
    /// The clear span in the canvas's units from its left edge.
    std::optional<std::pair<float, float>> _clearSpan;
    /// The covering panels as the screen gives them, and in the canvas's units from its left and bottom
    /// edges.
    std::vector<Rect> _coveringScreenRects;
    std::vector<Rect> _coveringPanels;
    /// The battle chosen, which the map frames until the player scrolls it.
    Ref<CampaignBattleTileMarker> _framedMarker;
    bool _isZoomedIn = false;
    Ref<Tween> _bounceTween;
    Ref<TweenSequence> _zoomSequence;
    Ref<Texture> _starTexture;
    Ref<CampaignBackdropCameraDolly> _backdropCameraDolly;
    /// The main camera, whose stack holds the world camera.
    Ref<Camera> _mainCameraData;
    /// The branch lines of the normal trails, then of the hard ones.
    std::array<std::vector<Ref<LineRenderer>>, 2> _branchLines;
    /// The types whose trails have been drawn, to draw them again when the layout changes.
    std::vector<Gamedata::CampaignType> _trailTypes;
    /// The status that each type's trails were last drawn from, the normal campaign's then the hard one's.
    std::array<std::optional<DCampaignUnlockStatus>, 2> _trailStatuses;

    SERIALIZED(Ref<Canvas>, _canvas);
    SERIALIZED(Ref<Button>, _worldInputCatcher);
    SERIALIZED(Ref<ScrollView>, _scrollRect);
    SERIALIZED(float, _maxNormalizedAutoScrollPerS, 8.0f);
    SERIALIZED(std::vector<MapFields>, _mapFields);
    SERIALIZED(Ref<CampaignBattleTile>, _campaignWorldBattleNodeArchetype);
    SERIALIZED(Ref<CampaignBattleTile>, _campaignWorldBossBattleNodeArchetype);
    SERIALIZED(Ref<CampaignRewardTile>, _campaignWorldRewardNodeArchetype);
    SERIALIZED(Ref<SceneObject>, _pathLockArchetype);
    SERIALIZED(Ref<LineRenderer>, _normalLockedPathLine);
    SERIALIZED(Ref<LineRenderer>, _normalUnlockedPathLine);
    SERIALIZED(Ref<LineRenderer>, _hardLockedPathLine);
    SERIALIZED(Ref<LineRenderer>, _hardUnlockedPathLine);
    SERIALIZED(Ref<RawImage>, _playerMarker);
    SERIALIZED(Vector3, _playerMarkerOffset);
    SERIALIZED(Vector3, _playerMarkerSelectedOffset, Vector3(0.0f, 20.0f, 0.0f));
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _selectedTileEffect);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _bossSelectedTileEffect);
    SERIALIZED_OPTIONAL(Ref<ParticleSystem>, _unlockTileEffect);
    SERIALIZED_OPTIONAL(Ref<ParticleSystem>, _bossUnlockTileEffect);
    SERIALIZED_OPTIONAL(Ref<Audio::AudioClipGroup>, _markerBounceAudio);
    SERIALIZED(Ref<RectTransform>, _zoomTransform);
    SERIALIZED(Vector2, _finalScale, Vector2(0.7f, 0.7f));
    SERIALIZED(Vector2, _finalAnchorMin, Vector2(0.0f, 0.15f));
    SERIALIZED(Vector2, _finalAnchorMax, Vector2(1.0f, 1.15f));
    SERIALIZED(float, _zoomDuration, 0.35f);
};

}  // namespace Taviolo
