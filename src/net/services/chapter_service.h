#pragma once

#include "net/stubs/chapter_service_stub.h"

namespace Serverproto {

/// Quest chapters. Replies go to the caller only.
class ChapterService final : public AChapterService {};

}  // namespace Serverproto
