#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/model/deep_link_actions.h"
#include "engine/core/app_static.h"
#include "engine/core/date_time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "framework/controls/drag_handler.h"
#include "framework/controls/label.h"
#include "framework/logging/log.h"
#include "framework/views/widget_dependency_container.h"
#include "framework/widgets/carousel.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"

namespace Tessark {
class GameStateMachine;
class AssetHandle;
class AssetRegistry;
namespace UI {
class TimerLabel;
}
}  // namespace Tessark

namespace Engine {
class Texture;
class TweenSequence;
class ValueTween;
}  // namespace Engine

namespace Taviolo {

class DeepLinkHandler;
class GamedataDomainController;
class PassportSeasonUtility;
class PlayerDomainController;
class StoreItemBuyButtons;
class StoreItemData;

/// The home screen's panel of promoted entries: the season pass, store packs and the server's own entries. It
/// shows one at a time, turns to the next every few seconds, and follows swipes, taps and buy taps. Where it
/// stands in the list is kept for the whole run, so a new visit goes on from there.
class HomePassportSeasonWidget final : public Component,
                                       public Loggable<LogCategory::Ui>,
                                       public Handles<UI::DCarouselPipAction> {
public:
    enum class CarouselType { Passholder, PassholderPreview, StoreItem, PassholderLocked };

    struct CarouselItem : Object {
        /// Already localized.
        std::string Name;
        std::optional<DateTime> Endtime;
        std::string ImagePath;
        CarouselType ItemType{};
        DDeepLinkAction DeepLink;
        int32_t Priority = 0;
        /// Its picture once loaded, kept while the carousel lists it, so that a turn back to it loads
        /// nothing.
        Ref<Texture> Picture;

        bool HasExpired(DateTime now) const { return Endtime && *Endtime < now; }
    };

    struct CarouselStorePackItem final : CarouselItem {
        uint64_t PackId = 0;
        Ref<StoreItemData> StoreItem;
    };

    /// How far a drag that is no swipe must go to turn the carousel, in screen pixels.
    static constexpr float DRAG_NAVIGATE_THRESHOLD = 250.0f;

    void Initialize(const Ref<WidgetDependencyContainer>& dependencies, Ref<Object> ownerIdentifier);
    void Shutdown();
    void TickUpdate();

    /// Null for no season.
    void SetPassportSeason(const Gamedata::PassportSeason* season, bool locked);
    void AddStoreItem(const Ref<StoreItemData>& itemData, int32_t priority);
    void AddCustomItem(const Serverproto::CarouselCustomItem& item);
    /// Orders the entries and starts showing them.
    void AllItemsLoaded();
    void ClearCarousel();

    bool IsTransitioning() const { return _queuedItem != nullptr; }
    const std::vector<Ref<CarouselItem>>& Items() const { return _items; }
    const Ref<CarouselItem>& CurrentItem() const { return _currentItem; }
    bool IsShowingPlaceholder() const { return _showingPlaceholder; }
    bool IsLoaded() const { return _carouselItemsLoaded; }

    /// What a swipe does: `drag` runs from where it began to where it ended, in screen pixels.
    void DragEnded(UI::DragHandler::Swipe swipe, Vector2 drag);
    void ItemClicked();
    /// A tap on a store pack's buy button.
    void BuyClicked();

    static int32_t CarouselIndex() { return *s_carouselIndex; }
    static float CarouselTimer() { return *s_carouselTimer; }

private:
    Ref<CarouselItem> GetPassportCarouselItem(const Gamedata::PassportSeason* season, bool locked) const;
    void AppendItem(const Ref<CarouselItem>& item);
    void TransitionToItemAtIndex(int32_t index);
    void FadeOut();
    void FadeOutCompleted();
    void FadeInCompleted();
    void ShowCarouselItem(const Ref<CarouselItem>& item);
    void ShowPassholder(const CarouselItem& item);
    void ShowStoreItem(const CarouselItem& item);
    void ShowSeasonPicture(const CarouselItem& item);
    void ShowPicture(const CarouselItem& item, const Ref<RawImage>& image);
    void PictureLoaded(const std::string& path, const Ref<AssetHandle>& handle);
    /// The picture that shows the entry's own; null for the preview, which shows the default.
    Ref<RawImage> ShowcaseImageOf(const CarouselItem& item) const;
    /// Gives back the pictures that no entry listed, on show or coming has.
    void ReleaseUnlistedPictures();
    bool IsPlaceholderDue() const;
    void ShowPlaceholder();
    void HandleDispatchAction(UI::DCarouselPipAction action) override;
    void NextItem();
    void PreviousItem();
    DateTime Now() const;

    /// Where the carousel stands, kept from one home visit to the next.
    static inline AppStatic<int32_t> s_carouselIndex{0};
    static inline AppStatic<float> s_carouselTimer{0.0f};
    static inline AppStatic<bool> s_LoadedOnce{false};

    Ref<LocalizationManager> _lm;
    Ref<PassportSeasonUtility> _passportSeasonUtility;
    /// Holds the pictures of `_pictures`, one for each path.
    Ref<AssetRegistry> _mainImageAssetRegistry;
    std::map<std::string, Ref<AssetHandle>> _pictures;
    std::set<std::string> _picturesOnTheirWay;
    Ref<DispatchSystem> _dispatch;
    Ref<PlayerDomainController> _playerDC;
    Ref<DeepLinkHandler> _deepLinkHandler;
    Ref<GameStateMachine> _gameStateMachine;
    Ref<GamedataDomainController> _gamedataDc;
    Ref<Object> _ownerIdentifier;
    Ref<WidgetDependencyContainer> _widgetDependencyContainer;
    std::vector<Ref<CarouselItem>> _items;
    Ref<CarouselItem> _currentPassportSeasonItem;
    bool _carouselItemsLoaded = false;
    bool _showingPlaceholder = false;
    bool _carouselChangeItemOnEntry = false;
    Ref<StoreItemData> _itemData;
    Ref<ValueTween> _fadeOutTweens;
    Ref<ValueTween> _fadeInTweens;
    Ref<CarouselItem> _queuedItem;
    Ref<CarouselItem> _currentItem;
    Ref<UI::TimerLabel> _passportSeasonUiTimerLabel;
    Ref<UI::TimerLabel> _nextPassportSeasonUiTimerLabel;

    SERIALIZED(Ref<SceneObject>, _unlockedPanel);
    SERIALIZED(Ref<SceneObject>, _lockedPanel);
    SERIALIZED(Ref<SceneObject>, _passportActiveContainer);
    SERIALIZED(Ref<SceneObject>, _passportInactiveContainer);
    SERIALIZED(Ref<Label>, _checkBackSoonLabel);
    SERIALIZED(Ref<Label>, _upgradeForMoreQuestsLabel);
    SERIALIZED(Ref<Label>, _passportNameLabel);
    SERIALIZED(Ref<RawImage>, _passportHomeShowcaseImage);
    SERIALIZED(Ref<RawImage>, _storeItemShowcaseImage);
    SERIALIZED_OPTIONAL(Ref<Texture>, _defaultShowcaseImage);
    SERIALIZED(Ref<SceneObject>, _timerFrame);
    SERIALIZED(Ref<Label>, _passportSeasonTimerLabel);
    SERIALIZED(Ref<Label>, _nextPassportSeasonTimerLabel);
    SERIALIZED(Ref<Image>, _passportIcon);
    SERIALIZED(Ref<SceneObject>, _passportIconBanner);
    SERIALIZED_OPTIONAL(Ref<Sprite>, _freePassportImage);
    SERIALIZED_OPTIONAL(Ref<Sprite>, _goldPassportImage);
    SERIALIZED_OPTIONAL(Ref<Sprite>, _platinumPassportImage);
    SERIALIZED(Ref<CanvasGroup>, _canvasGroup);
    SERIALIZED(Ref<Button>, _button);
    SERIALIZED(Ref<StoreItemBuyButtons>, _buyButtons);
    SERIALIZED(Ref<UI::Carousel>, _carousel);
    SERIALIZED(Ref<UI::DragHandler>, _dragHandler);
    SERIALIZED(float, _carouselChangeTimeS, 10.0f);
    SERIALIZED(float, _carouselChangeAnimationDuration, 0.5f);
};

}  // namespace Taviolo
