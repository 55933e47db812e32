#pragma once

#include <string_view>
#include <vector>

#include "engine/core/message.h"
#include "framework/tessark.h"
#include "proto/serverproto.h"

/// Parsing that never throws: a failure is logged once and gives null. Any thread may call.
namespace Taviolo::ProtoUtil {

Message<Serverproto::BattleLib_Bootstrap> TryParseBattleData(std::string_view bytes);

bool TryParseInto(google::protobuf::Message& message, std::string_view bytes);
bool TryParseJsonInto(google::protobuf::Message& message, std::string_view json);

template <class T>
Message<T> TryParse(std::string_view bytes) {
    const Message<T> message = NewMessage<T>();
    return TryParseInto(*message, bytes) ? message : nullptr;
}

template <class T>
Message<T> TryParseJson(std::string_view json) {
    const Message<T> message = NewMessage<T>();
    return TryParseJsonInto(*message, json) ? message : nullptr;
}

Message<Serverproto::PlayerProfileSimple> ToSimpleProfile(const Serverproto::Player& player);

/// A copy of the delta without the items whose count is 0 or less.
Message<Serverproto::InventoryDelta> CopyGains(const Serverproto::InventoryDelta& delta);

/// A new delta that holds what both hold: the counts of an item that both grant are added up, in the order in
/// which the items first come; the rest of the second follows the rest of the first.
Message<Serverproto::InventoryDelta> Joined(const Serverproto::InventoryDelta& first,
                                            const Serverproto::InventoryDelta& second);

}  // namespace Taviolo::ProtoUtil

namespace Taviolo::ProtobufExtensions {

/// A repeated field of numbers or texts as a plain list. `ShareAll` does the same for records.
template <class List>
std::vector<typename List::value_type> ToArray(const List& list) {
    return {list.begin(), list.end()};
}

}  // namespace Taviolo::ProtobufExtensions
