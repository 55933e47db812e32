#pragma once

#include <string>
#include <string_view>

#include "gamedata/tables.h"
#include "sandbox/core/vocabulary.h"

namespace Taviolo {

/// Gives every message of type `typeName` (as "InfoEvent") within `answer`, at any depth, the link to
/// `location` with `subLocation`, in its "deep_link_location" and "deep_link_sublocation" fields. True where
/// it gave any, as `Sandbox::Server::ChangeAnswers` asks: a reply whose controls link to what is not there.
bool PlantLinks(Sandbox::ProtoMessage& answer, std::string_view typeName, Gamedata::DeepLinkLocation location,
                const std::string& subLocation);

}  // namespace Taviolo
