#pragma once

#include <string>

#include "framework/tessark.h"
#include "sdk/json/json_result.h"

/// The backend's experiments, each a tag whose value is a JSON object.
namespace Taviolo::RemoteTags {

/// `received` does not run for a tag that is empty.
void Get(const std::string& tag, Callback<void(const Plosk::JsonResult& payload)> received);

/// Tells central services and marketing that a placement has been reached.
void Announce(const std::string& placement);

}  // namespace Taviolo::RemoteTags
