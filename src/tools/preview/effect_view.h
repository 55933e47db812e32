#pragma once

#include <string>
#include <vector>

#include "framework/controls/input_label.h"
#include "framework/views/view.h"
#include "tools/preview/vossel_actions.h"

namespace Engine {
class Dropdown;
}

namespace Tessark {
class AssetIdCache;
}

namespace Tessark::Vossel {

/// The effect menu: the effects of the standing unit, for how long to play one, and the target dummy.
class EffectView final : public UI::AStandardView, public Handles<DMenuToggleAction> {
public:
    static constexpr float DEFAULT_EXPIRE_TIME = 2.0f;

    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<Dropdown>, EffectDropdown);
        SERIALIZED(Ref<Button>, PlayButton);
        SERIALIZED(Ref<Button>, StopButton);
        /// Seconds.
        SERIALIZED(Ref<UI::InputLabel>, EffectExpireLabel);
        SERIALIZED(Ref<Button>, CreateTargetButton);
        SERIALIZED(Ref<Button>, DestroyTargetButton);
        SERIALIZED(Ref<UI::Label>, EffectRemainingTimeLabel);
    };

    void SetEffects(const std::vector<std::string>& effectAssetIds);
    void ClearEffects();
    void ShowStop(bool show);
    void ShowCreateTarget(bool show);
    void SetRemaingTime(float remainingTime);
    void HandleDispatchAction(DMenuToggleAction action) override;

    const std::vector<std::string>& EffectAssetIds() const { return _effectAssetIds; }
    /// The play time typed, or the default when it is no number.
    float ExpireTime() const;

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void UpdateEffectOptions(const std::vector<std::string>& effectAssetIds);
    void EnableEffectControls(bool enable);
    void PlayClicked();
    void Dispatch(DEffectMenuViewAction::Type type, std::string assetId = {}, float expireTime = 0);

    Inject<AssetIdCache> _assetIdCache{this};
    std::vector<std::string> _effectAssetIds;
};

}  // namespace Tessark::Vossel
