/*
 * Adds to the shared results view what only a victory has: animated stars, recurring firework
 * sounds, and the button to the next battle. SetData must come before the view is shown, because
 * the stars are animated once, from the count it stored. The next battle's button is hidden when
 * no squad could meet its restriction, and greyed out when the entry cost is too high or the
 * server has refused the squad.
 */
#include "battle/results/battle_victory_view.h"

#include "battle/model/battle_restriction_evaluator.h"
#include "engine/core/strings.h"
#include "engine/ui/canvas_group.h"
#include "framework/badges/badging_controller.h"
#include "framework/text/text_util.h"
#include "framework/time/chronos.h"
#include "framework/util/engine_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/player_domain_controller.h"
#include "player/services/cost_controller.h"

namespace Taviolo {

REGISTER_VIEW(BattleVictoryView);

using enum DBattleResultsViewAction::Type;

void BattleVictoryView::ViewAssetLoaded() {
    ABattleResultsView::ViewAssetLoaded();
    _badgingController->RegisterBadges(Fields().Badges);
    Fields().SkipTutorialButton->Clicked.Add(
        {this, [this] { _dispatchSystem->Dispatch(DBattleVictoryViewAction{}); }});
    // Runs after the base has loaded and hides the next battle's button until a battle is known.
    SetCampaignProgressionData(nullptr, nullptr);
    _costController->Register(Fields().NextBattleButton, Choose(NextBattle));
    Fields().NextLimitedAttemptsContainer->SetActive(false);
}

void BattleVictoryView::ViewShuttingDown() {
    _costController->Unregister(Fields().NextBattleButton);
    _badgingController->UnregisterBadges(Fields().Badges);
    ABattleResultsView::ViewShuttingDown();
}

void BattleVictoryView::SetAllowNavigateAway(bool allow) {
    if (allow) {
        Fields().InventoryButton->Clicked.Add(Choose(Inventory));
        Fields().DailyActivitiesButton->Clicked.Add(Choose(DailyActivities));
        return;
    }
    // The buttons' row centres what is left of it, so that Continue comes to the middle.
    for (const Ref<Button>& button : {Fields().InventoryButton, Fields().DailyActivitiesButton}) {
        // Handlers are dropped as well as the button hidden, so no earlier permission stays wired.
        button->Clicked.Clear();
        if (const auto group = button->GetComponent<CanvasGroup>()) {
            group->SetAlpha(0);
        }
        EngineUtil::SetActive(button, false);
    }
}

void BattleVictoryView::SetAllowTutorialSkip(bool allow) {
    EngineUtil::SetActive(Fields().SkipTutorialButton, allow);
}

void BattleVictoryView::SetData(const BattleResultsGameState::TransitionContext& context) {
    ABattleResultsView::SetData(context);
    Fields().StarsContainer->SetActive(context.ShowStars);
    if (context.ShowStars) {
        // Without a row of stars the count keeps its initial 0, which AnimateStars takes as
        // nothing to play.
        _starCount = context.Stars;
    }
}

// --- The next battle

void BattleVictoryView::SetCampaignProgressionData(const Gamedata::BattleNode* current,
                                                   const Gamedata::BattleNode* next) {
    // Stored before SetCurrentNode, whose call to the overridden UpdateCostButtons reads it to
    // enable or grey out the next battle's button.
    _nextCampaignNode = next;
    EngineUtil::SetActive(Fields().NextBattleButton, next != nullptr && CanFieldASquad(*next));
    ShowEntryCost(Fields().NextBattleButton, next);
    SetCurrentNode(current);
}

bool BattleVictoryView::CanFieldASquad(const Gamedata::BattleNode& node) const {
    // Restriction 0 means the battle has none, so no lookup is made. Otherwise the whole inventory
    // of units and spells is tested, not the squad just used.
    return node.BattleRestriction() == 0 || BattleRestrictionEvaluator::PlayerInventoryPassesRestriction(
                                                _playerDC->GetUnitInventory(), _playerDC->GetSpellInventory(),
                                                _gamedataDC->GetBattleRestriction(node.BattleRestriction()));
}

void BattleVictoryView::UpdateCostButtons() {
    ABattleResultsView::UpdateCostButtons();
    // A refusal outranks the purse. The flag is never set back, so it holds for the life of this
    // view.
    if (_nextBattleRefused) {
        Fields().NextBattleButton->SetInteractable(false);
    } else {
        EnableIfAffordable(Fields().NextBattleButton, _nextCampaignNode);
    }
}

void BattleVictoryView::HandleDispatchAction(DNextBattleButtonDisableAction) {
    _nextBattleRefused = true;
    Fields().NextBattleButton->SetInteractable(false);
}

void BattleVictoryView::SetCampaignLimitedAttemptInfo(uint32_t currentAttempts, uint32_t nextAttempts) {
    const auto show = [](const Ref<SceneObject>& counter, const Ref<Label>& label, uint32_t attempts) {
        // Two values hide the counter: 0 and the marker for a battle without game data, whose
        // number would otherwise be shown as a huge count. With 3 and 0, the replay counter shows
        // 3 and the next battle's stays hidden.
        counter->SetActive(attempts != 0 && attempts != UNKNOWN_ATTEMPTS);
        TextUtil::SetNumber(label, attempts);
    };
    show(Fields().ReplayLimitedAttemptsContainer, Fields().ReplayLimitedAttemptsLabel, currentAttempts);
    show(Fields().NextLimitedAttemptsContainer, Fields().NextLimitedAttemptsLabel, nextAttempts);
}

// --- The celebration

void BattleVictoryView::ViewShown() {
    ABattleResultsView::ViewShown();
    // Starts the countdown, so the first firework sounds one full interval after the view appears.
    // Until then the timer holds the largest float, and ticks play nothing.
    _fireworkTimer = Fields().FireworkAudioPlayTimeS;
    AnimateStars();
}

void BattleVictoryView::AnimateStars() {
    Ref<AnimationClip> clip;
    // The list starts at one star, so 3 stars use entry 2. A count of 0, or one beyond the list,
    // leaves the clip null.
    if (_starCount > 0 && IsValidIndex(Fields().AnimatedStars, _starCount - 1)) {
        const AnimatedStar& animation = Fields().AnimatedStars[_starCount - 1];
        clip = animation.AnimationClip;
        // The shortest of the three sets the limit, so no index runs past a list: 3 stars with 3
        // delays but 2 sounds play 2.
        const size_t sounds = std::min(
            {animation.StarAudioDelay.size(), Fields().StarAudio.size(), static_cast<size_t>(_starCount)});
        for (size_t star = 0; star < sounds; ++star) {
            // Held weakly, so a sound still waiting does not keep a closed view alive.
            _procrastinator->Delay(
                {Weak{this}, [this, star] { DispatchAudioPlay(Fields().StarAudio[star]); }},
                animation.StarAudioDelay[star]);
        }
    }
    // The clip is optional even in a valid entry: its sounds may be scheduled while the animation
    // object is hidden.
    if (clip) {
        Fields().StarsAnimation->Play(clip);
    } else {
        EngineUtil::SetActive(Fields().StarsAnimation, false);
    }
}

void BattleVictoryView::TickUpdate() {
    _fireworkTimer -= Chronos::DeltaTimeS();
    if (_fireworkTimer <= 0.0f) {
        DispatchAudioPlay(Fields().FireworkAudio);
        // Restarted in full rather than topped up, so a long frame gives one sound and not a
        // burst: at 0.7 a frame of 2 seconds brings the timer to -1.3, plays once and returns to
        // 0.7.
        _fireworkTimer = Fields().FireworkAudioPlayTimeS;
    }
}

/// "*item:ID" names the tile of a reward.
Ref<RectTransform> BattleVictoryView::GetDynamicPointAtObject(std::string_view pointAtId) {
    const std::vector<std::string> parts = Strings::Split(pointAtId, ':');
    if (parts.size() == 2 && parts[0] == "*item") {
        const std::optional<uint64_t> itemId = Strings::Parse<uint64_t>(parts[1]);
        for (int index = 0; index < std::ssize(_rewards); ++index) {
            const auto row = Fields().RewardsScrollRect->GetItem(index);
            // A reward without a row is passed over, and the first match wins. An ID that does not
            // parse is an empty optional, which equals no reward, so the search ends in the base
            // view.
            if (row && _rewards[index]->id() == itemId) {
                return row->GetComponent<RectTransform>();
            }
        }
    }
    return ABattleResultsView::GetDynamicPointAtObject(pointAtId);
}

}  // namespace Taviolo
