#pragma once

#include <cstdint>
#include <string>

namespace Taviolo::RpcExtensions {

/// The key of the text for a `Serverproto::ResponseCode`, or the empty string for a number that has none.
/// Only the low 32 bits of a failure callback's code count.
std::string GetLocalizationKey(int64_t responseCode);

}  // namespace Taviolo::RpcExtensions
