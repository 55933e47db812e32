#include "support/bad_network.h"

#include <algorithm>
#include <iostream>

#include "battle/hud/battle_ability_card_widget.h"
#include "battle/model/battle_ability_card_data.h"
#include "battle/model/battle_actions.h"
#include "battle/services/battle.h"
#include "battle/services/remote_battle_websocket.h"
#include "engine/core/format.h"
#include "engine/device/application.h"
#include "home/screen/home_game_state.h"
#include "sandbox/battle/battle_server.h"

namespace Taviolo {
namespace {

using Sandbox::FrameMishap;

/// Longer than a calm player waits for a cast to land, so that the sign of a weak connection shows, but
/// shorter than the client waits for an answer.
constexpr float UNANSWERED_S = 20.0f;
/// Within the catch-up's time-out, so that the battle catches up rather than joining again.
constexpr float AWAY_S = 5.0f;
/// Longer than the results take to count up their scores.
constexpr float RESULTS_TALLY_S = 4.0f;
/// How many frames the hand must stand still before a card is played, near the end.
constexpr int STEADY_FRAMES = 12;

/// Whether the battle's connection is given up for it: a batch out of order, before the end, is taken for a
/// broken connection too.
bool BreaksTheConnection(BadNetwork::Trouble trouble) {
    using enum BadNetwork::Trouble;
    return trouble != BatchAfterTheEnd && trouble != CastUnanswered && trouble != AppPutAway;
}

/// Longer than the client waits for an answer that the server owes.
float PastTheAnswersTimeS() {
    return static_cast<float>(BattleLib::RemoteBattleWebsocket::ANSWER_TIMEOUT.TotalSeconds()) + 2.0f;
}

void PauseTheServer(Sandbox::World& world) {
    Sandbox::PauseBattles(world, true);
}

void ResumeTheServer(Sandbox::World& world) {
    Sandbox::PauseBattles(world, false);
}

}  // namespace

void BadNetwork::PlayUnder(const Mode& mode, Trouble trouble) {
    const std::string_view troubleName = NameIn(TROUBLE_NAMES, trouble, "");
    std::cout << "BadNetwork: " << mode.Name << " " << troubleName << std::endl;
    const std::string where = Format("{0}, {1}: ", mode.Name, troubleName);
    _caseName = Format("bad_network_{0}_{1}", mode.Name, troubleName);
    const auto granted = [this, &mode] {
        int64_t count = 0;
        Server().Edit([&](Sandbox::World& world) { count = mode.Granted(world); });
        return count;
    };

    const std::string button = mode.OpenSquad(*this);
    const int64_t before = granted();
    const auto attempts = Watch<DCastAttemptAction>();
    Server().ClearCalls();
    if (trouble == Trouble::DropBeforeTheStart) {
        Server().Edit(&PauseTheServer);
    }
    Tap(button);
    const bool isMade = MakeTrouble(trouble);
    const bool leadsHome = BreaksTheConnection(trouble) && isMade && !mode.Rejoinable;
    if (leadsHome) {
        WaitForHome();
        Settle();
        EXPECT_FALSE(BattleLib::ABattle::Active()) << where << "the battle goes on at home";
        // The versus screen slides away as home comes in.
        WaitUntilGone("RemoteBattleStateTransitionView");
    } else {
        PlayToTheResultsOrHome(mode);
        ASSERT_TRUE(mode.ShowsResults(*this)) << where << "the battle does not lead to its results";
        Wait(RESULTS_TALLY_S);
        EXPECT_EQ(mode.ResultShown(*this), "") << where << "the results show otherwise than the server holds";
        EXPECT_EQ(std::ranges::count(Server().Calls(), mode.ResultCall), 1)
            << where << "the result is not asked for once";
        EXPECT_GT(granted(), before) << where << "the won battle's result is never granted";
        EXPECT_THAT(ShownNotHeld(), testing::IsEmpty()) << where << "once the result is answered";
    }
    EXPECT_FALSE(View("RemoteBattleStateTransitionView")) << where << "the versus screen stands";
    EXPECT_FALSE(View("LtaBattleStateTransitionView")) << where << "the arena's versus screen stands";
    EXPECT_FALSE(View("BattleStateTransitionView")) << where << "the loading cover stands";
    EXPECT_FALSE(KeepsABattle()) << where << "the battle is kept to be joined again";
    const auto made = std::ranges::count(attempts->All<DCastAttemptAction>(), CastAttemptStatus::Success,
                                         &DCastAttemptAction::Status);
    EXPECT_LE(CastsReceived(), made) << where << "the server was sent casts that the player did not make";
    if (leadsHome) {
        EXPECT_EQ(granted(), before) << where << "a battle left at a drop grants";
    }
}

bool BadNetwork::MakeTrouble(Trouble trouble) {
    if (trouble == Trouble::DropBeforeTheStart) {
        // The client has said it is ready and waits, behind its cover, to hear that all are.
        WaitUntil(
            [this] {
                int ready = 0;
                Server().Edit([&ready](Sandbox::World& world) { ready = Sandbox::ReadyClients(world); });
                return ready > 0;
            },
            "the battle's client ready");
        EXPECT_FALSE(IsFighting()) << "the battle begins before the server has said so";
        PhotographAtEveryShape(_caseName);
        DropTheSocket();
        Server().Edit(&ResumeTheServer);
        return true;
    }
    WaitUntil([this] { return IsFighting(); }, "the battle");
    if (!WaitForTurn()) {
        return false;
    }
    switch (trouble) {
        case Trouble::DropBeforeTheStart:
            break;
        case Trouble::DropInTheTurn:
            DropTheSocket();
            break;
        case Trouble::DropAsACastGoes:
            Server().Edit(&PauseTheServer);
            SendACast();
            DropTheSocket();
            Server().Edit(&ResumeTheServer);
            break;
        case Trouble::DropAtTheEnd:
            PlayUntilTheServerHasEnded();
            if (!IsFighting()) {
                return false;
            }
            DropTheSocket();
            break;
        case Trouble::BatchTwice:
        case Trouble::BatchesSwapped:
        case Trouble::BatchLate:
        case Trouble::BatchAfterTheEnd: {
            static constexpr std::array MISHAPS{FrameMishap::Twice, FrameMishap::Swapped, FrameMishap::Late,
                                                FrameMishap::AgainAfterTheEnd};
            const FrameMishap mishap =
                MISHAPS[static_cast<size_t>(trouble) - static_cast<size_t>(Trouble::BatchTwice)];
            // Joined again for it, if the batch that comes out of order is taken for what it is.
            ExpectError("Battle results out of order");
            Server().Edit(
                [mishap](Sandbox::World& world) { Sandbox::MisdeliverBattleFrames(world, mishap); });
            SendACast();
            break;
        }
        case Trouble::CastUnanswered:
            Server().Edit(&PauseTheServer);
            SendACast();
            Wait(UNANSWERED_S);
            EXPECT_TRUE(IsFighting()) << "the battle is left while its server is slow";
            EXPECT_TRUE(Shows("Weak connection")) << "a cast long unanswered shows no sign of it";
            PhotographAtEveryShape(_caseName);
            Server().Edit(&ResumeTheServer);
            break;
        case Trouble::ServerStopsAnswering:
            // It pings as ever, and takes what it is sent.
            Server().Edit(&PauseTheServer);
            SendACast();
            Server().ClearCalls();
            Wait(PastTheAnswersTimeS());
            // The battle is joined again, with the player's record asked for anew.
            EXPECT_THAT(Server().Calls(), testing::Contains("player"))
                << "a server that owes an answer is waited for";
            PhotographAtEveryShape(_caseName);
            Server().Edit(&ResumeTheServer);
            break;
        case Trouble::AppPutAway:
            Server().Edit(&PauseTheServer);
            Engine::Application::SetPaused(true);
            Wait(AWAY_S);
            Engine::Application::SetPaused(false);
            Server().Edit(&ResumeTheServer);
            WaitForView("BattleMenuView");
            Tap("BattleMenuView.ResumeButton");
            break;
        case Trouble::OverWhenJoinedAgain:
            SendACast();
            ExpectError("Network error");
            Server().Edit([](Sandbox::World& world) {
                Sandbox::DropBattleSockets(world);
                Sandbox::LeaveBattlesToThePlayer(world);
            });
            break;
    }
    return true;
}

void BadNetwork::TapTheFirstCard() {
    const Ref<BattleAbilityCardWidget> card = At(Cards(), 0);
    User().Tap(card);
    if (card->AbilityCardData() && card->AbilityCardData()->IsSelected) {
        TapUnit(Allies().front());
    }
}

void BadNetwork::SendACast() {
    const int before = CastsReceived();
    TapTheFirstCard();
    WaitUntil([this, before] { return CastsReceived() > before; }, "the cast at the server");
}

void BadNetwork::DropTheSocket() {
    ExpectError("Network error");
    Server().Edit(&Sandbox::DropBattleSockets);
}

void BadNetwork::PlayUntilTheServerHasEnded() {
    const auto hasEnded = [this] {
        bool ended = false;
        Server().Edit([&ended](Sandbox::World& world) { ended = Sandbox::HasAnyBattleEnded(world); });
        return ended;
    };
    while (!hasEnded() && IsFighting()) {
        int frames = 0;
        PlayUntil([&] {
            const bool isDealt = !Cards().empty() && !InBattle<BattleLib::ABattle>()->IsBattleBusy();
            frames = isDealt ? frames + 1 : 0;
            return hasEnded() || frames >= STEADY_FRAMES || !IsFighting();
        });
        if (!hasEnded() && IsFighting()) {
            PlayCard(0);
        }
    }
}

void BadNetwork::PlayToTheResultsOrHome(const Mode& mode) {
    // The battle may be joined again at any moment, under a card's wait too: each look stands on its own.
    const auto isSettled = [this, &mode] {
        return mode.ShowsResults(*this) ||
               (IsIn<HomeGameState>() && !Get<GameStateMachine>()->IsTransitioning());
    };
    const auto isFighting = [this, &mode] { return mode.IsInBattle(*this) && IsFighting(); };
    while (!isSettled()) {
        int frames = 0;
        PlayUntil([&] {
            const bool isDealt =
                isFighting() && !Cards().empty() && !InBattle<BattleLib::ABattle>()->IsBattleBusy();
            frames = isDealt ? frames + 1 : 0;
            return isSettled() || frames >= STEADY_FRAMES;
        });
        if (isSettled()) {
            break;
        }
        TapTheFirstCard();
        PlayUntil(
            [&] { return isSettled() || !isFighting() || InBattle<BattleLib::ABattle>()->IsBattleBusy(); });
    }
    Settle();
}

int BadNetwork::CastsReceived() {
    int casts = 0;
    Server().Edit([&casts](Sandbox::World& world) { casts = Sandbox::CastsReceived(world); });
    return casts;
}

}  // namespace Taviolo
