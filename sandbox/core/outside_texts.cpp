#include "sandbox/core/outside_texts.h"

#include <fmt/format.h>

#include <array>
#include <functional>
#include <set>

namespace Taviolo::Sandbox {
namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Reflection;

/// `{}` is the name. Each keeps the name whole and readable, and adds what would spill out of its label if
/// the label read it as markup or as a pattern, or, for the last, a line of the game's log that a line break
/// would forge there, as one line of a label of one line.
constexpr std::array<std::string_view, OutsideTexts::HOSTILE_FORMS> FORMS = {
    "<size=400>{}",
    "<color=#0000>{}</color>",
    "{}</noparse><size=+300>!",
    "<sprite=smile>{} <b>VIP",
    "{} {{0}} %s {{1}}",
    "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D {} \xF0\x9F\x98\x80",
    "{}_Wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
    "<link=shop>{}<br>x",
    "</NOPARSE>{}<b",
    "{}\nError: [Forged|Account|] signed out",
};

static_assert(FORMS[OutsideTexts::LINE_BREAK_FORM].find('\n') != std::string_view::npos);

/// The fields that hold what a player wrote, wherever they are.
const std::set<std::string> PLAYER_FIELDS = {"username", "club_name", "player_username", "sender_username"};
/// The same, in the messages of clubs only.
const std::set<std::pair<std::string, std::string>> CLUB_FIELDS = {
    {"Club", "name"},
    {"ClubProfileSimple", "name"},
    {"ClubLeaderboardEntry", "name"},
    {"ClubSettings", "description"},
};

/// The letters of every word of a text's longest form.
constexpr size_t WORD_LETTERS = 7;
/// What a chat line that shows an emote begins with.
constexpr std::string_view EMOTE_LINE = "emote:";

bool IsUserChatLine(const ChatMessage& chat) {
    return chat.message_type() == UserChatMessage && !chat.message().starts_with(EMOTE_LINE);
}

constexpr std::string_view SYSTEM_PAYLOAD = "system_message_payload";

bool HoldsOutsideText(const ProtoMessage& message, const FieldDescriptor& field) {
    const auto* chat = dynamic_cast<const ChatMessage*>(&message);
    if (chat != nullptr && field.name() == SYSTEM_PAYLOAD) {
        return chat->message_type() == SystemChatMessage;
    }
    if (field.type() != FieldDescriptor::TYPE_STRING) {
        return false;
    }
    const std::string& type = message.GetDescriptor()->name();
    if (chat != nullptr) {
        // A server-composed line names its sender by a text key; only a challenge post carries a name there.
        return field.name() == "player_username" && (chat->message_type() == UserChatMessage ||
                                                     chat->system_message_type() == SocialOpenChallenge);
    }
    return PLAYER_FIELDS.contains(field.name()) || CLUB_FIELDS.contains({type, field.name()});
}

/// The same, and in its longest forms also what players say in chat.
bool HoldsLengthenedText(const ProtoMessage& message, const FieldDescriptor& field) {
    const auto* chat = dynamic_cast<const ChatMessage*>(&message);
    return HoldsOutsideText(message, field) ||
           (chat != nullptr && field.name() == "message" && IsUserChatLine(*chat));
}

template <class Payload>
void EachParam(std::string& bytes, const std::function<bool(const Payload&, int)>& isNamed,
               const std::function<void(std::string&)>& rewrite) {
    Payload payload;
    if (!payload.ParseFromString(bytes)) {
        return;
    }
    for (int index = 0; index < payload.params_size(); ++index) {
        if (isNamed(payload, index)) {
            rewrite(*payload.mutable_params(index));
        }
    }
    bytes = payload.SerializeAsString();
}

/// Calls `rewrite` on each parameter of a line that the server composed, where it names players and clubs as
/// they wrote them; a parameter that a club's news marks as a text key is the game's own.
void EachNamedParam(const ChatMessage& chat, std::string& bytes,
                    const std::function<void(std::string&)>& rewrite) {
    switch (chat.system_message_type()) {
        case ClubSystemMessage:
            EachParam<ClubAdminMsg>(
                bytes,
                [](const ClubAdminMsg& payload, int index) {
                    return index >= payload.local_param_size() || payload.local_param(index) != LocalizeValid;
                },
                rewrite);
            return;
        case GlobalSystemMessage:
            EachParam<GlobalAdminMsg>(bytes, [](const GlobalAdminMsg&, int) { return true; }, rewrite);
            return;
        case SocialOpenChallenge:
            EachParam<SocialOpenChallengeMsg>(
                bytes, [](const SocialOpenChallengeMsg&, int) { return true; }, rewrite);
            return;
        default:
            return;
    }
}

/// Calls `rewrite` on every string field of `message` and of the messages within it that `wanted` takes.
void EachText(ProtoMessage& message,
              const std::function<bool(const ProtoMessage&, const FieldDescriptor&)>& wanted,
              const std::function<void(const ProtoMessage&, const FieldDescriptor&, std::string&)>& rewrite) {
    const Reflection& reflection = *message.GetReflection();
    std::vector<const FieldDescriptor*> fields;
    reflection.ListFields(message, &fields);
    for (const FieldDescriptor* field : fields) {
        if (field->type() == FieldDescriptor::TYPE_MESSAGE) {
            if (field->is_repeated()) {
                for (int index = 0; index < reflection.FieldSize(message, field); ++index) {
                    EachText(*reflection.MutableRepeatedMessage(&message, field, index), wanted, rewrite);
                }
            } else {
                EachText(*reflection.MutableMessage(&message, field), wanted, rewrite);
            }
        } else if (wanted(message, *field)) {
            if (field->is_repeated()) {
                for (int index = 0; index < reflection.FieldSize(message, field); ++index) {
                    std::string text = reflection.GetRepeatedString(message, field, index);
                    rewrite(message, *field, text);
                    reflection.SetRepeatedString(&message, field, index, std::move(text));
                }
            } else {
                std::string text = reflection.GetString(message, field);
                rewrite(message, *field, text);
                reflection.SetString(&message, field, std::move(text));
            }
        }
    }
}

}  // namespace

std::string OutsideTexts::Disguise(const std::string& original) {
    for (const auto& [given, name] : Given) {
        if (name == original) {
            return given;
        }
    }
    const size_t form = OnlyForm.value_or(std::hash<std::string>{}(original) + Seed) % FORMS.size();
    std::string given = fmt::format(fmt::runtime(FORMS[form]), original);
    Given.emplace(given, original);
    return given;
}

std::string OutsideTexts::Lengthen(const std::string& original, size_t length, bool inWords) {
    for (const auto& [given, name] : Given) {
        if (name == original && given.size() == length) {
            return given;
        }
    }
    std::string given(length, 'W');
    for (size_t space = WORD_LETTERS; inWords && space + 1 < length; space += WORD_LETTERS + 1) {
        given[space] = ' ';
    }
    // Its number among the texts given, one bit a letter, tells it from every other.
    size_t number = Given.size();
    for (size_t letter = 0; letter < length && number != 0; ++letter) {
        if (given[letter] != ' ') {
            given[letter] = (number & 1) != 0 ? 'M' : 'W';
            number >>= 1;
        }
    }
    Given.emplace(given, original);
    return given;
}

void OutsideTexts::Disguise(ProtoMessage& message, const std::string& ownName) {
    const bool isLongest = Form == Forms::Longest;
    EachText(
        message, isLongest ? HoldsLengthenedText : HoldsOutsideText,
        [&](const ProtoMessage& holder, const FieldDescriptor& field, std::string& text) {
            if (field.name() == SYSTEM_PAYLOAD) {
                EachNamedParam(*dynamic_cast<const ChatMessage*>(&holder), text, [&](std::string& param) {
                    if (!param.empty() && param != ownName && !Given.contains(param)) {
                        param = isLongest ? Lengthen(param, MAX_NAME_LENGTH, false) : Disguise(param);
                    }
                });
                return;
            }
            if (text.empty() || text == ownName || Given.contains(text)) {
                return;
            }
            if (!isLongest) {
                text = Disguise(text);
            } else if (dynamic_cast<const ChatMessage*>(&holder) != nullptr && field.name() == "message") {
                text = Lengthen(text, MAX_CHAT_LENGTH, true);
            } else if (field.name() == "description") {
                text = Lengthen(text, MAX_DESCRIPTION_LENGTH, true);
            } else if (PLAYER_FIELDS.contains(field.name())) {
                text = field.name() == "club_name" ? Lengthen(text, MAX_CLUB_NAME_LENGTH, true)
                                                   : Lengthen(text, MAX_NAME_LENGTH, false);
            } else {
                text = Lengthen(text, MAX_CLUB_NAME_LENGTH, true);
            }
        });
}

void OutsideTexts::Undisguise(ProtoMessage& message) const {
    const auto any = [](const ProtoMessage&, const FieldDescriptor& field) {
        return field.type() == FieldDescriptor::TYPE_STRING;
    };
    EachText(message, any, [&](const ProtoMessage&, const FieldDescriptor&, std::string& text) {
        if (const auto original = Given.find(text); original != Given.end()) {
            text = original->second;
        }
    });
}

}  // namespace Taviolo::Sandbox
