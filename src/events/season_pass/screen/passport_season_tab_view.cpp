/*
 * Fills and updates the frame around the season pass's tabs. ViewAssetLoaded makes the countdown
 * and connects the buttons, then SetPassportSeason fills in the season and the state of both
 * passes, and TickUpdate keeps the week and the countdown current. Clicks and the end of the
 * season leave as DPassportSeasonTabViewAction, so the view itself opens no popup and changes no
 * state. SetPassportSeason needs the loaded view, since it uses the countdown made there.
 */
#include "events/season_pass/screen/passport_season_tab_view.h"

#include "events/season_pass/widgets/passport_season_xp_container.h"
#include "framework/assets/asset_registry.h"
#include "framework/assets/asset_util.h"
#include "framework/controls/label_button.h"
#include "framework/localization/localization_manager.h"
#include "framework/tabs/tab.h"
#include "framework/views/view_component.h"
#include "framework/widgets/timer_label.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "player/model/player_domain_controller.h"

namespace Taviolo {

REGISTER_VIEW(PassportSeasonTabView);

namespace {

// Positions in the tab group, equal to the values of PassportSeasonGameState::Tab. A change to the
// order of the tabs has to be made in both places.
constexpr int LEVELS_TAB = 0;
constexpr int ACTIVITIES_TAB = 1;

}  // namespace

void PassportSeasonTabView::ViewAssetLoaded() {
    auto& fields = Fields();
    _timerLabel = New<TimerLabel>(fields.TimerLabel, WidgetDependencies());
    fields.InfoButton->Clicked.Add({this, &PassportSeasonTabView::InfoClicked});
    fields.UpgradeToGoldButton->Clicked.Add({this, &PassportSeasonTabView::UpgradeToGoldClicked});
    fields.UpgradeToPlatinumButton->Clicked.Add({this, &PassportSeasonTabView::UpgradeToPlatinumClicked});
}

// Undoes ViewAssetLoaded while the fields can still be reached, and leaves the base class for
// last. Clearing _timerLabel also turns any later TickUpdate into a no-op.
void PassportSeasonTabView::ViewShuttingDown() {
    auto& fields = Fields();
    fields.InfoButton->Clicked.RemoveAllOf(this);
    fields.UpgradeToGoldButton->Clicked.RemoveAllOf(this);
    fields.UpgradeToPlatinumButton->Clicked.RemoveAllOf(this);
    if (fields.XpContainer) {
        fields.XpContainer->Shutdown();
    }
    _timerLabel = nullptr;
    ATabView::ViewShuttingDown();
}

void PassportSeasonTabView::SetPassportSeason(PassportSeasonUtility::Season season, bool hasGold,
                                              bool hasPlatinum, uint32_t platinumLevelRequirement) {
    // The season must not be null here; the controller returns before this call when none is
    // active.
    const auto& seasonData = Require(season);
    auto& fields = Fields();
    // Kept for the alert that UpgradeToPlatinumClicked shows later.
    _platinumLevelRequirement = platinumLevelRequirement;
    _timerLabel->SetExpireTimeUtc(PassportSeasonUtility::GetEndTimeUtc(season));

    for (const auto& object : fields.PassholderNotActivatedObjects) {
        object->SetActive(!hasGold);
    }
    for (const auto& object : fields.PassholderActivatedObjects) {
        object->SetActive(hasGold);
    }
    fields.SeasonNameLabel->SetText(_lm->Localize(Str(seasonData.NameKey())));
    if (fields.XpContainer) {
        fields.XpContainer->Initialize(WidgetDependencies(), season);
    }
    // Stored before ShowWeek, which reads the week from _season.
    _season = season;
    ShowWeek();

    if (const auto* gold = _gamedataDC->GetInventoryItem(seasonData.PassportItem())) {
        AssetUtil::LoadTextureAssetIntoRawImage(Str(gold->Icon()), _assetRegistry, fields.GoldItemImage);
    }
    const uint64_t platinumItem = seasonData.PlatinumPassportItem();
    // An item id of 0 means that the season has no platinum pass: its picture is not loaded, and
    // its button is hidden further down.
    if (platinumItem != 0) {
        if (const auto* platinum = _gamedataDC->GetInventoryItem(platinumItem)) {
            AssetUtil::LoadTextureAssetIntoRawImage(Str(platinum->Icon()), _assetRegistry,
                                                    fields.PlatinumItemImage);
        }
    }

    if (fields.PassportImageFrame) {
        fields.PassportImageFrame->SetColor(hasGold ? Color::White()
                                                    : fields.PassportImageFrameNotActivatedColor);
    }
    fields.PassportImage->SetColor(hasGold ? Color::White() : fields.PassportImageNotActivatedColor);
    AssetUtil::LoadTextureAssetIntoRawImage(Str(seasonData.ActivityBannerImage()), _assetRegistry,
                                            fields.PassportImage);

    fields.UpgradeToGoldButton->GetSceneObject()->SetActive(!hasGold);
    const auto& platinumButton = fields.UpgradeToPlatinumButton;
    platinumButton->GetSceneObject()->SetActive(!hasPlatinum && platinumItem != 0);
    // The requirement is inclusive: with a requirement of 30, level 30 enables the button, while
    // level 29 disables it and puts the requirement on its label. When the level is reached, the
    // label keeps the text it has.
    const bool reachesRequirement = _playerDC->Record().level() >= platinumLevelRequirement;
    platinumButton->SetInteractable(reachesRequirement);
    if (!reachesRequirement) {
        platinumButton->GetLabel()->SetText(
            _lm->Localize("PASSPORT_SEASON_PLATINUM_LEVEL_REQUIREMENT", platinumLevelRequirement));
    }
}

void PassportSeasonTabView::ShowWeek() {
    // Remembers the week that the label reads, so that TickUpdate sets the text only when the week
    // changes.
    _shownWeek = PassportSeasonUtility::GetCurrentWeek(_season);
    Fields().WeekNameLabel->SetText(_lm->Localize("PASSPORT_SEASON_WEEK_TITLE", _shownWeek));
}

void PassportSeasonTabView::TickUpdate() {
    // Once the countdown has expired nothing more is done, so the expiry below is dispatched on
    // the one tick that crosses the end, not on each tick after it.
    if (!_timerLabel || _timerLabel->HasExpired()) {
        return;
    }
    // If the label reads week 2 and the utility now returns 3, ShowWeek writes 3 and stores it,
    // and the next tick finds them equal.
    if (_season && PassportSeasonUtility::GetCurrentWeek(_season) != _shownWeek) {
        ShowWeek();
    }
    _timerLabel->TickUpdate();
    if (_timerLabel->HasExpired()) {
        Dispatch(DPassportSeasonTabViewAction::Type::SeasonExpired);
    }
}

// Turns an id into the transform of a tab's button: "*tab_activities" gives index 1. Any other id
// gives -1 and so null, as does a tab that the group doesn't have.
Ref<RectTransform> PassportSeasonTabView::GetDynamicPointAtObject(std::string_view pointAtId) {
    const int tab = pointAtId == "*tab_levels"       ? LEVELS_TAB
                    : pointAtId == "*tab_activities" ? ACTIVITIES_TAB
                                                     : -1;
    if (tab < 0) {
        return nullptr;
    }
    const auto found = GetTabGroup()->GetTab(tab);
    return found ? Cast<RectTransform>(found->GetTransform()) : nullptr;
}

void PassportSeasonTabView::InfoClicked() {
    Dispatch(DPassportSeasonTabViewAction::Type::InfoClicked);
}

void PassportSeasonTabView::UpgradeToGoldClicked() {
    Dispatch(DPassportSeasonTabViewAction::Type::UpgradeToGold);
}

void PassportSeasonTabView::UpgradeToPlatinumClicked() {
    // Clicks are handled in both states of the button. Below the required level, the player gets
    // an alert with the requirement instead of the purchase preview.
    if (Fields().UpgradeToPlatinumButton->IsInteractable()) {
        Dispatch(DPassportSeasonTabViewAction::Type::UpgradeToPlatinum);
        return;
    }
    _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize("PASSPORT_SEASON_PLATINUM_LEVEL_REQUIREMENT"),
                                               DAlertTextViewConfig::Negative,
                                               static_cast<float>(_platinumLevelRequirement)});
}

void PassportSeasonTabView::Dispatch(DPassportSeasonTabViewAction::Type type) {
    _dispatchSystem->Dispatch(DPassportSeasonTabViewAction{type});
}

}  // namespace Taviolo
