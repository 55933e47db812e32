#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/color.h"
#include "engine/ui/button.h"
#include "events/daily/model/daily_login_and_reward_data.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/popups/popup_view.h"
#include "framework/views/widget_dependency_container.h"

namespace Engine {
class Image;
class RawImage;
}  // namespace Engine

namespace Tessark {
class ABadgingController;
class Badge;
class SingleAssetRegistry;
class UiInputReactController;
class UiInputSquish;
}  // namespace Tessark

namespace Taviolo {

class FeatureLockController;
class GamedataDomainController;
class StoreDomainController;

/// The button of one tab: the track's or streak's icon and label, or the daily login's own icon.
class DailyLoginAndRewardTabListItem final : public WrappedScrollRectListItem {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void SetData(const Ref<DailyLoginAndRewardData>& data);
    void SetSelected(bool selected, bool immediate);
    void Shutdown() override;

    uint64_t TabId() const { return _id; }
    bool IsSelected() const { return _isSelected; }

private:
    void TabClicked();

    SERIALIZED(Ref<Button>, _button);
    SERIALIZED(Ref<Badge>, _badge);
    SERIALIZED(Ref<UiInputSquish>, _inputSquish);
    SERIALIZED(Ref<Image>, _image);
    SERIALIZED(Color, _selectedColor, Color::White());
    SERIALIZED(Color, _unselectedColor, Color::White());
    SERIALIZED(Ref<RawImage>, _icon);
    SERIALIZED(Ref<RawImage>, _dailyLoginIcon);
    SERIALIZED(Ref<Label>, _label);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _glow);

    uint64_t _id = 0;
    bool _isSelected = false;
    Ref<SingleAssetRegistry> _registry;
    Ref<DispatchSystem> _dispatch;
    Ref<LocalizationManager> _lm;
    Ref<ABadgingController> _badgingController;
    Ref<UiInputReactController> _inputReactController;
};

/// The row of tabs of the daily login popup. It builds the tabs from the player's status and tracks, and
/// requests the page of the selected one.
class DailyLoginAndRewardTabView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<WrappedScrollRect>, TabScrollRect);
        /// Stands where a page that could not be shown would have stood, with a button that asks for it
        /// again.
        SERIALIZED(Ref<SceneObject>, PageUnavailableRoot);
        SERIALIZED(Ref<Label>, PageUnavailableLabel);
        SERIALIZED(Ref<Button>, PageRetryButton);
    };

    void SetData(const Message<Serverproto::DailyLoginStatus>& dailyLogin,
                 const std::vector<Message<Serverproto::DailyReward>>& dailyRewards);
    /// Announces the switch to the open pages, then selects the tab of that id.
    void GoToTab(uint64_t defintionId, bool cycleTabs);
    /// Selects the tab, or with `cycleTabs` the first from it that has something to claim; past the last
    /// tab the popup closes.
    void GoToTabIndex(int tabIndex, bool cycleTabs);
    /// 0 when no tab has the id.
    int GetTabIndex(uint64_t defintionId) const;
    bool HasClaimableReward(int tabIndex) const;
    /// The page of that tab could not be shown: while its tab stays chosen, the popup says so.
    void ShowPageUnavailable(uint64_t defintionId);
    int SelectedTabIndex() const { return _selectedTabIndex; }
    const std::vector<Ref<DailyLoginAndRewardData>>& Tabs() const { return _tabs; }

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

private:
    void InitializeTabListItem(const Ref<DailyLoginAndRewardTabListItem>& listItem);
    void BindTabListItem(const Ref<DailyLoginAndRewardTabListItem>& listItem, int index);
    void RequestPage(const DailyLoginAndRewardData& tab);
    void RetryPage();

    Inject<FeatureLockController> _featureLockController{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<StoreDomainController> _storeDc{this};
    std::vector<Ref<DailyLoginAndRewardData>> _tabs;
    int _selectedTabIndex = 0;
    Message<Serverproto::DailyLoginStatus> _dailyLogin;
    std::vector<Message<Serverproto::DailyReward>> _dailyRewards;
};

}  // namespace Taviolo
