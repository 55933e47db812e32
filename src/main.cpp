#include <CLI/CLI.hpp>

int main(int argc, char** argv) {
    CLI::App commandLine{"Taviolo, a turn-based squad battle game"};
    commandLine.set_version_flag("--version", TAVIOLO_VERSION);
    CLI11_PARSE(commandLine, argc, argv);
    return 0;
}
