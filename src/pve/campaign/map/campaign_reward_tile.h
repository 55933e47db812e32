/*
 * Declares the reward tile, the model it shows and the action sent when it is tapped. The state is
 * not stored but worked out from the model's activity, so clearing that activity is what turns a
 * tile to claimed. The owner calls Initialize, then SetData, and finally Shutdown; the tile
 * listens for claims in between.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/animation/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "framework/audio/audio_clip_group.h"
#include "framework/controls/label.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/views/widget_dependency_container.h"
#include "home/model/home_actions.h"
#include "pve/model/campaign_address.h"

namespace Tessark {
class SingleAssetRegistry;
}

namespace Taviolo {

/// The tile of a reward of a node or of a whole map, which an activity grants: locked, claimable or claimed,
/// shown as a chest or as a model of its own.
class CampaignRewardTile final : public Component, public Handles<DPlayerActivityClaimedAction> {
public:
    // Holds what one tile shows; exactly one of Locked, Claimable and Claimed is true for it.
    struct DModel {
        DModel() = default;
        DModel(Message<Serverproto::PlayerActivity> playerActivity, DCampaignAddress campaignMapAddress,
               std::string rewardAsset)
            : PlayerActivity(std::move(playerActivity)),
              CampaignMapAddress(campaignMapAddress),
              RewardAsset(std::move(rewardAsset)) {}

        // Progress of 3 out of 5 is locked, and 5 out of 5 is claimable. Without an activity this
        // is false, because the reward then counts as claimed.
        bool Locked() const {
            return PlayerActivity && PlayerActivity->current_value() < PlayerActivity->required_value();
        }
        // A model built without an activity therefore reads as claimed.
        bool Claimed() const { return !PlayerActivity; }
        bool Claimable() const { return PlayerActivity && !Locked(); }

        /// None once the reward has been claimed.
        Message<Serverproto::PlayerActivity> PlayerActivity;
        DCampaignAddress CampaignMapAddress;
        // Used where no choice of the activity names a preview asset; empty leaves the default
        // chest in place.
        std::string RewardAsset;
    };

    static constexpr int REWARD_TEXTURE_SIZE = 256;
    static constexpr float REWARD_YAW = 45.0f;

    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void SetData(const DModel& model);
    void Shutdown();
    Ref<RectTransform> GetTutorialPointAt() const;

    const DModel& Model() const { return _model; }
    bool Claimable() const { return _model.Claimable(); }
    bool Claimed() const { return _model.Claimed(); }
    bool Locked() const { return _model.Locked(); }

protected:
    void OnEnable() override;

private:
    void HandleDispatchAction(DPlayerActivityClaimedAction action) override;
    void Clicked();
    void ShowCustomReward(const Ref<SceneObject>& reward);
    Routine Bob();

    Ref<DispatchSystem> _dispatch;
    DModel _model;
    // Owned by this tile: the reward camera draws into it, and the chest and reward images show
    // it.
    Ref<RenderTexture> _renderTexture;
    Ref<SingleAssetRegistry> _assetRegistry;
    float _bobSpeed = 0.0f;
    float _bobAmplitude = 0.0f;
    float _bobPhase = 0.0f;

    SERIALIZED(Ref<Button>, _button);
    SERIALIZED(Ref<SceneObject>, _unclaimedRoot);
    SERIALIZED(Ref<SceneObject>, _claimableRoot);
    SERIALIZED(Ref<SceneObject>, _claimedRoot);
    SERIALIZED(Ref<Label>, _label);
    SERIALIZED_OPTIONAL(Ref<ParticleSystem>, _claimVfx);
    SERIALIZED_OPTIONAL(std::vector<Ref<RawImage>>, _images);
    SERIALIZED_OPTIONAL(std::vector<Ref<RawImage>>, _defaultChest);
    SERIALIZED(Ref<SceneObject>, _defaultChestRoot);
    SERIALIZED(Ref<SceneObject>, _defaultChestOpen);
    SERIALIZED(Ref<SceneObject>, _defaultChestClose);
    // Detached from the tile in Initialize, so Shutdown has to destroy it separately.
    SERIALIZED(Ref<Transform>, _campaign3DReward);
    SERIALIZED(Ref<Camera>, _rewardCamera);
    SERIALIZED_OPTIONAL(Ref<Audio::AudioClipGroup>, _clickAudio);
};

/// A reward tile was tapped.
struct DCampaignWorldRewardNodeAction {
    // A copy taken at the tap, so a later claim does not alter it.
    CampaignRewardTile::DModel Model{};
};

}  // namespace Taviolo
