#include "proto/serverproto.h"

#include <google/protobuf/util/json_util.h>
#include <google/protobuf/util/message_differencer.h>

namespace Serverproto {

bool Equals(const google::protobuf::Message& left, const google::protobuf::Message& right) {
    return left.GetDescriptor() == right.GetDescriptor() &&
           google::protobuf::util::MessageDifferencer::Equals(left, right);
}

std::string ToJson(const google::protobuf::Message& message) {
    std::string json;
    const auto status = google::protobuf::util::MessageToJsonString(message, &json);
    return status.ok() ? json : status.ToString();
}

}  // namespace Serverproto
