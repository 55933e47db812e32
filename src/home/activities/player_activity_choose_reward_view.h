#pragma once

#include <vector>

#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/raw_image.h"
#include "framework/popups/popup_view.h"
#include "home/activities/player_activity_choose_reward_controller.h"

namespace Taviolo {

class GamedataDomainController;

/// The root of a reward's preview model, with the labels that it carries.
class PlayerActivityChooseRewardOption final : public Component, public Loggable<LogCategory::Ui> {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);

private:
    SERIALIZED_OPTIONAL(std::vector<ViewSerializedFields::AutoLocalizedLabel>, _autoLocalizedFields);
};

/// The template of one slot: where its model stands, the camera that films it, and its claim button.
class PlayerActivityChooseRewardOptionContainer final : public Component {
public:
    const Ref<RectTransform>& OptionParent() const { return _optionParent; }
    const Ref<Button>& ClaimButton() const { return _claimButton; }
    const Ref<RawImage>& RewardImage() const { return _rewardRawImage; }
    const Ref<Camera>& RewardCamera() const { return _rewardCamera; }
    /// What the choice gives, by name and amount; a template may leave it out.
    const Ref<Label>& RewardsLabel() const { return _rewardsLabel; }

private:
    SERIALIZED(Ref<RectTransform>, _optionParent);
    SERIALIZED(Ref<Button>, _claimButton);
    SERIALIZED(Ref<RawImage>, _rewardRawImage);
    SERIALIZED(Ref<Camera>, _rewardCamera);
    SERIALIZED_OPTIONAL(Ref<Label>, _rewardsLabel);
};

/// The choice of an activity's rewards, one slot each.
class PlayerActivityChooseRewardView final : public APopupView {
public:
    using Options = std::vector<Ref<PlayerActivityChooseRewardController::Option>>;

    static constexpr int TEXTURE_SIZE = 1024;
    static constexpr int TEXTURE_SAMPLES = 4;
    static constexpr float MODEL_YAW = -145.0f;

    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<LayoutGroup>, OptionsLayoutGroup);
        SERIALIZED(Ref<PlayerActivityChooseRewardOptionContainer>, OptionContainerTemplate);
        SERIALIZED(Ref<Label>, HeadingLabel);
    };

    /// One slot per option, each naming the rewards of its choice of the activity.
    void SetOptions(const Options& options, const Serverproto::PlayerActivity& activity);
    void StartEffects(const Options& options);

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void ViewShown() override;

private:
    Routine MoveModel(Ref<Transform> model);
    std::string DescribeRewards(const Serverproto::PlayerActivityRewardChoice& choice) const;

    Inject<GamedataDomainController> _gamedataDc{this};
    std::vector<Ref<RenderTexture>> _renderTextures;
};

}  // namespace Taviolo
