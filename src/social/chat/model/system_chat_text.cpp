#include "social/chat/model/system_chat_text.h"

#include <charconv>

#include "engine/text/literal_text.h"
#include "framework/localization/localization_manager.h"

namespace Taviolo {
namespace {

template <class TPayload>
TPayload ParsePayload(const Serverproto::ChatMessage& message) {
    // Read as every record from the server is, so that a name cut halfway through a character still reads.
    const Message<TPayload> payload = ParseMessage<TPayload>(message.system_message_payload());
    if (!payload) {
        throw std::runtime_error("the payload is no " + TPayload::default_instance().GetTypeName());
    }
    return *payload;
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

/// The server's parameters are what players wrote (their names, their club's) and are shown as written; the
/// text around them is the game's own and keeps its markup.
void MakeLiteral(google::protobuf::RepeatedPtrField<std::string>& params, int from = 0) {
    for (int index = from; index < params.size(); ++index) {
        params[index] = LiteralText(params[index]);
    }
}

/// A club's news names some of its parts by their text keys; the rest are as sent.
void LocalizeParams(Serverproto::ClubAdminMsg& payload, LocalizationManager& lm) {
    const int named = std::min(payload.params_size(), payload.local_param_size());
    for (int index = 0; index < named; ++index) {
        const std::string& param = payload.params(index);
        payload.set_params(index, payload.local_param(index) == Serverproto::LocalizeValid
                                      ? lm.Localize(param)
                                      : LiteralText(param));
    }
    MakeLiteral(*payload.mutable_params(), named);
}

}  // namespace

std::string GetSystemChatText(const Serverproto::ChatMessage& message, LocalizationManager& lm) {
    switch (message.system_message_type()) {
        case Serverproto::ClubSystemMessage: {
            auto payload = ParsePayload<Serverproto::ClubAdminMsg>(message);
            LocalizeParams(payload, lm);
            return Fill(RequireText(payload.msg_loc_key(), lm), payload.params());
        }
        case Serverproto::GlobalSystemMessage: {
            auto payload = ParsePayload<Serverproto::GlobalAdminMsg>(message);
            MakeLiteral(*payload.mutable_params());
            return Fill(RequireText(payload.msg_loc_key(), lm), payload.params());
        }
        case Serverproto::SocialOpenChallenge: {
            auto payload = ParsePayload<Serverproto::SocialOpenChallengeMsg>(message);
            MakeLiteral(*payload.mutable_params());
            return Fill(lm.Localize(payload.msg_loc_key()), payload.params());
        }
        default:
            return message.message();
    }
}

}  // namespace Taviolo
