#pragma once

#include <flatbuffers/flatbuffers.h>
#include <google/protobuf/arena.h>
#include <google/protobuf/message.h>

#include "gamedata/all_tables.h"
#include "proto/all_messages.h"
