#pragma once

#include <memory>

namespace Taviolo {

/// What a toast shows. Data that arrives while more of its kind is waiting is merged into that.
class IToastData {
public:
    virtual ~IToastData() = default;

    virtual bool CanMerge(const IToastData& other) const = 0;
    virtual std::shared_ptr<IToastData> Merge(const IToastData& other) const = 0;
};

}  // namespace Taviolo
