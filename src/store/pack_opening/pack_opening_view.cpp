/*
 * Plays a grant in stages: raised units, hyperdrive lines, rounds of face-down cards, then a
 * summary list. OpenPack turns the inventory delta into one list for the cards and one for the
 * summary and picks the first stage; ContinueClicked moves on from there. Cards report back
 * through dispatched actions, which update the turned count, the buttons and a record of owned
 * amounts that starts from before the grant. TickUpdate drives the sequencers, cards and helping
 * hand, and reports the end of the exit animation. ViewAssetLoaded has to run before any of this,
 * as it prepares the widgets.
 */
#include "store/pack_opening/pack_opening_view.h"

#include <algorithm>
#include <limits>

#include "engine/core/saturating.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/tween/tween_sequence.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_painter.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/device/haptic_controller.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "framework/popups/popup_actions.h"
#include "framework/text/text_util.h"
#include "framework/time/chronos.h"
#include "framework/time/procrastinator.h"
#include "framework/util/collections_util.h"
#include "framework/widgets/particle_flyup.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/widgets/hud_item_component.h"
#include "net/proto_util.h"
#include "player/item_details/inventory_item_details_controller.h"
#include "player/item_details/item_conversion_popup_controller.h"
#include "player/model/player_domain_controller.h"
#include "player/widgets/player_level_up_feature_unlocked_list_item.h"
#include "sdk/kelvo_sdk_controller.h"
#include "store/details/store_item_details_controller.h"
#include "store/model/hyperdrive_progression.h"
#include "store/model/item_find_tracker.h"
#include "store/model/store_actions.h"
#include "store/model/store_data.h"
#include "store/model/store_domain_controller.h"
#include "store/pack_opening/pack_opening_card_widget.h"
#include "store/pack_opening/pack_opening_inventory_item_list_item.h"
#include "store/widgets/store_item_buy_buttons.h"
#include "units/widgets/unit_list_item.h"

namespace Taviolo {

REGISTER_VIEW(PackOpeningView);

namespace {

// Seconds from the start of the pack's intro until the list of raised units appears.
constexpr float UNITS_UPGRADED_DELAY_S = 1.7f;
// Seconds the hyperdrive panel stands open before its rows, held at alpha zero until then, begin
// to fade in.
constexpr float HYPER_DRIVE_ROWS_DELAY_S = 1.7f;
constexpr float HYPER_DRIVE_ROW_STAGGER_S = 0.3f;
constexpr float HYPER_DRIVE_ROW_FADE_S = 0.5f;
// Caps the rows counted when the ad chest and Continue wait for the summary's entrance, so that a
// long list does not hold them back. The rows' own delays are not capped by it.
constexpr int MAX_STAGGERED_ROWS = 20;
constexpr float AD_CHEST_EXTRA_DELAY_S = 0.2f;
// The base wait before Continue appears on the summary; with an ad chest on offer, the time of the
// rows' entrance is added to it.
constexpr float CONTINUE_DELAY_S = 0.85f;
constexpr float CONTINUE_POP_S = 0.2f;

DateTime FromServerSeconds(uint64_t seconds) {
    return Chronos::FromServerTimestampS(seconds);
}

}  // namespace

// Hides the panels of the later stages so that OpenPack starts from an empty view. Registering
// with the dispatch system comes last, once the widgets that the action handlers touch are set up.
void PackOpeningView::ViewAssetLoaded() {
    AStandardView::ViewAssetLoaded();
    SerializedFields& fields = Fields();
    // Stays disabled until the hands' intro ends; the handler of DViewSequencerEndAction enables
    // it.
    fields.FastFowardButton->SetInteractable(false);
    fields.AllPackItemsScrollRect->Initialize({this, &PackOpeningView::BindSummaryRow},
                                              {this, &PackOpeningView::InitializeSummaryRow});
    fields.ContinueButton->Clicked.Add({this, &PackOpeningView::ContinueClicked});
    fields.FastFowardButton->Clicked.Add({this, &PackOpeningView::FastForwardClicked});
    fields.BuyAgainButtons->Initialize(WidgetDependencies(), {this, &PackOpeningView::BuyAgainClicked});
    fields.OpenAdChestButton->Initialize(WidgetDependencies(), {this, &PackOpeningView::OpenAdChest});
    fields.AllPackItemsRoot->SetActive(false);
    fields.ContinueButton->GetSceneObject()->SetActive(false);
    fields.BuyAgainContainer->SetActive(false);
    fields.OpenAdChestContainer->GetSceneObject()->SetActive(false);
    ShowUnitsUpgradedList(false);
    fields.HyperDriveRewards->SetActive(false);
    fields.PackGroupLabel->GetSceneObject()->SetActive(false);

    _particleFlyups = {fields.ParticleFlyup};
    // One flyup for each card of a round and one for each HUD item, the authored one included:
    // with MaxCards 5 and 3 HUD items the pool holds 8, so 7 are cloned. The lower bound of 1 also
    // keeps a negative MaxCards from becoming a huge size_t.
    const size_t flyups = static_cast<size_t>(std::max(1, fields.MaxCards)) + fields.HudItems.size();
    while (_particleFlyups.size() < flyups) {
        _particleFlyups.push_back(Clone(fields.ParticleFlyup, fields.ParticleFlyup->Root()->Parent()));
    }
    for (const auto& sequencer : {fields.HandsIntroSequencer, fields.NextCardGroupSequencer,
                                  fields.ShowAllItemsSequencer, fields.ExitSequencer}) {
        sequencer->Initialize();
    }
    BuildHudTweens();
    _dispatchSystem->Register(this);
}

// Gives each HUD item one tween that slides it in, holds it while its number tallies, and slides
// it out again. The item starts at its hidden offset, and the flyup handler picks a free tween
// when something flies to the HUD.
void PackOpeningView::BuildHudTweens() {
    SerializedFields& fields = Fields();
    if (!fields.HudItems.empty() && fields.HudItems.front()) {
        // Read before the loop below moves the items away: flyups aim at this resting height, not
        // at wherever a sliding item happens to be. The first item's height is used for all of
        // them.
        _hudDefaultYPos = fields.HudItems.front()->IconRectTransform()->Position().y;
    }
    for (const auto& hudItem : fields.HudItems) {
        hudItem->Initialize(WidgetDependencies());
        const Ref<Transform> transform = hudItem->GetTransform();
        // The authored height is where the slide ends, so it has to be read before the item is
        // moved to its hidden offset.
        const float restingY = transform->LocalPosition().y;
        const float appear = fields.HudItemAppearDuration;
        Vector3 hidden = transform->LocalPosition();
        hidden.y = fields.HudItemAppearYOffset;
        transform->SetLocalPosition(hidden);
        // With an appear time of 0.3 s, a stay of 2 s and a tally delay of 0.2 s, the item slides
        // in until 0.3, starts its tally at 0.5, holds until 2.3 and is gone at 2.6. The same
        // sequence is restarted for later flyups, so it is built as reusable and left paused.
        const Ref<TweenSequence> sequence = Tweens::Sequence(this)->Reusable();
        sequence->Append(Tweens::LocalMoveY(transform, restingY, appear)->SetEase(Ease::OutQuint))
            ->AppendInterval(fields.HudItemStayDuration)
            ->Append(
                Tweens::LocalMoveY(transform, fields.HudItemAppearYOffset, appear)->SetEase(Ease::OutQuint))
            ->InsertCallback(appear + fields.HudItemTallyStartDelay, {this, [hudItem] { hudItem->Tally(); }})
            ->Pause();
        _hudTweens.emplace_back(hudItem, sequence);
    }
}

// Undoes what ViewAssetLoaded, OpenPack and the later stages set up. Unregistering comes first, so
// that no dispatched action arrives while the cards and HUD items are being taken down.
void PackOpeningView::ViewShuttingDown() {
    _dispatchSystem->Unregister(this);
    // The deferred-call service serves the whole app; the delayed steps of this view check that it still
    // runs.
    _sequencerController->Shutdown();
    SerializedFields& fields = Fields();
    for (auto& [hudItem, tween] : _hudTweens) {
        hudItem->Shutdown();
        KillTween(tween);
    }
    _hudTweens.clear();
    fields.AllPackItemsScrollRect->Shutdown();
    fields.AllUnitsUpgradedScrollRect->Shutdown();
    fields.HyperDriveRewardsScrollRect->Shutdown();
    fields.BuyAgainButtons->Shutdown();
    fields.OpenAdChestButton->Shutdown();
    fields.ContinueButton->Clicked.RemoveAllOf(this);
    fields.FastFowardButton->Clicked.RemoveAllOf(this);
    // The cards are clones made by SpawnCards, so this view has to destroy them as well as shut
    // them down.
    for (const auto& card : _cards) {
        card->Shutdown();
        card->GetSceneObject()->Destroy();
    }
    _cards.clear();
    // The ad chest's picture was loaded through this registry.
    _singleAssetRegistry->Unload();
    fields.ShowAdChestDetails->Clicked.RemoveAllOf(this);
    KillTween(_tweenButtons);
    _unitsUpgradesForSummary.clear();
    // The base comes last because the steps above still use the serialized fields.
    AStandardView::ViewShuttingDown();
}

// At the summary the back key leaves as Continue does, with what Continue takes care of on the way: the
// level-ups to show, the daily reward's way back to the store.
void PackOpeningView::ProcessBackButton() {
    // During the earlier stages the back key does nothing, so a reveal cannot be left halfway
    // through its cards.
    if (AllPackItemsShown()) {
        ContinueClicked();
    }
}

// The root's active flag is the state itself: ShowSummary sets it, and no method here clears it
// afterwards. It reads false once the fields are gone.
bool PackOpeningView::AllPackItemsShown() const {
    return HasFields() && Fields().AllPackItemsRoot->IsActiveSelf();
}

bool PackOpeningView::HyperDriveRewardsShown() const {
    return HasFields() && Fields().HyperDriveRewards->IsActiveSelf();
}

// The chest is on offer when ads can be shown, its limit period has elapsed and at least one
// purchase is left. OpenPack asks once and keeps the answer in _isShowAdChest for the summary.
bool PackOpeningView::IsAdChestAvailable() const {
    if (!_adChest || !_kelvoSdkController->ShowOfferWallAndRV()) {
        return false;
    }
    const Serverproto::StoreItem& chest = *_adChest->Item;
    if (chest.has_purchase_limits() &&
        Chronos::SyncedRealTimeUtc() < FromServerSeconds(chest.purchase_limits().limit_elapsed_timestamp())) {
        return false;
    }
    // The last entry decides: 3 remaining purchases with a count of 1 leave 2. Without entries
    // nothing is left, so a chest that carries no purchase data is not offered.
    const auto& limits = chest.purchase_limits().purchase_data();
    const int32_t left = limits.empty() ? 0
                                        : Saturating::Sub<int32_t>(limits.rbegin()->remaining_purchases(),
                                                                   limits.rbegin()->count());
    return left > 0;
}

// `width` is the anchored x that the container ends at. A duration of zero or less places it at
// once, as OpenPack does to park it; otherwise it slides there.
void PackOpeningView::SetAdContainerVisibilty(float width, float duration) {
    const Ref<RectTransform>& container = Fields().OpenAdChestContainer;
    if (duration <= 0.0f) {
        Vector2 position = container->AnchoredPosition();
        position.x = width;
        container->SetAnchoredPosition(position);
        return;
    }
    Tweens::AnchorPosX(container, width, duration);
}

// Prepares all stages before the first one starts: the ad chest, raised units, hyperdrive lines,
// card and summary lists, and the owned amounts. The branch at the end then either plays the intro
// or goes directly to the summary.
void PackOpeningView::OpenPack(const Message<Serverproto::InventoryDelta>& inventoryDelta,
                               InitialState initialState, const Ref<StoreItemData>& buyAgainItem,
                               const Ref<StoreItemData>& adChest) {
    SerializedFields& fields = Fields();
    _initialState = initialState;
    _buyAgainItem = buyAgainItem;
    _adChest = adChest;
    // An ad chest that is the same item as the one to buy again is left out, as the summary would
    // otherwise offer one item twice.
    _isShowAdChest =
        adChest && (!buyAgainItem || adChest->Item->id() != buyAgainItem->Item->id()) && IsAdChestAvailable();
    fields.OpenAdChestContainer->GetSceneObject()->SetActive(_isShowAdChest);
    SetAdContainerVisibilty(fields.AdRewardContainerPos.Hide, 0.0f);
    if (_isShowAdChest) {
        // The container waits past the edge while the cards turn: it holds the chest's one button from the
        // start, never every button of its kind at once.
        fields.OpenAdChestButton->ConfigureForItem(*_adChest, false, false);
    }

    // The raised units are taken over and cleared from the player's data in one go, so that the
    // next reveal does not announce them again.
    _unitsUpgradesForSummary = _playerDc->UnitsUpgraded();
    _playerDc->SetUnitsUpgraded({});
    // Has to come before PlayPackIntro, which chooses its stage by the flag that this sets.
    if (_playerDc->HyperdriveProgressionInfo()) {
        InitHyperDriveRewards();
    }

    _itemListForCards.clear();
    _itemListForSummary.clear();
    // A working copy that shrinks as grants are matched, so that two identical grants use up two
    // conversions instead of both finding the first.
    std::vector<Message<Serverproto::InventoryItemConversion>> conversions;
    for (const auto& conversion : inventoryDelta->item_conversions()) {
        conversions.push_back(Share(conversion));
    }
    for (const auto& granted : inventoryDelta->items()) {
        // Entries that are not a gain get neither a card nor a summary row, and leave the owned
        // amounts alone.
        if (!ProtoUtil::IsGain(granted)) {
            continue;
        }
        const auto shared = Share(granted);
        _itemListForSummary.push_back(shared);
        // The server writes a conversion's result exactly as the grant it stands for, tags included: a grant
        // of the same item and amount but another tag is another grant.
        const auto conversion = std::ranges::find_if(conversions, [&](const auto& candidate) {
            return Serverproto::Equals(candidate->to(), granted);
        });
        if (conversion != conversions.end()) {
            // The card shows the item as it was before the conversion, while the summary row added
            // above shows what it became. Both lists therefore keep the same length.
            _itemListForCards.push_back(Share((*conversion)->from()));
            conversions.erase(conversion);
        } else {
            _itemListForCards.push_back(shared);
        }
        // Works back to the amount owned before the grant, taking the player's count as already
        // including it: with 50 owned now, grants of 10 and 5 of one item record 40 and then 35.
        // The action handlers add the amounts back as cards turn or items fly to the HUD.
        const auto recorded = _currentOwnedItemCounts.find(granted.id());
        if (recorded != _currentOwnedItemCounts.end()) {
            recorded->second = Saturating::Sub<int64_t>(recorded->second, granted.count());
        } else {
            _currentOwnedItemCounts[granted.id()] =
                Saturating::Sub<int64_t>(_playerDc->GetItemCount(granted.id()), granted.count());
        }
    }
    // The shuffle touches just the cards; the summary keeps the order of the delta.
    CollectionsUtil::Shuffle(_itemListForCards);
    // Collected afresh, because the matching above has removed entries from the working copy and
    // the conversion popup needs the full list.
    _itemConversions.clear();
    for (const auto& conversion : inventoryDelta->item_conversions()) {
        _itemConversions.push_back(Share(conversion));
    }
    // Set after the summary list is filled, since BindSummaryRow looks rows up in it by index.
    fields.AllPackItemsScrollRect->SetDataCount(static_cast<int>(_itemListForSummary.size()), true);

    // Raised units force the intro even when the summary was asked for or there is no card to
    // deal. Without them, AllItemSummary or an empty card list goes straight to the summary.
    if ((_initialState != InitialState::AllItemSummary && !_itemListForCards.empty()) ||
        !_unitsUpgradesForSummary.empty()) {
        SpawnCards();
        PlayPackIntro();
    } else {
        ShowSummary(true);
    }
}

// Makes the widgets for one round, which later rounds reuse: 12 cards with MaxCards 5 need 5
// widgets, dealt as 5, 5 and 2.
void PackOpeningView::SpawnCards() {
    SerializedFields& fields = Fields();
    const size_t count =
        std::min(_itemListForCards.size(), static_cast<size_t>(std::max(1, fields.MaxCards)));
    for (size_t index = 0; index < count; ++index) {
        const Ref<PackOpeningCardWidget> card = Clone(fields.Card, fields.CardsRoot);
        card->GetSceneObject()->SetActive(false);
        card->Initialize(WidgetDependencies(), fields.ThaumarHands, fields.WorldCamera);
        _cards.push_back(card);
    }
}

// Picks the first stage that has content: raised units, then hyperdrive lines, then cards. Stages
// passed over here are not lost, as ContinueClicked checks for them. The hands' intro plays in all
// three cases, and its end makes fast forward usable.
void PackOpeningView::PlayPackIntro() {
    SerializedFields& fields = Fields();
    if (!_unitsUpgradesForSummary.empty()) {
        fields.FastFowardButton->GetSceneObject()->SetActive(false);
        ShowUnitsUpgraded(UNITS_UPGRADED_DELAY_S);
    } else if (_hyperDriveRewardsAvailable) {
        ShowHyperDriveRewards();
    } else {
        ShowNextCards();
        SetCardsRevealedCount();
    }
    _sequencerController->Play(fields.HandsIntroSequencer, this);
}

// Writes turned cards over all cards. The label is for grants that take more than one round: with
// MaxCards 5, five cards show no count and six do.
void PackOpeningView::SetCardsRevealedCount() {
    SerializedFields& fields = Fields();
    TextUtil::SetFraction(fields.PackGroupLabel, _cardsRevealed,
                          static_cast<int64_t>(_itemListForCards.size()));
    // Once the summary shows, the count of turned cards has nothing more to tell.
    fields.PackGroupLabel->GetSceneObject()->SetActive(
        static_cast<int>(_itemListForCards.size()) > fields.MaxCards && !AllPackItemsShown());
}

void PackOpeningView::ShowNextCards() {
    SerializedFields& fields = Fields();
    fields.HyperDriveRewards->SetActive(false);
    ShowUnitsUpgradedList(false);
    // With all cards dealt, or none to deal, the summary takes over. The index carries on from
    // round to round, so each call deals the next stretch of the list.
    if (_nextCardPackItemIndex >= _itemListForCards.size()) {
        ShowSummary(false);
        fields.PackGroupLabel->GetSceneObject()->SetActive(false);
        return;
    }
    const int maxCards = std::max(1, fields.MaxCards);
    const int remaining = static_cast<int>(_itemListForCards.size() - _nextCardPackItemIndex);
    const int dealt = std::min(remaining, maxCards);
    // Measured on a full round, so that a shorter one keeps the same spacing between cards. A
    // maximum of one card would give 0 here, and the arc below divides by it.
    const float halfSpan = maxCards > 1 ? (maxCards - 1) * 0.5f : 1.0f;
    // The offset is in the units of the canvas as it is authored: the screen's scale of it puts the arc at
    // the same place on every screen, and the dealt cards keep it as the canvas scales with a new shape.
    const Vector3 pivot = fields.WorldCamera->GetTransform()->Position() +
                          fields.CardArcOriginOffset * fields.CardsRoot->GetTransform()->WorldScale().x;
    for (int index = 0; index < static_cast<int>(_cards.size()); ++index) {
        const Ref<PackOpeningCardWidget>& card = _cards[index];
        // Widgets beyond a shorter last round still hold the cards of the round before.
        if (index >= dealt) {
            card->HideCard();
            continue;
        }
        // Centres the dealt cards on the arc. With MaxCards 5 and 3 dealt, halfSpan is 2 and the
        // arc runs -0.5, 0, 0.5; a MaxCardRotation of 20 turns the cards by -10, 0 and 10.
        const float arc = (index - (dealt - 1) * 0.5f) / halfSpan;
        // The card's position counted in places of a full round: the three cards of that example
        // get 1, 2 and 3, where five cards get 0 to 4. A single card would get 2 and gets 0
        // instead, so that it adds no wait.
        const float delayOffset = dealt == 1 ? 0.0f : (arc + 1.0f) * 0.5f * (maxCards - 1);
        card->ShowCard(_itemListForCards[_nextCardPackItemIndex], pivot, arc * fields.MaxCardRotation,
                       delayOffset);
        card->SetRevealAutomatically(_initialState == InitialState::FlipCardAutomatically);
        ++_nextCardPackItemIndex;
    }
    // Starts the wait anew, so that the hand does not point at a card that has just been dealt.
    _helpingHandCooldownS = fields.HelpingHandDelayS;
    _sequencerController->Play(fields.NextCardGroupSequencer, this);
    MakeRoomForTheDeal();
}

void PackOpeningView::MakeRoomForTheDeal() {
    // The cards are drawn in the list of the canvas above them that is sorted by itself. It is given room for
    // all that it holds, hidden or not, as the cards of this deal show it: their faces, the hands that come
    // to point at them after a while. The frames of the deal and of its wait for a tap then draw without
    // growing the list.
    Ref<Canvas> canvas = Fields().CardsRoot->GetComponentInParent<Canvas>(Search::IncludeInactive);
    // Climbs past nested canvases that do not sort themselves. When none above does, the loop ends
    // with null and nothing is reserved.
    while (canvas && !canvas->IsSortedByItself()) {
        const Ref<Transform> above = canvas->GetTransform()->Parent();
        canvas = above ? above->GetComponentInParent<Canvas>(Search::IncludeInactive) : nullptr;
    }
    if (canvas) {
        canvas->Reserve(RoomToPaint(*canvas->GetComponent<RectTransform>()));
    }
}

// The last stage, reached when the cards run out, by fast forward, or directly from OpenPack with
// `skipReveal`. Cards still face down are simply hidden: their items are already in the summary
// list, which OpenPack filled in full.
void PackOpeningView::ShowSummary(bool skipReveal) {
    SerializedFields& fields = Fields();
    for (const auto& card : _cards) {
        card->HideCard();
    }
    _sequencerController->Play(fields.ShowAllItemsSequencer, this);
    fields.AllPackItemsRoot->SetActive(true);
    fields.ContinueButton->GetSceneObject()->SetActive(true);
    fields.FastFowardButton->GetSceneObject()->SetActive(false);
    fields.PackGroupLabel->GetSceneObject()->SetActive(false);
    ShowUnitsUpgradedList(false);
    fields.HyperDriveRewards->SetActive(false);
    SetUpBuyAgain();
    // A reveal that opens on its summary jumps to the end of this entrance; one that comes from
    // the cards plays it through.
    if (skipReveal && _unitsUpgradesForSummary.empty()) {
        fields.ShowAllItemsSequencer->EndImmediately();
    }
    for (int index = 0; index < static_cast<int>(_itemListForSummary.size()); ++index) {
        const auto row =
            Cast<PackOpeningInventoryItemListItem>(fields.AllPackItemsScrollRect->GetItem(index));
        // Rows out of sight have no entrance to play. The visible ones follow one another: with a
        // delay of 0.1 s, the row at index 4 starts after 0.4 s.
        if (row && row->IsVisible() && row->RevealSequencer()) {
            _sequencerController->Play(row->RevealSequencer(), this, nullptr,
                                       fields.AllItemsSequencerDelay * index);
        }
    }
    // Explains why some cards showed another item than the summary does, so it opens over the
    // summary and not during the cards.
    if (!_itemListForSummary.empty() && !_itemConversions.empty()) {
        _dispatchSystem->Dispatch(
            DPopupRequestAction{TypeOf<ItemConversionPopupController>(),
                                New<ItemConversionPopupController::Context>(_itemConversions)});
    }

    KillTween(_tweenButtons);
    _tweenButtons = Tweens::Sequence(this)->Reusable();
    float continueTime = CONTINUE_DELAY_S;
    if (_isShowAdChest) {
        // With a row delay of 0.1 s and 30 items, the cap of 20 rows gives 2 s: the ad chest
        // slides in at 2.2 s and Continue follows at 2.85 s. Without an ad chest, Continue does
        // not wait for the rows and comes at 0.85 s.
        const float revealTime =
            fields.AllItemsSequencerDelay *
            std::min<int>(static_cast<int>(_itemListForSummary.size()), MAX_STAGGERED_ROWS);
        SetUpAdChest(_tweenButtons, revealTime + AD_CHEST_EXTRA_DELAY_S);
        continueTime += revealTime;
    }
    const Ref<Transform> continueTransform = fields.ContinueButton->GetTransform();
    continueTransform->SetLocalScale(Vector3::One());
    const Ref<CanvasGroup>& group = fields.ContinueButtonCanvasGroup;
    // Remembers the alpha to restore when Continue pops in. A group still at zero, as an
    // interrupted earlier run leaves it, falls back to 1; otherwise the button would stay
    // invisible.
    const float alpha = group->Alpha() > 0.0f ? group->Alpha() : 1.0f;
    group->SetAlpha(0.0f);
    _tweenButtons->InsertCallback(continueTime, {this, [group, alpha] { group->SetAlpha(alpha); }})
        ->Insert(continueTime, Tweens::Scale(continueTransform, 1.0f, CONTINUE_POP_S)->From(0.0f));
    _tweenButtons->Restart();
}

// Ends in one of three ways: nothing to buy again, a chest tied to a player activity, which has a
// description in place of buttons, or the ordinary buy buttons.
void PackOpeningView::SetUpBuyAgain() {
    SerializedFields& fields = Fields();
    fields.ProgressiveChestDescription->GetSceneObject()->SetActive(false);
    if (!_buyAgainItem) {
        fields.BuyAgainContainer->SetActive(false);
        return;
    }
    const Serverproto::StoreItem& item = *_buyAgainItem->Item;
    if (item.player_activity() != 0) {
        fields.BuyAgainContainer->SetActive(false);
        const Serverproto::PlayerActivity* activity = GetStoreChestPlayerActivity(item.player_activity());
        // The description appears once the activity is complete, at 10 of 10 but not at 9 of 10.
        // An activity that is not found shows nothing.
        if (activity && activity->current_value() >= activity->required_value()) {
            fields.ProgressiveChestDescription->GetSceneObject()->SetActive(true);
            fields.ProgressiveChestDescription->SetText(_lm->Localize(activity->description()));
        }
        return;
    }
    fields.BuyAgainButtons->ConfigureForItem(*_buyAgainItem, false, false);
    fields.BuyAgainButtons->SetPurchaseLimitElapsedTime(
        FromServerSeconds(item.purchase_limits().limit_elapsed_timestamp()));
    fields.BuyAgainContainer->SetActive(true);
}

// Fills in the ad chest and schedules its slide into view; `revealTime` is a position in the given
// sequence, in seconds. ShowSummary calls this when OpenPack found the chest available, so
// _adChest is set here.
void PackOpeningView::SetUpAdChest(const Ref<TweenSequence>& sequence, float revealTime) {
    SerializedFields& fields = Fields();
    const Serverproto::StoreItem& chest = *_adChest->Item;
    // Without a key the label keeps the text it already has.
    if (!chest.sticker_key().empty()) {
        fields.StickerLabel->SetText(_lm->Localize(chest.sticker_key()));
    }
    fields.OpenAdChestButton->ConfigureForItem(*_adChest, false, false);
    fields.OpenAdChestButton->SetPurchaseLimitElapsedTime(
        FromServerSeconds(chest.purchase_limits().limit_elapsed_timestamp()));
    AssetUtil::LoadTextureAssetIntoRawImage(chest.main_image(), _singleAssetRegistry, fields.AdChestImage);
    // Removed before it is added, so that setting the chest up again does not open its details
    // twice for one tap.
    fields.ShowAdChestDetails->Clicked.RemoveAllOf(this);
    fields.ShowAdChestDetails->Clicked.Add({this, &PackOpeningView::ShowAdChestDetailsClicked});
    sequence->InsertCallback(revealTime, {this, [this] {
                                              SetAdContainerVisibilty(Fields().AdRewardContainerPos.Reveal,
                                                                      Fields().tweenDuration);
                                          }});
}

// Turns the player's hyperdrive progress into lines of text and prepares their rows invisibly. The
// panel itself opens later, in ShowHyperDriveRewards.
void PackOpeningView::InitHyperDriveRewards() {
    const Message<Serverproto::HyperdriveProgressionInfo> info = _playerDc->HyperdriveProgressionInfo();
    _hyperDriveProgressionsText =
        HyperdriveProgressionLines(*info, *_lm,
                                   {.Campaign = "REWARD_HYPERDRIVE_CAMPAIGN_PROGRESS",
                                    .Tower = "REWARD_HYPERDRIVE_TOWER_PROGRESS",
                                    .Challenge = "REWARD_HYPERDRIVE_SUMMONER_PROGRESS",
                                    .Multiplier = "REWARD_HYPERDRIVE_REWARD_MULTIPLIER"});
    _hyperDriveRewardsAvailable = !_hyperDriveProgressionsText.empty();
    // Dispatched even when no line came out, and after the text has been built from the progress
    // info.
    _dispatchSystem->Dispatch(DHyperDriveRewards{});
    if (_hyperDriveProgressionsText.empty()) {
        return;
    }
    const Ref<WrappedScrollRect>& list = Fields().HyperDriveRewardsScrollRect;
    list->Initialize({this, &PackOpeningView::BindHyperDriveRow}, nullptr,
                     static_cast<int>(_hyperDriveProgressionsText.size()));
    _hyperDriveRewardsCanavasGrps.clear();
    for (int index = 0; index < static_cast<int>(_hyperDriveProgressionsText.size()); ++index) {
        // Fading needs a CanvasGroup: a row without one is left out of the fade and stays as it
        // is. The groups are collected in row order, which is the order they later appear in.
        if (const auto row = list->GetItem(index)) {
            if (const auto group = row->GetComponent<CanvasGroup>()) {
                group->SetAlpha(0.0f);
                _hyperDriveRewardsCanavasGrps.push_back(group);
            }
        }
    }
}

void PackOpeningView::ShowHyperDriveRewards() {
    SerializedFields& fields = Fields();
    // Cleared as the stage begins, so that the next Continue moves past it instead of opening it
    // again.
    _hyperDriveRewardsAvailable = false;
    ShowUnitsUpgradedList(false);
    fields.FastFowardButton->GetSceneObject()->SetActive(false);
    // Hidden until the rows have started to appear, so that the stage cannot be skipped before it
    // shows anything.
    fields.ContinueButton->GetSceneObject()->SetActive(false);
    _sequencerController->Play(fields.NextCardGroupSequencer, this);
    fields.HyperDriveRewards->SetActive(true);
    _procrastinator->Delay(
        {this,
         [this] {
             if (!HasFields()) {
                 return;
             }
             float delay = 0.0f;
             for (const auto& group : _hyperDriveRewardsCanavasGrps) {
                 group->GetSceneObject()->SetActive(true);
                 const float from = group->Alpha();
                 Tweens::Fade(group, 1.0f, HYPER_DRIVE_ROW_FADE_S)->From(from)->SetDelay(delay);
                 delay += HYPER_DRIVE_ROW_STAGGER_S;
             }
             // By now `delay` is one stagger past the last row's start. Three rows start fading at
             // 0, 0.3 and 0.6 s, and Continue returns at 0.9 s while the last half-second fade is
             // still running. With no rows it returns without a wait.
             Tweens::After(this, delay, {this, [this] {
                                             if (HasFields()) {
                                                 Fields().ContinueButton->GetSceneObject()->SetActive(true);
                                             }
                                         }});
         }},
        HYPER_DRIVE_ROWS_DELAY_S);
}

// Keeps the list and its title in step; the title may be missing from the layout.
void PackOpeningView::ShowUnitsUpgradedList(bool shown) {
    SerializedFields& fields = Fields();
    fields.AllUnitsUpgradedScrollRect->GetSceneObject()->SetActive(shown);
    // The heroes that the grant raised come first, and say so over their cards.
    if (fields.UnitsUpgradedTitle) {
        fields.UnitsUpgradedTitle->SetActive(shown);
    }
}

// Opens the list of raised units after `delay` seconds, plays the rows' entrances one after
// another and then offers Continue, which is the way on from this stage.
void PackOpeningView::ShowUnitsUpgraded(float delay) {
    _procrastinator->Delay({this,
                            [this] {
                                if (!HasFields()) {
                                    return;
                                }
                                SerializedFields& fields = Fields();
                                const Ref<WrappedScrollRect>& list = fields.AllUnitsUpgradedScrollRect;
                                ShowUnitsUpgradedList(true);
                                list->Initialize({this, &PackOpeningView::BindUnitRow},
                                                 {this, &PackOpeningView::InitializeUnitRow},
                                                 static_cast<int>(_unitsUpgradesForSummary.size()));
                                for (int index = 0; index < static_cast<int>(_unitsUpgradesForSummary.size());
                                     ++index) {
                                    const auto row = Cast<UnitListItem>(list->GetItem(index));
                                    if (row && row->RevealSequencer()) {
                                        _sequencerController->Play(row->RevealSequencer(), this, nullptr,
                                                                   fields.AllItemsSequencerDelay * index);
                                    }
                                }
                                // The rows keep their units while the list is shown, however it scrolls.
                                fields.ContinueButton->GetSceneObject()->SetActive(true);
                            }},
                           delay);
}

// One button serves all stages, so the order of the checks is the order of the reveal. With raised
// units, hyperdrive lines and 7 cards at MaxCards 5, successive presses lead to the lines, 5
// cards, 2 cards, the summary and finally the controller.
void PackOpeningView::ContinueClicked() {
    SerializedFields& fields = Fields();
    // Comes before the summary check: a reveal that opened on its summary still shows its
    // hyperdrive lines before it leaves.
    if (!HyperDriveRewardsShown() && _hyperDriveRewardsAvailable) {
        ShowHyperDriveRewards();
        return;
    }
    // A grant of nothing but raised units has no cards and no summary to show, so it hands over to
    // the controller here.
    if (AllPackItemsShown() || _itemListForSummary.empty()) {
        _dispatchSystem->Dispatch(DPackOpeningViewAction{DPackOpeningViewAction::Type::Continue, 0});
        return;
    }
    // Finishes the HUD slides and stops the flyups of the last round, which frees them all for the
    // next one.
    for (auto& [hudItem, tween] : _hudTweens) {
        tween->Complete();
    }
    for (const auto& flyup : _particleFlyups) {
        flyup->Stop();
    }
    // Both buttons are set before the deal. When no cards are left, ShowNextCards opens the
    // summary, which shows Continue and hides fast forward; setting them afterwards would undo
    // that.
    fields.ContinueButton->GetSceneObject()->SetActive(false);
    fields.FastFowardButton->GetSceneObject()->SetActive(true);
    ShowNextCards();
    SetCardsRevealedCount();
}

void PackOpeningView::FastForwardClicked() {
    ShowSummary(false);
}

// Passes on which currency item the player chose to pay with. The controller then leaves for the
// store, which makes the purchase.
void PackOpeningView::BuyAgainClicked() {
    _dispatchSystem->Dispatch(DPackOpeningViewAction{
        DPackOpeningViewAction::Type::BuyAgain, Fields().BuyAgainButtons->GetIngameCurrencyCostItemId()});
}

void PackOpeningView::OpenAdChest() {
    _dispatchSystem->Dispatch(
        DPackOpeningViewAction{DPackOpeningViewAction::Type::OpenAdChest,
                               Fields().OpenAdChestButton->GetIngameCurrencyCostItemId()});
}

// This view is passed as the owner of the popup. The controller compares a store item action's
// owner with its view, and so recognises a purchase made from these details as its own.
void PackOpeningView::ShowAdChestDetailsClicked() {
    if (!_adChest) {
        return;
    }
    _dispatchSystem->Dispatch(
        DPopupRequestAction{TypeOf<StoreItemDetailsController>(),
                            New<StoreItemDetailsController::StoreContext>(
                                _adChest, this, _storeDC->LastStoreChangedTime(), false, true, 0)});
}

// The end of this animation is noticed in TickUpdate, which then dispatches ExitFinished. The
// controller also sets a time limit of its own, in case that does not come.
void PackOpeningView::PlayExit() {
    _sequencerController->Play(Fields().ExitSequencer, this);
}

// Finds the store chest activity with this definition id, or null when there is no player or no
// match. The pointer is borrowed from the player's activities, so it should be used at once and
// not kept.
const Serverproto::PlayerActivity* PackOpeningView::GetStoreChestPlayerActivity(
    uint64_t activityDefId) const {
    if (!_playerDc->Player()) {
        return nullptr;
    }
    for (const auto& activity : _playerDc->GetActivities()) {
        if (activity->type() == Serverproto::STORE_CHEST && activity->definition_id() == activityDefId) {
            return activity.Get();
        }
    }
    return nullptr;
}

// Points at the first card that is dealt, face down and not turning. The loop goes on past it so
// that a hand left on another card is put away.
void PackOpeningView::ShowHelpingHand() {
    bool shown = false;
    for (const auto& card : _cards) {
        const bool show = !shown && card->GetSceneObject()->IsActiveSelf() && !card->IsRevealed() &&
                          !card->IsPlayingReveal() && !card->IsDealing();
        card->ShowHelpingHand(show);
        shown = shown || show;
    }
}

void PackOpeningView::TickUpdate() {
    if (!HasFields()) {
        return;
    }
    SerializedFields& fields = Fields();
    // Read before the sequencers advance: the exit's end shows as a change from playing to stopped
    // within one tick, so ExitFinished goes out once for each time it plays.
    const bool exitWasPlaying = fields.ExitSequencer->IsPlaying();
    _sequencerController->TickUpdate();
    for (const auto& card : _cards) {
        card->TickUpdate();
    }
    // Counts down to a single call. Once at or below zero it rests until a new deal or a finished
    // turn sets it again, and it stands still while the summary shows.
    if (_helpingHandCooldownS > 0.0f && !AllPackItemsShown()) {
        _helpingHandCooldownS -= Chronos::DeltaTimeS();
        if (_helpingHandCooldownS <= 0.0f) {
            ShowHelpingHand();
        }
    }
    fields.AllPackItemsScrollRect->TickUpdate();
    fields.AllUnitsUpgradedScrollRect->TickUpdate();
    fields.BuyAgainButtons->TickUpdate();
    fields.OpenAdChestButton->TickUpdate();
    if (exitWasPlaying && !fields.ExitSequencer->IsPlaying()) {
        _dispatchSystem->Dispatch(DPackOpeningViewAction{DPackOpeningViewAction::Type::ExitFinished, 0});
    }
}

// Fast forward works from here on, when the hands have finished their entrance.
void PackOpeningView::HandleDispatchAction(DViewSequencerEndAction action) {
    if (HasFields() && action.Sequencer == Fields().HandsIntroSequencer) {
        Fields().FastFowardButton->SetInteractable(true);
    }
}

void PackOpeningView::HandleDispatchAction(DPackOpeningCardAction action) {
    // Cards that this view did not spawn are ignored.
    if (!HasFields() || !action.CardWidget || !std::ranges::count(_cards, action.CardWidget)) {
        return;
    }
    SerializedFields& fields = Fields();
    if (action.ActionType == DPackOpeningCardAction::Type::RevealBegan) {
        // Counted as the turn begins, so that the label moves with the tap. The rest of the
        // handler deals with the other actions, once a card has shown its face.
        ++_cardsRevealed;
        SetCardsRevealedCount();
        _hapticController->Vibrate();
        return;
    }
    const Ref<PackOpeningCardWidget>& card = action.CardWidget;
    // Items that fly to the HUD are added to the record by the flyup handler; adding them here too
    // would count them twice.
    if (!card->ItemWillFlyToHud()) {
        const auto recorded = _currentOwnedItemCounts.find(card->ItemId());
        // The card starts from the amount before it, then the record moves on: from 35, a card of
        // 10 starts at 35 and leaves 45 for the next card of that item. An item without a record,
        // such as one that was converted, starts from the player's current count.
        if (recorded != _currentOwnedItemCounts.end()) {
            card->SetCurrentOwnedShardItemCount(recorded->second);
            recorded->second = Saturating::Add<int64_t>(recorded->second, card->ItemCount());
        } else {
            card->SetCurrentOwnedShardItemCount(_playerDc->GetItemCount(card->ItemId()));
        }
    }
    // When several cards hold the same item, the one turned last shows the progress, as the
    // figures on the earlier ones are out of date.
    for (const auto& other : _cards) {
        if (other != card && other->ItemId() == card->ItemId() && other->IsRevealed()) {
            other->ShowShardInfo(false);
        }
    }
    // Widgets left inactive by a short round count as turned, or a round of 2 out of 5 could not
    // finish.
    const bool allTurned = std::ranges::all_of(_cards, [](const auto& dealt) {
        return !dealt->GetSceneObject()->IsActiveSelf() || dealt->IsRevealed();
    });
    if (allTurned) {
        fields.ContinueButton->GetSceneObject()->SetActive(true);
        // Fast forward stays as long as there are cards yet to be dealt.
        fields.FastFowardButton->GetSceneObject()->SetActive(_nextCardPackItemIndex <
                                                             _itemListForCards.size());
    } else {
        _helpingHandCooldownS = fields.HelpingHandDelayS;
    }
}

// Rows of this kind can belong to other lists, so only a tap on a row of the summary opens the
// item's details.
void PackOpeningView::HandleDispatchAction(DInventoryItemListItemAction action) {
    if (!HasFields() || action.OwnerIdentifier != Fields().AllPackItemsScrollRect) {
        return;
    }
    _dispatchSystem->Dispatch(
        DPopupRequestAction{TypeOf<InventoryItemDetailsController>(),
                            New<InventoryItemDetailsController::Context>(action.ItemId, true)});
}

// Sends the first idle flyup from the card to the target it names. If all are in flight, the
// effect is left out. The amount is capped to what an int holds.
void PackOpeningView::HandleDispatchAction(DPackOpeningPromoMaterialFlyupAction action) {
    for (const auto& flyup : _particleFlyups) {
        if (!flyup->IsPlaying()) {
            flyup->SetTexture(action.ItemTexture);
            flyup->FlyTo(
                action.TargetPos, action.SourceScreenPos,
                static_cast<int>(std::min<int64_t>(action.ItemCount, std::numeric_limits<int32_t>::max())));
            return;
        }
    }
}

// Flies an item to a HUD slot and tallies the amount there. The slot comes from the tweens that
// BuildHudTweens prepared.
void PackOpeningView::HandleDispatchAction(DPackOpeningHudItemFlyupAction action) {
    if (!HasFields()) {
        return;
    }
    const auto flyup =
        std::ranges::find_if(_particleFlyups, [](const auto& candidate) { return !candidate->IsPlaying(); });
    // A slot already showing this item is preferred, so that its number carries on there;
    // otherwise any slot at rest will do.
    auto slot = std::ranges::find_if(_hudTweens, [&](const auto& entry) {
        return entry.second->IsPlaying() && entry.first->ItemContentId() == action.ItemId;
    });
    if (slot == _hudTweens.end()) {
        slot = std::ranges::find_if(_hudTweens, [](const auto& entry) { return !entry.second->IsPlaying(); });
    }
    if (slot == _hudTweens.end() || flyup == _particleFlyups.end()) {
        return;
    }
    const auto& [hudItem, tween] = *slot;
    (*flyup)->SetTexture(action.ItemTexture);
    // The icon may be hidden or still sliding, so its own x and z are combined with the resting
    // height recorded at load.
    const Vector3 iconPosition = hudItem->IconRectTransform()->Position();
    (*flyup)->FlyTo(
        {iconPosition.x, _hudDefaultYPos, iconPosition.z}, action.SourceScreenPos,
        static_cast<int>(std::clamp<int64_t>(action.ItemCount, 0, std::numeric_limits<int32_t>::max())));
    auto data = New<HudItemData>();
    data->ItemContentId = action.ItemId;
    data->Image = action.ItemTexture;
    hudItem->SetData(data);
    // Held by reference, so the record moves on with the tally: from 35, an amount of 10 runs from
    // 35 to 45, and the next one starts at 45.
    int64_t& shown = _currentOwnedItemCounts[action.ItemId];
    const int64_t from = shown;
    shown = Saturating::Add<int64_t>(from, action.ItemCount);
    hudItem->SetTallyValues(from, shown, Fields().HudItemTallyDuration);
    // A slot already in view jumps to the end of its slide-in and holds for the full stay again,
    // which gives the new tally time to run. A slot at rest plays from the start.
    if (tween->IsPlaying()) {
        tween->Seek(Fields().HudItemAppearDuration);
        tween->Play();
    } else {
        tween->Restart();
    }
}

// The list given here as the row's owner is the one that the item action handler checks for.
void PackOpeningView::InitializeSummaryRow(const Ref<WrappedScrollRectListItem>& row) {
    if (const auto item = Cast<InventoryItemListItem>(row)) {
        item->Initialize(WidgetDependencies(), Fields().AllPackItemsScrollRect);
    }
}

// Rows are reused as the list scrolls, so a bind has to set what the row shows in each case. An
// index outside the list is ignored.
void PackOpeningView::BindSummaryRow(const Ref<WrappedScrollRectListItem>& row, int index) {
    const auto item = Cast<InventoryItemListItem>(row);
    if (!item || index < 0 || static_cast<size_t>(index) >= _itemListForSummary.size()) {
        return;
    }
    const Serverproto::InventoryItem& granted = *_itemListForSummary[index];
    const Gamedata::InventoryItem* definition = _gamedataDc->GetInventoryItem(granted.id());
    if (!definition) {
        // Content that the game data does not know yet: an empty tile with the count, never the item that a
        // row bound before showed.
        item->SetItem(nullptr, granted, false);
        return;
    }
    // The item that the player is tracking also shows how far the search has come, as 30 owned of
    // a goal of 50.
    if (definition->Id() == _itemFindTracker->ItemId()) {
        item->SetItem(definition, granted.count());
        item->ShowAlert(InventoryItemListItem::AlertType::ItemFind);
        item->SetAlertFraction(_playerDc->GetItemCount(granted.id()), _itemFindTracker->GoalCount());
    } else {
        item->SetItem(definition, granted, false);
    }
}

void PackOpeningView::InitializeUnitRow(const Ref<WrappedScrollRectListItem>& row) {
    if (const auto unit = Cast<UnitListItem>(row)) {
        unit->Initialize(WidgetDependencies(), Fields().AllUnitsUpgradedScrollRect);
    }
}

// Reads the units by index whenever a row is bound, so their list has to stay unchanged while the
// rows are in use.
void PackOpeningView::BindUnitRow(const Ref<WrappedScrollRectListItem>& row, int index) {
    const auto unit = Cast<UnitListItem>(row);
    if (unit && index >= 0 && static_cast<size_t>(index) < _unitsUpgradesForSummary.size()) {
        unit->SetUnit(_unitsUpgradesForSummary[index]);
    }
}

// Borrows the row made for features unlocked at a level-up, with a line of hyperdrive text as its
// content.
void PackOpeningView::BindHyperDriveRow(const Ref<WrappedScrollRectListItem>& row, int index) {
    const auto line = Cast<PlayerLevelUpFeatureUnlockedListItem>(row);
    if (line && index >= 0 && static_cast<size_t>(index) < _hyperDriveProgressionsText.size()) {
        line->SetData(PlayerLevelUpFeatureUnlockedListItem::LevelUpRewardType::Unlock,
                      _hyperDriveProgressionsText[index]);
    }
}

}  // namespace Taviolo
