#include "social/inbox/model/inbox_message_entry.h"

#include "engine/core/format.h"
#include "engine/text/literal_text.h"
#include "framework/localization/localization_manager.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/server_enums.h"
#include "net/proto_util.h"

namespace Taviolo {

Ref<InboxMessageEntry> InboxMessageEntry::From(const Serverproto::InboxMessage& message,
                                               const GamedataDomainController& gamedata,
                                               LocalizationManager& lm) {
    const auto entry = New<InboxMessageEntry>();
    entry->Id = message.id();
    entry->Sent = Chronos::FromServerTimestampS(message.sent_timestamp());
    entry->Expiry = Chronos::FromServerTimestampS(message.expiry_timestamp());
    // A message that names no sender comes from the game itself; one without a subject is shown by its body.
    entry->Sender = lm.Localize(message.sender_key().empty() ? DEFAULT_SENDER_KEY : message.sender_key());
    entry->Subject = LocalizedOrEmpty(message.subject_key(), lm);
    entry->Body = LocalizedBody(message, lm);
    for (const Serverproto::InventoryItem& attachment : message.attachments()) {
        if (!ProtoUtil::IsGain(attachment)) {
            continue;
        }
        if (const Gamedata::InventoryItem* item = gamedata.GetInventoryItem(attachment.id())) {
            entry->Attachments.push_back({item, attachment.count()});
        }
    }
    entry->DeepLinkLocation = EnumFromServer<Gamedata::DeepLinkLocation>(message.deep_link_location());
    entry->DeepLinkSublocation = message.deep_link_sublocation();
    entry->TemplateId = message.template_id();
    entry->Status = message.status();
    entry->AdditionalParams.assign(message.additional_parameters().begin(),
                                   message.additional_parameters().end());
    return entry;
}

std::string InboxMessageEntry::LocalizedOrEmpty(std::string_view key, LocalizationManager& lm) {
    return key.empty() ? std::string() : lm.Localize(key);
}

std::string_view InboxMessageEntry::Preview() const {
    if (!Subject.empty()) {
        return Subject;
    }
    return Body.empty() ? Sender : Body;
}

std::string InboxMessageEntry::LocalizedBody(const Serverproto::InboxMessage& message,
                                             LocalizationManager& lm) {
    std::string body = LocalizedOrEmpty(message.body_key(), lm);
    const auto& params = message.additional_parameters();
    if (params.empty()) {
        return body;
    }
    if (message.body_key() == ITEM_REQUEST_FULFILLED_KEY) {
        return AppendPairs(std::move(body), lm.Localize(ITEM_REQUEST_FULFILLED_LINE_KEY), params);
    }
    // The parameters are what the server filled in, a player's or a club's name among them: shown as sent,
    // while the body around them is the game's own and keeps its markup.
    std::vector<FormatArg> args;
    args.reserve(params.size());
    for (const std::string& param : params) {
        args.emplace_back(LiteralText(param));
    }
    return FormatList(body, args);
}

std::string InboxMessageEntry::AppendPairs(std::string body, std::string_view line,
                                           const google::protobuf::RepeatedPtrField<std::string>& params) {
    for (int i = 0; i + 1 < params.size(); i += 2) {
        // The first of each pair is the name of the club mate who sent it.
        body += Format(line, LiteralText(params[i]), LiteralText(params[i + 1]));
    }
    return body;
}

}  // namespace Taviolo
