#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "framework/tessark.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"

namespace Tessark {
class LocalizationManager;
}

namespace Taviolo {

class GamedataDomainController;

/// A message of the inbox as the screens show it: its texts localized, its attachments looked up.
class InboxMessageEntry final : public Object {
public:
    struct DAttachment {
        const Gamedata::InventoryItem* Item = nullptr;
        int64_t Count = 0;
    };

    /// The body of a fulfilled item request lists each pair of parameters on a line of its own.
    static constexpr std::string_view ITEM_REQUEST_FULFILLED_KEY =
        "CLUB_INBOX_MESSAGE_BODY_ITEM_REQUEST_FULFILLED";
    static constexpr std::string_view ITEM_REQUEST_FULFILLED_LINE_KEY =
        "CLUB_INBOX_MESSAGE_BODY2_ITEM_REQUEST_FULFILLED";
    /// Who a message that names no sender is from.
    static constexpr std::string_view DEFAULT_SENDER_KEY = "INBOX_SENDER_TEAM";

    /// An attachment that the game data lacks is left out.
    static Ref<InboxMessageEntry> From(const Serverproto::InboxMessage& message,
                                       const GamedataDomainController& gamedata, LocalizationManager& lm);
    /// The localized text of `key`, or nothing for a key that the message leaves empty.
    static std::string LocalizedOrEmpty(std::string_view key, LocalizationManager& lm);
    static std::string LocalizedBody(const Serverproto::InboxMessage& message, LocalizationManager& lm);
    /// Appends `line` for each pair of parameters; an odd last one is left out.
    static std::string AppendPairs(std::string body, std::string_view line,
                                   const google::protobuf::RepeatedPtrField<std::string>& params);

    std::string Id;
    DateTime Sent;
    DateTime Expiry;
    std::string Sender;
    std::string Subject;
    std::string Body;
    std::vector<DAttachment> Attachments;
    Gamedata::DeepLinkLocation DeepLinkLocation{};
    std::string DeepLinkSublocation;
    uint64_t TemplateId = 0;
    Serverproto::InboxMessageStatus Status{};
    std::vector<std::string> AdditionalParams;

    /// What a row of the list shows of the message: its subject, else its body, else its sender.
    std::string_view Preview() const;
};

}  // namespace Taviolo
