/*
 * Builds, orders and rotates a list of promoted entries, and draws the current one in a panel that
 * fades out and in at each turn. Callers run Initialize, then fill the list with
 * SetPassportSeason, AddStoreItem and AddCustomItem and close it with AllItemsLoaded;
 * ClearCarousel starts a refill. TickUpdate, swipes and dot taps move a static index and hand it
 * to TransitionToItemAtIndex, which queues the entry, and ShowCarouselItem draws it once the fade
 * out ends. Pictures load on demand, are shared by path between entries and are given back when no
 * entry needs them.
 */
#include "home/widgets/home_passport_season_widget.h"

#include <algorithm>

#include "app/services/deep_link_handler.h"
#include "engine/render/texture.h"
#include "engine/tween/tweens.h"
#include "engine/ui/raw_image.h"
#include "events/season_pass/model/passport_season_utility.h"
#include "framework/assets/asset_handle.h"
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
    // With no activities this is false, so such a player counts as having no quests.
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
    _playerDC = dependencies->Resolve<PlayerDomainController>();
    _deepLinkHandler = dependencies->Resolve<DeepLinkHandler>();
    _dispatch = dependencies->DispatchSystem();
    _gameStateMachine = dependencies->Resolve<GameStateMachine>();
    _gamedataDc = dependencies->Resolve<GamedataDomainController>();

    _passportSeasonUiTimerLabel = New<TimerLabel>(_passportSeasonTimerLabel, _lm, "");
    _nextPassportSeasonUiTimerLabel = New<TimerLabel>(_nextPassportSeasonTimerLabel, _lm, "");
    // Holds off automatic turns and the placeholder until AllItemsLoaded has run.
    _carouselItemsLoaded = false;

    // Both fades are made once, kept paused and restarted for each turn. The length is fixed here,
    // and FadeOut works out its seek from the same field, so the two must stay equal.
    _fadeOutTweens = Tweens::Fade(_canvasGroup, 0.0f, _carouselChangeAnimationDuration)->From(1.0f);
    // The ease must stay linear: FadeOut turns an alpha into a time by simple proportion, which
    // another curve would not match.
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
    // After the page dots, which light a tapped dot before the panel turns to it.
    _dispatch->Register(this);

    const auto& constants = _gamedataDc->Constants();
    // The game data's value replaces the serialized default from here on.
    _carouselChangeTimeS = constants.CarouselChangeTime();
    _carouselChangeItemOnEntry = constants.CarouselChangeItemOnEntry();

    _dragHandler->EndDrag.Add({this, [this](PointerEvent&, UI::DragHandler::Swipe swipe, Vector2 drag) {
                                   DragEnded(swipe, drag);
                               }});
}

void HomePassportSeasonWidget::Shutdown() {
    // Null before Initialize and after an earlier Shutdown, when there is nothing to unregister
    // from.
    if (_dispatch) {
        _dispatch->Unregister(this);
    }
    _lm = nullptr;
    _passportSeasonUtility = nullptr;
    _playerDC = nullptr;
    _dispatch = nullptr;
    _gameStateMachine = nullptr;
    _gamedataDc = nullptr;
    _ownerIdentifier = nullptr;
    _widgetDependencyContainer = nullptr;
    if (_mainImageAssetRegistry) {
        // The registry gives up its pictures as a whole here, so the handles in the map below are
        // only dropped and not unloaded one by one. The static index and timer are left alone,
        // which lets the next visit go on from the same place.
        _mainImageAssetRegistry->Unload();
        _mainImageAssetRegistry = nullptr;
    }
    _pictures.clear();
    _picturesOnTheirWay.clear();
    _items.clear();
    _queuedItem = nullptr;
    _currentPassportSeasonItem = nullptr;
    _itemData = nullptr;
    // The fades call back into this widget when they end, so they are killed before the references
    // go. Either may be null if Initialize never ran.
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
    // Expiry checks and the countdown both read this one clock, so they agree on the moment an
    // entry ends.
    return Chronos::SyncedRealTimeUtc();
}

// Also serves the placeholder, which overwrites the type and the end time afterwards. The priority
// stays 0, so packs with a higher one sort ahead of the season and those with a negative one
// behind it.
Ref<HomePassportSeasonWidget::CarouselItem> HomePassportSeasonWidget::GetPassportCarouselItem(
    const Gamedata::PassportSeason* season, bool locked) const {
    auto item = New<CarouselItem>();
    item->Name = season ? _lm->Localize(Str(season->NameKey())) : "";
    item->ImagePath = season ? std::string(Str(season->HomeShowcaseImage())) : "";
    item->ItemType = locked ? CarouselType::PassholderLocked : CarouselType::Passholder;
    // Without a season the end time is the earliest date, so HasExpired is true and TickUpdate
    // drops the entry when a turn reaches it in a list of several.
    item->Endtime = season ? PassportSeasonUtility::GetEndTimeUtc(season) : DateTime::Min();
    item->DeepLink = {.Location = Location::PassportSeason, .ShowLockedMessage = true};
    return item;
}

// The pictures stay: the new entries that show one of them take it up again once the list is whole.
void HomePassportSeasonWidget::ClearCarousel() {
    // Until AllItemsLoaded sets this again, TickUpdate neither turns nor shows the placeholder,
    // and no picture is released against a half-filled list. The current entry is kept, so the
    // panel goes on showing it during the refill.
    _carouselItemsLoaded = false;
    _showingPlaceholder = false;
    _items.clear();
    _currentPassportSeasonItem = nullptr;
}

// Adds the season entry or swaps it in place, so that a change of season or lock state keeps its
// position in the list.
void HomePassportSeasonWidget::SetPassportSeason(const Gamedata::PassportSeason* season, bool locked) {
    const auto item = GetPassportCarouselItem(season, locked);
    const auto old = std::find(_items.begin(), _items.end(), _currentPassportSeasonItem);
    // The remembered entry can be missing from the list although it is set, as TickUpdate erases
    // expired entries. The new one is then added like a first one.
    if (!_currentPassportSeasonItem || old == _items.end()) {
        AppendItem(item);
    } else {
        *old = item;
        // Only the entry at the current index is redrawn, and at once, without a fade. With the
        // index at 2 and the season at 0, the swap shows up when the carousel next turns to it.
        if (old - _items.begin() == *s_carouselIndex) {
            ShowCarouselItem(item);
        }
    }
    _currentPassportSeasonItem = item;
    // During filling the season is drawn straight away, so the panel has content before the list
    // is whole. AllItemsLoaded then turns to whichever entry the index picks.
    if (!_carouselItemsLoaded) {
        ShowCarouselItem(item);
    }
}

void HomePassportSeasonWidget::AddStoreItem(const Ref<StoreItemData>& itemData, int32_t priority) {
    // Both the data and its item must be non-null here, as they are read without a check.
    const auto& storeItem = *itemData->Item;
    auto item = New<CarouselStorePackItem>();
    item->Name = _lm->Localize(storeItem.name_key());
    item->ImagePath = storeItem.box_back_asset();
    item->ItemType = CarouselType::StoreItem;
    item->Endtime = itemData->Expiry;
    // The pack's id goes along as the sub-location, so a tap asks for this pack and not just for
    // the store.
    item->DeepLink = {.Location = Location::Store,
                      .SubLocation = std::to_string(storeItem.id()),
                      .ShowLockedMessage = true};
    item->Priority = priority;
    item->PackId = storeItem.id();
    item->StoreItem = itemData;
    AppendItem(item);
}

void HomePassportSeasonWidget::AddCustomItem(const Serverproto::CarouselCustomItem& custom) {
    // A page whose tap would lead nowhere is skipped, as an offer that the store does not hold is.
    const auto location = EnumFromServer<Location>(custom.deep_link_location());
    if (!_deepLinkHandler->LeadsSomewhere(location, custom.deep_link_sublocation())) {
        return;
    }
    // So is one with neither a name nor a picture, which would turn the panel to a blank page.
    if (custom.name_key().empty() && custom.image_path().empty()) {
        return;
    }
    auto item = New<CarouselItem>();
    // An entry with only a picture gets an empty name, and the empty key is not looked up.
    item->Name = custom.name_key().empty() ? std::string() : _lm->Localize(custom.name_key());
    item->ImagePath = custom.image_path();
    // It borrows the store layout but stays a plain CarouselItem. ShowStoreItem tells it from a
    // real pack by that class and hides the buy buttons.
    item->ItemType = CarouselType::StoreItem;
    item->Endtime = Chronos::FromServerTimestampS(custom.expiry());
    item->DeepLink = {
        .Location = location, .SubLocation = custom.deep_link_sublocation(), .ShowLockedMessage = true};
    item->Priority = custom.priority();
    AppendItem(item);
}

void HomePassportSeasonWidget::AppendItem(const Ref<CarouselItem>& item) {
    // Only adds at the end: the order, the dots and the index are settled in AllItemsLoaded, so
    // entries are meant to be added before that call.
    _items.push_back(item);
    // Cleared so that the placeholder can come up again if the list later runs empty.
    _showingPlaceholder = false;
}

void HomePassportSeasonWidget::AllItemsLoaded() {
    _carouselItemsLoaded = true;
    const int count = static_cast<int>(_items.size());
    // A single entry has nothing to turn to, so its dot is hidden.
    _carousel->GetSceneObject()->SetActive(count > 1);
    _carousel->SetCount(count);
    if (count > 0) {
        // The highest priority comes first. The sort is stable, so entries of equal priority keep
        // the order in which they were added.
        std::stable_sort(_items.begin(), _items.end(),
                         [](const auto& a, const auto& b) { return a->Priority > b->Priority; });
        // Moves one entry on at each later load, if the game data asks for it. The first load of
        // the run skips this and starts at the stored index.
        if (_carouselChangeItemOnEntry && *s_LoadedOnce) {
            ++*s_carouselIndex;
        }
        // The index outlives the list it was set for, so it is wrapped into the new one. With 3
        // entries, 3 becomes 0, and -1 becomes (-1 + 3) % 3 = 2.
        if (*s_carouselIndex >= count || *s_carouselIndex < 0) {
            *s_carouselIndex = ((*s_carouselIndex % count) + count) % count;
        }
        TransitionToItemAtIndex(*s_carouselIndex);
    } else if (IsPlaceholderDue()) {
        ShowPlaceholder();
    }
    *s_LoadedOnce = true;
    // Runs after the turn has been queued, so the pictures of both the entry on show and the one
    // coming are kept. What is still held is then handed to the new entries by path, which spares
    // them a second load.
    ReleaseUnlistedPictures();
    for (const auto& item : _items) {
        if (const auto held = _pictures.find(item->ImagePath); !item->Picture && held != _pictures.end()) {
            item->Picture = held->second->GetAsset<Texture>();
        }
    }
}

// While a turn is under way, the entry it turns to is the one that must match the dots.
void HomePassportSeasonWidget::TransitionToItemAtIndex(int32_t index) {
    const auto& item = _items.at(static_cast<size_t>(index));
    // Entries are compared by identity, not content. A refilled list holds new objects, so even
    // the same season fades in anew, while a turn to the entry already on show or already queued
    // only moves the dots.
    if (item != (_queuedItem ? _queuedItem : _currentItem)) {
        _queuedItem = item;
        FadeOut();
    }
    _carousel->SetSelectedIndex(index);
}

void HomePassportSeasonWidget::FadeOut() {
    // A fade out under way goes on to the entry queued last.
    if (_fadeOutTweens->IsPlaying()) {
        // FadeOutCompleted reads the queue only when the fade ends. If B and then C are asked for
        // while A fades out, only C is drawn.
        return;
    }
    // A turn that starts while the last one fades in stops that fade, else its end would take the new entry
    // off the queue and the fade out would leave the panel blank. It fades out from where the fade in stood.
    const float alpha = std::clamp(_canvasGroup->Alpha(), 0.0f, 1.0f);
    _fadeInTweens->Pause();
    // The alpha was read before this restart, which begins the fade at its start value; the seek
    // below brings it back to where the panel stood.
    _fadeOutTweens->Restart();
    // Faded out already, it ends at once: a seek to its end would complete it without its end.
    if (alpha <= 0.0f) {
        _fadeOutTweens->Complete();
    } else if (alpha < 1.0f) {
        // An alpha of 0.4 with a fade of 0.5 seconds seeks to 0.6 * 0.5 = 0.3 seconds, the point
        // where a linear fade from 1 has come down to 0.4.
        _fadeOutTweens->Seek((1.0f - alpha) * _carouselChangeAnimationDuration);
        _fadeOutTweens->PlayForward();
    }
}

void HomePassportSeasonWidget::FadeOutCompleted() {
    if (!_queuedItem) {
        return;
    }
    // The entry is swapped while the panel is invisible. It stays queued during the fade in, so
    // IsTransitioning covers both halves of the turn.
    ShowCarouselItem(_queuedItem);
    _fadeInTweens->Restart();
}

void HomePassportSeasonWidget::FadeInCompleted() {
    // Ends the turn: swipes, taps on the panel and automatic turns are accepted again.
    _queuedItem = nullptr;
}

void HomePassportSeasonWidget::TickUpdate() {
    _nextPassportSeasonUiTimerLabel->TickUpdate();
    if (!_passportSeasonUiTimerLabel->HasExpired()) {
        _passportSeasonUiTimerLabel->TickUpdate();
    }
    const int count = static_cast<int>(_items.size());
    // The timer stands still during a turn, while the panel is hidden and while there is just one
    // entry, so the time an entry gets is counted only while it can be seen.
    if (_carouselItemsLoaded && count > 1 && !IsTransitioning() && GetSceneObject()->IsActiveInHierarchy()) {
        if (*s_carouselIndex >= count) {
            *s_carouselIndex = 0;
            TransitionToItemAtIndex(0);
        }
        // An expired entry does not wait out its time. With a period of 10 seconds the timer is
        // set to 10, and this frame's 0.02 takes it past the limit, so the turn comes now.
        if (_items[static_cast<size_t>(*s_carouselIndex)]->HasExpired(Now())) {
            *s_carouselTimer = _carouselChangeTimeS;
        }
        *s_carouselTimer += Chronos::DeltaTimeS();
        // The remainder is carried over, so turns keep their pace: 10.02 goes on as 0.02. A period
        // of zero or less has no remainder to take and restarts at 0.
        if (*s_carouselTimer > _carouselChangeTimeS) {
            *s_carouselTimer =
                _carouselChangeTimeS > 0.0f ? std::fmod(*s_carouselTimer, _carouselChangeTimeS) : 0.0f;
            *s_carouselIndex = (*s_carouselIndex + 1) % count;
            // Read once, so that the whole walk judges the entries against the same moment.
            const DateTime now = Now();
            while (!_items.empty() && _items[static_cast<size_t>(*s_carouselIndex)]->HasExpired(now)) {
                // The next entry slides into the freed place, so the index stays put and is only
                // wrapped. If the last of 3 expires at index 2, it becomes 2 % 2 = 0.
                _items.erase(_items.begin() + *s_carouselIndex);
                // With every entry gone there is nothing left to turn to: the placeholder takes over.
                *s_carouselIndex = _items.empty() ? 0 : *s_carouselIndex % static_cast<int>(_items.size());
            }
            if (!_items.empty()) {
                _carousel->SetCount(static_cast<int>(_items.size()));
                _carousel->GetSceneObject()->SetActive(_items.size() > 1);
                // If the walk comes back to the entry on show, this starts no fade and only sets
                // the dot.
                TransitionToItemAtIndex(*s_carouselIndex);
            }
            ReleaseUnlistedPictures();
        }
    }
    // Outside the block above, so that a list which that block has just emptied gets its
    // placeholder in the same tick.
    if (IsPlaceholderDue()) {
        ShowPlaceholder();
    }
    _buyButtons->TickUpdate();
}

bool HomePassportSeasonWidget::IsPlaceholderDue() const {
    // The loaded flag keeps an empty list during a refill from counting, and the placeholder flag
    // keeps it from being drawn again on each tick.
    return _carouselItemsLoaded && !_showingPlaceholder && _items.empty();
}

void HomePassportSeasonWidget::ShowPlaceholder() {
    _showingPlaceholder = true;
    const auto* season = _passportSeasonUtility->GetNextUpcomingPassportSeason();
    auto item = GetPassportCarouselItem(season, false);
    // The preview counts down to the start of the next season, so the end time set by the shared
    // helper is replaced. This entry never joins the list; it is held only as the current one.
    item->ItemType = CarouselType::PassholderPreview;
    item->Endtime = season ? PassportSeasonUtility::GetStartTimeUtc(season) : DateTime::Min();
    _carousel->GetSceneObject()->SetActive(false);
    ShowCarouselItem(item);
}

void HomePassportSeasonWidget::ShowCarouselItem(const Ref<CarouselItem>& item) {
    // Set before the release below, which keeps the current entry's picture: the new one is then
    // protected and the old one's can go.
    _currentItem = item;
    // The entry that goes may have left the list before: its picture goes with it.
    if (_carouselItemsLoaded) {
        ReleaseUnlistedPictures();
    }
    const CarouselType type = item->ItemType;
    _lockedPanel->SetActive(type == CarouselType::PassholderLocked);
    _unlockedPanel->SetActive(type != CarouselType::PassholderLocked);
    _buyButtons->GetSceneObject()->SetActive(type == CarouselType::StoreItem);
    // Cleared for each entry and set again only for a store pack, so that BuyClicked can never buy
    // the pack shown before.
    _itemData = nullptr;
    if (type != CarouselType::PassholderLocked) {
        _passportActiveContainer->SetActive(type != CarouselType::PassholderPreview);
        _passportInactiveContainer->SetActive(type == CarouselType::PassholderPreview);
        // An entry without an end time, or with one already past, shows neither the timer nor its
        // frame.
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
                // Store entries and the preview return early, as they set their own images. Only
                // the two season types go on to ShowSeasonPicture.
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
    // Free quests count as premium ones too, so this flag is true if the player has quests of
    // either kind.
    const bool premiumQuests =
        freeQuests || HasActivityOfType(*_playerDC, Serverproto::SEASONAL_PLAYER_ACTIVITY);
    if (gold && !platinum) {
        _checkBackSoonLabel->GetSceneObject()->SetActive(!premiumQuests);
        return;
    }
    // A player with gold alone has returned above, so gold here comes together with platinum.
    const bool quests = gold ? premiumQuests : freeQuests;
    bool covered = quests;
    if (!gold && !quests) {
        // A player without gold who has only SEASONAL_PLAYER_ACTIVITY sees the upgrade label
        // instead of the check-back label. With no quests of either kind it is the other way
        // round.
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
    // Packs and the server's own entries share one item type, so the class decides which of them
    // can be bought.
    const auto* pack = dynamic_cast<const CarouselStorePackItem*>(&item);
    if (pack == nullptr || !pack->StoreItem) {
        // The server's own entries sell nothing, so they show no buy buttons.
        _buyButtons->GetSceneObject()->SetActive(false);
        return;
    }
    // From here BuyClicked has something to act on.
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

// Each picture is loaded once and kept while an entry that the carousel lists, or the one on show, has it, so
// that a turn back to an entry loads nothing and a turn to one whose picture is on its way asks for it no
// second time.
void HomePassportSeasonWidget::ShowPicture(const CarouselItem& item, const Ref<RawImage>& image) {
    // The entry's own reference comes first, then the map of loaded pictures, which helps an entry
    // added after its picture had arrived. Only when both fail is a load started.
    Ref<Texture> picture = item.Picture;
    if (const auto held = _pictures.find(item.ImagePath); !picture && held != _pictures.end()) {
        picture = held->second->GetAsset<Texture>();
    }
    if (picture) {
        image->SetTexture(picture);
        image->SetAlpha(1.0f);
        return;
    }
    // The picture is shared by every entry: one without a picture of its own shows none, not the last one's.
    image->SetAlpha(0.0f);
    image->SetStanding(item.ImagePath.empty() ? RawImage::Stand::Nothing : RawImage::Stand::Coming);
    // The insert fails if the path is already on its way. That load's PictureLoaded serves every
    // listed entry with this path, so nothing more is asked for.
    if (item.ImagePath.empty() || !_picturesOnTheirWay.insert(item.ImagePath).second) {
        return;
    }
    // The callback carries a copy of the path, not the entry, because the list may be cleared or
    // refilled before the picture comes.
    _mainImageAssetRegistry->GetAsset(item.ImagePath, false,
                                      {this, [this, path = item.ImagePath](const Ref<AssetHandle>& handle) {
                                           PictureLoaded(path, handle);
                                       }});
}

void HomePassportSeasonWidget::PictureLoaded(const std::string& path, const Ref<AssetHandle>& handle) {
    // Erased on failure as well, so that the next turn to such an entry asks for the picture
    // again.
    _picturesOnTheirWay.erase(path);
    const Ref<Texture> texture = handle ? handle->GetAsset<Texture>() : nullptr;
    const bool onShow = _currentItem && _currentItem->ImagePath == path;
    const Ref<RawImage> image = onShow ? ShowcaseImageOf(*_currentItem) : nullptr;
    if (!texture) {
        if (image) {
            image->SetStanding(RawImage::Stand::Failed);
        }
        // A handle that came without a usable texture never enters the map, so it must be given
        // back here.
        if (handle) {
            _mainImageAssetRegistry->UnloadHandle(handle);
        }
        return;
    }
    _pictures[path] = handle;
    for (const auto& item : _items) {
        if (item->ImagePath == path) {
            item->Picture = texture;
        }
    }
    // The entry on show may no longer be in the list, so the loop above can miss it.
    if (onShow) {
        _currentItem->Picture = texture;
        // A picture that comes after the carousel has turned on is kept for later, and not shown.
        if (image) {
            image->SetTexture(texture);
            image->SetAlpha(1.0f);
        }
    }
    if (_carouselItemsLoaded) {
        // The entry that asked may be gone by now. A picture that nobody lists any more is then
        // unloaded right after it arrived.
        ReleaseUnlistedPictures();
    }
}

Ref<RawImage> HomePassportSeasonWidget::ShowcaseImageOf(const CarouselItem& item) const {
    switch (item.ItemType) {
        case CarouselType::StoreItem:
            return _storeItemShowcaseImage;
        case CarouselType::Passholder:
        case CarouselType::PassholderLocked:
            return _passportHomeShowcaseImage;
        case CarouselType::PassholderPreview:
            break;
    }
    return nullptr;
}

void HomePassportSeasonWidget::ReleaseUnlistedPictures() {
    const auto wanted = [&](const std::string& path) {
        // The entry on show and the queued one are checked besides the list, because either may
        // have been erased or cleared from it while the panel still needs its picture.
        return (_currentItem && _currentItem->ImagePath == path) ||
               (_queuedItem && _queuedItem->ImagePath == path) ||
               std::ranges::any_of(_items, [&](const auto& item) { return item->ImagePath == path; });
    };
    for (auto picture = _pictures.begin(); picture != _pictures.end();) {
        if (wanted(picture->first)) {
            ++picture;
            continue;
        }
        // Unloaded before the erase, which destroys the handle's place in the map and returns the
        // next position to go on from.
        _mainImageAssetRegistry->UnloadHandle(picture->second);
        picture = _pictures.erase(picture);
    }
}

void HomePassportSeasonWidget::DragEnded(UI::DragHandler::Swipe swipe, Vector2 drag) {
    // A horizontal swipe turns at any distance, while a slower drag must pass the threshold: -300
    // goes to the next entry and -250 does nothing. Dragging left means next, dragging right means
    // previous.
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

// A tapped dot turns to its entry, even during a turn, as its carousel has already lit it.
void HomePassportSeasonWidget::HandleDispatchAction(UI::DCarouselPipAction action) {
    // Dots of other carousels send the same action, so those not from this one are ignored.
    if (action.OwnerIdentifier != _carousel) {
        return;
    }
    // With 3 entries, 0 to 2 are accepted.
    if (!_carouselItemsLoaded || action.Index < 0 || action.Index >= std::ssize(_items)) {
        // No entry there: the dot of the entry on show stays lit.
        _carousel->SetSelectedIndex(*s_carouselIndex);
        return;
    }
    *s_carouselIndex = action.Index;
    *s_carouselTimer = 0.0f;
    // There is no check for a turn under way, unlike in NextItem: the tapped entry replaces the
    // queued one. The timer starts afresh, so the entry gets its full time.
    TransitionToItemAtIndex(action.Index);
}

void HomePassportSeasonWidget::NextItem() {
    const int count = static_cast<int>(_items.size());
    // A swipe during a turn is dropped, not stored up. Otherwise the index wraps, so with 3
    // entries 2 goes on to 0.
    if (IsTransitioning() || count <= 1) {
        return;
    }
    *s_carouselIndex = *s_carouselIndex + 1 >= count ? 0 : *s_carouselIndex + 1;
    *s_carouselTimer = 0.0f;
    TransitionToItemAtIndex(*s_carouselIndex);
}

void HomePassportSeasonWidget::PreviousItem() {
    const int count = static_cast<int>(_items.size());
    // The mirror of NextItem: with 3 entries, 0 goes back to 2.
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
    // Once the season's countdown has run out, the tap goes to the game state machine instead of
    // following the link to a season that is over.
    if (_currentItem->ItemType == CarouselType::Passholder && _passportSeasonUiTimerLabel->HasExpired()) {
        _gameStateMachine->ForceGetPlayerNextTransition();
        return;
    }
    // Only store packs are logged, as they alone have a pack id. The event goes out before the
    // link is followed.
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
    // During a turn the panel may be about to show another entry, so a buy tap is ignored until
    // the fade in has ended.
    if (IsTransitioning() || !_itemData) {
        return;
    }
    const auto& item = *_itemData->Item;
    // The offer wall is opened by its own action and takes no store purchase.
    if (item.store_pack_type() == OFFER_WALL_PACK_TYPE) {
        _dispatch->Dispatch(DKelvoSdkShowOfferWallAction{});
        return;
    }
    DStoreItemAction action{.ItemData = _itemData, .OwnerIdentifier = _ownerIdentifier};
    action.ActionType =
        item.is_item_locked() ? DStoreItemAction::Type::ShowItemLockMsg : DStoreItemAction::Type::Buy;
    // A locked item only brings up its message, so no cost item is sent with it.
    action.CostItemId = item.is_item_locked() ? 0 : _buyButtons->GetIngameCurrencyCostItemId();
    _dispatch->Dispatch(action);
}

}  // namespace Taviolo
