#pragma once

#include <string>

#include <google/protobuf/generated_enum_reflection.h>

namespace Serverproto {

std::string EnumeratorName(const google::protobuf::EnumDescriptor& enumeration, int number);

/// A protocol enum value as analytics, ads and logs spell it: in PascalCase, less the enumeration's own name.
/// `GAME_MODE_CLUB_WAR` gives "ClubWar", `LEADER_ROLE` "LeaderRole", and a value without a name its number.
///
/// Use this and the generated `ResponseCode_IsValid` and the like on protocol enums, not `Engine::EnumName`
/// and `Engine::IsDefined`, which know neither this spelling nor numbers as high as the response codes.
template <class E>
    requires google::protobuf::is_proto_enum<E>::value
std::string EnumeratorName(E value) {
    return EnumeratorName(*google::protobuf::GetEnumDescriptor<E>(), value);
}

}  // namespace Serverproto
