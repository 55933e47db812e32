#pragma once

#include <string>

#include "proto/serverproto.h"

namespace Tessark {
class LocalizationManager;
}

namespace Taviolo {

/// The localized text of a chat message that the server has composed; empty when there is nothing to show.
/// Throws when the payload is damaged, its key unknown or a parameter missing.
std::string GetSystemChatText(const Serverproto::ChatMessage& message, Tessark::LocalizationManager& lm);

}  // namespace Taviolo
