/*
 * Declares the pieces of a screen on which a campaign is picked: star totals, group tabs, campaign
 * rows and the view that holds them. The view owns two scroll rects, one with tabs and one with
 * campaigns, and keeps the groups and campaigns behind them in vectors of its own. A tab also
 * listens for DTabViewIndexSelectedAction, so a change of tab can reach it as a dispatched action
 * as well as through SetSelected.
 */
#pragma once

#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "framework/audio/audio_clip_group.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/tabs/tab_actions.h"
#include "framework/views/view.h"
#include "framework/widgets/timer_label.h"
#include "pve/campaign/model/campaign_model.h"
#include "pve/campaign/model/campaign_progress.h"

namespace Tessark {
class SingleAssetRegistry;
}

namespace Taviolo {

// A forward declaration is enough, as this header names the widget only inside a Ref.
class InventoryItemIconWidget;

/// The total of one kind of star.
class StarCountWidget final : public Component {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void SetData(std::string_view iconAssetPath, int count);
    void Show();
    void Hide();
    void Shutdown();

private:
    Ref<SingleAssetRegistry> _registry;

    SERIALIZED(Ref<RawImage>, _icon);
    SERIALIZED(Ref<Label>, _count);
};

/// The tab of one campaign group.
class CampaignGroupTabListItem final : public WrappedScrollRectListItem,
                                       public Handles<DTabViewIndexSelectedAction> {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void SetData(const Gamedata::CampaignGroup* group, int index);
    void SetSelected(bool selected);
    void Select();
    void Shutdown() override;

private:
    void HandleDispatchAction(DTabViewIndexSelectedAction action) override;

    Ref<LocalizationManager> _lm;
    Ref<SingleAssetRegistry> _registry;
    Ref<DispatchSystem> _dispatch;
    // Starts at -1, which is no position in a zero-based list, so a tab without data can't be
    // taken for the first one.
    int _index = -1;
    // A plain pointer that doesn't keep the group alive: the gamedata has to outlive the tab's use
    // of it.
    const Gamedata::CampaignGroup* _group = nullptr;

    SERIALIZED(Ref<Label>, _title);
    SERIALIZED_OPTIONAL(std::vector<Ref<RawImage>>, _icons);
    SERIALIZED(Color, _selectedColor);
    SERIALIZED(Color, _unselectedColor);
    SERIALIZED(Ref<Button>, _button);
    SERIALIZED(Ref<Graphic>, _bg);
    SERIALIZED(Ref<SceneObject>, _textLayout);
    SERIALIZED(Ref<SceneObject>, _noTextLayout);
    SERIALIZED_OPTIONAL(Ref<Audio::AudioClipGroup>, _clickAudioClipGroup);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _glow);
};

/// One campaign of the list: its picture, name, stars, costs and showcase rewards, and why it is closed.
class CampaignSelectorListItem final : public WrappedScrollRectListItem {
public:
    // One icon slot, the same shape for the showcase rewards and the energy costs. The button is
    // optional, so code that wires presses has to allow for a slot without one.
    struct Item {
        SERIALIZED(Ref<InventoryItemIconWidget>, Icon);
        SERIALIZED(Ref<SceneObject>, Container);
        SERIALIZED_OPTIONAL(Ref<Button>, Button);
    };

    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void SetData(const Ref<CampaignModel>& campaign);
    void TickUpdate() override;
    void Shutdown() override;

    // Returns a reference to the field itself, so it shows whatever the row holds at that moment.
    // Copy the Ref to keep hold of one campaign.
    const Ref<CampaignModel>& Campaign() const { return _campaign; }

private:
    void Pressed();
    void ShowcasePressed();

    Ref<SingleAssetRegistry> _imageRegistry;
    Ref<SingleAssetRegistry> _starRegistry;
    Ref<LocalizationManager> _lm;
    Ref<DispatchSystem> _dispatch;
    Ref<GamedataDomainController> _gamedataDc;
    Ref<CampaignModel> _campaign;
    // A single timer stands against three timer labels below (unlock, start and preview), each
    // beside a content object of its own.
    Ref<TimerLabel> _unlocksInTimer;
    CampaignModel::Status _status;
    std::string _title;

    SERIALIZED(Ref<RawImage>, _image);
    SERIALIZED(Ref<SceneObject>, _lockedContent);
    SERIALIZED(std::vector<Item>, _showcaseItems);
    SERIALIZED(std::vector<Item>, _energyCosts);
    SERIALIZED(Ref<Label>, _name);
    SERIALIZED(Ref<Button>, _button);
    SERIALIZED(Ref<RawImage>, _starIcon);
    SERIALIZED(Ref<Label>, _starCount);
    SERIALIZED(Ref<SceneObject>, _bonusLayout);
    SERIALIZED(Ref<Label>, _bonusLabel);
    SERIALIZED(Ref<SceneObject>, _bonusLayout2);
    SERIALIZED(Ref<Label>, _bonusLabel2);
    SERIALIZED(Ref<Label>, _lockedLabel);
    SERIALIZED(Ref<Label>, _lockedReason);
    SERIALIZED(Ref<SceneObject>, _unlockInContent);
    SERIALIZED(Ref<Label>, _unlockInLabel);
    SERIALIZED(Ref<Label>, _unlockInTimerLabel);
    SERIALIZED(Ref<SceneObject>, _startsInContent);
    SERIALIZED(Ref<Label>, _startsInLabel);
    SERIALIZED(Ref<Label>, _startsInTimerLabel);
    SERIALIZED(Ref<SceneObject>, _previewContent);
    SERIALIZED(Ref<Label>, _previewLabel);
    SERIALIZED(Ref<Label>, _previewLabelLong);
    SERIALIZED(Ref<Label>, _previewTimerLabel);
    SERIALIZED(Color, _unlockedColor);
    SERIALIZED(Color, _lockedColor);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _newCampaignMarker);
    SERIALIZED_OPTIONAL(Ref<Audio::AudioClipGroup>, _clickAudioClipGroup);
    SERIALIZED_OPTIONAL(Ref<Audio::AudioClipGroup>, _lockedAudioClipGroup);
};

/// The campaign groups as tabs, and the campaigns of the shown one.
class CampaignSelectorView final : public AStandardView {
public:
    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<WrappedScrollRect>, TabGroup);
        SERIALIZED(Ref<WrappedScrollRect>, CampaignScrollGroup);
        SERIALIZED(std::vector<Ref<StarCountWidget>>, StarCounts);
    };

    void SetData(const std::vector<CampaignGroupModel>& groups,
                 const std::vector<CampaignProgress::Progress>& stars);
    // Takes a whole group, not one campaign, whatever the name suggests.
    void ShowCampaign(const Gamedata::CampaignGroup* group);
    void TickUpdate();

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    Ref<RectTransform> GetDynamicPointAtObject(std::string_view pointAtId) override;

private:
    // These pointers own nothing, so the gamedata must stay loaded while they are held.
    std::vector<const Gamedata::CampaignGroup*> _campaignGroups;
    std::vector<Ref<CampaignModel>> _campaigns;
    // Holds group models, one level above the single campaigns in _campaigns.
    std::vector<CampaignGroupModel> _allCampaigns;
    bool _isShowingCampaigns = false;
};

}  // namespace Taviolo
