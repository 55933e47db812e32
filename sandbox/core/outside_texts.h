#pragma once

#include <map>
#include <optional>
#include <string>

#include "sandbox/core/vocabulary.h"

namespace Taviolo::Sandbox {

/// While on, what other players wrote (their names, their clubs' names and descriptions, the names on
/// invites, requests, leaderboards and chat lines) reaches the client as hostile texts: markup of every kind
/// the labels read, an end tag of a verbatim span, an unclosed tag, format placeholders, a very long word,
/// right-to-left script and emoji, a line break before a line of the game's log, each around the name it
/// stands for, so that a screen that reads one as markup or as a pattern, or starts a line of a label of one
/// line or of the log with it, shows it. What the client sends back is read as the name it stands for, so the
/// sandbox's own records stay as they were. The player's own name is left as it is.
///
/// In their longest forms instead, each of those texts reaches the client as long as its rules let a player
/// make it, in the widest letters: a name of `MAX_NAME_LENGTH` letters, a club's name of
/// `MAX_CLUB_NAME_LENGTH` and its description of `MAX_DESCRIPTION_LENGTH` in words, and, there, chat lines of
/// `MAX_CHAT_LENGTH`.
struct OutsideTexts {
    enum class Forms { Hostile, Longest };

    /// What the name rules let a player write, in UTF-16 units.
    static constexpr size_t MAX_NAME_LENGTH = 14;
    static constexpr size_t MAX_CLUB_NAME_LENGTH = 64;
    static constexpr size_t MAX_DESCRIPTION_LENGTH = 256;
    static constexpr size_t MAX_CHAT_LENGTH = 500;

    bool IsOn = false;
    Forms Form = Forms::Hostile;
    /// How many hostile forms there are, and the one that puts a line break and a forged line of the log
    /// after the name.
    static constexpr size_t HOSTILE_FORMS = 10;
    static constexpr size_t LINE_BREAK_FORM = 9;

    /// Chooses among the hostile forms, so that a soak can give each name every form in turn.
    uint64_t Seed = 0;
    /// When set, every name takes that hostile form, whatever the seed.
    std::optional<size_t> OnlyForm;
    /// Each original by the hostile text that the client was given for it.
    std::map<std::string, std::string> Given;

    /// The hostile text that stands for `original`; the same each time.
    std::string Disguise(const std::string& original);
    /// The longest form of a text that may run to `length` letters, in words or as one: each original gets a
    /// form of its own, the same each time.
    std::string Lengthen(const std::string& original, size_t length, bool inWords);
    /// Rewrites the outside texts of a message that goes to the client, except `ownName`.
    void Disguise(ProtoMessage& message, const std::string& ownName);
    /// Rewrites each text of a message from the client that is a hostile text back to its original.
    void Undisguise(ProtoMessage& message) const;
};

}  // namespace Taviolo::Sandbox
