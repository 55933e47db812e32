#pragma once

#include <initializer_list>
#include <string_view>

#include <google/protobuf/message.h>

namespace Serverproto {

/// A message in protobuf's text format, and the bytes that peers expect for it, such as "08 AC 02".
struct WireExample {
    const google::protobuf::Message* Prototype;
    std::string_view Text;
    std::string_view Hex;
};

template <class T>
WireExample Example(std::string_view text, std::string_view hex) {
    return {&T::default_instance(), text, hex};
}

/// Checks that each message is written as its bytes and read back from them, that a field from a newer peer
/// survives the round trip, and that the bytes are refused when cut short.
void ExpectWireForms(std::initializer_list<WireExample> examples);

}  // namespace Serverproto
