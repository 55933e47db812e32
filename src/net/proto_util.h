#pragma once

#include <cstdint>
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

/// Whether a count that an answer gives shows as a reward: only one above 0 gives something. What a delta
/// spent (below 0) and an item that gives nothing (0) show nowhere as a reward: not as their count, not
/// wrapped into an unsigned one, and not as a flight to the top bar.
constexpr bool IsGain(int64_t count) {
    return count > 0;
}
bool IsGain(const Serverproto::InventoryItem& item);
/// The gains among `items`, in their order, shared with the list.
std::vector<Message<Serverproto::InventoryItem>> Gains(
    const google::protobuf::RepeatedPtrField<Serverproto::InventoryItem>& items);

/// A copy of the delta with its gains alone.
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
