/*
 * Shows one campaign reward as locked, claimable or claimed, and lets it bob gently in place.
 * Initialize must run before SetData, which uses the asset registry made there. SetData shows the
 * default chest at once and swaps in the reward's own model if its asset arrives. A claim reaches
 * the tile through the dispatch system, which then switches its look without a new SetData.
 * Shutdown releases the texture, the detached model root and the loaded asset.
 */
#include "pve/campaign/map/campaign_reward_tile.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/scene/time.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/audio/audio_actions.h"
#include "framework/localization/localization_manager.h"
#include "framework/time/chronos.h"
#include "framework/util/engine_util.h"

namespace Taviolo {

REGISTER_TYPE(CampaignRewardTile);

namespace {
constexpr float MIN_BOB_SPEED = 1.2f;
constexpr float MAX_BOB_SPEED = 1.6f;
constexpr float MIN_BOB_AMPLITUDE = 2.0f;
constexpr float MAX_BOB_AMPLITUDE = 5.0f;
constexpr float MAX_BOB_PHASE = 360.0f;
/// A bob of at most five units, some three pixels at 720 lines, over seconds moves under a pixel between
/// these, so that more frames would show nothing more; every tile bobs in the same frames.
constexpr float BOB_POSES_A_SECOND = 8.0f;
}  // namespace

void CampaignRewardTile::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _dispatch = dependencies->DispatchSystem();
    _button->Clicked.Add({this, &CampaignRewardTile::Clicked});
    _label->SetText(dependencies->LocManager()->Localize("CAMPAIGN_REWARD_NODE_TEXT"));
    _assetRegistry = dependencies->CreateNewSingleAssetRegistry();
    _dispatch->Register(this);
    // The reward's model stays put while the tile bobs.
    _campaign3DReward->SetParent(nullptr, Keep::World);
    // Keep::World may carry the old parents' rotation and scale over into the local values, so
    // both are reset after the detaching.
    _campaign3DReward->SetLocalRotation(Quaternion());
    _campaign3DReward->SetLocalScale(Vector3(1.0f, 1.0f, 1.0f));
}

// Can run again for a new model: the roots are set from the new state, and the old texture is
// released before another replaces it.
void CampaignRewardTile::SetData(const DModel& model) {
    _model = model;
    EngineUtil::SetActive(_unclaimedRoot, _model.Locked());
    EngineUtil::SetActive(_claimableRoot, _model.Claimable());
    EngineUtil::SetActive(_claimedRoot, !_model.Locked() && _model.Claimed());

    if (_renderTexture) {
        _renderTexture->Release();
    }
    _renderTexture = New<RenderTexture>(REWARD_TEXTURE_SIZE, REWARD_TEXTURE_SIZE);
    _rewardCamera->SetTargetTexture(_renderTexture);

    // The chest stands in until ShowCustomReward replaces it, and it stays if there is no asset
    // name or the load yields no object.
    EngineUtil::SetActive(_defaultChestRoot, true);
    EngineUtil::SetActive(_defaultChestClose, !_model.Claimed());
    EngineUtil::SetActive(_defaultChestOpen, _model.Claimed());
    for (const Ref<RawImage>& chest : _defaultChest) {
        EngineUtil::SetActive(chest, true);
        chest->SetTexture(_renderTexture);
    }
    for (const Ref<RawImage>& image : _images) {
        EngineUtil::SetActive(image, false);
        image->SetTexture(_renderTexture);
    }

    // The first choice with a preview overrides RewardAsset. With previews "", "b" and "c", "b" is
    // loaded.
    std::string asset = _model.RewardAsset;
    if (_model.PlayerActivity) {
        for (const auto& choice : _model.PlayerActivity->reward_choices()) {
            if (!choice.preview_asset().empty()) {
                asset = choice.preview_asset();
                break;
            }
        }
    }
    if (asset.empty()) {
        return;
    }
    _assetRegistry->GetAsset(
        asset, false, {Weak{this}, [this](const Ref<AssetHandle>& handle) {
                           if (const auto reward = handle ? handle->GetAsset<SceneObject>() : nullptr) {
                               ShowCustomReward(reward);
                           }
                       }});
}

void CampaignRewardTile::ShowCustomReward(const Ref<SceneObject>& reward) {
    EngineUtil::SetActive(_defaultChestRoot, false);
    EngineUtil::SetParentAndResetTransform(reward->GetTransform(), _campaign3DReward);
    reward->GetTransform()->SetRotation(Quaternion::Euler(0.0f, REWARD_YAW, 0.0f));
    for (const Ref<RawImage>& image : _images) {
        EngineUtil::SetActive(image, true);
    }
    for (const Ref<RawImage>& chest : _defaultChest) {
        EngineUtil::SetActive(chest, false);
    }
}

void CampaignRewardTile::Shutdown() {
    _button->Clicked.Clear();
    if (_dispatch) {
        _dispatch->Unregister(this);
    }
    _dispatch = nullptr;
    if (_renderTexture) {
        _renderTexture->Release();
        _renderTexture = nullptr;
    }
    // Initialize took this object out of the tile's hierarchy, so destroying the tile would leave
    // it behind.
    if (_campaign3DReward) {
        _campaign3DReward->GetSceneObject()->DestroyNow();
    }
    if (_assetRegistry) {
        _assetRegistry->Unload();
    }
}

Ref<RectTransform> CampaignRewardTile::GetTutorialPointAt() const {
    return Cast<RectTransform>(_button->GetTransform());
}

// Other tiles' claims arrive here too, so the activity's id is compared first. A tile already
// claimed has no activity and ignores the action.
void CampaignRewardTile::HandleDispatchAction(DPlayerActivityClaimedAction action) {
    if (!_model.PlayerActivity || _model.PlayerActivity->definition_id() != action.ActivityId) {
        return;
    }
    // Without an activity, the model reads as claimed, which keeps Model() in step with the roots
    // switched below.
    _model.PlayerActivity = nullptr;
    EngineUtil::SetActive(_unclaimedRoot, false);
    EngineUtil::SetActive(_claimableRoot, false);
    EngineUtil::SetActive(_claimedRoot, true);
    if (_claimVfx) {
        _claimVfx->Play();
    }
}

void CampaignRewardTile::Clicked() {
    _dispatch->Dispatch(DAudioEventPlayAction{_clickAudio, nullptr});
    _dispatch->Dispatch(DCampaignWorldRewardNodeAction{_model});
}

// Speed, height and phase are drawn anew at each enabling, so that neighbouring tiles do not move
// in step.
void CampaignRewardTile::OnEnable() {
    Random& dice = OwnRandom();
    _bobSpeed = dice.Range(MIN_BOB_SPEED, MAX_BOB_SPEED);
    _bobAmplitude = dice.Range(MIN_BOB_AMPLITUDE, MAX_BOB_AMPLITUDE);
    _bobPhase = dice.Range(0.0f, MAX_BOB_PHASE);
    StartRoutine(Bob());
}

Routine CampaignRewardTile::Bob() {
    while (true) {
        co_await Wait::EndOfFrame{};
        if (Time::IsTickOf(BOB_POSES_A_SECOND)) {
            GetTransform()->SetLocalPosition(
                Vector3(0.0f, _bobAmplitude * std::sin(_bobPhase * _bobSpeed), 0.0f));
        }
        // Time is added in each frame, also in those that set no pose, so the bob keeps its speed.
        // With a speed of 1.5 one swing takes about 4.2 seconds.
        _bobPhase += Chronos::DeltaTimeS();
    }
}

}  // namespace Taviolo
