/*
 * Shows the battle mode cards and turns taps on them into dispatched actions. Loading the asset
 * sets up locks, tap handlers, banner and showcase slots and starts the intro; the controller then
 * fills in the labels and the arena's data, and may do so again while the popup is open.
 * `SetLabels` and `TickUpdate` share `_bonusLootEnd`, by which the bonus marker goes out on time
 * without a new answer. Shutting down undoes the handlers, badges, widgets, loaded pictures and
 * tweens.
 */
#include "home/battle_select/home_battle_selection_view.h"

#include "app/services/feature_lock_controller.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "events/model/event_domain_controller.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/badges/badging_controller.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"

namespace Taviolo {

using Feature = Gamedata::LockableFeature;

REGISTER_VIEW(HomeBattleSelectionView);

// Locks are read once, here. A locked arena or social card gets no tap handler at all, so a
// feature that unlocks while the popup is open can't be entered from it until the view is loaded
// again. The campaign card has no such check.
void HomeBattleSelectionView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    auto& fields = Fields();
    // Paired with `UnregisterBadges` in `ViewShuttingDown`.
    _badgingController->RegisterBadges(fields.Badges);
    for (const auto& look : fields.UiLockableFeatures) {
        look->SetUnlocked(_featureLockController->IsUnlocked(look->Feature(), false));
    }
    fields.GrandButton->Clicked.Add({this, [this] { Send(DHomeBattleSelectionViewAction::Type::Pve); }});

    const bool pvpUnlocked = _featureLockController->IsUnlocked(Feature::Pvp, false);
    fields.PvpButtonUiInputSquish->SetEnabled(pvpUnlocked);
    if (pvpUnlocked) {
        fields.PvpButton->Clicked.Add({this, [this] { Send(DHomeBattleSelectionViewAction::Type::Pvp); }});
    } else {
        ShowLockedArenaPicture();
    }

    // Two separate conditions: a social card that isn't to be shown is switched off whole, while
    // one that is shown but locked stays visible without a handler or the squish on touch.
    const bool socialShown = _gamedataDc->IsShowSocialPvpFeature();
    fields.SocialPvpButton->GetSceneObject()->SetActive(socialShown);
    if (socialShown) {
        const bool socialUnlocked = _featureLockController->IsUnlocked(Feature::SocialPvp, false);
        fields.SocialPvpButtonUiInputSquish->SetEnabled(socialUnlocked);
        if (socialUnlocked) {
            fields.SocialPvpButton->Clicked.Add(
                {this, [this] { Send(DHomeBattleSelectionViewAction::Type::SocialPvp); }});
        }
    }

    ShowLockRequirement(fields.PvpLockRequirementLabel, Feature::Pvp);
    ShowLockRequirement(fields.SocialPvpLockRequirementLabel, Feature::SocialPvp);

    fields.LtaBanner->Initialize(WidgetDependencies());
    // `this` becomes the owner that the slots' tap actions carry, and the controller compares it
    // with its view before it opens an item's details.
    for (const auto& slot : fields.PvpModeShowcaseItems) {
        slot->Initialize(WidgetDependencies(), this);
    }
    PlayIntro();
}

/// The arena's picture leaves a strip under it for the rewards that its season shows off. A locked arena
/// shows none, so its picture reaches down as its neighbours' do, under a lock of the same shape.
void HomeBattleSelectionView::ShowLockedArenaPicture() {
    auto& fields = Fields();
    // Both template fields are optional. Without the lock, the picture keeps its shape and
    // texture; with the lock but no locked picture, it takes the new shape and keeps its texture.
    if (!fields.PvpLock) {
        return;
    }
    fields.PvpPanelView->GetRectTransform()->SetOffsets(fields.PvpLock->OffsetMin(),
                                                        fields.PvpLock->OffsetMax());
    if (fields.PvpLockedPicture) {
        fields.PvpPanelView->SetTexture(fields.PvpLockedPicture);
    }
}

/// A locked card says what opens it (its level), as the entries of other locked features do; one the server
/// switched off says that it is not available.
void HomeBattleSelectionView::ShowLockRequirement(const Ref<Label>& label, Feature feature) {
    if (!label) {
        return;
    }
    // An empty message hides the label, so the label needs no lock check of its own.
    const std::string text = _featureLockController->GetLockedShortMessage(feature);
    label->GetSceneObject()->SetActive(!text.empty());
    if (!text.empty()) {
        label->SetText(text);
    }
}

void HomeBattleSelectionView::ViewShuttingDown() {
    // Without fields there is nothing to detach, but the registries, the tweens and the base class
    // are still dealt with below.
    if (HasFields()) {
        auto& fields = Fields();
        fields.GrandButton->Clicked.Clear();
        fields.PvpButton->Clicked.Clear();
        fields.SocialPvpButton->Clicked.Clear();
        fields.LtaBanner->Shutdown();
        for (const auto& slot : fields.PvpModeShowcaseItems) {
            slot->Shutdown();
        }
        for (const auto& look : fields.UiLockableFeatures) {
            look->Shutdown();
        }
        _badgingController->UnregisterBadges(fields.Badges);
    }
    _frameImageSingleAssetRegistry->Unload();
    _socialPvpFrameImageSingleAssetRegistry->Unload();
    // The tweens act on the background and the cards, so they are stopped before the base class
    // shuts the view down.
    for (const auto& tween : _introSequences) {
        tween->Kill();
    }
    _introSequences.clear();
    APopupView::ViewShuttingDown();
}

// May be called repeatedly, so both markers are set on or off each time. A timestamp of 0 means
// that no end is given, and the bonus then shows for as long as the answer lists game modes. The
// comparison is strict: with an end at second 1000, the marker still shows at exactly 1000 and is
// gone just after.
void HomeBattleSelectionView::SetLabels(const Message<Serverproto::HomeBattleSelectResponse>& response) {
    auto& fields = Fields();
    // The home answer that the choice is given may be older than the bonus's end, which home's own badge
    // keeps to: a bonus past its end is none.
    const std::optional<DateTime> end =
        response && response->bonus_loot_expire_timestamp() != 0
            ? std::optional(Chronos::FromServerTimestampS(response->bonus_loot_expire_timestamp()))
            : std::nullopt;
    const bool bonusLoot = response && _featureLockController->IsUnlocked(Feature::BonusLootUI, false) &&
                           response->bonus_loot_game_mode_ids_size() > 0 &&
                           !(end && *end < Chronos::SyncedRealTimeUtc());
    fields.GrandBonusLootContainer->SetActive(bonusLoot);
    // Kept only while the marker shows. It is also empty for a bonus without an end, which
    // `TickUpdate` therefore leaves alone.
    _bonusLootEnd = bonusLoot ? end : std::nullopt;

    // Stays false while the feature is locked, which hides the marker without asking for the
    // arenas.
    bool arenaRunning = false;
    if (_featureLockController->IsUnlocked(Feature::LimitedTimeArena, false)) {
        _activeLimitedTimeArenas = _eventDc->GetActiveLtas(true);
        arenaRunning = !_activeLimitedTimeArenas.empty();
    }
    if (arenaRunning) {
        fields.LimitedTimeArenaActiveLabel->SetText(_lm->Localize("LTA_EVENT_ACTIVE"));
    }
    fields.LimitedTimeArenaActiveContainer->SetActive(arenaRunning);
}

void HomeBattleSelectionView::SetPvpModesData(const Gamedata::BattleModeProfile* profile,
                                              const std::string& takeoverPicture) {
    auto& fields = Fields();
    if (profile == nullptr) {
        for (const auto& slot : fields.PvpModeShowcaseItems) {
            slot->GetSceneObject()->SetActive(false);
        }
        return;
    }
    // The takeover picture wins over the profile's. If both are empty, nothing is loaded and the
    // card keeps the picture it has.
    const std::string picture =
        takeoverPicture.empty() ? std::string(Str(profile->FrameImage())) : takeoverPicture;
    // A locked arena keeps the picture drawn at its lock's shape: the arena's own is drawn for the shorter
    // one.
    if (!picture.empty() && _featureLockController->IsUnlocked(Feature::Pvp, false)) {
        AssetUtil::LoadTextureAssetIntoRawImage(picture, _frameImageSingleAssetRegistry, fields.PvpPanelView);
    }

    const auto showcase = List(profile->ShowcaseItems());
    const size_t count = showcase.size();
    for (size_t i = 0; i < fields.PvpModeShowcaseItems.size(); ++i) {
        const auto& slot = fields.PvpModeShowcaseItems[i];
        // The bounds check comes first, so slots beyond the list get null and are hidden: with two
        // rewards and three slots, the third is switched off. A reward id that finds no item hides
        // its slot too.
        const auto* item = i < count ? _gamedataDc->GetInventoryItem(showcase[i]) : nullptr;
        if (item != nullptr) {
            slot->SetItem(item, int64_t{0});
            slot->HideLabel();
        }
        slot->GetSceneObject()->SetActive(item != nullptr);
    }
    // The row is as wide as its entries together: a slot width of 120 and three entries give 360.
    const float slotWidth = fields.PvpModeShowcaseItemSize->Size().x;
    fields.PvpModeShowcaseItemsNode->SetWidth(slotWidth * static_cast<float>(count));
}

void HomeBattleSelectionView::SetSocialPvpModesData(const Gamedata::BattleModeProfile* profile,
                                                    const std::string& takeoverPicture) {
    // Same precedence as for the arena, but a null profile is allowed here and simply offers no
    // picture. The separate registry keeps this picture apart from the arena's.
    const std::string picture = !takeoverPicture.empty() ? takeoverPicture
                                : profile != nullptr     ? std::string(Str(profile->FrameImage()))
                                                         : std::string();
    if (!picture.empty()) {
        AssetUtil::LoadTextureAssetIntoRawImage(picture, _socialPvpFrameImageSingleAssetRegistry,
                                                Fields().SocialPvpPanelView);
    }
}

void HomeBattleSelectionView::TickUpdate() {
    // The banner and the marker belong to the loaded template, so there is nothing to update
    // before it is there.
    if (!HasFields()) {
        return;
    }
    Fields().LtaBanner->TickUpdate();
    // Left open past the bonus's end, the choice says no more that the campaigns pay it.
    if (_bonusLootEnd && *_bonusLootEnd < Chronos::SyncedRealTimeUtc()) {
        // Clearing the end makes this run once; later ticks skip it until `SetLabels` stores
        // another end.
        _bonusLootEnd.reset();
        Fields().GrandBonusLootContainer->SetActive(false);
    }
}

// The background fades in while the cards pop up one after another. With the default spacing of
// 0.08 and time of 0.45, the third card starts at 0.16 s and ends at 0.61 s.
void HomeBattleSelectionView::PlayIntro() {
    auto& fields = Fields();
    _introSequences.push_back(
        Tweens::Fade(fields.BackgroundGroup, 1.0f, fields.FadeIntroDuration)->From(0.0f));
    for (size_t i = 0; i < fields.Cards.size(); ++i) {
        const auto& card = fields.Cards[i];
        // Set at once, as a card whose tween is still waiting out its delay would otherwise stand
        // there at full size.
        card->SetLocalScale(Vector3{0.0f, 0.0f, 0.0f});
        _introSequences.push_back(Tweens::Scale(card, 1.0f, fields.CardIntroTime)
                                      ->SetDelay(fields.CardIntroSpacing * static_cast<float>(i))
                                      ->SetEase(Ease::OutBounce));
    }
}

// The view enters no state itself; the controller handles the action and picks the state by its
// type.
void HomeBattleSelectionView::Send(DHomeBattleSelectionViewAction::Type type) {
    _dispatchSystem->Dispatch(DHomeBattleSelectionViewAction{type});
}

}  // namespace Taviolo
