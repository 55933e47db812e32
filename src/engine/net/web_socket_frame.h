#pragma once

#include <cstdint>

namespace Engine {

enum class FrameKind { Binary, Text, Ping };

/// Why a WebSocket closed. A peer may send any other number too.
namespace CloseCode {
inline constexpr uint16_t NORMAL = 1000;
inline constexpr uint16_t GOING_AWAY = 1001;
/// Also when the server refused the request to open.
inline constexpr uint16_t PROTOCOL_ERROR = 1002;
inline constexpr uint16_t NO_STATUS = 1005;
/// The connection could not be made, or ended with no close frame.
inline constexpr uint16_t ABNORMAL = 1006;
inline constexpr uint16_t TLS_FAILURE = 1015;
}  // namespace CloseCode

}  // namespace Engine
