#include "home/widgets/home_passport_season_widget.h"

#include <algorithm>

#include "engine/render/texture.h"
#include "engine/tween/tweens.h"
#include "engine/ui/raw_image.h"
#include "events/season_pass/model/passport_season_utility.h"
#include "framework/assets/asset_registry.h"
#include "framework/assets/asset_util.h"
#include "framework/localization/localization_manager.h"
#include "framework/states/game_state_machine.h"
#include "framework/time/chronos.h"
#include "framework/widgets/timer_label.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/server_enums.h"
#include "player/model/player_domain_controller.h"
#include "sdk/kelvo_sdk_actions.h"
#include "store/model/store_actions.h"
#include "store/model/store_data.h"
#include "store/widgets/store_item_buy_buttons.h"

namespace Taviolo {
namespace {

using CarouselType = HomePassportSeasonWidget::CarouselType;
using Location = Gamedata::DeepLinkLocation;

/// The pack type whose buy button opens the offer wall.
constexpr uint32_t OFFER_WALL_PACK_TYPE = 7;

bool HasActivityOfType(const PlayerDomainController& player, Serverproto::PlayerActivityType type) {
    const auto activities = player.GetActivities();
    return std::any_of(activities.begin(), activities.end(),
                       [type](const auto& activity) { return activity->type() == type; });
}

}  // namespace

REGISTER_TYPE(HomePassportSeasonWidget);

void HomePassportSeasonWidget::Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                                          Ref<Object> ownerIdentifier) {
    _ownerIdentifier = std::move(ownerIdentifier);
    _widgetDependencyContainer = dependencies;
    _lm = dependencies->LocManager();
    _passportSeasonUtility = dependencies->Resolve<PassportSeasonUtility>();
    _mainImageAssetRegistry = dependencies->Resolve<AssetRegistry>();
    _previousImageAssetRegistry = dependencies->Resolve<AssetRegistry>();
    _playerDC = dependencies->Resolve<PlayerDomainController>();
    _dispatch = dependencies->DispatchSystem();
    _gameStateMachine = dependencies->Resolve<GameStateMachine>();
    _gamedataDc = dependencies->Resolve<GamedataDomainController>();

    _passportSeasonUiTimerLabel = New<TimerLabel>(_passportSeasonTimerLabel, _lm, "");
    _nextPassportSeasonUiTimerLabel = New<TimerLabel>(_nextPassportSeasonTimerLabel, _lm, "");
    _carouselItemsLoaded = false;

    _fadeOutTweens = Tweens::Fade(_canvasGroup, 0.0f, _carouselChangeAnimationDuration)->From(1.0f);
    _fadeOutTweens->SetEase(Ease::Linear)
        ->OnComplete({Weak{this}, &HomePassportSeasonWidget::FadeOutCompleted})
        ->Reusable()
        ->Pause();
    _fadeInTweens = Tweens::Fade(_canvasGroup, 1.0f, _carouselChangeAnimationDuration)->From(0.0f);
    _fadeInTweens->SetEase(Ease::Linear)
        ->OnComplete({Weak{this}, &HomePassportSeasonWidget::FadeInCompleted})
        ->Reusable()
        ->Pause();
    // Making the fades puts their start values in place; the entry shows until the first change.
    _canvasGroup->SetAlpha(1.0f);

    _button->Clicked.Add({this, &HomePassportSeasonWidget::ItemClicked});
    _buyButtons->Initialize(dependencies, {this, &HomePassportSeasonWidget::BuyClicked});
    _carousel->Initialize(dependencies);

    const auto& constants = _gamedataDc->Constants();
    _carouselChangeTimeS = constants.CarouselChangeTime();
    _carouselChangeItemOnEntry = constants.CarouselChangeItemOnEntry();

    _dragHandler->EndDrag.Add({this, [this](PointerEvent&, UI::DragHandler::Swipe swipe, Vector2 drag) {
                                   DragEnded(swipe, drag);
                               }});
}

void HomePassportSeasonWidget::Shutdown() {
    _lm = nullptr;
    _passportSeasonUtility = nullptr;
    _playerDC = nullptr;
    _dispatch = nullptr;
    _gameStateMachine = nullptr;
    _gamedataDc = nullptr;
    _ownerIdentifier = nullptr;
    _widgetDependencyContainer = nullptr;
    for (Ref<AssetRegistry>* registry : {&_mainImageAssetRegistry, &_previousImageAssetRegistry}) {
        if (*registry) {
            (*registry)->Unload();
            *registry = nullptr;
        }
    }
    _items.clear();
    _queuedItem = nullptr;
    _currentPassportSeasonItem = nullptr;
    _itemData = nullptr;
    for (auto* tween : {&_fadeOutTweens, &_fadeInTweens}) {
        if (*tween) {
            (*tween)->Kill();
            *tween = nullptr;
        }
    }
    _button->Clicked.Clear();
    _buyButtons->Shutdown();
    _carousel->Shutdown();
    _dragHandler->EndDrag.Clear();
}

DateTime HomePassportSeasonWidget::Now() const {
    return Chronos::SyncedRealTimeUtc();
}

Ref<HomePassportSeasonWidget::CarouselItem> HomePassportSeasonWidget::GetPassportCarouselItem(
    const Gamedata::PassportSeason* season, bool locked) const {
    auto item = New<CarouselItem>();
    item->Name = season ? _lm->Localize(Str(season->NameKey())) : "";
    item->ImagePath = season ? std::string(Str(season->HomeShowcaseImage())) : "";
    item->ItemType = locked ? CarouselType::PassholderLocked : CarouselType::Passholder;
    item->Endtime = season ? PassportSeasonUtility::GetEndTimeUtc(season) : DateTime::Min();
    item->DeepLink = {.Location = Location::PassportSeason, .ShowLockedMessage = true};
    return item;
}

void HomePassportSeasonWidget::ClearCarousel() {
    // The new entries load their pictures as they show. The old ones are kept until the next clearing, as the
    // entry on show fades out with its own.
    if (_previousImageAssetRegistry) {
        _previousImageAssetRegistry->Unload();
        std::swap(_mainImageAssetRegistry, _previousImageAssetRegistry);
    }
    _carouselItemsLoaded = false;
    _showingPlaceholder = false;
    _items.clear();
    _currentPassportSeasonItem = nullptr;
}

void HomePassportSeasonWidget::SetPassportSeason(const Gamedata::PassportSeason* season, bool locked) {
    const auto item = GetPassportCarouselItem(season, locked);
    const auto old = std::find(_items.begin(), _items.end(), _currentPassportSeasonItem);
    if (!_currentPassportSeasonItem || old == _items.end()) {
        AppendItem(item);
    } else {
        *old = item;
        if (old - _items.begin() == *s_carouselIndex) {
            ShowCarouselItem(item);
        }
    }
    _currentPassportSeasonItem = item;
    if (!_carouselItemsLoaded) {
        ShowCarouselItem(item);
    }
}

void HomePassportSeasonWidget::AddStoreItem(const Ref<StoreItemData>& itemData, int32_t priority) {
    const auto& storeItem = *itemData->Item;
    auto item = New<CarouselStorePackItem>();
    item->Name = _lm->Localize(storeItem.name_key());
    item->ImagePath = storeItem.box_back_asset();
    item->ItemType = CarouselType::StoreItem;
    item->Endtime = itemData->Expiry;
    item->DeepLink = {.Location = Location::Store,
                      .SubLocation = std::to_string(storeItem.id()),
                      .ShowLockedMessage = true};
    item->Priority = priority;
    item->PackId = storeItem.id();
    item->StoreItem = itemData;
    AppendItem(item);
}

void HomePassportSeasonWidget::AddCustomItem(const Serverproto::CarouselCustomItem& custom) {
    auto item = New<CarouselItem>();
    item->Name = _lm->Localize(custom.name_key());
    item->ImagePath = custom.image_path();
    item->ItemType = CarouselType::StoreItem;
    item->Endtime = Chronos::FromServerTimestampS(custom.expiry());
    item->DeepLink = {.Location = EnumFromServer<Location>(custom.deep_link_location()),
                      .SubLocation = custom.deep_link_sublocation(),
                      .ShowLockedMessage = true};
    item->Priority = custom.priority();
    AppendItem(item);
}

void HomePassportSeasonWidget::AppendItem(const Ref<CarouselItem>& item) {
    _items.push_back(item);
    _showingPlaceholder = false;
}

void HomePassportSeasonWidget::AllItemsLoaded() {
    _carouselItemsLoaded = true;
    const int count = static_cast<int>(_items.size());
    _carousel->GetSceneObject()->SetActive(count > 1);
    _carousel->SetCount(count);
    if (count > 0) {
        std::stable_sort(_items.begin(), _items.end(),
                         [](const auto& a, const auto& b) { return a->Priority > b->Priority; });
        if (_carouselChangeItemOnEntry && *s_LoadedOnce) {
            ++*s_carouselIndex;
        }
        if (*s_carouselIndex >= count || *s_carouselIndex < 0) {
            *s_carouselIndex = ((*s_carouselIndex % count) + count) % count;
        }
        TransitionToItemAtIndex(*s_carouselIndex);
    } else if (IsPlaceholderDue()) {
        ShowPlaceholder();
    }
    *s_LoadedOnce = true;
}

void HomePassportSeasonWidget::TransitionToItemAtIndex(int32_t index) {
    const auto& item = _items.at(static_cast<size_t>(index));
    if (item != _currentItem) {
        _queuedItem = item;
        _fadeOutTweens->Restart();
    }
    _carousel->SetSelectedIndex(index);
}

void HomePassportSeasonWidget::FadeOutCompleted() {
    if (!_queuedItem) {
        return;
    }
    ShowCarouselItem(_queuedItem);
    _fadeInTweens->Restart();
}

void HomePassportSeasonWidget::FadeInCompleted() {
    _queuedItem = nullptr;
}

void HomePassportSeasonWidget::TickUpdate() {
    _nextPassportSeasonUiTimerLabel->TickUpdate();
    if (!_passportSeasonUiTimerLabel->HasExpired()) {
        _passportSeasonUiTimerLabel->TickUpdate();
    }
    const int count = static_cast<int>(_items.size());
    if (_carouselItemsLoaded && count > 1 && !IsTransitioning() && GetSceneObject()->IsActiveInHierarchy()) {
        if (*s_carouselIndex >= count) {
            *s_carouselIndex = 0;
            TransitionToItemAtIndex(0);
        }
        if (_items[static_cast<size_t>(*s_carouselIndex)]->HasExpired(Now())) {
            *s_carouselTimer = _carouselChangeTimeS;
        }
        *s_carouselTimer += Chronos::DeltaTimeS();
        if (*s_carouselTimer > _carouselChangeTimeS) {
            *s_carouselTimer =
                _carouselChangeTimeS > 0.0f ? std::fmod(*s_carouselTimer, _carouselChangeTimeS) : 0.0f;
            *s_carouselIndex = (*s_carouselIndex + 1) % count;
            const DateTime now = Now();
            while (!_items.empty() && _items[static_cast<size_t>(*s_carouselIndex)]->HasExpired(now)) {
                _items.erase(_items.begin() + *s_carouselIndex);
                // With every entry gone there is nothing left to turn to: the placeholder takes over.
                *s_carouselIndex = _items.empty() ? 0 : *s_carouselIndex % static_cast<int>(_items.size());
            }
            if (!_items.empty()) {
                _carousel->SetCount(static_cast<int>(_items.size()));
                _carousel->GetSceneObject()->SetActive(_items.size() > 1);
                TransitionToItemAtIndex(*s_carouselIndex);
            }
        }
    }
    if (IsPlaceholderDue()) {
        ShowPlaceholder();
    }
    _buyButtons->TickUpdate();
}

bool HomePassportSeasonWidget::IsPlaceholderDue() const {
    return _carouselItemsLoaded && !_showingPlaceholder && _items.empty();
}

void HomePassportSeasonWidget::ShowPlaceholder() {
    _showingPlaceholder = true;
    const auto* season = _passportSeasonUtility->GetNextUpcomingPassportSeason();
    auto item = GetPassportCarouselItem(season, false);
    item->ItemType = CarouselType::PassholderPreview;
    item->Endtime = season ? PassportSeasonUtility::GetStartTimeUtc(season) : DateTime::Min();
    _carousel->GetSceneObject()->SetActive(false);
    ShowCarouselItem(item);
}

void HomePassportSeasonWidget::ShowCarouselItem(const Ref<CarouselItem>& item) {
    _currentItem = item;
    const CarouselType type = item->ItemType;
    _lockedPanel->SetActive(type == CarouselType::PassholderLocked);
    _unlockedPanel->SetActive(type != CarouselType::PassholderLocked);
    _buyButtons->GetSceneObject()->SetActive(type == CarouselType::StoreItem);
    _itemData = nullptr;
    if (type != CarouselType::PassholderLocked) {
        _passportActiveContainer->SetActive(type != CarouselType::PassholderPreview);
        _passportInactiveContainer->SetActive(type == CarouselType::PassholderPreview);
        const bool counting = item->Endtime && *item->Endtime > Now();
        if (counting) {
            _passportSeasonUiTimerLabel->SetExpireTimeUtc(*item->Endtime);
        }
        _passportSeasonTimerLabel->GetSceneObject()->SetActive(counting);
        _timerFrame->SetActive(counting);
        _nextPassportSeasonTimerLabel->GetSceneObject()->SetActive(type == CarouselType::PassholderPreview);
        const bool showsPass = type == CarouselType::Passholder || type == CarouselType::PassholderPreview;
        _passportIcon->GetSceneObject()->SetActive(showsPass);
        _passportIconBanner->SetActive(showsPass);
        _upgradeForMoreQuestsLabel->GetSceneObject()->SetActive(false);
        switch (type) {
            case CarouselType::StoreItem:
                return ShowStoreItem(*item);
            case CarouselType::PassholderPreview:
                _nextPassportSeasonUiTimerLabel->SetExpireTimeUtc(item->Endtime.value_or(DateTime::Min()));
                _passportHomeShowcaseImage->SetTexture(_defaultShowcaseImage);
                _passportHomeShowcaseImage->GetSceneObject()->SetActive(true);
                _storeItemShowcaseImage->GetSceneObject()->SetActive(false);
                _checkBackSoonLabel->GetSceneObject()->SetActive(true);
                return;
            case CarouselType::Passholder:
                ShowPassholder(*item);
                break;
            case CarouselType::PassholderLocked:
                break;
        }
    }
    ShowSeasonPicture(*item);
}

void HomePassportSeasonWidget::ShowPassholder(const CarouselItem&) {
    const bool gold = _passportSeasonUtility->IsPlayerGoldForCurrentPassportSeason();
    const bool platinum = _passportSeasonUtility->IsPlayerPlatinumForCurrentPassportSeason();
    _passportIcon->SetSprite(platinum ? _platinumPassportImage
                             : gold   ? _goldPassportImage
                                      : _freePassportImage);
    const bool freeQuests = HasActivityOfType(*_playerDC, Serverproto::SEASONAL_FREE_PLAYER_ACTIVITY);
    const bool premiumQuests =
        freeQuests || HasActivityOfType(*_playerDC, Serverproto::SEASONAL_PLAYER_ACTIVITY);
    if (gold && !platinum) {
        _checkBackSoonLabel->GetSceneObject()->SetActive(!premiumQuests);
        return;
    }
    const bool quests = gold ? premiumQuests : freeQuests;
    bool covered = quests;
    if (!gold && !quests) {
        if (premiumQuests) {
            _upgradeForMoreQuestsLabel->GetSceneObject()->SetActive(true);
            covered = true;
        } else {
            covered = false;
        }
    }
    _checkBackSoonLabel->GetSceneObject()->SetActive(!covered);
}

void HomePassportSeasonWidget::ShowStoreItem(const CarouselItem& item) {
    _checkBackSoonLabel->GetSceneObject()->SetActive(false);
    _passportNameLabel->SetText(item.Name);
    _passportHomeShowcaseImage->GetSceneObject()->SetActive(false);
    _storeItemShowcaseImage->GetSceneObject()->SetActive(true);
    ShowPicture(item, _storeItemShowcaseImage);
    const auto* pack = dynamic_cast<const CarouselStorePackItem*>(&item);
    if (pack == nullptr || !pack->StoreItem) {
        // The server's own entries sell nothing, so they show no buy buttons.
        _buyButtons->GetSceneObject()->SetActive(false);
        return;
    }
    _itemData = pack->StoreItem;
    const auto& storeItem = *_itemData->Item;
    if (storeItem.store_pack_type() == OFFER_WALL_PACK_TYPE) {
        _buyButtons->ConfigureForOfferWall();
        _buyButtons->SetPurchaseLimitElapsedTime(DateTime::Min());
    } else {
        _buyButtons->ConfigureForItem(*_itemData, storeItem.show_details_for_purchase_confirm(), false);
        _buyButtons->SetPurchaseLimitElapsedTime(
            Chronos::FromServerTimestampS(storeItem.purchase_limits().limit_elapsed_timestamp()));
    }
}

void HomePassportSeasonWidget::ShowSeasonPicture(const CarouselItem& item) {
    _passportNameLabel->SetText(item.Name);
    _passportHomeShowcaseImage->GetSceneObject()->SetActive(true);
    _storeItemShowcaseImage->GetSceneObject()->SetActive(false);
    ShowPicture(item, _passportHomeShowcaseImage);
}

void HomePassportSeasonWidget::ShowPicture(const CarouselItem& item, const Ref<RawImage>& image) {
    if (item.Picture) {
        image->SetTexture(item.Picture);
        image->SetAlpha(1.0f);
        return;
    }
    // The picture is shared by every entry: one without a picture of its own shows none, not the last one's.
    image->SetAlpha(0.0f);
    image->SetStanding(item.ImagePath.empty() ? RawImage::Stand::Nothing : RawImage::Stand::Coming);
    if (item.ImagePath.empty()) {
        return;
    }
    const Ref<CarouselItem> shown = _currentItem;
    AssetUtil::LoadTextureWithCallback(item.ImagePath, _mainImageAssetRegistry,
                                       {this, [this, shown, image](const Ref<Texture>& texture) {
                                            if (!texture) {
                                                if (image && shown == _currentItem) {
                                                    image->SetStanding(RawImage::Stand::Failed);
                                                }
                                                return;
                                            }
                                            if (shown) {
                                                shown->Picture = texture;
                                            }
                                            // A picture that comes after the carousel has turned on is kept
                                            // for later, and not shown.
                                            if (image && shown == _currentItem) {
                                                image->SetTexture(texture);
                                                image->SetAlpha(1.0f);
                                            }
                                        }});
}

void HomePassportSeasonWidget::DragEnded(UI::DragHandler::Swipe swipe, Vector2 drag) {
    if (swipe == UI::DragHandler::Swipe::XSwipe) {
        if (drag.x < 0.0f) {
            NextItem();
        } else if (drag.x > 0.0f) {
            PreviousItem();
        }
    } else if (drag.x < -DRAG_NAVIGATE_THRESHOLD) {
        NextItem();
    } else if (drag.x > DRAG_NAVIGATE_THRESHOLD) {
        PreviousItem();
    }
}

void HomePassportSeasonWidget::NextItem() {
    const int count = static_cast<int>(_items.size());
    if (IsTransitioning() || count <= 1) {
        return;
    }
    *s_carouselIndex = *s_carouselIndex + 1 >= count ? 0 : *s_carouselIndex + 1;
    *s_carouselTimer = 0.0f;
    TransitionToItemAtIndex(*s_carouselIndex);
}

void HomePassportSeasonWidget::PreviousItem() {
    const int count = static_cast<int>(_items.size());
    if (IsTransitioning() || count <= 1) {
        return;
    }
    *s_carouselIndex = *s_carouselIndex - 1 < 0 ? count - 1 : *s_carouselIndex - 1;
    *s_carouselTimer = 0.0f;
    TransitionToItemAtIndex(*s_carouselIndex);
}

void HomePassportSeasonWidget::ItemClicked() {
    if (IsTransitioning() || !_currentItem) {
        return;
    }
    if (_currentItem->ItemType == CarouselType::Passholder && _passportSeasonUiTimerLabel->HasExpired()) {
        _gameStateMachine->ForceGetPlayerNextTransition();
        return;
    }
    if (const auto pack = Cast<CarouselStorePackItem>(_currentItem)) {
        DKelvoSdkLogEventAction event{.ReferenceId = DKelvoSdkLogEventAction::GenerateReferenceId(),
                                      .St1 = "PROG",
                                      .St2 = "BTN_CAROUSEL_HOME",
                                      .St3 = "CAROUSEL"};
        event.Data["ITEM"] = pack->PackId;
        event.Data["ITEM_CATEGORY"] = std::string("Pack");
        _dispatch->Dispatch(event);
    }
    _dispatch->Dispatch(_currentItem->DeepLink);
}

void HomePassportSeasonWidget::BuyClicked() {
    if (IsTransitioning() || !_itemData) {
        return;
    }
    const auto& item = *_itemData->Item;
    if (item.store_pack_type() == OFFER_WALL_PACK_TYPE) {
        _dispatch->Dispatch(DKelvoSdkShowOfferWallAction{});
        return;
    }
    DStoreItemAction action{.ItemData = _itemData, .OwnerIdentifier = _ownerIdentifier};
    action.ActionType =
        item.is_item_locked() ? DStoreItemAction::Type::ShowItemLockMsg : DStoreItemAction::Type::Buy;
    action.CostItemId = item.is_item_locked() ? 0 : _buyButtons->GetIngameCurrencyCostItemId();
    _dispatch->Dispatch(action);
}

}  // namespace Taviolo
