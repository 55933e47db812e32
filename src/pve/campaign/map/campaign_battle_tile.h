/*
 * Holds the state of a campaign map tile and of the node model it clones. Initialize comes first,
 * then SetData, which may be called again for another battle, and Shutdown last. The smaller
 * updates work on the model that SetData stored. Widgets, colours, templates and sounds come in
 * through the SERIALIZED fields.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "framework/audio/audio_clip_group.h"
#include "framework/controls/label.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "framework/util/archetype_copies.h"
#include "framework/views/widget_dependency_container.h"
#include "gamedata/tables.h"
#include "pve/model/campaign_address.h"

namespace Tessark {
class SingleAssetRegistry;
}

namespace Taviolo {

class Campaign3DNode;

/// The tile of one battle on the campaign map: its title, stars or lock, loot preview, cost, attempts and
/// marks, over a node model that a camera of its own renders. A tap selects the battle.
class CampaignBattleTile final : public Component, public IComponentArchetypePooledItem {
public:
    /// What the screen has worked out for the battle.
    struct DModel {
        int32_t StarCount = 0;
        // Wins over the stars: a locked tile shows the lock and ignores StarCount and
        // NewProgressUpdated.
        bool Locked = false;
        /// The stars were just won: they are revealed one by one.
        bool NewProgressUpdated = false;
        std::string BattleName;
        // Empty hides the whole loot preview.
        std::string LootIcon;
        std::optional<uint64_t> LootId;
        uint64_t LootCountMin = 0;
        uint64_t LootCountMax = 0;
        bool IsBoss = false;
        bool IsFinalBoss = false;
        bool BonusUnitRestrictionActive = false;
        uint32_t LimitedAttemptsRemaining = 0;
        /// 0 for no limit.
        uint32_t LimitedAttemptsMax = 0;
        Gamedata::CampaignType CampaignType = Gamedata::CampaignType::Normal;
        bool ShowBonusLootLabel = false;
        // Empty hides the energy display, and no texture is loaded for it.
        std::string EnergyIcon;
    };

    static constexpr int NODE_TEXTURE_SIZE = 128;

    void Initialize() override;
    // Nothing to do on reuse: SetData overwrites what the tile shows and keeps the render texture,
    // and the node model too while the campaign type is unchanged.
    void Reinitialize() override {}
    void Shutdown() override;

    void SetData(const DModel& model, const DCampaignAddress& campaignAddress);
    void SetSelected(bool selected);
    // SetData doesn't touch the stars' picture, so it has to be given through this call.
    void SetStarTexture(const Ref<Texture>& texture);
    // Changes the stored lock and star count and leaves the rest of the model, NewProgressUpdated
    // included, as SetData set it.
    void UpdateProgress(bool locked, int32_t starCount);
    void UpdateLimitedAttempts(uint32_t attemptsRemaining);
    void UpdateBonusLootLabel(bool isActive);
    /// The rect of the field of that name.
    Ref<RectTransform> GetTutorialPointAt(std::string_view pointAtId) const;

    const DCampaignAddress& CampaignAddress() const { return _campaignAddress; }
    bool IsBoss() const { return _model.IsBoss; }
    const DModel& Model() const { return _model; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowStars();
    Ref<TweenSequence> BuildStarSequence(int starIndex, float atS, const Ref<Audio::AudioClipGroup>& audio,
                                         const Ref<TweenSequence>& before);
    void Clicked();
    void LootPreviewClicked();
    Routine Bob();
    void PlaySound(const Ref<Audio::AudioClipGroup>& audio);

    Inject<DispatchSystem> _dispatch{this};
    Inject<LocalizationManager> _lm{this};
    Inject<SingleAssetRegistry> _lootIconRegistry{this};
    Inject<SingleAssetRegistry> _energyIconRegistry{this};
    Inject<SingleAssetRegistry> _3DrewardRegistry{this};
    DCampaignAddress _campaignAddress;
    DModel _model;
    // Belongs to _nodeObject and is cleared before that object is destroyed. Null until a clone
    // exists, so its use in SetSelected is checked.
    Ref<Campaign3DNode> _campaign3DNode;
    // The tile's own clone, placed under _node3dRoot; destroyed when the campaign type changes and
    // in Shutdown.
    Ref<SceneObject> _nodeObject;
    // The type the present clone was made for; empty until the first one.
    std::optional<Gamedata::CampaignType> _currentCampaignType;
    // Each of the three restarts the one before it, so they have to be paused and killed together.
    Ref<TweenSequence> _oneStarTween;
    Ref<TweenSequence> _twoStarTween;
    Ref<TweenSequence> _threeStarTween;
    Ref<RenderTexture> _nodeRt;
    float _bobSpeed = 0.0f;
    float _bobAmplitude = 0.0f;
    // Starts at a random value in OnEnable and then grows by the time of each frame.
    float _bobPhase = 0.0f;

    SERIALIZED(Ref<Button>, _button);
    // In the order of the reveal: index 0 lights first, and a count of 2 covers indices 0 and 1.
    SERIALIZED(std::vector<Ref<RawImage>>, _stars);
    SERIALIZED(Ref<Label>, _titleLabel);
    SERIALIZED(Ref<SceneObject>, _lockRoot);
    SERIALIZED(Ref<SceneObject>, _starsRoot);
    SERIALIZED(Ref<SceneObject>, _lootPreviewContainer);
    SERIALIZED(Ref<RawImage>, _lootPreviewIcon);
    SERIALIZED(Ref<Label>, _lootPreviewLabel);
    SERIALIZED(Ref<Button>, _lootPreviewButton);
    SERIALIZED(Ref<SceneObject>, _lootCountRoot);
    SERIALIZED(Ref<SceneObject>, _limitedAttemptsContainer);
    SERIALIZED(Ref<Label>, _limitedAttemptLabel);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _bonusUnitRestrictionIndicator);
    SERIALIZED(Ref<SceneObject>, _bonusLootContainer);
    SERIALIZED(Ref<Label>, _bonusLootLabel);
    SERIALIZED(Ref<SceneObject>, _energyObj);
    SERIALIZED(Ref<RawImage>, _energyIcon);
    SERIALIZED(Ref<SceneObject>, _bossMarker);
    SERIALIZED(Ref<RawImage>, _nodeImage);
    SERIALIZED(Ref<SceneObject>, _node3dRoot);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _regularNode);
    // Used for campaign types other than Normal, whatever the attempt limit.
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _eliteNode);
    SERIALIZED(Ref<Camera>, _nodeCamera);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _vfxHard);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _vfxNormal);
    SERIALIZED(Ref<Image>, _glow);
    SERIALIZED(Color, _normalColor);
    SERIALIZED(Color, _bossColor);
    // Chosen by a limit on attempts, not by the campaign type that selects _eliteNode.
    SERIALIZED(Color, _eliteColor);
    SERIALIZED_OPTIONAL(Ref<Audio::AudioClipGroup>, _clickAudio);
    SERIALIZED_OPTIONAL(Ref<Audio::AudioClipGroup>, _oneStarAudio);
    SERIALIZED_OPTIONAL(Ref<Audio::AudioClipGroup>, _twoStarAudio);
    SERIALIZED_OPTIONAL(Ref<Audio::AudioClipGroup>, _threeStarAudio);
};

/// The node model that a battle tile shows; it takes its selected mesh and sways while selected.
class Campaign3DNode final : public Component {
public:
    void ShowSelectState(bool isSelect);
    // Leaves the model at the angle it has reached; ShowSelectState(false) is what turns it back.
    void StopSway();

protected:
    void OnWake() override;

private:
    Routine Sway();

    float _timeElapsed = 0.0f;
    // Written in OnWake and restored on deselection; the sway itself doesn't build on it but sets
    // its rotation outright.
    Quaternion _defaultRotation;
    RoutineHandle _sway;

    // With the defaults the sway begins at its far end: the sine of 1.5707964 * 1.0 is 1, which
    // gives the full angle of 5.0.
    SERIALIZED(float, _startTime, 1.5707964f);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _selectedMesh);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _normalMesh);
    SERIALIZED(float, _rotSpeed, 1.0f);
    SERIALIZED(float, _maxSwayAngle, 5.0f);
};

}  // namespace Taviolo
