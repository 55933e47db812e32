/*
 * Runs the screen that sets two squads side by side before a battle. Initialize fills both panels
 * according to the match type and has to come before the view is shown, because ViewShown animates
 * the cards that it put there. StartTransitionIntoBattle then takes the screen apart in timed
 * steps and calls back to its caller.
 */
#include "battle/widgets/remote_battle_state_transition_view.h"

#include "engine/animation/timeline/timeline_director.h"
#include "engine/tween/tweens.h"
#include "framework/util/engine_util.h"

namespace Taviolo {

REGISTER_VIEW(RemoteBattleStateTransitionView);

namespace {

using ExtraCardDisplay = RemoteBattlePlayerSquadWidget::ExtraCardDisplay;

/// Spells are a secret only from an opponent who plays live.
ExtraCardDisplay GetCardDisplay(Serverproto::MatchType matchType) {
    // A match type not named here falls to the backs, so a new one keeps its spells hidden until
    // it is added.
    const bool isOpen = matchType == Serverproto::COOP || matchType == Serverproto::KOTH ||
                        matchType == Serverproto::CLUB_WAR;
    return isOpen ? ExtraCardDisplay::CardFronts : ExtraCardDisplay::CardBacks;
}

}  // namespace

void RemoteBattleStateTransitionView::ViewAssetLoaded() {
    for (const auto& panel : Panels()) {
        panel->Initialize(WidgetDependencies());
    }
}

void RemoteBattleStateTransitionView::ViewShuttingDown() {
    for (const auto& panel : Panels()) {
        panel->Shutdown();
    }
}

void RemoteBattleStateTransitionView::Initialize(Serverproto::MatchType matchType,
                                                 const std::optional<VersusSquad>& local,
                                                 const std::optional<VersusSquad>& remote) {
    // SOCIAL_PVP gets neither icon, COOP its own, and the other types the versus icon.
    Fields().VersusIcon->SetActive(matchType != Serverproto::COOP && matchType != Serverproto::SOCIAL_PVP);
    Fields().CoopIcon->SetActive(matchType == Serverproto::COOP);
    // Both panels get the same display, so in PVP the player's own spells show their backs too.
    // Either squad may be absent.
    Fields().LocalPlayerContainer->SetPlayerData(local, GetCardDisplay(matchType));
    Fields().RemotePlayerContainer->SetPlayerData(remote, GetCardDisplay(matchType));
    for (const auto& panel : Panels()) {
        panel->ShowPvpStats(matchType == Serverproto::PVP);
    }
    // Places on the hill count from 1: a practice against a friend's defence holds none, and shows none.
    const auto showsRank = [matchType](const std::optional<VersusSquad>& squad) {
        return matchType == Serverproto::KOTH && squad && squad->KothRank != 0;
    };
    Fields().LocalPlayerContainer->ShowKothStats(showsRank(local));
    Fields().RemotePlayerContainer->ShowKothStats(showsRank(remote));
}

void RemoteBattleStateTransitionView::ViewShown() {
    AView::ViewShown();
    for (const auto& panel : Panels()) {
        panel->ShowCards(Fields().WaitBeforeShowingCards);
    }
}

void RemoteBattleStateTransitionView::StartTransitionIntoBattle(Action finished) {
    if (const auto director = _component->GetComponent<TimelineDirector>()) {
        director->Play();
    }
    EngineUtil::SetActive(Fields().BgAffects, true);

    // The caller is told when the fade begins, not when it ends. The action is captured by value,
    // as it runs after this method has returned.
    const auto fadeOut = [this, finished] {
        FadeOut();
        finished();
    };
    const auto hideCards = [this, fadeOut] {
        for (const auto& panel : Panels()) {
            panel->HideCards();
        }
        // Counted from the moment the cards start to leave, so the caller hears back after
        // HIDE_CARDS_S plus FADE_OUT_S.
        _procrastinator->Delay({Weak{this}, fadeOut}, FADE_OUT_S);
    };
    _procrastinator->Delay({Weak{this}, hideCards}, HIDE_CARDS_S);
}

void RemoteBattleStateTransitionView::FadeOut() {
    // These objects vanish at once; only the background group fades.
    for (const Ref<SceneObject>& object : Fields().ObjectsToDisableOnBattleStart) {
        object->SetActive(false);
    }
    Tweens::Fade(Fields().BackgroundFadeGroup, 0, Fields().BackgroundFadeDurationS);
}

}  // namespace Taviolo
