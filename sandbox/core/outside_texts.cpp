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
/// the label read it as markup or as a pattern.
constexpr std::array<std::string_view, 9> FORMS = {
    "<size=400>{}",
    "<color=#0000>{}</color>",
    "{}</noparse><size=+300>!",
    "<sprite=smile>{} <b>VIP",
    "{} {{0}} %s {{1}}",
    "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D {} \xF0\x9F\x98\x80",
    "{}_Wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
    "<link=shop>{}<br>x",
    "</NOPARSE>{}<b",
};

/// The fields that hold what a player wrote, wherever they are.
const std::set<std::string> PLAYER_FIELDS = {"username", "club_name", "player_username", "sender_username"};
/// The same, in the messages of clubs only.
const std::set<std::pair<std::string, std::string>> CLUB_FIELDS = {
    {"Club", "name"},
    {"ClubProfileSimple", "name"},
    {"ClubLeaderboardEntry", "name"},
    {"ClubSettings", "description"},
};

bool HoldsOutsideText(const ProtoMessage& message, const FieldDescriptor& field) {
    if (field.type() != FieldDescriptor::TYPE_STRING) {
        return false;
    }
    const std::string& type = message.GetDescriptor()->name();
    if (const auto* chat = dynamic_cast<const ChatMessage*>(&message)) {
        // A server-composed line names its sender by a text key; only a challenge post carries a name there.
        return field.name() == "player_username" && (chat->message_type() == UserChatMessage ||
                                                     chat->system_message_type() == SocialOpenChallenge);
    }
    return PLAYER_FIELDS.contains(field.name()) || CLUB_FIELDS.contains({type, field.name()});
}

/// Calls `rewrite` on every string field of `message` and of the messages within it that `wanted` takes.
void EachText(ProtoMessage& message,
              const std::function<bool(const ProtoMessage&, const FieldDescriptor&)>& wanted,
              const std::function<void(std::string&)>& rewrite) {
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
                    rewrite(text);
                    reflection.SetRepeatedString(&message, field, index, std::move(text));
                }
            } else {
                std::string text = reflection.GetString(message, field);
                rewrite(text);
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
    const size_t form = (std::hash<std::string>{}(original) + Seed) % FORMS.size();
    std::string given = fmt::format(fmt::runtime(FORMS[form]), original);
    Given.emplace(given, original);
    return given;
}

void OutsideTexts::Disguise(ProtoMessage& message, const std::string& ownName) {
    EachText(message, HoldsOutsideText, [&](std::string& text) {
        if (!text.empty() && text != ownName && !Given.contains(text)) {
            text = Disguise(text);
        }
    });
}

void OutsideTexts::Undisguise(ProtoMessage& message) const {
    const auto any = [](const ProtoMessage&, const FieldDescriptor& field) {
        return field.type() == FieldDescriptor::TYPE_STRING;
    };
    EachText(message, any, [&](std::string& text) {
        if (const auto original = Given.find(text); original != Given.end()) {
            text = original->second;
        }
    });
}

}  // namespace Taviolo::Sandbox
