#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/double_tap.h"
#include "support/step_checks.h"

namespace Taviolo {

/// Plays the whole game from a started one, as a curious player does: on each screen it lists what can be
/// tapped, prefers the controls, screens and requests that it has not reached yet, goes deeper until nothing
/// new comes, and goes back; now and then it drags a list, types into a field, presses the back key or waits.
/// A walk ends where it has found nothing new for a while, and the next starts from home. After every step
/// each check of `StepChecks` runs, and a finding names the seed and the step that repeat it, with the walk's
/// steps so far.
///
///     Explore(seed, steps);
///     std::cout << CoverageLine() << "\n";
class Explorer : public DoubleTap {
protected:
    /// Moves the player's world between two walks, through the sandbox; says what it did, for the findings.
    using WorldMove = std::function<std::string(Explorer& explorer)>;

    /// Plays `steps` steps from where the app is, with the choices drawn from `seed`, and `moves` played in
    /// turn at the start of each walk but the first, wrapping round. Stops early at the step that
    /// EXPLORER_CASE names; a failure, even a fatal one, names its step and the walk goes on from a new
    /// start.
    void Explore(uint64_t seed, int steps, const std::vector<WorldMove>& moves = {});

    /// "explorer coverage: templates X of Y, controls A of B, requests C of D": Y every template of
    /// content/views, B every control of the templates that showed, D every request of the protocol.
    std::string CoverageLine();
    /// What was never reached, one a line, each with its reason: "template PreviewView: only the preview
    /// tool shows it".
    std::vector<std::string> Unreached();

    /// A finding of `check` on the control whose key holds `control`, found before and not mended yet: it is
    /// told, and the step goes on, but it fails nothing. `why` says what it is and where it goes.
    void Know(std::string check, std::string control, std::string why);
    /// The known findings that came, one a line.
    const std::vector<std::string>& KnownFound() const { return _knownFound; }

    struct Coverage {
        size_t Templates = 0;
        size_t AllTemplates = 0;
        size_t Controls = 0;
        size_t AllControls = 0;
        size_t Requests = 0;
        size_t AllRequests = 0;
    };
    Coverage Measured();

    /// The world moves that the explorer takes between walks by default: the player's level, VIP, their
    /// currencies and energies, their club and the game's clock.
    static std::vector<WorldMove> PlayersLife();

    /// Every request of the protocol, by its name as the server hears it.
    static std::set<std::string> EveryRequest();

    /// Taps the control that the key names as a walk taps it, off or on, and gives the step for the checks.
    StepChecks::Step TapAsAWalkDoes(const std::string& key);

private:
    /// The first sample club's leader, on its hub: members to promote, demote or remove, players asking to
    /// join, its settings.
    static void LeadTheClub(Explorer& explorer);
    /// The war from home, the first sample club's leader, the war in its phase of that index (past the last
    /// for an ended war), signed up for it or not.
    static void OpenTheWarInItsPhase(Explorer& explorer, int64_t phase, bool signedUp);
    /// The club's raid from home, its leader, the raid not yet begun or its first tier begun.
    static void OpenTheLeadersRaid(Explorer& explorer, bool begun);

    struct Target {
        std::string Key;
        /// The template and the path of the control below its view: "StoreView:List/Row/Buy".
        std::string Control;
        Ref<Component> Widget;
        bool IsOff = false;
    };

    /// Notes the templates and controls of what shows.
    void Observe();
    /// What a player could tap now: the controls that are on, and those off but pressable.
    std::vector<Target> Targets() const;
    /// The control's name as the coverage counts it: its template's and its path below the view.
    std::string ControlOf(const Ref<Component>& widget) const;
    /// How the server answers during a walk: a world move may trouble its answers until the next walk.
    enum class Answers { OnTime, Late, Refused, Dropped, Lost };
    /// Troubles the answers of what the next step asks, as the walk's `Answers` say.
    void TroubleTheAnswers();
    /// Ends what `TroubleTheAnswers` began: no fault, no delay, no change lost from now on.
    void CalmTheAnswers();
    /// One step, chosen and played; gives the step for the checks, or none where nothing could be done.
    std::optional<StepChecks::Step> PlayOne();
    StepChecks::Step Begin(StepChecks::Step::Kind what, const std::string& key);
    StepChecks::Step TapTarget(const Target& target);
    /// Holds the target down past a long press, as a player does to have something explained.
    StepChecks::Step HoldTarget(const Target& target);
    StepChecks::Step PressTheBackKey();
    StepChecks::Step DragAList();
    StepChecks::Step TypeIntoAField();
    StepChecks::Step WaitAWhile();
    /// Plays the battle that shows to its end by taps, as a player does: a card a turn, or now and then a
    /// retreat by the menu's Quit; the walk goes on from the results.
    StepChecks::Step PlayTheBattleToItsEnd();
    /// Taps or holds a unit on the battle's stage.
    StepChecks::Step TouchAUnit();
    /// Runs the checks of the step, and fails with each finding, naming the way that repeats it.
    void Check(const StepChecks::Step& step);
    /// The template of the view that stands over the others.
    std::string TopTemplate() const;
    /// Notes the requests of the calls made since it last looked; true where one was never sent before.
    bool NoteTheCalls();
    /// Notes the screen where the walk begins, to be gone through first.
    void MarkTheStart();
    /// Whether the step, a rest, is one at which the screen is entered afresh for the checks to compare.
    bool CanEnterAfresh(const StepChecks::Step& step);
    /// Enters the screen where the walk stands afresh, by its taps from home; false where they lead no more.
    bool EnterAfresh();
    /// Marks the route as one that taps alone cannot take again, as a drag or a text makes it.
    void BreakTheRoute();
    /// After a failure, home again by the back key, a battle played out or a new start; where none leads
    /// there, the exploration ends.
    void Recover();
    /// Ends the walk: home again, and the world moved for the next.
    void NextWalk(const std::vector<WorldMove>& moves);
    /// Begins the walk on the screen that showed the most controls never tapped, by the world move and the
    /// taps that first reached it. False where there is none left to reopen.
    bool Reopen(const std::vector<WorldMove>& moves);
    /// Plays a change of the world that the world as it stands may refuse in part, and tells where it did.
    static void Partly(const std::string& what, const std::function<void()>& change);
    /// The screen as the novelty counts it: the state and the views.
    std::string ScreenName() const;

    size_t Dice(size_t sides) { return std::uniform_int_distribution<size_t>(0, sides - 1)(_random); }
    float Real(float from, float to) { return std::uniform_real_distribution<float>(from, to)(_random); }

    std::mt19937_64 _random;
    uint64_t _seed = 0;
    int _step = 0;
    int _walk = 0;
    /// The steps of this walk, and the world move that began it, for a finding.
    std::vector<std::string> _way;
    int _stale = 0;
    int _walkStale = 0;
    int _inBattle = 0;
    /// Whether the battle that the walk plays out next is left by its menu's Quit.
    bool _retreats = false;
    Answers _answers = Answers::OnTime;
    /// Whether the step under way has had a fault armed for its requests.
    bool _troubled = false;
    /// No way home was found after a failure.
    bool _isLost = false;
    std::set<std::string> _templates;
    /// By template, every control that it showed, and those tapped.
    std::map<std::string, std::set<std::string>> _controls;
    std::set<std::string> _tapped;
    /// Each control tapped, by the screen it was tapped on and its key.
    std::set<std::string> _tappedOn;
    std::set<std::string> _screens;
    /// The requests sent, by their names, and how many of the server's calls have been looked at.
    std::set<std::string> _sent;
    size_t _callsNoted = 0;
    std::chrono::steady_clock::time_point _progressTold;
    /// How a walk reached where it stands: the world move that began it and the keys tapped since, an empty
    /// key for the back key. A drag, a text or a battle leaves no route that taps alone could take again.
    static constexpr size_t NO_MOVE = static_cast<size_t>(-1);
    static constexpr size_t BROKEN_ROUTE = static_cast<size_t>(-2);
    struct Route {
        size_t Move = NO_MOVE;
        std::vector<std::string> Taps;
    };
    Route _route;
    /// Where the route last stood at home with nothing over it, whether it has been taps alone since, and the
    /// server's changes then: taps from home taken again enter the same screen on the same state only while
    /// nothing has changed since.
    size_t _homeTapsFrom = 0;
    bool _homeRouteWhole = false;
    size_t _changesAtHome = 0;
    int _restsAfresh = 0;
    /// The screen that the walk began on, its templates but those that stand over most screens, and whether
    /// it had something new when the walk last stood on it.
    std::string _startScreen;
    std::set<std::string> _startTemplates;
    bool _startHasNew = true;
    int _awayFromTheStart = 0;
    /// By template, the route that first showed it, and how often it was reopened.
    std::map<std::string, Route> _routes;
    std::map<std::string, int> _reopened;
    size_t _moved = 0;
    size_t _novelty = 0;
    struct Known {
        std::string Check;
        std::string Control;
        std::string Why;
    };
    std::vector<Known> _known;
    std::vector<std::string> _knownFound;
};

}  // namespace Taviolo
