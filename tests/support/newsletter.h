#pragma once

namespace Taviolo {

namespace Sandbox {
class Server;
}

/// Serves the sample game data with a newsletter in each language, each page on the server itself, as a live
/// server's game data names its own pages. The seasons keep running around the present, as they do in the
/// server's first game data. A client started afterwards shows the inbox's newsletter, unread.
void PublishTheNewsletter(Sandbox::Server& server);

}  // namespace Taviolo
