#pragma once

#include <cstdint>
#include <memory>

#include "engine/net/http_messages.h"

namespace Engine {

/// One HTTP exchange on a thread of its own. It follows redirects and verifies TLS peers. Destroying it
/// aborts it.
class HttpTransfer {
public:
    static constexpr const char* ABORTED = "Request aborted";

    explicit HttpTransfer(HttpRequest request);
    ~HttpTransfer();

    void Abort();

    uint64_t DownloadedBytes() const;
    /// 0 while unknown.
    uint64_t TotalBytes() const;

    bool IsFinished() const;
    /// Once it is finished.
    HttpResponse TakeResponse();

private:
    class Exchange;
    std::unique_ptr<Exchange> _exchange;
};

}  // namespace Engine
