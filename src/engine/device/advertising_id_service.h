#pragma once

#include <string>

#include "engine/core/callback.h"

namespace Engine {

/// The platform's advertising identifier. A desktop has none.
class AdvertisingIdService {
public:
    using Answer = Callback<void(const std::string& id, bool isTrackingEnabled, const std::string& error)>;

    virtual ~AdvertisingIdService() = default;

    /// False, and no answer follows, when the platform does not support the request.
    virtual bool Request(Answer answer) { return false; }
};

}  // namespace Engine
