// The libFuzzer program of the targets of tests/fuzz/targets that link one set of layers. It runs the target
// that its name names: fuzz_NAME is a link to the program.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "fuzz/mutators.h"
#include "fuzz/targets/fuzz_targets.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

Taviolo::Fuzz::Target s_target = nullptr;
Taviolo::Fuzz::Mutator s_mutator = nullptr;

/// Targets whose sockets hand memory between threads of their own, which the leak check after an input
/// reports now and then as lost (a handler of the socket's thread, once in some ten thousand inputs) though
/// no input leads to it when played again alone; and targets that keep a whole game for all their inputs,
/// whose heap grows by design from one input to the next, so that the check played almost every input
/// twice and searched some hundreds of megabytes after it, a fifth of their time, and found nothing an
/// input had lost. The program's leak check at its end still runs, and the tests play every kept input in
/// a game of its own, which the leak check of the tests sees.
constexpr std::string_view WITHOUT_LEAK_CHECK_BETWEEN_INPUTS[] = {
    "socket_transport", "rpc_replies", "recovery_cache", "battle_frame", "battle_stage"};

/// Targets whose inputs are cut at a length, past which an input costs more to play than it reaches: the
/// battle stage replays every result of an input into a battle that goes on from one input to the next, so
/// that an input of a few batches reaches what one of a whole battle does, at several times its speed. Its
/// kept inputs of a whole battle are kept in pieces as well, which the battle replays one after the other.
struct LengthLimit {
    std::string_view Target;
    std::string_view Flag;
};
constexpr LengthLimit MAX_LENGTHS[] = {{"battle_stage", "-max_len=1024"}};

/// The arguments, with what the target adds to them, which last as long as the program.
std::vector<std::string> s_added;
std::vector<char*> s_arguments;

/// Before those given, which therefore have the last word.
void AddArguments(int* argc, char*** argv) {
    if (s_added.empty()) {
        return;
    }
    s_arguments.assign(*argv, *argv + 1);
    for (std::string& argument : s_added) {
        s_arguments.push_back(argument.data());
    }
    s_arguments.insert(s_arguments.end(), *argv + 1, *argv + *argc);
    s_arguments.push_back(nullptr);
    *argc = static_cast<int>(s_arguments.size()) - 1;
    *argv = s_arguments.data();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    std::string_view name = (*argv)[0];
    name.remove_prefix(name.rfind('/') + 1);  // npos + 1 is 0
    constexpr std::string_view PREFIX = "fuzz_";
    if (name.starts_with(PREFIX)) {
        name.remove_prefix(PREFIX.size());
    }
    for (const Taviolo::Fuzz::NamedTarget& target : Taviolo::Fuzz::TARGET_LIST) {
        if (target.Name == name) {
            s_target = target.Run;
            s_mutator = Taviolo::Fuzz::MutatorOf(name);
            if (std::ranges::find(WITHOUT_LEAK_CHECK_BETWEEN_INPUTS, name) !=
                std::end(WITHOUT_LEAK_CHECK_BETWEEN_INPUTS)) {
                s_added.emplace_back("-detect_leaks=0");
            }
            if (const auto* limit = std::ranges::find(MAX_LENGTHS, name, &LengthLimit::Target);
                limit != std::end(MAX_LENGTHS)) {
                s_added.emplace_back(limit->Flag);
            }
            AddArguments(argc, argv);
            // A target that keeps a whole game from one input to the next starts it here, where no
            // time-out runs: under the sanitizers the start alone can take longer than an input may.
            s_target({});
            Engine::CollectGarbage();
            return 0;
        }
    }
    std::fprintf(stderr,
                 "This program runs the fuzz targets below; run it through a link named fuzz_TARGET.\n");
    for (const Taviolo::Fuzz::NamedTarget& target : Taviolo::Fuzz::TARGET_LIST) {
        std::fprintf(stderr, "  %.*s\n", static_cast<int>(target.Name.size()), target.Name.data());
    }
    std::exit(2);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    s_target(std::string_view(reinterpret_cast<const char*>(data), size));
    // As at the end of a frame. Objects left for it would look like leaks, and libFuzzer would search the
    // whole heap for them after every input, which slowed some targets to a tenth of their speed.
    Engine::CollectGarbage();
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
    return s_mutator != nullptr ? s_mutator(data, size, maxSize, seed)
                                : LLVMFuzzerMutate(data, size, maxSize);
}
