#include "social/chat/model/system_chat_text.h"

#include <charconv>

#include "framework/localization/localization_manager.h"

namespace Taviolo {
namespace {

template <class TPayload>
TPayload ParsePayload(const Serverproto::ChatMessage& message) {
    TPayload payload;
    if (!payload.ParseFromString(message.system_message_payload())) {
        throw std::runtime_error("the payload is no " + payload.GetTypeName());
    }
    return payload;
}

std::string RequireText(const std::string& key, LocalizationManager& lm) {
    std::string text = lm.Localize(key);
    if (text.empty()) {
        throw std::runtime_error("there is no text for " + key);
    }
    return text;
}

/// `Format` would leave a placeholder without a parameter in the text, for all to read.
void RequireParameters(std::string_view pattern, size_t count) {
    for (size_t brace = pattern.find('{'); brace != std::string_view::npos; brace = pattern.find('{')) {
        pattern.remove_prefix(brace + 1);
        size_t index = 0;
        if (pattern.starts_with('{')) {
            pattern.remove_prefix(1);
        } else if (std::from_chars(pattern.data(), pattern.data() + pattern.size(), index).ec !=
                       std::errc() ||
                   index >= count) {
            throw std::runtime_error("a placeholder has no parameter");
        }
    }
}

std::string Fill(const std::string& pattern, const google::protobuf::RepeatedPtrField<std::string>& params) {
    if (params.empty()) {
        return pattern;
    }
    const std::vector<FormatArg> args(params.begin(), params.end());
    RequireParameters(pattern, args.size());
    return FormatList(pattern, args);
}

/// A club's news names some of its parts by their text keys.
void LocalizeParam(Serverproto::ClubAdminMsg& payload, int index, LocalizationManager& lm) {
    if (payload.local_param(index) == Serverproto::LocalizeValid) {
        payload.set_params(index, lm.Localize(payload.params(index)));
    }
}

}  // namespace

std::string GetSystemChatText(const Serverproto::ChatMessage& message, LocalizationManager& lm) {
    switch (message.system_message_type()) {
        case Serverproto::ClubSystemMessage: {
            auto payload = ParsePayload<Serverproto::ClubAdminMsg>(message);
            for (int index = 0; index < std::min(payload.params_size(), payload.local_param_size());
                 ++index) {
                LocalizeParam(payload, index, lm);
            }
            return Fill(RequireText(payload.msg_loc_key(), lm), payload.params());
        }
        case Serverproto::GlobalSystemMessage: {
            const auto payload = ParsePayload<Serverproto::GlobalAdminMsg>(message);
            return Fill(RequireText(payload.msg_loc_key(), lm), payload.params());
        }
        case Serverproto::SocialOpenChallenge: {
            const auto payload = ParsePayload<Serverproto::SocialOpenChallengeMsg>(message);
            return Fill(lm.Localize(payload.msg_loc_key()), payload.params());
        }
        default:
            return message.message();
    }
}

}  // namespace Taviolo
