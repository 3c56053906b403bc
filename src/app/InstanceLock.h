#pragma once

#include <filesystem>

// Keeps a second Brindlewick from working on the same rosters: two windows would each write their
// own rosters over the other's. The lock is held on a file in the data folder, and it is the
// kernel's: it goes with the process however the process ends, so a crash or a kill never leaves a
// lock that refuses the next start, whatever process numbers the system hands out (a new process
// in a container often gets the number of the one before).
class InstanceLock {
public:
    enum class Result { Acquired, HeldByOther, Unavailable };

    explicit InstanceLock(const std::filesystem::path& dataFolder);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Unavailable: the lock file could not be made at all (the folder cannot be written); the
    // save will tell the user about that folder, so it is no reason to refuse the start.
    Result Acquire();

private:
    std::filesystem::path file;
    int fd = -1;
};
