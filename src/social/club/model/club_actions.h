#pragma once

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// The player's own role has changed.
struct DClubMemberRoleChangedDynamicMessageAction {
    Serverproto::ClubRole NewClubRole{};
};

}  // namespace Taviolo
