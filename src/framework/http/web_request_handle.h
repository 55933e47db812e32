#pragma once

#include "engine/core/ref.h"
#include "framework/tessark.h"

namespace Engine {
class WebRequest;
}

namespace Tessark {

/// A download under way, across its repeats: to watch its progress, abort it or make it silent.
class IWebRequestHandle {
public:
    virtual ~IWebRequestHandle() = default;

    /// Null once the request has completed.
    virtual Ref<WebRequest> CurrentRequest() const = 0;
    /// A silent request fails where another would wait behind the network-failure dialog.
    virtual bool Silent() const = 0;
    virtual void SetSilent(bool silent) = 0;
    virtual bool HadRetry() const = 0;
};

}  // namespace Tessark
