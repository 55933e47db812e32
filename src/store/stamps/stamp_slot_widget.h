#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/raw_image.h"
#include "framework/controls/label.h"
#include "framework/tessark.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"

namespace Engine {
class Button;
class TweenSequence;
}  // namespace Engine

namespace Tessark {
class DispatchSystem;
class SingleAssetRegistry;
namespace UI {
class WidgetDependencyContainer;
}
}  // namespace Tessark

namespace Taviolo {

class GamedataDomainController;

/// One slot of a stamp card: empty, stamped before, or stamped by the purchase that is being played, and then
/// stamped with a thump when its turn comes. A slot with a reward of its own shows it and opens its details.
class StampSlotWidget final : public Component {
public:
    static constexpr float REFRESH_SCALE_IN_DELAY_S = 0.13f;
    static constexpr float STAMP_START_SCALE = 2.5f;

    void Initialize(const Ref<WidgetDependencyContainer>& dependencies, const Gamedata::StampSet& set,
                    Serverproto::StampType stampType, bool progressed, int index, bool isRefresh);
    void StampIt(float duration, float delay);
    void ShutDown();

    Serverproto::StampType StampType() const { return _stampType; }
    uint64_t RewardId() const { return _rewardId; }
    bool IsSpecial() const { return _specialSlot->IsActiveSelf(); }

private:
    void Clicked();

    Ref<DispatchSystem> _dispatchSystem;
    Ref<GamedataDomainController> _gamedataDC;
    Ref<SingleAssetRegistry> _assetRegistry;
    Serverproto::StampType _stampType{};
    Ref<RawImage> _stampImage;
    uint64_t _rewardId = 0;
    Ref<TweenSequence> _tweenInitStamps;
    Ref<TweenSequence> _tweenPlayStamping;
    Ref<TweenSequence> _tweenFadeSlotColor;

    /// By stamp type: the empty slot, then silver, gold and bronze.
    SERIALIZED(std::vector<Ref<SceneObject>>, _stampTypes);
    SERIALIZED(Ref<SceneObject>, _specialSlot);
    SERIALIZED(Ref<Button>, _slotButton);
    SERIALIZED(Ref<Label>, _rewardCount);
    SERIALIZED(Ref<RawImage>, _rewardImage);
};

}  // namespace Taviolo
