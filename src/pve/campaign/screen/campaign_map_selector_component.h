/*
 * Pairs a pooled map button with the row that owns the pool. The row pushes data and selection
 * down into its buttons, while a button reports a tap through the dispatch system and knows
 * nothing of the row. The row's owner calls Initialize, then SetCampaign, then refreshes,
 * selection and Show as needed, and Shutdown last; calls that reach into the pool are valid only
 * between the first and the last of these.
 */
#pragma once

#include <vector>

#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/raw_image.h"
#include "framework/controls/label.h"
#include "framework/util/archetype_copies.h"
#include "framework/util/component_archetype_pool.h"
#include "framework/views/widget_dependency_container.h"
#include "pve/model/campaign_address.h"

namespace Tessark {
class SingleAssetRegistry;
}

namespace Taviolo {

class GamedataDomainController;
class PlayerDomainController;

/// The button of one map of a campaign: its number, the stars won of those there are, and whether it is open.
class CampaignMapButtonComponent final : public Component, public IComponentArchetypePooledItem {
public:
    // JustUnlocked is an open map whose button first shows the lock and then flips over to the
    // unlocked look.
    enum class LockedStatus { Locked, Unlocked, JustUnlocked };

    static constexpr float FLIP_AT_S = 0.5f;
    static constexpr float FLIP_S = 0.165f;
    // Equals FLIP_AT_S plus FLIP_S, 0.5 + 0.165, so the turn back starts as the first turn ends.
    // Change the three together, or the turns overlap or leave a pause.
    static constexpr float TURN_BACK_AT_S = 0.665f;

    void Initialize() override;
    void Shutdown() override;
    void Reinitialize() override;

    void SetMapData(const DCampaignAddress& address, int32_t mapDisplayNumber, LockedStatus lockedStatus,
                    int32_t acquiredStars, int32_t possibleStars, std::string_view starIcon);
    void SetSelected(bool selected);
    const DCampaignAddress& MapAddress() const { return _mapAddress; }

private:
    void ShowLook(bool unlocked);
    void Clicked();

    Inject<DispatchSystem> _dispatch{this};
    Inject<LocalizationManager> _lm{this};
    Inject<SingleAssetRegistry> _starRegistry{this};
    // Stays invalid until the first SetMapData; a tap sends whatever stands here.
    DCampaignAddress _mapAddress = DCampaignAddress::s_invalid;
    Ref<TweenSequence> _unlockSequence;
    Ref<Button> _button;

    SERIALIZED_OPTIONAL(Ref<SceneObject>, _lockRoot);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _unlockedRoot);
    SERIALIZED(Ref<RectTransform>, _selectedRoot);
    SERIALIZED(float, _selectedYOffset, 16.0f);
    SERIALIZED_OPTIONAL(Ref<Label>, _starsLabel);
    SERIALIZED_OPTIONAL(Ref<Label>, _lockedMapLabel);
    SERIALIZED_OPTIONAL(Ref<Label>, _unlockedMapLabel);
    SERIALIZED(Ref<RawImage>, _starIcon);
};

/// The row of map buttons of the campaign screen, which slides away while a battle's details are open.
class CampaignMapSelectorComponent final : public Component {
public:
    // Handed to the pool when it is built; the number of buttons in use follows the stages.
    static constexpr int BUTTONS_IN_ADVANCE = 10;

    using StageIds = std::vector<const Gamedata::CampaignStageIds*>;

    void Initialize(const Ref<WidgetDependencyContainer>& depCon);
    void Shutdown();
    void SetCampaign(const Gamedata::Campaign* normalCampaign, const Gamedata::Campaign* hardCampaign,
                     const StageIds& stageIds);
    void UpdateMapComponents(const Gamedata::Campaign* normalCampaign, const Gamedata::Campaign* hardCampaign,
                             const StageIds& stageIds);
    void SetSelected(const DCampaignAddress& mapAddress);
    void SetSelected(int32_t mapButtonIndex);
    void Show(bool show);

    // Refers to the pool's own list, so its contents change with the next SetCampaign.
    const std::vector<Ref<CampaignMapButtonComponent>>& Buttons() const {
        return _mapButtonPool->ActiveItems();
    }

private:
    Ref<PlayerDomainController> _playerDc;
    Ref<GamedataDomainController> _gamedataDc;
    Ref<ComponentArchetypePool<CampaignMapButtonComponent>> _mapButtonPool;
    Ref<CanvasGroup> _canvasGroup;
    Ref<TweenSequence> _showSequence;
    Ref<TweenSequence> _hideSequence;
    // Holds the last state asked for, not whether the slide has finished.
    bool _showing = true;

    SERIALIZED(float, _tweenDuration, 0.5f);
    // The y of the hidden end of the slide; the shown end is at 0, so a scene position other than
    // 0 is not kept.
    SERIALIZED(float, _tweenYOffset, -200.0f);
    SERIALIZED(Ref<CampaignMapButtonComponent>, _mapButtonArchetype);
};

}  // namespace Taviolo
