#pragma once

#include <filesystem>

/// Where the app keeps its files, by the XDG conventions. A folder may not exist until `Files::Write` makes
/// it. What is set here outlasts a restart of the app; set it before the app starts.
namespace Engine::Folders {

/// What must be kept: preferences, secrets, recovery files.
std::filesystem::path Data();

/// What can be downloaded again.
std::filesystem::path Cache();

/// What ships with the app, read-only: the folder "packaged" beside the program.
std::filesystem::path Packaged();

/// Moves both writable folders, to "data" and "cache" below `root`. An empty path puts them back.
void SetRoot(const std::filesystem::path& root);
void SetPackaged(const std::filesystem::path& folder);

}  // namespace Engine::Folders
