#include "sandbox/core/handlers.h"

namespace Taviolo::Sandbox {
namespace {

/// The sandbox has no quest chapters, so there is nothing to bring up to date.
void SyncQuestChapters(World&, const SyncChaptersRequest&, SyncChaptersResponse&) {}
SANDBOX_CHANGE("sync_quest_chapters", SyncQuestChapters);

}  // namespace
}  // namespace Taviolo::Sandbox
