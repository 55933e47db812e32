#pragma once

#include <string>

namespace Tessark {

/// The developer has submitted a command, or asked for a screenshot.
struct DConsoleViewAction {
    enum class Type { CommandSubmitted, Screenshot };

    Type ActionType{};
    std::string Command{};
};

/// A slot of the cached commands was picked, filled or emptied. The handler keeps the slots' preferences.
struct DConsoleCachedCommandAction {
    enum class Operation { Selected, Set, Delete };

    Operation Op{};
    int Index = 0;
    std::string Command{};
};

/// Shows a text over the console's output.
struct DConsoleCommandHelpAction {
    std::string HelpText{};
};

}  // namespace Tessark
