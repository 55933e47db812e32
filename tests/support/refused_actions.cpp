/*
 * Plays a tap whose server call goes wrong, refused with a code or made with its answer lost, and
 * gathers what the client then does amiss as lines of text. Both ways of playing first note the
 * game state and how far the server's logs have come, then tap, answer the dialogs, and compare
 * screen, server and client with what was noted. Where nothing was found and the same state still
 * stands, the action may be tapped again with the server answering as usual. The case lists choose
 * which rows, and which of a call's codes, a run plays. A case's number is a position in the list
 * of codes, so the naming of cases and the list must keep the same order.
 */
#include "support/refused_actions.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <optional>
#include <vector>

#include "engine/core/format.h"
#include "engine/core/lists.h"
#include "engine/ui/selectable.h"
#include "framework/states/game_state_machine.h"
#include "player/model/player_domain_controller.h"
#include "sandbox/core/fault.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/world.h"
#include "sdk/kelvo_sdk_controller.h"
#include "sdk/revenue/sdk_purchases.h"
#include "support/held_items.h"
#include "support/kept_gains.h"
#include "support/sample_gamedata.h"

namespace Taviolo {
namespace {

/// A code of no handler and of no text: the client must say something of it all the same.
constexpr int CODE_NO_HANDLER_RETURNS = 2999;
// Bounds the loop that answers dialogs, so that a dialog which comes back after each tap cannot
// hold the test forever.
constexpr int MAX_DIALOGS = 3;
/// Time for a tap's call to go out and be answered, after what plays before it, as a chest's opening.
constexpr float ANSWER_PATIENCE_S = 5.0f;

}  // namespace

std::vector<int> RefusedActions::RefusalCodesOf(const std::string& call) {
    using namespace Serverproto;
    // Beside the generic error, a request that the server does not take, and something that it names gone.
    static const std::map<std::string, std::vector<int>> ownCodes{
        {"pve_battle_start", {EnergyOutOfSyncError}},
        {"event_battle_start", {EnergyOutOfSyncError}},
        {"tower_battle_start", {EnergyOutOfSyncError}},
        {"tower_event_battle_start", {EnergyOutOfSyncError}},
        {"club_dungeon_battle_start", {NoClub}},
        {"raid_battle_start",
         {NoClub, RaidIsNoLongerAvailable, RaidRequirementFailedError, RaidEncounterAlreadyDeadError}},
        {"club_war_battle_start", {NoClub, ClubWarInvalidPhase}},
        {"social_pvp_match", {OpponentNotAvailableError, SocialChallengeInviteExpiredError}},
        {"club_expedition_battle_start", {NoClub, ClubExpBattleUnavailableToJoinError}},
        {"update_player_profile", {UsernameIsRestricted}},
        {"friends_list_modify",
         {RequestedFriendHasFullFriendList, PlayerHasFullFriendList, RequestedFriendHasPendingInvite,
          RequestedFriendInviteExpired, RequestedFriendSelf, RequestedFriendshipExist}},
        {"start_raid", {ClubNoLongerRankingOfficer, RaidHasAlreadyStarted}},
        {"forfeit_raid", {ClubNoLongerRankingOfficer, RaidIsNoLongerAvailable}},
        {"create_club", {ClubCreateCooldownRestricted, PlayerIsAlreadyInClub}},
        {"approve_invite_to_club", {ClubIsFull}},
        {"donate_club_item", {ClubDonationFulfilled}},
        {"club_war_register_member", {NoClub, ClubWarInvalidPhase}},
    };
    // These four come first for every call, so places 0 to 3 mean the same in all cases and the
    // call's own codes start at 4. "raid_battle_start" has four of its own and so takes places 0
    // to 7. A call without an entry still has four codes, which keeps the division by their number
    // in `CasesOf` valid.
    std::vector<int> codes{CODE_NO_HANDLER_RETURNS, Error, BadRequest, NotFound};
    if (const auto found = ownCodes.find(call); found != ownCodes.end()) {
        codes.insert(codes.end(), found->second.begin(), found->second.end());
    }
    return codes;
}

// With neither variable set, each sampled row gives one case, at its place among the sampled rows
// modulo its number of codes. The fifth sampled row has place 4: with four codes it plays 4 % 4 =
// 0, with eight codes it plays 4.
std::vector<std::string> RefusedActions::CasesOf(
    const std::vector<std::pair<std::string, std::string>>& calls, const CaseChoice& choice) {
    // Only the variable's presence counts, so an empty value also turns every case on, and it
    // prevails over the variable for one action.
    const bool all = std::getenv(choice.All) != nullptr;
    const char* one = std::getenv(choice.One);
    std::vector<std::string> cases;
    size_t place = 0;
    for (const auto& [name, call] : calls) {
        const bool isSampled = choice.Sample.empty() || choice.Sample.contains(name);
        const size_t codes = RefusalCodesOf(call).size();
        for (size_t index = 0; index < codes; ++index) {
            const bool isCi = one == nullptr && isSampled && index == place % codes;
            if (all || (one != nullptr && name == one) || isCi) {
                cases.push_back(Format("{0}_{1}", name, index));
            }
        }
        // Rows outside the sample do not advance the place, so the sampled ones take successive
        // places with no gaps.
        place += isSampled ? 1 : 0;
    }
    return cases;
}

// Cuts at the last underscore, since an action's name may hold others: "Store_Pack_2" gives
// "Store_Pack" and 2. The name must end in a number as `CasesOf` writes it, or `std::stoul`
// throws.
std::pair<std::string, size_t> RefusedActions::CaseOf(const std::string& name) {
    const size_t cut = name.rfind('_');
    return {name.substr(0, cut), std::stoul(name.substr(cut + 1))};
}

std::vector<std::string> RefusedActions::SilentRefusals(const Action& action, int code) {
    // Each screen logs its refusal in words of its own.
    AllowErrors();
    std::vector<std::string> findings;
    const std::string where = Format("{0} refused with {1}", action.Call, code);
    const Ref<AGameState> before = Get<GameStateMachine>()->Current();
    // Both counts are taken before the fault is set and the first tap goes, as the state that a
    // refusal must leave untouched. The client is asked about the items in `held`, and again about
    // the same ones later, so the two maps can differ only in their counts.
    const std::map<uint64_t, int64_t> held = ItemsHeldOnTheServer(Server());
    const std::map<uint64_t, int64_t> counted = ItemsAsTheClientCounts(held);

    Server().Inject(action.Call, Sandbox::Fault::Fail(code));
    if (!TapAndWaitForTheAnswer(action, where, findings)) {
        Server().ClearFaults();
        return findings;
    }
    // Read before the dialogs are answered, since answering closes the very thing that tells the
    // player. A change of state counts as an answer only where the taps do not lead elsewhere by
    // themselves.
    const bool isTold = IsShowing("DialogView") || IsShowing("SystemDialogView") || View("AlertTextView") ||
                        (!action.LeadsOn && Get<GameStateMachine>()->Current() != before);
    if (!isTold) {
        findings.push_back(where + " shows nothing");
    }
    AnswerDialogs();
    // The fault stays through the dialogs' answers and is lifted before the second tap, which the
    // server must be free to grant.
    Server().ClearFaults();
    if (IsShowing("LoadingScrimView")) {
        findings.push_back(where + " leaves a scrim up. " + DescribeScreen());
    } else if (!CanTapAnything()) {
        findings.push_back(where + " leaves nothing to tap. " + DescribeScreen());
    }
    if (ItemsHeldOnTheServer(Server()) != held) {
        findings.push_back(where + " changes what the player holds on the server");
    }
    if (ItemsAsTheClientCounts(held) != counted) {
        findings.push_back(where + " changes what the client counts. " + DescribeScreen());
    }
    AddWhatTheClientShowsOtherwise(where, findings);

    // A second tap means something only from a clean first round on the same state object; after a
    // finding it would only blur the cause.
    if (!action.IsTappedAgain || !findings.empty() || Get<GameStateMachine>()->Current() != before) {
        return findings;
    }
    // Nothing was done, so a button that still shows takes a tap again. A popup that closed as the action
    // went leaves nothing to tap again here.
    const Press& first = action.Taps.front();
    if (!IsShown(first)) {
        return findings;
    }
    // A first button that is gone is accepted above, but one that shows and takes no press is a
    // finding.
    if (!Offers(first)) {
        findings.push_back(Format("{0} leaves {1} dead. {2}", where, NameOf(first), DescribeScreen()));
        return findings;
    }
    const std::string again = where + ", tapped again";
    // The log of changing calls goes on growing, so its length now marks where the second tap's
    // entries begin. With 12 entries before and 13 after, only the last is looked at.
    const size_t changes = Server().ChangingCalls().size();
    if (!TapAndWaitForTheAnswer(action, again, findings)) {
        return findings;
    }
    const std::vector<std::string> changed = Server().ChangingCalls();
    const auto granted =
        std::count(changed.begin() + static_cast<std::ptrdiff_t>(changes), changed.end(), action.Call);
    // Zero means that the retry never took effect, two or more that a single retry was granted
    // repeatedly.
    if (granted != 1) {
        findings.push_back(Format("{0}, changes the game {1} times", again, granted));
    }
    AddWhatTheClientShowsOtherwise(again, findings);
    return findings;
}

// Cases are bare row names here, with no place of a code. The handler's kind is checked before the
// variables, so a row whose call has no handler or changes nothing is left out even when it is
// asked for by name.
std::vector<std::string> RefusedActions::LostCasesOf(
    const std::vector<std::pair<std::string, std::string>>& calls, const CaseChoice& choice) {
    const bool all = std::getenv(choice.All) != nullptr;
    const char* one = std::getenv(choice.One);
    std::vector<std::string> cases;
    for (const auto& [name, call] : calls) {
        const auto handler = Sandbox::RpcHandlers().find(call);
        if (handler == Sandbox::RpcHandlers().end() || handler->second.Kind != Sandbox::RpcKind::Changes) {
            continue;
        }
        const bool isCi = one == nullptr && (choice.Sample.empty() || choice.Sample.contains(name));
        if (all || (one != nullptr && name == one) || isCi) {
            cases.push_back(name);
        }
    }
    return cases;
}

std::vector<std::string> RefusedActions::LostAnswers(const Action& action) {
    // Each screen logs the failure in words of its own.
    AllowErrors();
    // The row's way to its action, from the start, by which the screen is entered afresh at the end.
    std::optional<std::vector<std::string>> way = TheWayFromTheStart();
    if (way) {
        // The smaller of the two is taken off because the sizes are unsigned: with two taps in the
        // way and three to undo, the way becomes empty instead of the subtraction wrapping round.
        way->resize(way->size() - std::min(way->size(), action.TapsTheActionUndoes));
    }
    std::vector<std::string> findings;
    const std::string where = action.Call + " with its answer lost";
    const Ref<AGameState> before = Get<GameStateMachine>()->Current();
    const size_t changes = Server().ChangingCalls().size();
    const size_t faults = Server().ClientFaults().size();
    // The taps are handed over as a callback, so that they are made while the loss of the answer
    // is arranged.
    LoseTheAnswer({.Call = action.Call}, [&] {
        for (const Press& press : action.Taps) {
            TapButton(press);
        }
    });
    AnswerDialogs();
    if (IsShowing("LoadingScrimView")) {
        findings.push_back(where + " leaves a scrim up. " + DescribeScreen());
    } else if (!CanTapAnything()) {
        findings.push_back(where + " leaves nothing to tap. " + DescribeScreen());
    }
    const std::vector<std::string> changed = Server().ChangingCalls();
    const auto made =
        std::count(changed.begin() + static_cast<std::ptrdiff_t>(changes), changed.end(), action.Call);
    // The server did make the call, so one entry is due: none means that the action never took
    // effect, two that the client sent it again after giving up.
    if (made != 1) {
        findings.push_back(Format("{0} changes the game {1} times", where, made));
    }
    AddWhatTheClientShowsOtherwise(where, findings);

    // The screen that stood through the record's read looks as the same screen entered afresh then.
    const auto lookAfresh = [&] {
        // A purchase paid in the phone's store whose grant went unanswered is sent again by the client on its
        // own a while later, and until then no other is offered: the screen is looked at once that has
        // landed, as a new start grants it at once.
        if (const Ref<KelvoSdkController> sdk = Game().TryResolve<KelvoSdkController>();
            findings.empty() && sdk && sdk->HasPendingIapPurchases()) {
            // One second more than the client's own delay, so that the resend falls within the
            // wait.
            Wait(static_cast<float>(SdkPurchases::PENDING_IAP_RESTORE_DURATION_S) + 1.0f);
            Settle();
        }
        // The state is read anew here, since the wait above may have let the client move on. A
        // screen that was left has no counterpart to be compared with.
        if (findings.empty() && Get<GameStateMachine>()->Current() == before) {
            const Entry byTheWay = ByTheWayFromTheStart(way);
            const Entry afresh = [&] {
                if (!byTheWay()) {
                    return false;
                }
                if (action.ChosenAfresh) {
                    action.ChosenAfresh();
                }
                // The choice made afresh returns nothing, so a failure inside it can be told only
                // by the test's own failure flag.
                return !HasFatalFailure();
            };
            Lists::Append(findings, LookAfresh(where, afresh));
        }
        return findings;
    };
    const Press& first = action.Taps.front();
    // Unlike after a refusal, a button that shows but takes no press is no finding here; the
    // comparison with the screen entered afresh follows directly.
    if (!action.IsTappedAgain || !findings.empty() || Get<GameStateMachine>()->Current() != before ||
        !Offers(first)) {
        return lookAfresh();
    }
    // The screen offers the action again on the record read since: a tap must be one that the server takes
    // from a client that knows what it made.
    const std::string again = where + ", tapped again";
    const size_t sent = CallsOf(action.Call);
    for (const Press& press : action.Taps) {
        // The first taps may have moved the screen on, so the row of taps ends at the first button
        // no longer shown. The call may then not go at all, which is accepted: the wait below ends
        // at once when nothing is unanswered.
        if (!IsShown(press)) {
            break;
        }
        TapButton(press);
    }
    WaitUntil([&] { return Server().Unanswered(action.Call) == 0; }, "the answer to the tap again");
    Settle();
    AnswerDialogs();
    const std::vector<std::string> called = Server().ClientFaults();
    for (auto fault = called.begin() + static_cast<std::ptrdiff_t>(faults); fault != called.end(); ++fault) {
        findings.push_back(
            Format("{0} ({1} sent again) is called out: {2}", again, CallsOf(action.Call) - sent, *fault));
    }
    AddWhatTheClientShowsOtherwise(again, findings);
    // The fresh look comes last on either way out, because it leaves the screen that the checks
    // above examine.
    return lookAfresh();
}

// Waits in two stages under one limit: until the count of calls passes what it was before the
// taps, then until none is unanswered. Time is summed in frames stepped, not read from a clock. On
// running out it adds a finding that says which stage failed and returns false.
bool RefusedActions::TapAndWaitForTheAnswer(const Action& action, const std::string& where,
                                            std::vector<std::string>& findings) {
    const size_t sent = CallsOf(action.Call);
    for (const Press& press : action.Taps) {
        TapButton(press);
    }
    for (float waitedS = 0; CallsOf(action.Call) == sent || Server().Unanswered(action.Call) > 0;
         waitedS += FRAME_S) {
        if (waitedS > ANSWER_PATIENCE_S) {
            findings.push_back(Format("{0}: {1} is never {2}. {3}", where, action.Call,
                                      CallsOf(action.Call) == sent ? "sent" : "answered", DescribeScreen()));
            return false;
        }
        Step();
    }
    // More than one call is a finding but not a failure to wait, so the caller goes on with its
    // checks. With 3 calls before and 5 after, it reports 2 times.
    if (CallsOf(action.Call) > sent + 1) {
        findings.push_back(
            Format("{0}: one tap sends {1} {2} times", where, action.Call, CallsOf(action.Call) - sent));
    }
    Settle();
    return true;
}

void RefusedActions::TapButton(const Press& press) {
    if (press.Path.empty()) {
        TapText(press.Text);
    } else {
        Tap(press.Path);
    }
}

bool RefusedActions::IsShown(const Press& press) const {
    return press.Path.empty() ? Shows(press.Text) : IsShowing(press.Path);
}

bool RefusedActions::Offers(const Press& press) const {
    if (!IsShown(press)) {
        return false;
    }
    // A button known by its text gives no path by which to find its control, so showing is enough.
    if (press.Path.empty()) {
        return true;
    }
    // A list's row takes a tap of its own, with no control of the engine's.
    const Ref<Selectable> control = Cast<Selectable>(Find(press.Path));
    return !control || control->IsInteractable();
}

std::string RefusedActions::NameOf(const Press& press) {
    // Quotes set a button's text apart from a path in the findings.
    return press.Path.empty() ? Format("\"{0}\"", press.Text) : press.Path;
}

// Looks again after each tap, since one answer may bring up the next dialog, and stops as soon as
// none of the known ones shows. A `DialogView` with a cancel button is left standing, as it asks
// for a choice.
void RefusedActions::AnswerDialogs() {
    // Noted before any tap, because an answer may restart the game, and the wait at the end needs
    // the state from which that restart began.
    const Ref<AGameState> before = Get<GameStateMachine>()->Current();
    for (int dialogs = 0; dialogs < MAX_DIALOGS; ++dialogs) {
        if (IsShowing("SystemDialogView.ButtonOne")) {
            Tap("SystemDialogView.ButtonOne");
        } else if (IsShowing("DialogView.ButtonOne") && !IsShowing("DialogView.CancelButton")) {
            Tap("DialogView.ButtonOne");
        } else if (IsShowing("AdRewardView.CloseHandlers[0]")) {
            // A video's reward, told once the record read again shows it given.
            Tap("AdRewardView.CloseHandlers[0]");
        } else {
            break;
        }
    }
    WaitUntil([this] { return !Get<GameStateMachine>()->IsTransitioning(); }, "the end of a transition");
    WaitOutARestartFrom(before);
}

// The result has exactly the keys of `items`, whatever else the client may count.
std::map<uint64_t, int64_t> RefusedActions::ItemsAsTheClientCounts(const std::map<uint64_t, int64_t>& items) {
    std::map<uint64_t, int64_t> counted;
    const Ref<PlayerDomainController> player = Get<PlayerDomainController>();
    for (const auto& [itemId, count] : items) {
        counted[itemId] = player->GetItemCount(itemId);
    }
    return counted;
}

// The client's record is fetched at each call, so the comparison is with what the client holds at
// that moment; call it once the screen has settled. It adds nothing where the two agree.
void RefusedActions::AddWhatTheClientShowsOtherwise(const std::string& where,
                                                    std::vector<std::string>& findings) {
    for (const std::string& otherwise :
         KeptGains::ShownNotHeld(Server(), Get<PlayerDomainController>()->Record())) {
        findings.push_back(Format("{0}: the client shows {1}", where, otherwise));
    }
}

}  // namespace Taviolo
