#pragma once
// Every folder the system uses, filled once at start-up and handed to whoever needs it.

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

struct Paths {
    std::filesystem::path program;   // folder of the running program (its libraries lie beside it)
    std::filesystem::path dataFiles; // program folder with its last name removed, plus "DataFiles"
    std::filesystem::path commonData; // the common files folder of the system's data
    std::filesystem::path documents;
    std::filesystem::path desktop;
    std::filesystem::path temporary;
    std::filesystem::path settings;
    std::filesystem::path runtime; // sockets and locks; private to the user

    // Reads the environment once. programFolder is where the executable lies.
    static std::optional<Paths> fromEnvironment(const std::filesystem::path& programFolder);

    // Paths for a self-contained tree under root (tests).
    static std::optional<Paths> underRoot(const std::filesystem::path& root);
};

// The process's paths. Set once at start-up (or by the test main) before any library asks.
const Paths& processPaths();
void setProcessPaths(const Paths& paths);

// Whether folder is a real folder (not a link), owned by this user and mode 0700.
bool isPrivateFolder(const std::filesystem::path& folder);
// Makes sure folder exists and is private as above, creating it when missing. Used for the
// runtime folder and the folders below it.
bool ensurePrivateFolder(const std::filesystem::path& folder);

} // namespace platform
