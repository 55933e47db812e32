/*
 * Fills a club's score card either from the running war, looked up by team, or from values handed
 * in for a battle's results. Both paths end in SetScore, which sets the number and the fill bar at
 * once. AnimateToScore instead starts two counting labels, and OnLateUpdate then moves the bar
 * along with the score label frame by frame. Initialize must come first, as it supplies the
 * controllers and the avatar registry; Shutdown drops them again.
 */
#include "social/club_war/widgets/club_war_team_hud_widget.h"

#include <algorithm>
#include <cmath>

#include "app/kit/widgets/ui_color_palette.h"
#include "engine/scene/scene_object.h"
#include "engine/text/literal_text.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "framework/views/widget_dependency_container.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/server_enums.h"
#include "social/club_war/model/club_war_actions.h"
#include "social/club_war/model/club_war_domain_controller.h"

namespace Taviolo {

REGISTER_TYPE(ClubWarTeamHudWidget);

namespace {

constexpr float SECONDS_PER_MINUTE = 60.0f;

}  // namespace

void ClubWarTeamHudWidget::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _dispatch = dependencies->DispatchSystem();
    _gamedataDc = dependencies->Resolve<GamedataDomainController>();
    _clubWarDc = dependencies->Resolve<ClubWarDomainController>();
    _locManager = dependencies->LocManager();
    _clubAvatarRegistry = dependencies->CreateNewSingleAssetRegistry();
    // The gain stays hidden until AnimateToScore has one to count, and the rate until SetTeam has
    // worked it out.
    _scoreGainedLabel->GetSceneObject()->SetActive(false);
    _pointRateLabel->GetSceneObject()->SetActive(false);
    _pointRateBonusRoot->SetActive(false);
    if (_clickHandler) {
        _clickHandler->Clicked.Add({this, &ClubWarTeamHudWidget::Clicked});
    }
}

void ClubWarTeamHudWidget::Shutdown() {
    // The registry is unloaded while the reference to it is still held; the null references below
    // are what the other methods test before using a controller.
    if (_clubAvatarRegistry) {
        _clubAvatarRegistry->Unload();
    }
    _dispatch = nullptr;
    _gamedataDc = nullptr;
    _clubWarDc = nullptr;
    _locManager = nullptr;
    _clubAvatarRegistry = nullptr;
    if (_clickHandler) {
        _clickHandler->Clicked.Clear();
    }
}

void ClubWarTeamHudWidget::Clicked() {
    // Before a team has been set there is no club id, so a tap sends nothing.
    if (_dispatch && !_clubId.empty()) {
        _dispatch->Dispatch(
            DClubWarTeamHudWidgetAction{DClubWarTeamHudWidgetAction::ActionType::Clicked, _clubId});
    }
}

void ClubWarTeamHudWidget::SetTeam(Gamedata::ClubWarTeam team) {
    // Without the war's controller, as before Initialize or after Shutdown, the card is hidden
    // just as for a team with no club.
    const auto club = _clubWarDc ? _clubWarDc->GetClubForTeam(team) : nullptr;
    if (!club) {
        GetSceneObject()->SetActive(false);
        return;
    }
    // Brings the card back if an earlier call found no club and hid it.
    GetSceneObject()->SetActive(true);
    _clubId = club->club().id();
    SetClubInfo(club->club().name(), club->club().settings().avatar_id());
    _background->SetColor(
        _uiColors->GetColorForClubWarTeam(EnumFromServer<Gamedata::ClubWarTeam>(club->gd_team_id())));
    _nodesLabel->SetText(std::to_string(_clubWarDc->NumNodesOwnedByTeam(team)));
    // The overload for battle results hides this label and the row below, so both are switched on
    // again here.
    _nodesLabel->GetSceneObject()->SetActive(true);
    if (_warStatsRow) {
        _warStatsRow->SetActive(true);
    }
    SetScore(club->score(), true);
    // PointsPerSecond sets this flag along with the rate it returns.
    bool bonusEnabled = false;
    const float pointsPerSecond = _clubWarDc->PointsPerSecond(team, bonusEnabled);
    // Rounds down to whole points and never shows a negative rate: 0.33 a second is 19.8 a minute
    // and reads 19.
    const auto pointsPerMinute =
        static_cast<int64_t>(std::max(0.0f, std::floor(pointsPerSecond * SECONDS_PER_MINUTE)));
    _pointRateLabel->SetText(_locManager->Localize("CLUB_WAR_POINTS_PER_MINUTE", pointsPerMinute));
    _pointRateLabel->GetSceneObject()->SetActive(true);
    _pointRateBonusRoot->SetActive(bonusEnabled);
}

void ClubWarTeamHudWidget::SetTeam(const Serverproto::ClubProfileSimple& club, Gamedata::ClubWarTeam team,
                                   uint64_t score) {
    _clubId = club.id();
    SetClubInfo(club.name(), club.avatar_id());
    _background->SetColor(_uiColors->GetColorForClubWarTeam(team));
    // A battle's results carry no count of bases held and no rate: the card shows neither, rather than an
    // empty flag or an empty line.
    _nodesLabel->GetSceneObject()->SetActive(false);
    if (_warStatsRow) {
        _warStatsRow->SetActive(false);
    }
    SetScore(score, true);
}

void ClubWarTeamHudWidget::SetClubInfo(std::string_view name, uint64_t avatarId) {
    _clubNameLabel->SetText(LiteralText(name));
    const Gamedata::InventoryItem* item = _gamedataDc ? _gamedataDc->GetInventoryItem(avatarId) : nullptr;
    // The name is already set by now; an avatar id with no inventory item only leaves the picture
    // as it is.
    if (item == nullptr) {
        return;
    }
    AssetUtil::LoadTextureAssetIntoRawImage(Str(item->Icon()), _clubAvatarRegistry, _clubAvatarImage, 1.0f);
}

void ClubWarTeamHudWidget::SetScore(uint64_t score, bool setLabel) {
    _currentScore = score;
    // OnLateUpdate passes false because there the score comes from the label itself, and writing
    // it back would disturb the count. With true, start and end are equal, so the label shows the
    // score without counting.
    if (setLabel) {
        _scoreLabel->SetTallyValues(score, score);
        _scoreLabel->FastForward();
    }
    // The war's own threshold, also on a battle's results, when the war's screen has let the war go.
    const int threshold = _clubWarDc ? _clubWarDc->WinConditionPointThreshold() : 0;
    // A threshold below 1 gives an empty bar and avoids dividing by zero; 250 points of 1000 fill
    // a quarter.
    _scoreFillImage->SetFillAmount(threshold >= 1 ? static_cast<float>(score) / static_cast<float>(threshold)
                                                  : 0.0f);
}

void ClubWarTeamHudWidget::AnimateToScore(uint64_t newScore) {
    if (newScore == _currentScore) {
        return;
    }
    // A lower score counts no gain: the difference would wrap.
    const uint64_t gained = newScore > _currentScore ? newScore - _currentScore : 0;
    _scoreGainedLabel->SetDuration(_tallyDuration);
    // From 100 to 160 the gain runs from 60 down to 0 while the score runs from 100 up to 160,
    // both over the same duration.
    _scoreGainedLabel->SetTallyValues(gained, 0);
    _scoreGainedLabel->GetSceneObject()->SetActive(true);
    _scoreLabel->SetDuration(_tallyDuration);
    // OnLateUpdate keeps the current score at the value last shown, so a call in mid-count goes on
    // from there: at 130 on the way to 160, a new score of 200 counts from 130 with a gain of 70.
    _scoreLabel->SetTallyValues(_currentScore, newScore);
    _scoreGainedLabel->Tally();
    _scoreLabel->Tally();
}

void ClubWarTeamHudWidget::OnLateUpdate() {
    // Once more on the frame the count ends, so that the bar stops at the score the label shows.
    if (_scoreLabel->IsTallying() || _followingTally) {
        SetScore(_scoreLabel->GetCurrentValue(), false);
        // Updated only after SetScore, so the flag is still set on the first frame after the count
        // has ended and that frame's final value reaches the bar.
        _followingTally = _scoreLabel->IsTallying();
    }
    // AnimateToScore shows this label and starts its count in the same call, so one that is shown
    // but not counting has finished.
    if (_scoreGainedLabel->GetSceneObject()->IsActiveSelf() && !_scoreGainedLabel->IsTallying()) {
        _scoreGainedLabel->GetSceneObject()->SetActive(false);
    }
}

}  // namespace Taviolo
