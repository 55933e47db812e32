#pragma once

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>

#include "battle/model/battle_actions.h"
#include "battle/stage/battle_fullscreen_input_handler.h"
#include "engine/scene/scene.h"
#include "sandbox/battle/battle_server.h"
#include "sandbox/battle/battle_setup.h"
#include "sdk/kelvo_sdk_actions.h"
#include "support/journey.h"

namespace Taviolo {

class BattleAbilityCardWidget;
class CampaignWorld;
class BattleUnit;
class PracticeArenaBattleState;
class PracticeBattleState;

/// A journey through battles of a mode that exists only here. It allows everything, costs nothing, and ends
/// on the ordinary results screen, with some gold for a win.
///
///     StartBattle({.Waves = {{MUDLING}, {CINDERLING}}});
///     WaitForTurn();
///     TapUnit(Enemies().front());
///     PlayCard(0);
class BattleJourney : public Journey {
public:
    static constexpr int64_t PRIZE_GOLD = 250;

    /// The first component of that class in the scenes, or null.
    template <class T>
    static Ref<T> InScenes() {
        for (const Ref<Scene>& scene : Scene::All()) {
            for (const Ref<SceneObject>& root : scene->Roots()) {
                if (const auto found = root->GetComponentInChildren<T>()) {
                    return found;
                }
            }
        }
        return nullptr;
    }

    /// The world of the campaign's map that shows; throws where none does.
    static Ref<CampaignWorld> CampaignWorldShown();

    /// Raises the player's units of those ids, the three sample heroes unless others are named, to a level
    /// that wins every sample battle.
    static void RaiseToWinning(Sandbox::World& world,
                               std::initializer_list<uint64_t> units = {1001, 1002, 1003});
    /// Raises the player's whole collection well above the levels of the hill's rivals, who defend their
    /// places at their own levels (up to the high forties), so that any squad of it wins on the hill.
    static void RaiseAboveTheHillsRivals(Sandbox::World& world);

protected:
    static constexpr uint64_t MUDLING = 1101;
    static constexpr uint64_t CINDERLING = 1102;
    static constexpr uint64_t THORNLING = 1103;
    static constexpr uint64_t GLOOMWYRM = 1104;
    static constexpr uint64_t WAVE_EMOTE = 5001;
    static constexpr uint64_t CHEER_EMOTE = 5002;
    static constexpr uint64_t THUMBS_EMOTE = 5003;
    static constexpr uint64_t OOPS_EMOTE = 5004;
    /// The other player of an arena battle.
    static constexpr const char* OPPONENT_NAME = "Quillfeather";
    static constexpr const char* OPPONENT_CLUB = "The Moss Lanterns";
    static constexpr const char* RANKED_MATCH_ID = "match-ranked-1";

    struct Fight {
        std::vector<uint64_t> Squad{1001, 1002, 1003};
        std::vector<uint64_t> Spells{3001};
        std::vector<std::vector<uint64_t>> Waves{{MUDLING, CINDERLING}};
        uint64_t SquadLevel = 10;
        uint64_t EnemyLevel = 1;
        std::vector<Sandbox::Scenery> Stages{Sandbox::Scenery::Meadow};
        /// On the battle server, with emotes.
        bool IsRemote = false;
        /// On the battle server too, as a battle of a limited-time arena.
        bool IsArena = false;
        /// What each side may send, on the battle server.
        std::vector<uint64_t> Emotes{WAVE_EMOTE, CHEER_EMOTE, THUMBS_EMOTE, OOPS_EMOTE};
        std::vector<uint64_t> OpponentEmotes{CHEER_EMOTE, THUMBS_EMOTE};
        /// Ends as a co-op battle does, asking the server for the outcome.
        bool EndsAsCoop = false;
        /// On the battle server too, as a battle of the ranked arena, ended by its own handler.
        bool IsRanked = false;
        /// A last change to the set-up.
        std::function<void(BattleBootstrap&)> Edit{};
    };

    /// Goes home first if the app has not started, and returns once the loading screen has gone.
    void StartBattle(const Fight& fight);
    /// Only asks for the battle, behind the loading screen.
    void EnterBattle(const Fight& fight);
    /// What the battle's state is entered with.
    Ref<ITransitionContext> PrepareBattle(const Fight& fight);
    /// Only sets the fight up, on the battle server when it is remote, for a real mode's state.
    Sandbox::BattleTicket ArrangeFight(const Fight& fight);
    /// That of the latest battle.
    const Message<BattleBootstrap>& Setup() const { return _setup; }

    using AnalyticsLog = ActionLog<DKelvoSdkLogEventAction, DKelvoSdkLogInventoryDeltaAction>;
    /// Catches the analytics records from now on, for `BattleCompleted`.
    Ref<AnalyticsLog> WatchAnalytics() const {
        return Watch<DKelvoSdkLogEventAction, DKelvoSdkLogInventoryDeltaAction>();
    }
    /// The record of a completed battle that the log has caught, which must be followed by that of the
    /// battle's rewards.
    static DKelvoSdkLogEventAction BattleCompleted(const AnalyticsLog& log);

    /// The running battle's services: `InBattle<BattleUnitsController>()`.
    template <class T>
    Ref<T> InBattle() const {
        return BattleScope().Resolve<T>();
    }
    /// The living ones, in the order of their places.
    std::vector<Ref<BattleUnit>> Allies() const { return Units(false); }
    std::vector<Ref<BattleUnit>> Enemies() const { return Units(true); }
    /// Where the models of the living units of both sides stand on the screen, the allies' first.
    std::vector<Rect> UnitsOnScreen() const;
    /// The cards that can be seen, of abilities or of spells.
    std::vector<Ref<BattleAbilityCardWidget>> Cards(bool spells = false) const;
    /// Whether the first spell can be cast.
    bool HasChargedSpell() const;
    bool HasBattleEnded() const;

    /// A hint of the battle's script, as a player met it.
    struct TakenHint {
        std::string Text;
        /// The cards that this journey had played before it showed.
        int CardsPlayed = 0;

        /// So that a finding reads the hints that were met.
        friend void PrintTo(const TakenHint& hint, std::ostream* out) {
            *out << '"' << hint.Text << "\" after " << hint.CardsPlayed << " cards";
        }
    };
    /// Follows the battle's hint that shows, as a player does: the bubble's Continue, or a tap where the
    /// pointer points. False when none shows.
    bool TakeHint();
    /// Every hint taken so far, in order.
    const std::vector<TakenHint>& TakenHints() const { return _takenHints; }

    /// `WaitUntil`, with the patience for a whole battle. Hints are taken as they come.
    void PlayUntil(const std::function<bool()>& condition);
    /// False when the battle has ended instead, or `unlessShown` says that what it waits for shows. These two
    /// also serve a real mode's battle.
    bool WaitForTurn(const std::function<bool()>& unlessShown = {});
    /// Plays the first card of each turn, each given a few seconds to land, until the widget shows, as what a
    /// blow sets off; false when the battle ends first.
    bool PlayCardsUntilShown(std::string_view path);
    /// Plays the first card of every turn, and waits until the battle's state has been left.
    void FightToTheEnd();
    /// Plays the battle to its end, whose result the server refuses for good: the dialog that says so,
    /// answered, and home.
    void FightToTheRefusedResult();
    void WaitForTheEnd();
    /// Has the unit fall, as its engine reports it, and once it has gone from the stage, spawns the unit of
    /// the record `later` of the same player under its id, as the engine may give a fallen unit's id to a
    /// unit that comes later. The engine itself is not told. Returns the new unit.
    Ref<BattleUnit> GiveItsIdToALaterUnit(const Ref<BattleUnit>& fallen, const BattleBootstrap::Unit& later);
    /// Plays the first card of every turn until the engine has reported the battle's end, and returns then,
    /// before the end's film has played. False when the battle's state was left without it.
    bool PlayUntilTheEndIsReported();
    /// Has the engine report with its next step a record of every kind that a battle's script can still
    /// raise once it has ended, about the units that stand on the stage: hints, an offer and its settling, a
    /// turn with its hand, auras, effects, health, damage and the end's own report again. Then it checks that
    /// none of it stands over the end, holds its touches or stops its time, and that the results follow.
    void ExpectWhatComesAfterTheEndToLeaveItAlone();
    /// Plays the first card of every turn until the battle's end has been reported by `call`, whose answer
    /// the server holds back `lateS`. Then something else takes the player home while it is on its way, and
    /// this returns once the answer has come.
    void LeaveWhileTheEndIsReported(const std::string& call, float lateS);
    /// Plays the first card of every turn until the battle's end has been reported by `call`.
    void PlayUntilTheEndIsReportedBy(const std::string& call);
    void TapUnit(const Ref<BattleUnit>& unit);
    /// Holds a finger on the unit as long as a long press takes, and lifts it.
    void LongPressUnit(const Ref<BattleUnit>& unit);
    /// Taps the card, and then a unit if it asks for one.
    void PlayCard(int index, bool spell = false);
    /// Taps the control twice 0.1 s apart, as a player on a slow device does who thinks the first tap was
    /// lost, and gives what of it reached the stage's touch: the cast controller takes a stage tap as a new
    /// target, or answers it with "not your turn". A control that hides itself, its panel or the hand when
    /// tapped uncovers the stage: the second tap must still reach nothing.
    std::vector<DBattleFullscreenInputAction> TapTwiceQuickly(const Ref<Component>& control);

    /// A popup that a player leaves open over a battle: `Open` opens it, in a battle that `Edit` set up, and
    /// `View` names its view.
    struct PopupOverTheBattle {
        std::string Name;
        std::function<void(BattleBootstrap&)> Edit{};
        std::function<void()> Open;
        std::string View;
    };
    /// Plays a battle on the server, which the menu does not hold, and opens the popup; then lets the battle
    /// be won under it, its turns played by the server as each runs out. Once the end is reported, the popup
    /// and every other popup must be gone, as the menu is, and the victory follows.
    void EndTheBattleUnder(const PopupOverTheBattle& popup);
    /// Opens the popup, in a battle on the server, and presses the back key: a popup that offers a close
    /// goes, and no further (the menu stays as it was); one that offers none stays for its own buttons.
    void PressBackOn(const PopupOverTheBattle& popup);
    /// The views of the popups that show now, by their names.
    std::vector<std::string> PopupsShowing() const;

private:
    /// A battle on the server whose player's turns run out and are played by the server, with the popup
    /// open over it.
    void OpenOverABattle(const PopupOverTheBattle& popup);
    Container& BattleScope() const;
    std::vector<Ref<BattleUnit>> Units(bool enemies) const;

    Message<BattleBootstrap> _setup;
    std::vector<TakenHint> _takenHints;
    int _cardsPlayed = 0;
};

}  // namespace Taviolo
