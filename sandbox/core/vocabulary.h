#pragma once

#include "engine/core/time_span.h"
#include "framework/tessark.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"

/// The stand-in for the game's servers. Protocol messages need no prefix here; game data tables keep theirs.
namespace Taviolo::Sandbox {

using namespace serverproto;
using ProtoMessage = google::protobuf::Message;

}  // namespace Taviolo::Sandbox
