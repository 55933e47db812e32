#pragma once

#include <string>

#include "proto/all_messages.h"

/// The protocol's generated messages, the functions that belong with them, and the service clients.
namespace Serverproto {

using namespace serverproto;

/// Value equality: the same type and equal in every field, unknown ones included. An absent sub-message
/// differs from an empty one.
bool Equals(const google::protobuf::Message& left, const google::protobuf::Message& right);

/// The message as one line of JSON, for logs.
std::string ToJson(const google::protobuf::Message& message);

}  // namespace Serverproto
