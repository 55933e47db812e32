#pragma once

// What the sandbox's combined home request answers of what the client asked.

#include <string>
#include <vector>

#include "sandbox/server.h"

namespace Taviolo {

/// The sections of the client's last home request that the sandbox's home would leave out of its answer now,
/// by their request field's name. The world is only read. Sections that the sandbox keeps nothing for are
/// not counted: see `HOME_SECTIONS_WITHOUT_HANDLER`.
std::vector<std::string> UnansweredHomeSections(Sandbox::Server& server);
/// The same for any request. The sandbox's home must answer it, whatever it asks.
std::vector<std::string> UnansweredHomeSections(Sandbox::Server& server,
                                                const serverproto::HomeRequest& request);

/// A home request that asks for every section that a client may ask for.
serverproto::HomeRequest EveryHomeSection();

/// Home sections that no handler of the sandbox answers, so that a server would leave them out.
extern const std::vector<std::string> HOME_SECTIONS_WITHOUT_HANDLER;

}  // namespace Taviolo
