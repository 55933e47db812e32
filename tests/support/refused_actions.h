#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/fresh_look.h"

namespace Taviolo {

/// A player's tap on something that the server answers, a purchase, a claim, a battle's start, refused by the
/// server with each code that the call's handler returns and with one that none returns. The player is told
/// why, by the server's text or by "(Error N)", or led elsewhere; once the dialogs are answered no scrim or
/// spinner stays and something takes taps; nothing is taken or granted, on the server or as the client counts
/// it, and the client counts every item as the server holds it; and where the screen still offers the tap,
/// it takes it again, and what it asks for is granted once.
///
///     Open the store on its packs, then
///     SilentRefusals({.Taps = {price, price}, .Call = "buy_store_item"}, Serverproto::BadRequest);
class RefusedActions : public FreshLook {
protected:
    /// A button, by its path or, where it has none that lasts, by the text that it shows.
    struct Press {
        // A path is what a table of actions names most: it stands for its button as it is.
        Press(std::string path) : Path(std::move(path)) {}  // NOLINT(google-explicit-constructor)
        Press(const char* path) : Path(path) {}             // NOLINT(google-explicit-constructor)
        static Press Reading(std::string text) {
            Press press{std::string()};
            press.Text = std::move(text);
            return press;
        }

        std::string Path;
        std::string Text;
    };
    /// A tap, or a few in a row, that ends in one call.
    struct Action {
        /// The buttons tapped in turn, each once it takes a press: a price, then its confirmation.
        std::vector<Press> Taps;
        /// The request that the last of them sends.
        std::string Call;
        /// Where the refusal left the player on the screen with its first button showing, that button must
        /// take a tap again, and the action must then go once and be granted once. An action that leads
        /// somewhere heavy, as a battle's start, or that the client itself sends again, as a purchase paid in
        /// the phone's store, is left at the refusal.
        bool IsTappedAgain = true;
        /// Whether the taps lead to another screen themselves, before the call goes, as a gift bought from a
        /// friend's row goes on in the store: that screen then tells the player nothing of a refusal.
        bool LeadsOn = false;
        /// The last taps of the way to the action whose choice the action's own tap or answer undoes, as the
        /// friends' list that shows its first tab again once a request is taken or declined, or the chat's
        /// keyboard that an emote said closes: the screen is entered afresh without them, as it stands once
        /// the answer, on time or read again, has come.
        size_t TapsTheActionUndoes = 0;
        /// What the player does on the screen entered afresh to choose there what the action's own answer
        /// chose, as the streak's page that moves its selection to the day ahead once a day is claimed, where
        /// entered it selects the day reached.
        std::function<void()> ChosenAfresh;
    };

    /// Which cases of a table of actions a run plays: every code of every action with the variable `All` set,
    /// every code of the action that the variable `One` names, and otherwise each action of `Sample` (all of
    /// them where it is empty) with one code, the next place for each next one, so that every place is
    /// played by some action.
    struct CaseChoice {
        const char* All;
        const char* One;
        std::set<std::string> Sample;
    };
    /// The cases of a table whose rows name their action and its call, each an action and the place of its
    /// code: "StoreGoldPack_2".
    template <class Row>
    static std::vector<std::string> CasesOf(const std::map<std::string, Row>& rows,
                                            const CaseChoice& choice) {
        return CasesOf(CallsOfTheRows(rows), choice);
    }
    static std::vector<std::string> CasesOf(const std::vector<std::pair<std::string, std::string>>& calls,
                                            const CaseChoice& choice);

    /// Plays a case of `CasesOf`: opens its row's action on `journey`, by the row's way to it, and gives the
    /// findings of its refusal with the code at the case's place.
    template <class Journey, class Row>
    std::vector<std::string> PlayTheCase(Journey& journey, const std::map<std::string, Row>& rows,
                                         const std::string& name) {
        const auto [action, place] = CaseOf(name);
        const Row& row = rows.at(action);
        Action opened = (journey.*row.Reach)();
        opened.Call = row.Call;
        return SilentRefusals(opened, RefusalCodesOf(row.Call).at(place));
    }

    /// The codes that the sandbox may refuse the call with: first one that no handler returns, then the
    /// generic error, a request that the server does not take, something named that it holds not, and those
    /// of the call's own handler.
    static std::vector<int> RefusalCodesOf(const std::string& call);

    /// Taps the action while the server refuses its call with `code`, and then, where it is still offered,
    /// taps it again with nothing refused. Gives the findings, each beginning with the call and the code:
    /// "buy_store_item refused with 2999 shows nothing".
    std::vector<std::string> SilentRefusals(const Action& action, int code);

    /// Answers the dialogs with one answer that tell of a failure, and closes a video's reward told once the
    /// record is read again, as the player does, and lets what their answers lead to settle.
    void AnswerDialogs();

    // Lost answers

    /// The cases of a table of actions played with their answers lost: every row with the variable `All`
    /// set, the row that `One` names, and otherwise those of `Sample`; of those, the rows whose call changes
    /// the game, since only such an answer is lost.
    template <class Row>
    static std::vector<std::string> LostCasesOf(const std::map<std::string, Row>& rows,
                                                const CaseChoice& choice) {
        return LostCasesOf(CallsOfTheRows(rows), choice);
    }
    static std::vector<std::string> LostCasesOf(const std::vector<std::pair<std::string, std::string>>& calls,
                                                const CaseChoice& choice);

    /// Plays a case of `LostCasesOf`: opens its row's action on `journey`, by the row's way to it, and gives
    /// the findings of its answer lost.
    template <class Journey, class Row>
    std::vector<std::string> PlayWithTheAnswerLost(Journey& journey, const std::map<std::string, Row>& rows,
                                                   const std::string& name) {
        const Row& row = rows.at(name);
        Action opened = (journey.*row.Reach)();
        opened.Call = row.Call;
        return LostAnswers(opened);
    }

    /// Taps the action while the server makes its call and its answer is lost, as a network that drops the
    /// reply does (`Journey::LoseTheAnswer`: the call goes once, and the record is read again once the client
    /// has given up on it). Then no scrim stays and something takes taps, the change was made once, and the
    /// client shows the player as the server holds them. Where the screen still offers the action, it is
    /// offered on what the server holds: tapped again, it is granted once more, or refused with a word, and
    /// never called out as a request that a client which had read the record could not have made. Gives the
    /// Where the screen still stands after all that, it looks as the same screen entered afresh from a new
    /// start by the taps that reached it (`FreshLook`).
    /// findings, each beginning with the call: "claim_energy_gift with its answer lost leaves a scrim up".
    std::vector<std::string> LostAnswers(const Action& action);

private:
    /// Each row's name with its call.
    template <class Row>
    static std::vector<std::pair<std::string, std::string>> CallsOfTheRows(
        const std::map<std::string, Row>& rows) {
        std::vector<std::pair<std::string, std::string>> calls;
        for (const auto& [name, row] : rows) {
            calls.emplace_back(name, row.Call);
        }
        return calls;
    }
    /// A case's action and the place of its code.
    static std::pair<std::string, size_t> CaseOf(const std::string& name);
    void TapButton(const Press& press);
    bool IsShown(const Press& press) const;
    /// Whether the button shows and takes a tap.
    bool Offers(const Press& press) const;
    static std::string NameOf(const Press& press);
    /// The client's count of each of the items that the server holds.
    std::map<uint64_t, int64_t> ItemsAsTheClientCounts(const std::map<uint64_t, int64_t>& items);
    /// What the client shows of the player otherwise than the server holds it, each as a finding.
    void AddWhatTheClientShowsOtherwise(const std::string& where, std::vector<std::string>& findings);
    /// Taps the action's buttons in turn and waits until its call has gone out and been answered; false, with
    /// a finding, where it never went.
    bool TapAndWaitForTheAnswer(const Action& action, const std::string& where,
                                std::vector<std::string>& findings);
};

}  // namespace Taviolo
