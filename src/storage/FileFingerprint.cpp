/*
 * Tells whether a file still holds the bytes last remembered. ChangedIn compares the file's status
 * with the one a matching hash confirmed before, and only when they differ reads the whole file
 * through Read, hashing it piece by piece and remembering the new status on a match.
 */
#include "storage/FileFingerprint.h"

#include "storage/FileDescriptor.h"

#include <array>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::int64_t Nanoseconds(const timespec& time)
{
    // Seconds and nanoseconds in one number, so that two writes within the same second still
    // differ: 2 s and 5 ns give 2000000005.
    return static_cast<std::int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}
} // namespace

FileFingerprint::Status FileFingerprint::StatusOf(const struct stat& status)
{
    return {status.st_dev, status.st_ino, static_cast<std::uintmax_t>(status.st_size),
            Nanoseconds(status.st_mtim), Nanoseconds(status.st_ctim)};
}

FileFingerprint FileFingerprint::Taking::Taken() const
{
    FileFingerprint fingerprint;
    fingerprint.hash = hash.Value();
    return fingerprint;
}

FileFingerprint FileFingerprint::Of(std::string_view bytes)
{
    FileFingerprint fingerprint;
    fingerprint.hash = WordHash::Of(bytes);
    return fingerprint;
}

bool FileFingerprint::ChangedIn(const std::filesystem::path& file)
{
    struct stat now { };
    // A missing file counts as unchanged; any other failure of stat counts as changed.
    if (::stat(file.c_str(), &now) != 0)
        return errno != ENOENT;
    // A default fingerprint has no hash, so any file present counts as new.
    if (!hash)
        return true;
    // A matching status skips the read.
    if (confirmed && StatusOf(now) == *confirmed)
        return false;
    const auto read = Read(file);
    if (!read || read->second != *hash)
        return true;
    // The status is taken before the bytes are read: a write in between leaves it behind, and the
    // next look reads the file again instead of trusting it.
    confirmed = read->first;
    return false;
}

std::optional<std::pair<FileFingerprint::Status, std::uint64_t>>
FileFingerprint::Read(const std::filesystem::path& file)
{
    const FileDescriptor opened(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat status { };
    // Not a regular file, so ChangedIn reports it as changed.
    if (opened.fd < 0 || ::fstat(opened.fd, &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    WordHash hash;
    std::array<char, 65536> piece;
    for (;;) {
        const ssize_t got = ::read(opened.fd, piece.data(), piece.size());
        if (got == 0)
            return std::pair(StatusOf(status), hash.Value());
        // An interrupted read is simply retried.
        if (got < 0 && errno != EINTR)
            return std::nullopt;
        if (got > 0)
            hash.Add({piece.data(), static_cast<std::size_t>(got)});
    }
}
