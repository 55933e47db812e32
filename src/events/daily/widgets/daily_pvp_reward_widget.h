#pragma once

#include <cstdint>
#include <string_view>

#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "framework/controls/label.h"
#include "framework/views/widget_dependency_container.h"
#include "proto/serverproto.h"

namespace Tessark {
class SingleAssetRegistry;
namespace UI {
class TimerLabel;
}
}  // namespace Tessark

namespace Taviolo {

/// The two player-versus-player modes, each with a daily reward of its own.
enum class PvpType : int32_t { Pvp = 0, SocialPvp = 1 };

/// The daily PvP reward widget's button was tapped, or its day has ended.
struct DDailyPvpRewardAction {
    enum class Type { Claim = 0, Refresh = 1 };

    Type ActionType = Type::Claim;
};

/// Shows the day's stars towards a PvP mode's daily reward: locked until the next day, collecting, or ready
/// to open. The host wires its button and gives it the reward's picture.
class DailyPvpRewardWidget final : public Component {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    /// `activity` may be null: the day's stars were claimed or not offered.
    void SetData(const Serverproto::Player& player, const Message<Serverproto::PlayerActivity>& activity,
                 bool canPurchase);
    /// Nothing for an empty or blank path.
    void SetPvpRewardAsset(std::string_view path);
    void Show(bool showing);
    void TickUpdate();
    void Shutdown();

    const Ref<Button>& GetButton() const { return _button; }
    Taviolo::PvpType GetPvpType() const { return _pvpType; }

private:
    void SetActive(const Ref<SceneObject>& object, bool active);

    SERIALIZED(Ref<Button>, _button);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _lockImage);
    SERIALIZED(Ref<Label>, _claimLabel);
    SERIALIZED_OPTIONAL(Ref<Label>, _countdownHeadingLabel);
    SERIALIZED(Ref<Label>, _countdownLabel);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _starsRoot);
    SERIALIZED(Ref<Label>, _starsLabel);
    SERIALIZED(Ref<SceneObject>, _particles);
    SERIALIZED(Ref<RawImage>, _rewardRawImage);
    SERIALIZED(Taviolo::PvpType, _pvpType, Taviolo::PvpType::Pvp);

    Ref<WidgetDependencyContainer> _dependencies;
    Ref<SingleAssetRegistry> _assetRegistry;
    Ref<TimerLabel> _countdown;
    bool _refreshRaised = false;
};

}  // namespace Taviolo
