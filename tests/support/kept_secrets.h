#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Taviolo {

namespace Sandbox {
class Server;
}

/// What the sandbox and the device hold that no log line and no crash report may show in the clear: the
/// login tokens that are good or were before the sandbox restarted, the tokens that admit the player to its
/// battles, and the anonymous id that the device signs in with. Each is long and drawn at
/// random, so that it shows in a text only where the text carries it.
std::vector<std::string> SecretsOf(Sandbox::Server& server);

/// The secrets that the log or the crash report's pairs show, each once, with the first place that shows it:
/// "a log line: [Service|...] ...".
std::vector<std::string> SecretsShown(const std::vector<std::string>& secrets, std::string_view log,
                                      const std::map<std::string, std::string>& crashMetadata);

}  // namespace Taviolo
