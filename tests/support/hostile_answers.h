#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "support/battle_ways.h"

namespace google::protobuf {
class Message;
}

namespace Taviolo {

/// One field of an answer, changed as a faulty or a hostile server sends it while the answer still parses.
struct FieldChange {
    enum class Kind {
        /// A single field at its default, as if the server had left it out.
        LeftOut,
        /// An enum at a value that this client does not know.
        UnknownEnum,
        EmptyList,
        /// A list of many more entries than usual: its own entries over and over.
        LongList,
        /// An id, or an id's text, that names nothing in the game data or in the player's record.
        UnknownId,
        /// A count below zero; of an unsigned field, what a server that wrote a negative number sends.
        BelowZero,
        /// A number past 32 bits, or of a 32-bit field the largest that it holds.
        Past32Bits,
        /// A time long gone: the first second of the epoch.
        Past,
        /// A time far ahead: the end of the year 9999, in milliseconds.
        FarFuture,
        /// Of a floating-point field, a value that is not a number.
        NotANumber,
        /// Of a text, the same text with half a character at its end, as a server sends that cuts a name at a
        /// byte count: a byte that no UTF-8 text holds.
        BrokenText,
    };

    std::string RpcName;
    /// The field by its names from the answer down, as "inventory_delta.items.count". Each entry of a list
    /// of messages on the way is changed.
    std::string Path;
    Kind What{};

    /// A name for a test's case, of letters, digits and underscores.
    std::string Name() const;
    /// Changes the field in the answer. False where that changes nothing, as when a message on the way is
    /// absent, or a list to be lengthened is empty.
    bool ApplyTo(google::protobuf::Message& answer) const;
};

std::string NameOf(FieldChange::Kind kind);

/// Each change that suits a field of the RPC's answer, by the answer's own descriptor: every field, and the
/// fields of the messages within it down to `depth` messages deep, below the first only those of small
/// records (an item, a tracker, not a whole unit). Each field is changed in the ways that its type allows,
/// and as an id or a time where its name says that it is one.
std::vector<FieldChange> ChangesOfAnswer(const std::string& rpcName, int depth = 2);

/// A battle of one mode, played from home with one field of the answers on its way changed: the start and
/// the end, and what the player meets between.
class HostileAnswers : public BattleWays {
public:
    /// A mode's way into its battle.
    struct Way {
        std::string Name;
        /// From a new launch to the squad screen; gives the path of the button that starts the battle.
        std::function<std::string(HostileAnswers&)> OpenSquad;
        /// The battle service's calls of its path whose answers are changed, the start's first and the end's
        /// last.
        std::vector<std::string> Calls;
    };

    /// Every mode of `BattleWays`.
    static std::vector<Way> Ways();

    /// The calls of the start, from the content check to the player's record, whose answers
    /// `PlayTheStartWithChange` changes.
    static std::vector<std::string> StartCalls();

protected:
    /// Plays the mode's battle with the change made to each answer of its RPC, from launch to what follows
    /// the battle, then checks that the player can go on: no exception, no fault of the client's called out,
    /// no scrim left up, a dialog that can be answered and something to tap; and that the client's record
    /// reads as the server holds it. Skips the case where the change never found its field.
    void PlayWithChange(const Way& way, const FieldChange& change);

    /// A returning player starts the app with the change made to each answer of its RPC, one of
    /// `StartCalls`, and waits for home or for what stops the way there; then checks as `PlayWithChange`
    /// does that the player can go on, and that the record reads as the server holds it.
    void PlayTheStartWithChange(const FieldChange& change);

    std::string OpenCoopSquad();

private:
    /// Makes the change to each answer of its RPC from now until the returned hook is let go; counts the
    /// answers changed and notes what they told of the record.
    struct ChangeHook {
        std::shared_ptr<int> Changed = std::make_shared<int>(0);
        std::shared_ptr<std::set<std::string>> Told = std::make_shared<std::set<std::string>>();
    };
    ChangeHook HookChange(const FieldChange& change);
    /// Skips the case where the change never found its field; else checks that the player can go on and,
    /// `hasRecord`, that the record reads as the server holds it.
    void JudgeChange(const FieldChange& change, const ChangeHook& hook, const std::string& stop,
                     bool hasRecord);

    /// Plays from launch to what follows the battle's end; says where it stopped, or nothing.
    std::string PlayTheBattle(const Way& way);
    void ExpectUsable();
    /// Of what a change to a delta, a campaign's progress or an event's status lied about, the client can
    /// know no better, and takes it as told: the items, units, level, battles and tiers that the answers
    /// `told` of. Everything else it holds must be as the server holds it.
    void ExpectTheRecordAsTheServerHoldsIt(const FieldChange& change, const std::set<std::string>& told);
};

}  // namespace Taviolo
