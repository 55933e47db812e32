/*
 * Fills the level-up popup with the new level, the gained items, the raised energy caps, the
 * unlocked features and a placard card. SetData drives it: it builds the reward and feature
 * vectors, starts the lists that read them by index, and requests the card, which may arrive
 * later. The canvas stays hidden until the intro timeline stops playing. Closing clears the
 * pending level-up, and shutdown releases the lists and the card assets.
 */
#include "player/level_up/player_level_up_view.h"

#include <algorithm>

#include "app/services/feature_lock_controller.h"
#include "engine/core/saturating.h"
#include "engine/ui/layout_element.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/text/text_util.h"
#include "framework/util/engine_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/hud_actions.h"
#include "net/proto_util.h"
#include "player/item_details/inventory_item_details_controller.h"
#include "player/model/item_actions.h"
#include "player/model/level_up_actions.h"
#include "player/model/player_domain_controller.h"
#include "player/widgets/inventory_item_list_item.h"

namespace Taviolo {
namespace {

using Feature = Gamedata::LockableFeature;

/// The cap of an energy at a level: row L serves level L, and the last row every level above it.
uint32_t CapAt(const Gamedata::EnergyConstants* energy, int64_t level) {
    // Missing constants are treated as an empty table, which gives a cap of 0 and so no increase
    // line.
    const auto rows = List(energy ? energy->LevelConstants() : nullptr);
    if (rows.empty()) {
        return 0;
    }
    const int64_t last = static_cast<int64_t>(rows.size()) - 1;
    // With 3 rows, level 1 reads row 1, level 5 reads row 2, and a negative level reads row 0.
    return rows[static_cast<size_t>(std::clamp<int64_t>(level, 0, last))]->GeneratedCap();
}

}  // namespace

REGISTER_VIEW(PlayerLevelUpView);

void PlayerLevelUpView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    _dispatchSystem->Register(this);
}

void PlayerLevelUpView::ViewShuttingDown() {
    _dispatchSystem->Unregister(this);
    // Shutdown can come before the fields exist, so the lists are only touched when they do.
    if (HasFields()) {
        Fields().RewardsScrollRect->Shutdown();
        Fields().UnlockedFeaturesScrollRect->Shutdown();
    }
    _cardRegistry->Unload();
    APopupView::ViewShuttingDown();
}

void PlayerLevelUpView::ClosePopupView() {
    // Cleared before the closed action goes out, so whoever reacts to it no longer finds this
    // level-up pending.
    _playerDomainController->ClearPendingPlayerLevelUp();
    APopupView::ClosePopupView();
    _dispatchSystem->Dispatch(DPlayerLevelUpPopupClosed{});
}

void PlayerLevelUpView::HandleDispatchAction(DInventoryItemListItemAction action) {
    // Rows of other lists send the same action; only those from the rewards list are answered
    // here.
    if (action.OwnerIdentifier != Fields().RewardsScrollRect) {
        return;
    }
    _dispatchSystem->Dispatch(InventoryItemDetailsController::Request(action.ItemId, false));
}

void PlayerLevelUpView::SetData(const Serverproto::PlayerLevelUp& levelUpData,
                                const std::vector<Gamedata::LockableFeature>& unlockedFeatures) {
    auto& fields = Fields();
    const auto& constants = _gamedataDc->Constants();
    // Signed, so that level - 1 and the comparisons below also work for level 0, where unsigned
    // arithmetic would wrap.
    const int64_t level = Saturating::Cast<int64_t>(levelUpData.player_level());
    TextUtil::SetNumber(fields.LevelLabel, level);

    // The experience item is what raised the level, so it is left out of the rewards along with
    // every entry that is not a gain.
    const uint64_t xpItemId = OrEmpty(constants.PlayerLevelTable()).XpInventoryItem();
    _rewards.clear();
    for (const auto& item : levelUpData.inventory_delta().items()) {
        if (item.id() != xpItemId && ProtoUtil::IsGain(item)) {
            _rewards.push_back(Share(item));
        }
    }
    fields.RewardsScrollRect->Initialize({this, &PlayerLevelUpView::BindRewardListItem},
                                         {this, &PlayerLevelUpView::InitializeRewardListItem},
                                         static_cast<int>(_rewards.size()));
    fields.RewardsContent->SetActive(!_rewards.empty());

    // A reply may raise several levels at once, and a newer level-up may replace one not yet shown: the
    // caps are compared with the level before all of them.
    const auto before = static_cast<int64_t>(_playerDomainController->LevelBeforePendingLevelUp());
    // With 3 before and 5 now, the caps are compared from 3. A stored level of 0, or one not below
    // the new level, is unusable, so the comparison starts one level down: 4 for level 5.
    const int64_t fromLevel = before > 0 && before < level ? before : level - 1;
    _featureLines = BuildFeatureLines(level, fromLevel, unlockedFeatures);
    if (!_featureLines.empty()) {
        fields.UnlockedFeaturesScrollRect->Initialize({this, &PlayerLevelUpView::BindUnlockedFeatureListItem},
                                                      nullptr, static_cast<int>(_featureLines.size()));
    }
    // Runs after the list is initialized, since it measures the height of the list's content.
    FitFeatureLines();

    LoadPlacardAsset(level, constants);
    _dispatchSystem->Dispatch(DPlayerLevelUpPopupShown{});

    // Hidden now and shown again by the routine once the timeline has stopped; without that
    // routine the canvas would stay hidden.
    fields.Canvas->SetActive(false);
    const Ref<TimelineDirector> director = fields.TimelineDirector;
    const Ref<SceneObject> canvas = fields.Canvas;
    // The lambdas hold their own Refs, so the routine does not go through Fields in later frames.
    // A missing director counts as not playing, and the canvas then appears after the first wait.
    _component->StartRoutine(ExecuteAfterCondition([director] { return director && director->IsPlaying(); },
                                                   {canvas, [canvas] { canvas->SetActive(true); }}));
}

/// The lines' list is as tall as its lines, up to the height that its template gives it (past which they
/// scroll), so that the rewards follow the last line with no empty band above them; without lines it makes
/// no room at all.
void PlayerLevelUpView::FitFeatureLines() {
    const Ref<WrappedScrollRect>& list = Fields().UnlockedFeaturesScrollRect;
    const Ref<LayoutElement> element = list->GetSceneObject()->GetComponent<LayoutElement>();
    if (!element) {
        return;
    }
    // A negative value means the template's height has not been read yet. It must be read only
    // once, because the preferred height is overwritten below and a later read would take the
    // fitted height as the limit.
    if (_mostFeatureLinesHeight < 0.0f) {
        _mostFeatureLinesHeight = element->Sizes(Axis::Vertical).Preferred;
    }
    list->GetSceneObject()->SetActive(!_featureLines.empty());
    const float lines = _featureLines.empty() ? 0.0f : list->Content()->Size().y;
    // With a template height of 300, lines of 120 give 120 and lines of 420 give 300. If the
    // template sets no height, the value is still negative and the lines are not limited.
    const float height = _mostFeatureLinesHeight < 0.0f ? lines : std::min(lines, _mostFeatureLinesHeight);
    // Minimum and preferred height are set alike, so a minimum left over from the template cannot
    // hold the list open when it has fewer lines or none.
    element->SetMinHeight(height);
    element->SetPreferredHeight(height);
}

std::vector<std::pair<PlayerLevelUpView::LevelUpRewardType, std::string>>
PlayerLevelUpView::BuildFeatureLines(int64_t level, int64_t fromLevel,
                                     const std::vector<Gamedata::LockableFeature>& unlockedFeatures) const {
    std::vector<std::pair<LevelUpRewardType, std::string>> lines;
    const auto* pve = _gamedataDc->GetPveEnergyConstants();
    const uint32_t pveOld = CapAt(pve, fromLevel);
    // Both caps go through the same clamp, so two levels beyond the end of the table read the same
    // row and give no line.
    const uint32_t pveNew = CapAt(pve, level);
    // A cap that falls with the level is damaged data; an increase by the difference would wrap past 4
    // billion.
    if (pveNew > pveOld) {
        // The text receives the new cap and the gain: a rise from 60 to 64 passes 64 and 4.
        lines.emplace_back(LevelUpRewardType::PveEenrgy,
                           _lm->Localize("PLAYER_LEVEL_UP_PVE_ENERGY_INCREASE", pveNew, pveNew - pveOld));
    }
    if (_featureLockController->IsUnlocked(Feature::GrandCampaign, false)) {
        const auto* grand = _gamedataDc->GetGrandCampaignEnergyConstants();
        const uint32_t grandOld = CapAt(grand, fromLevel);
        const uint32_t grandNew = CapAt(grand, level);
        // When the campaign opened with this very level-up, the player had no earlier cap to
        // compare with, so the increase is left out and only the unlock is listed.
        const bool campaignJustOpened = std::find(unlockedFeatures.begin(), unlockedFeatures.end(),
                                                  Feature::GrandCampaign) != unlockedFeatures.end();
        if (grandNew > grandOld && !campaignJustOpened) {
            lines.emplace_back(LevelUpRewardType::GrandEnergy,
                               _lm->Localize("PLAYER_LEVEL_UP_GRAND_CAMPAIGN_ENERGY_INCREASE", grandNew,
                                             grandNew - grandOld));
        }
    }
    for (const Feature feature : unlockedFeatures) {
        const auto* entry = _gamedataDc->GetLockableFeatureEntry(feature);
        const std::string_view nameKey = entry ? Str(entry->NameKey()) : std::string_view{};
        // A feature without an entry or a name key has no text to show, so it adds no line and the
        // list can be shorter than the input.
        if (!nameKey.empty()) {
            lines.emplace_back(LevelUpRewardType::Unlock, _lm->Localize(nameKey));
        }
    }
    return lines;
}

std::string PlayerLevelUpView::GetPlacardAsset(int64_t playerLevel, const Gamedata::Constants& constants) {
    for (const auto* placard : List(constants.LevelupPlacardAssets())) {
        // The first match wins, so the entries must be sorted by rising maximum level. With maxima
        // 10 and 20, level 10 takes the first and level 11 the second; level 21 matches none and
        // returns an empty string.
        if (placard->MaxPlayerLevel() >= playerLevel) {
            return std::string(Str(placard->PlacardAsset()));
        }
    }
    return {};
}

void PlayerLevelUpView::LoadPlacardAsset(int64_t playerLevel, const Gamedata::Constants& constants) {
    const std::string asset = GetPlacardAsset(playerLevel, constants);
    if (asset.empty()) {
        // No placard covers this level, so the default card is used without a load.
        PlaceCard(nullptr);
        return;
    }
    _cardRegistry->GetAsset(asset, false, {this, [this](const Ref<AssetHandle>& handle) {
                                               // A null handle from the load also leads to the
                                               // default card, so the popup is never left without
                                               // one.
                                               PlaceCard(handle ? handle->GetAsset<SceneObject>() : nullptr);
                                           }});
}

void PlayerLevelUpView::PlaceCard(const Ref<SceneObject>& loaded) {
    auto& fields = Fields();
    Ref<SceneObject> card = loaded;
    if (card) {
        // Only a loaded card is moved under CardRoot; the default card stays where the layout has
        // it and just needs activating.
        EngineUtil::SetParentAndResetTransform(card->GetTransform(), fields.CardRoot->GetTransform());
    } else {
        card = fields.DefaultCard;
        card->SetActive(true);
    }
    // Applied after the parent change, which resets the transform and would otherwise undo the
    // scale. The default card gets the same scale.
    card->GetTransform()->SetLocalScale(Vector3{fields.CardScale, fields.CardScale, fields.CardScale});
}

Routine PlayerLevelUpView::ExecuteAfterCondition(std::function<bool()> condition, Action action) {
    // The condition is first checked at the end of a frame, which gives the timeline time to
    // start; checked at once, it could look as if it had already finished. Both parameters are
    // taken by value, so the coroutine keeps its own copies across the waits.
    co_await Wait::EndOfFrame{};
    while (condition()) {
        co_await Wait::NextFrame{};
        co_await Wait::EndOfFrame{};
    }
    action();
}

void PlayerLevelUpView::InitializeRewardListItem(const Ref<WrappedScrollRectListItem>& row) {
    // The scroll rect becomes the row's owner, which HandleDispatchAction later compares with.
    Cast<InventoryItemListItem>(row)->Initialize(WidgetDependencies(), Fields().RewardsScrollRect);
}

void PlayerLevelUpView::BindRewardListItem(const Ref<WrappedScrollRectListItem>& row, int index) {
    // at() throws for an index outside _rewards, so the list's row count must match the vector's
    // size.
    const auto& reward = *_rewards.at(static_cast<size_t>(index));
    Cast<InventoryItemListItem>(row)->SetItem(_gamedataDc->GetInventoryItem(reward.id()),
                                              static_cast<int64_t>(reward.count()));
}

void PlayerLevelUpView::BindUnlockedFeatureListItem(const Ref<WrappedScrollRectListItem>& row, int index) {
    // Binds by reference, so no text is copied; _featureLines must not change while the row is
    // being filled.
    const auto& [type, text] = _featureLines.at(static_cast<size_t>(index));
    Cast<PlayerLevelUpFeatureUnlockedListItem>(row)->SetData(type, text);
}

}  // namespace Taviolo
