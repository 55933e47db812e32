#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sandbox/core/fault.h"

namespace Taviolo {

class Journey;

/// Every request that the client's stubs can send, failed at every place that sends it: refused, dropped, or
/// stalled until the client gives up. Within a second the player must see a dialog, an alert or the screen's
/// own words for it; a refusal whose code has words of its own must be told by them; once the dialogs are
/// answered no scrim may stay, something must take taps, and the player must have a way on.
///
/// A place is a screen as one journey reaches it: the journey's `Send`-th call of the request, sent while
/// that screen showed. The census finds them: with `FAILURE_CENSUS=DIR` every journey writes, for each call
/// that it sends, the screen that it came from (`scripts/failure-census` gathers them into the table). With
/// `FAILURE_CASE=request:place:kind` the journey of that place fails that call so, and once the failure has
/// played out gives its verdict and ends: it goes no further than its script would have on a good network.
class EveryFailure {
public:
    enum class Kind { Refused, Dropped, Stalled };
    static constexpr Kind KINDS[] = {Kind::Refused, Kind::Dropped, Kind::Stalled};

    struct Place {
        /// The state and the top-most view, "ExpeditionBoardGameState/DeployRoomView".
        std::string Screen;
        /// The journey that reaches it, by its suite and name.
        std::string Journey;
        /// Which of the journey's calls of the request, from 1.
        int Send = 1;
    };
    /// A request of the stubs: the places that send it, or why nothing does.
    struct Row {
        std::vector<Place> Places;
        std::string NeverSent;
    };
    /// Every request of the stubs, by its name.
    static const std::map<std::string, Row>& Requests();
    /// The places of the census, by request (`every_failure_places.cpp`).
    static const std::map<std::string, std::vector<Place>>& CensusPlaces();
    /// Why a request that no place sends is never sent, by request.
    static const std::map<std::string, std::string>& NeverSent();
    /// The requests that go behind whatever screen stands, which never asked for them and has nothing to tell
    /// of their failure, with what shows instead: their failure must leave the player as able to go on as
    /// any, but no words are due.
    static const std::map<std::string, std::string>& Unasked();

    struct Case {
        std::string Request;
        std::string Screen;
        Kind How{};
    };
    static std::string NameOf(Kind kind);
    /// "deploy_units:ExpeditionBoardGameState/DeployRoomView:Refused".
    static std::string NameOf(const Case& played);
    static Case CaseNamed(const std::string& name);
    /// The place of the table that a case names.
    static const Place& PlaceOf(const Case& played);
    /// How the case's call fails: a refusal with the request's own code where it has one with words of its
    /// own, for the player may have caused it (another device, a full room, an ended phase), and otherwise
    /// the generic error; a dropped connection; or an answer that never comes.
    static Sandbox::Fault FaultOf(const Case& played);
    /// The code of a refusal, for its words.
    static int RefusalCodeOf(const std::string& request);

    /// What begins the line of a case's verdict, followed by `TOLD` or the findings.
    static constexpr std::string_view VERDICT = "Every failure's verdict: ";
    static constexpr std::string_view TOLD = "told";

    /// A census or a case for the journey, as the environment asks; none otherwise.
    static std::shared_ptr<EveryFailure> For(Journey& journey);
    explicit EveryFailure(Journey& journey);

    /// After each frame of the journey.
    void AfterFrame();
    /// As the journey ends.
    void AtTheEnd();

private:
    struct Sent {
        std::string Request;
        std::string Screen;
        int Send = 0;
    };
    /// The state and the top-most view that shows.
    std::string Screen() const;
    void TakeTheCensus();
    /// Plays the failure out from its call and gives the verdict.
    void PlayTheFailure();
    /// What tells the player of the failure now, or nothing: a dialog's or an alert's words, or words of the
    /// screen that were not there before it.
    std::string WhatTells(const std::vector<std::string>& textsBefore, const std::string& toldBefore) const;
    /// The words of the dialog that asks, or of the alert that flashes, now.
    std::string Told() const;
    /// What strands the player, as the tours judge it: empty where they can go on.
    std::string WhatStrands() const;
    /// Whether the control at `path`, a journey's tap, stands on the screen and takes taps.
    bool TakesTapsAgain(const std::string& path) const;
    [[noreturn]] static void Verdict(const std::vector<std::string>& findings);

    Journey& _journey;
    std::string _testName;
    /// The census: each call sent, where from.
    std::optional<std::string> _censusFolder;
    size_t _callsSeen = 0;
    /// The last of the calls seen, by which a list cleared since is told.
    std::string _lastCallSeen;
    std::map<std::string, int> _sends;
    std::vector<Sent> _sent;
    /// The case, where this journey is its place's.
    std::optional<Case> _case;
    int _send = 0;
    bool _isPlaying = false;
    /// The control that the journey tapped last as its call went.
    std::string _tapped;
};

}  // namespace Taviolo
