#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string_view>

// A roster file the program is about to write over without having written it itself (one it could
// not read, one a newer version wrote, one changed by someone else meanwhile) is the user's data all
// the same: before a new file takes its place, it is kept within its folder under a name that says
// what it is and when.
class KeptFile {
public:
    // Keeps file as <name>.<mark>-YYYYMMDD-HHMMSS, the stamp taken from localTime, adding -2, -3 ...
    // when that name is taken; never replaces an existing file. The original stays until the caller
    // writes the new file in its place, so there is never a moment without a roster file. The kept
    // name is a second link to the file where the file system allows it: that costs neither memory
    // nor disk space whatever the file's size, and the program replaces its file by renaming a new
    // one over it, never by writing into it. Elsewhere the bytes are copied piece by piece. The path
    // of the kept file, complete and on disk, or nothing when it could not be made.
    static std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file,
                                                          std::string_view mark, const std::tm& localTime);

    // The name of the attempt-th candidate (1 for the plain one).
    static std::filesystem::path CandidateName(const std::filesystem::path& file, std::string_view mark,
                                               const std::tm& localTime, int attempt);
};
