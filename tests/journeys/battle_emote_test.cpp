// Emotes in battles against another player, and the menu of a battle that cannot be retreated from.

#include "battle/model/battle_actions.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/toggle.h"
#include "sandbox/battle/battle_server.h"
#include "sandbox/battle/battle_setup.h"
#include "social/emotes/widgets/emote_list_item.h"
#include "social/emotes/widgets/emote_widget.h"
#include "support/action_log.h"
#include "support/battle_journey.h"

namespace Taviolo {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::Field;

constexpr const char* OWN_BUBBLE = "BattleEmoteView.LocalPlayerEmoteRoot";
constexpr const char* OTHER_BUBBLE = "BattleEmoteView.OtherPlayerEmoteRoot";
constexpr const char* KEYBOARD_TOGGLE = "BattleEmoteView.Keyboard/_keyboardToggle";
// This panel showing is what the tests take as the keyboard being open. The mute toggle lies
// inside it, so the keyboard has to be opened before muting.
constexpr const char* KEYBOARD_PANEL = "BattleEmoteView.Keyboard/_emotesScrollRect";
constexpr const char* MUTE_TOGGLE = "BattleEmoteView.Keyboard/_emotesScrollRect/_muteToggle";

class BattleEmotes : public BattleJourney {
protected:
    // The log holds only what is dispatched after this call, so call it before the emote to be
    // caught. Emotes of both players land in it.
    Ref<ActionLog<DBattlePlayEmoteAction>> WatchEmotes() {
        const auto log = New<ActionLog<DBattlePlayEmoteAction>>();
        Get<DispatchSystem>()->Register(log.Get());
        return log;
    }

    // The toggle flips, so a tap on an open keyboard would close it. The check makes this harmless
    // to call in either state, which matters because a sent emote closes the keyboard and a muted
    // one leaves it open.
    void OpenKeyboard() {
        if (!IsShowing(KEYBOARD_PANEL)) {
            Tap(KEYBOARD_TOGGLE);
        }
    }

    std::vector<uint64_t> KeyboardEmotes() const {
        // Only cells the user could reach count, so the lists compared in the tests are what can
        // really be tapped, in the order found.
        const auto cells =
            Lists::Filter(FindAll<EmoteListItem>("BattleEmoteView.Keyboard"),
                          [](const Ref<EmoteListItem>& cell) { return UiDriver::CanReach(cell); });
        return Lists::Transform(cells, [](const Ref<EmoteListItem>& cell) { return cell->EmoteId(); });
    }

    /// Taps the emote's cell without settling afterwards, since a bubble lasts only a second.
    void TapEmote(uint64_t emoteId) {
        const auto cells = FindAll<EmoteListItem>("BattleEmoteView.Keyboard");
        // Points into `cells`, which therefore has to stay a named local until the tap is done.
        const auto* cell =
            Lists::FindOrNull(cells, [&](const auto& each) { return each->EmoteId() == emoteId; });
        // A failure here leaves only this method; the calling test runs on and then fails at its
        // next wait.
        ASSERT_NE(cell, nullptr) << emoteId;
        User().Tap(*cell);
    }

    /// The bubble is up and its emote is playing.
    bool ShowsPicture(std::string_view bubble) const {
        // Any path other than the own bubble's is taken for the opponent's.
        const std::string widget =
            bubble == OWN_BUBBLE ? "BattleEmoteView.LocalPlayerEmote" : "BattleEmoteView.OtherPlayerEmote";
        const auto emote = Cast<EmoteWidget>(Find(widget));
        // The bubble is checked first, so the emote is not dereferenced while its bubble is
        // hidden.
        return IsShowing(bubble) && emote->IsPlaying() && emote->Image()->GetTexture();
    }
};

TEST_F(BattleEmotes, AreSentByTapsAndShownForBothPlayers) {
    StartBattle({.IsRemote = true});
    ASSERT_TRUE(WaitForTurn());
    // Not a mode against another player's squad, so no players' banner.
    EXPECT_FALSE(View("PvpBattleHudView"));
    const auto log = WatchEmotes();
    EXPECT_FALSE(IsShowing(KEYBOARD_PANEL));
    EXPECT_FALSE(IsShowing(OWN_BUBBLE));

    OpenKeyboard();
    EXPECT_THAT(KeyboardEmotes(), ElementsAre(WAVE_EMOTE, CHEER_EMOTE, THUMBS_EMOTE, OOPS_EMOTE));
    TapEmote(THUMBS_EMOTE);
    WaitUntil([this] { return ShowsPicture(OWN_BUBBLE); }, "one's own emote");
    EXPECT_FALSE(IsShowing(KEYBOARD_PANEL));
    // Exactly one action may have been logged since watching began, so an opponent's emote in this
    // stretch would fail the match too.
    EXPECT_THAT(log->All<DBattlePlayEmoteAction>(),
                ElementsAre(AllOf(Field(&DBattlePlayEmoteAction::PlayerId, Sandbox::OWN_PLAYER_ID),
                                  Field(&DBattlePlayEmoteAction::EmoteId, THUMBS_EMOTE))));
    WaitUntil([this] { return !IsShowing(OWN_BUBBLE); }, "the bubble to go");

    // Drops one's own emote from the log, so that the next match can demand the opponent's alone.
    log->Clear();
    WaitUntil([this] { return ShowsPicture(OTHER_BUBBLE); }, "the opponent's emote");
    EXPECT_THAT(log->All<DBattlePlayEmoteAction>(),
                ElementsAre(Field(&DBattlePlayEmoteAction::PlayerId, Sandbox::ENEMY_PLAYER_ID)));
    EXPECT_FALSE(IsShowing(OWN_BUBBLE));

    // Both at once, at every shape: the opponent's comes now and then, and one's own answers it.
    AtEveryShape([this](const std::string& shape) {
        // Each round sends an emote, which closes the keyboard, so it is opened again for every
        // shape.
        OpenKeyboard();
        Screenshot("battle_emote_keyboard_" + shape);
        // Waiting for the bubble to go and come back catches it at its start. An older one could
        // vanish before one's own emote is up, and the screenshot would show one bubble instead of
        // two.
        WaitUntil([this] { return !IsShowing(OTHER_BUBBLE); }, "the opponent's emote to go");
        WaitUntil([this] { return IsShowing(OTHER_BUBBLE); }, "the opponent's next emote");
        TapEmote(WAVE_EMOTE);
        WaitUntil([this] { return ShowsPicture(OWN_BUBBLE); }, "one's own emote");
        Wait(0.3f);
        Screenshot("battle_emotes_" + shape);
    });

    FightToTheEnd();
    EXPECT_TRUE(View("BattleVictoryView"));
}

TEST_F(BattleEmotes, MutingSilencesBothPlayersAndLastsIntoTheNextBattle) {
    StartBattle({.IsRemote = true});
    ASSERT_TRUE(WaitForTurn());
    OpenKeyboard();
    Tap(MUTE_TOGGLE);
    TapEmote(CHEER_EMOTE);
    WaitForText("Emotes are muted.");
    // A refused emote leaves the keyboard open, unlike one that was sent.
    EXPECT_TRUE(IsShowing(KEYBOARD_PANEL));

    const auto log = WatchEmotes();
    // The opponent's action is still dispatched under mute; what muting holds back is the bubble.
    // The log is thus the only sign of when to start looking for one.
    WaitUntil([&] { return !log->All<DBattlePlayEmoteAction>().empty(); }, "the opponent's emote");
    // A bubble might come some frames after its action, so its absence is checked over ten frames
    // rather than once.
    for (int frame = 0; frame < 10; ++frame) {
        Step();
        EXPECT_FALSE(IsShowing(OTHER_BUBBLE));
    }
    FightToTheEnd();
    Tap("BattleVictoryView.ContinueButton");
    WaitForHome();

    StartBattle({.IsRemote = true});
    ASSERT_TRUE(WaitForTurn());
    OpenKeyboard();
    // Nothing has touched the toggle in this battle, so its being on comes from the last one.
    EXPECT_TRUE(Find(MUTE_TOGGLE)->GetComponent<Toggle>()->IsOn());
    Tap(MUTE_TOGGLE);
    TapEmote(OOPS_EMOTE);
    WaitUntil([this] { return ShowsPicture(OWN_BUBBLE); }, "one's own emote, unmuted");
    FightToTheEnd();
}

TEST_F(BattleEmotes, AnEmoteWithoutAnItemIsLeftOutAndTheBattleGoesOn) {
    constexpr uint64_t NO_EMOTE = 987654;
    // Announced before the battle starts, so that the error is already expected whenever the
    // emotes load. The number in the text has to match `NO_EMOTE`.
    ExpectError("Failed to load emote with def id 987654");
    // The unknown emote stands first in the player's list, which shows that a failed entry does
    // not stop those after it from loading.
    StartBattle({.IsRemote = true, .Emotes = {NO_EMOTE, WAVE_EMOTE}, .OpponentEmotes = {NO_EMOTE}});
    ASSERT_TRUE(WaitForTurn());

    OpenKeyboard();
    EXPECT_THAT(KeyboardEmotes(), ElementsAre(WAVE_EMOTE));
    TapEmote(WAVE_EMOTE);
    WaitUntil([this] { return ShowsPicture(OWN_BUBBLE); }, "one's own emote");

    // The opponent's emote has nothing to show.
    const auto log = WatchEmotes();
    WaitUntil([&] { return !log->All<DBattlePlayEmoteAction>().empty(); }, "the opponent's emote");
    // Gives a bubble a few frames in which it could wrongly appear.
    Step(3);
    EXPECT_FALSE(IsShowing(OTHER_BUBBLE));

    FightToTheEnd();
    EXPECT_TRUE(View("BattleVictoryView"));
}

TEST_F(BattleEmotes, AnArenaWithoutRetreatSaysSoInTheMenu) {
    StartBattle({.IsArena = true});
    ASSERT_TRUE(WaitForTurn());
    EXPECT_TRUE(View("BattleEmoteView"));
    // The players' banner: the sandbox's player is in no club.
    EXPECT_EQ(Text("PvpBattleHudView.PlayerOne.PlayerName"), "Wanderer");
    EXPECT_EQ(Text("PvpBattleHudView.PlayerOne.ClubName"), "No club");
    EXPECT_EQ(Text("PvpBattleHudView.PlayerTwo.PlayerName"), OPPONENT_NAME);
    EXPECT_EQ(Text("PvpBattleHudView.PlayerTwo.ClubName"), OPPONENT_CLUB);
    PhotographAtEveryShape("battle_pvp_hud");
    EXPECT_FALSE(IsShowing("BattleAutoBattleView.SpeedButton"));

    Tap("BattleAutoBattleView.MenuButton");
    EXPECT_EQ(Text("BattleMenuView.QuitDisabledLabel"), "There is no retreat from this arena.");
    EXPECT_FALSE(IsShowing("BattleMenuView.QuitButton"));
    PhotographAtEveryShape("battle_menu_no_retreat");
    Tap("BattleMenuView.ResumeButton");
    EXPECT_FALSE(View("BattleMenuView"));

    // The battle may offer a forfeit, but the arena still allows none.
    Serverproto::BattleLib_UpdateResultList results;
    // A reference into `results`, so the two setters below fill in the message that is serialized
    // and sent.
    BattleUpdate::ForfeitEnabled& forfeit = *results.add_results()->add_forfeit_enabled();
    forfeit.set_player_id(Sandbox::OWN_PLAYER_ID);
    forfeit.set_enabled(true);
    Server().Edit([&](World& world) {
        // Goes out as a binary frame from the sandbox server, so the client handles it as it would
        // any battle update.
        Sandbox::SendToBattleClients(world, results.SerializeAsString(), FrameKind::Binary);
    });
    // The update should change nothing on screen, so there is no condition to wait for, only time
    // for it to arrive.
    Wait(0.5f);
    // The menu is opened anew, so that it is built with the forfeit offer already received.
    Tap("BattleAutoBattleView.MenuButton");
    EXPECT_TRUE(IsShowing("BattleMenuView.QuitDisabledLabel"));
    EXPECT_FALSE(IsShowing("BattleMenuView.QuitButton"));
    Tap("BattleMenuView.ResumeButton");

    FightToTheEnd();
    EXPECT_TRUE(View("BattleVictoryView"));
}

}  // namespace
}  // namespace Taviolo
