/*
 * Holds the layout fields, entry points and state of the popup for a store offer. Callers push
 * data in through the public setters and read it back through the const accessors near the end of
 * the public part. Paging rests on two members that belong together: a vector of pointers to
 * member functions, whose length is the page count, and an index into it. Binder methods fill the
 * rows of the scroll lists, given a row and its index. Selection, ping and page state live in the
 * view itself, so they last as long as it does.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "framework/controls/label.h"
#include "framework/controls/label_button.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/popups/popup_view.h"
#include "sdk/kelvo_sdk_actions.h"
#include "social/friends/model/friends_actions.h"
#include "store/model/store_data.h"
#include "units/widgets/unit_stat_list_item.h"

namespace Engine {
// The class body names these types as arguments of Ref, so a declaration is enough here. Code that
// calls into one of them needs its full header.
class CanvasGroup;
class TweenSequence;
class Tween;
}  // namespace Engine

namespace Tessark {
class AccountPrefs;
namespace UI {
class SpriteSheetNameLookup;
class TimerLabel;
}  // namespace UI
}  // namespace Tessark

namespace Taviolo {

class GamedataDomainController;
class KelvoSdkController;
class PlayerAvatar;
class PressEventHandler;
class StoreItemBuyButtons;
class StoreItemOddsPopupListItem;
class UnitRarityWidget;

/// The details of one offer: its title and description, its art and buy button, and up to three pages that
/// the arrows step through: the odds of its grants, the units it upgrades, and the progress it brings.
class StoreItemDetailsView final : public APopupView {
public:
    static constexpr float ITEMFIND_SCROLLTO_DURATION = 0.5f;

    VIEW_FIELDS(APopupView) {
        SERIALIZED_OPTIONAL(Ref<RectTransform>, PopupRoot);
        SERIALIZED_OPTIONAL(Ref<RectTransform>, ResizingWindowRoot);
        SERIALIZED_OPTIONAL(Ref<CanvasGroup>, TweenRoot);
        SERIALIZED(Ref<Label>, TitleLabel);
        SERIALIZED(Ref<Label>, DescriptionLabel);
        SERIALIZED(Ref<SceneObject>, GrantsRoot);
        SERIALIZED(Ref<WrappedScrollRect>, GrantsScrollRect);
        SERIALIZED(Ref<SceneObject>, GrantOptionsRoot);
        SERIALIZED(Ref<WrappedScrollRect>, GrantOptionsScrollRect);
        SERIALIZED(Ref<SceneObject>, GrantsContainer);
        SERIALIZED(Ref<SceneObject>, UnitUpgradesContainer);
        SERIALIZED(Ref<SceneObject>, HyperDriveProgressionContainer);
        SERIALIZED(Ref<WrappedScrollRect>, UnitsUpgradeScrollRect);
        SERIALIZED(Ref<WrappedScrollRect>, StatsScrollRect);
        SERIALIZED(Ref<WrappedScrollRect>, AbilitiesScrollRect);
        SERIALIZED(Ref<RawImage>, Icon);
        SERIALIZED(Ref<StoreItemBuyButtons>, BuyButtons);
        SERIALIZED(Ref<SceneObject>, PurchaseAgainPrompt);
        SERIALIZED(Ref<SceneObject>, TimerRoot);
        SERIALIZED(Ref<Label>, TimerLabel);
        SERIALIZED(Ref<SceneObject>, ClubGiftAnonRoot);
        SERIALIZED(Ref<Toggle>, ClubGiftAnonToggle);
        SERIALIZED(Ref<RectTransform>, PingItemImage);
        SERIALIZED(float, PingScale, 0.9f);
        SERIALIZED(int, PingLoops, 4);
        SERIALIZED(float, PingDuration, 0.3f);
        SERIALIZED(float, PingDelay, 0.2f);
        SERIALIZED(Ref<Label>, NameLabel);
        SERIALIZED(Ref<Label>, LevelLabel);
        SERIALIZED(Ref<Label>, LastLogin);
        SERIALIZED(Ref<PlayerAvatar>, Avatar);
        SERIALIZED(Ref<RectTransform>, FriendGiftRoot);
        SERIALIZED(Ref<RectTransform>, FriendInfoRoot);
        SERIALIZED(Ref<PressEventHandler>, RolePressHandler);
        SERIALIZED(Ref<LabelButton>, LeftNav);
        SERIALIZED(Ref<LabelButton>, RightNav);
        SERIALIZED(Ref<Button>, LeftNavMoreRewards);
        SERIALIZED(Ref<Button>, RightNavMoreRewards);
        // The next eight fields form four pairs, a place for the buy buttons and one for the
        // buy-again text. MoveBuyButtons takes one place of each kind, so both arguments should
        // come from the same pair.
        SERIALIZED(Ref<RectTransform>, StoreBuyPos);
        SERIALIZED(Ref<RectTransform>, BuyAgainTextPos);
        SERIALIZED(Ref<RectTransform>, StoreBuyPos1);
        SERIALIZED(Ref<RectTransform>, BuyAgainTextPos1);
        SERIALIZED(Ref<RectTransform>, StoreBuyPosInventory);
        SERIALIZED(Ref<RectTransform>, BuyAgainTextPosInventory);
        SERIALIZED(Ref<RectTransform>, StoreBuyPosHyperDriveRewards);
        SERIALIZED(Ref<RectTransform>, BuyAgainTextPosHyperDriveRewards);
        SERIALIZED(Ref<SceneObject>, UnitInfoHeader);
        SERIALIZED(Ref<Label>, UnitNameLabel);
        SERIALIZED(Ref<Label>, UnitPowerLabel);
        SERIALIZED(Ref<UnitRarityWidget>, UnitRarityWidget);
        SERIALIZED(Ref<Image>, RoleIcon);
        SERIALIZED(Ref<Label>, RoleLabel);
        SERIALIZED(Ref<Label>, UnitUpgradeTitleLabel);
        SERIALIZED(Ref<Label>, UnitUpgradeDescLabel);
        SERIALIZED_OPTIONAL(Ref<SpriteSheetNameLookup>, UnitRoleSpriteLookup);
        SERIALIZED(Ref<Sprite>, OffenseTexture);
        SERIALIZED(Ref<Sprite>, DefenseTexture);
        SERIALIZED(Ref<Sprite>, HealthTexture);
        SERIALIZED(Ref<Sprite>, RecoveryTexture);
        SERIALIZED(Ref<Sprite>, CritChanceTexture);
        SERIALIZED(Ref<Sprite>, CritPowerTexture);
        SERIALIZED(Ref<Sprite>, AttackSpeedTexture);
        SERIALIZED(Ref<Sprite>, SpeedTexture);
        SERIALIZED(Ref<Sprite>, PotencyTexture);
        SERIALIZED(Ref<Sprite>, TenacityTexture);
        SERIALIZED(Ref<Sprite>, AccuracyTexture);
        SERIALIZED(Ref<Sprite>, EvasionTexture);
        SERIALIZED(Ref<Label>, HyperDriveTitleLabel);
        SERIALIZED(Ref<Label>, HyperDriveDescLabel);
        SERIALIZED(Ref<Label>, RewardsNavigattionProgress);
        SERIALIZED(Ref<WrappedScrollRect>, HyperDriveRewardsScrollRect);
        /// Where the pages stand, for details that came with nothing to show on any of them.
        SERIALIZED(Ref<Label>, NoContentsLabel);
    };

    void SetData(const StoreItemDetail& details);
    void SetItem(const Ref<StoreItemData>& storeItem);
    void ShowPurchaseAgainPrompt(bool show);
    void ShowAvatar(const DPlayerListItemUtilityAction& data);
    void PingItemDrop(uint64_t pingItemId);
    void LoadTexture(const std::string& texture);
    void SetCost(uint64_t count, const Gamedata::InventoryItem* costItem);
    void SetItemGrantOddsData(const Message<Serverproto::StoreItemGrant>& grant, bool isActive);
    void ShowStatsForUnit(int index);
    void ShowStatsForUnit(const Message<Serverproto::Unit>& unit);
    void ShowAbilitiesForUnit(const Message<Serverproto::Unit>& unit);
    void ShowStatsForCurrentUnit();
    void ShowAbilitiesForCurrentUnit();
    void TickUpdate();

    // Static, with the details as its only input, so the question can be asked before any view
    // exists.
    static bool IsHyperDriveRewardsAvailable(const StoreItemDetail& details);

    Ref<RectTransform> GetDynamicPointAtObject(std::string_view pointAtId) override;

    // What the view shows, for those that read it.
    const std::vector<Message<Serverproto::StoreItemGrant>>& Grants() const { return _grants; }
    // A reference into the view, not a copy. It must not outlive the view, and references to
    // single elements may dangle once the vector is refilled.
    const std::vector<Message<Serverproto::StoreItemGrantOption>>& Options() const { return _options; }
    // Cast to int so that it compares with CurrentPage without mixing signed and unsigned values.
    int PageCount() const { return static_cast<int>(_moreRewards.size()); }
    // Reads 0 both on the first page and when there are no pages at all. Check that PageCount is
    // above 0 before taking this as the position of a real page.
    int CurrentPage() const { return _currentRewardsIndex; }
    const std::vector<std::string>& ProgressionLines() const { return _hyperDriveProgressionsText; }

private:
    using Page = void (StoreItemDetailsView::*)();

    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void ViewShown() override;
    // The six binders share one signature, a row and its index. Rows are pooled, so a binder has
    // to set or hide every part that differs between entries, or the row goes on showing its
    // previous one.
    virtual void BindUnitAbilityUpgradeLisItem(const Ref<WrappedScrollRectListItem>& listItem, int index);
    virtual void BindUnitListItem(const Ref<WrappedScrollRectListItem>& listItem, int index);
    void BindGrantListItem(const Ref<WrappedScrollRectListItem>& listItem, int index);
    void BindGrantOptionListItem(const Ref<WrappedScrollRectListItem>& listItem, int index);
    void BindStatListItem(const Ref<WrappedScrollRectListItem>& listItem, int index);
    void BindProgressionListItem(const Ref<WrappedScrollRectListItem>& listItem, int index);

    void BuildStatData();
    void ShowPage();
    // This method and the two after it take no arguments and return nothing, which is what the
    // Page type asks for. Adding a parameter to one would keep its address out of _moreRewards.
    void ShowInventoryRewards();
    void ShowUnitsRewards();
    void ShowHyperdriveRewards();
    // Takes two places because the buttons and the prompt are positioned separately.
    void MoveBuyButtons(const Ref<RectTransform>& buyPlace, const Ref<RectTransform>& promptPlace);
    void NextPage();
    void PreviousPage();
    void PageChanged();
    void SetNavProgression();
    void LogPageEvent(const std::string& page);
    void BuildAnalyticsData();
    void BuyClicked();
    void RolePressed();
    void StartPing();
    void PlacePingMarker(const Ref<StoreItemOddsPopupListItem>& row, int index);

    Inject<AccountPrefs> _accountPrefs{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<KelvoSdkController> _kelvoSdkController{this};

    // Held by value, so the view has its own StoreItemDetail. It is empty until details are given,
    // and must be checked before it is dereferenced.
    std::optional<StoreItemDetail> _details;
    Ref<StoreItemData> _itemData;
    std::vector<Message<Serverproto::StoreItemGrant>> _grants;
    std::vector<Message<Serverproto::StoreItemGrantOption>> _options;
    // Starts at -1, which is no valid position in a vector, so it has to be tested before it is
    // used as an index.
    int _selectedGrantIndex = -1;
    uint64_t _pingItemId = 0;
    // Starts at 0, which is also the index of a real first row. The index alone therefore can't
    // tell whether anything is pinged.
    int _pingedGrantIndex = 0;
    bool _isPingPlaced = false;
    std::vector<UnitStatListItem::DData> _statData;
    std::vector<uint64_t> _abilitiesToUnlock;
    // Starts as an empty message, not as null, so its fields can be read before a unit has been
    // selected; they then give their defaults.
    Message<Serverproto::Unit> _currentSelectedUnit = NewMessage<Serverproto::Unit>();
    // An entry is called on the object, as in (this->*_moreRewards[index])(). The order of the
    // entries is the order of the pages, and leaving a page out means leaving out its entry.
    std::vector<Page> _moreRewards;
    // Valid as an index only while it is below _moreRewards.size(). If the vector is rebuilt with
    // fewer pages, say one after three, an old index of 2 would point past its end.
    int _currentRewardsIndex = 0;
    bool _isInventoryRewardInited = false;
    bool _isUnitRewardInited = false;
    bool _isHyperDriveRewardInited = false;
    AnalyticsData _analyticsData;
    std::vector<std::string> _hyperDriveProgressionsText;
    // Not the same as the layout field called TimerLabel, which is a plain Label; this one is of
    // the type TimerLabel.
    Ref<TimerLabel> _uiTimerLabel;
    // This sequence and the tween below are kept as members so that they can still be reached
    // after the call that started them has returned.
    Ref<TweenSequence> _popInSequence;
    Ref<Tween> _pingTween;
};

}  // namespace Taviolo
