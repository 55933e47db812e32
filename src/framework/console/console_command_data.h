#pragma once

#include <string>

#include "framework/tessark.h"

namespace Tessark {

/// A command that the console offers as a button.
class ConsoleCommandButtonData : public Object {
public:
    using Command = Callback<void(const std::string& parameters)>;

    ConsoleCommandButtonData(std::string text, std::string parameters)
        : Text(std::move(text)), _parameters(std::move(parameters)) {}

    void RegisterCommand(Command command) { _command = std::move(command); }
    void Execute() const { _command(_parameters); }

    std::string Text;

private:
    Command _command;
    std::string _parameters;
};

/// A command that flips a state, which the console offers as a switch.
class ConsoleCommandToggleData : public ConsoleCommandButtonData {
public:
    ConsoleCommandToggleData(std::string text, Predicate isOn, std::string parameters)
        : ConsoleCommandButtonData(std::move(text), std::move(parameters)), IsOn(std::move(isOn)) {}

    Predicate IsOn;
};

}  // namespace Tessark
