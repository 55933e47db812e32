/*
 * Takes the content through one build: the tree is read, the registered steps may add to it, the
 * checker notes problems and dependencies in it, and the writer packs it. The writer comes after
 * the checker because the manifests list the dependencies that the checker has found.
 */
#include "tools/content/content_build.h"

#include <fmt/format.h>

#include "engine/core/files.h"
#include "engine/scene/runtime.h"
#include "tools/content/content_checker.h"
#include "tools/content/content_writer.h"

namespace Taviolo::Content {
namespace {

// Steps register from constructors at namespace scope, which may run before this file's own
// statics are set up, so the list is made on first use.
std::vector<BuildStep::Function>& Steps() {
    static std::vector<BuildStep::Function> steps;
    return steps;
}

}  // namespace

BuildStep::BuildStep(Function function) {
    Steps().push_back(function);
}

BuildResult Build(const BuildSettings& settings) {
    const Engine::Runtime runtime;
    ContentTree tree = ContentTree::Read(settings.SourceFolder);
    for (const BuildStep::Function step : Steps()) {
        step(settings, tree);
    }

    const std::filesystem::path memoryFile = settings.BuildFolder / "content" / "checked.json";
    ContentChecker checker(tree, settings.ChecksAll ? "" : Engine::Files::TryRead(memoryFile).value_or(""));
    checker.Run();
    ContentWriter(settings.BuildFolder).Write(tree);
    Engine::Files::Write(memoryFile, checker.Memory());

    BuildResult result{.Problems = tree.Problems, .CheckedCount = checker.CheckedCount()};
    for (const std::string& view : checker.ViewsWithoutTemplate()) {
        result.Warnings.push_back(fmt::format("content/views has no {}.xml", view));
    }
    return result;
}

}  // namespace Taviolo::Content
