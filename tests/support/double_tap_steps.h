/*
 * Answers the step checks' questions by passing them to a DoubleTap driver, with bounded waits
 * where a screen may still be settling.
 */
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "support/double_tap.h"
#include "support/step_checks.h"

namespace Taviolo {

/// The game as a double tap's driver, or one derived from it, shows it to the checks of `StepChecks`.
class DoubleTap::StepSight final : public StepChecks::Sight {
public:
    StepSight(DoubleTap& driver, std::function<bool()> openAfresh);

    Sandbox::Server& Server() override;
    std::string DescribeScreen() const override;
    std::vector<std::string> Exceptions() override;
    std::vector<std::string> ClientFaults() const override;
    std::vector<std::string> KeptGainsFindings() const override;
    std::vector<std::string> ShownCountsFindings() const override;
    bool Shows(std::string_view viewName) const override;
    bool LeavesTheScrimUp() override;
    bool CanTapAnythingSoon() override;
    std::string WhatStrands() override;
    std::vector<std::string> Texts() const override;
    void Wait(float seconds) override;
    bool OpenAfresh() override;
    std::map<std::string, std::string> Look() override;
    const ViewController* Views() const override;

private:
    // Held by reference, so the driver must outlive this object.
    DoubleTap& _driver;
    // May be empty, which changes three answers: OpenAfresh then returns false, Look returns an
    // empty map, and Views returns the driver's controller instead of null.
    std::function<bool()> _openAfresh;
};

}  // namespace Taviolo
