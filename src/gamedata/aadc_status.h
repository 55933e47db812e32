#pragma once

namespace Taviolo {

/// Whether the age-appropriate design rules apply to the player. Game data can hide features while they do.
/// The revenue SDK's controller is bound as this.
class IAadcStatus {
public:
    virtual ~IAadcStatus() = default;
    virtual bool DoesAadcApply() const = 0;
};

}  // namespace Taviolo
