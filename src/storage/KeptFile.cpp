#include "storage/KeptFile.h"

#include "storage/FileBytes.h"
#include "storage/FileDescriptor.h"

#include <array>
#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kMaxAttempts = 1000;

enum class KeepResult { Kept, Taken, Failed };

bool CopyBytes(int from, int to)
{
    std::array<char, 65536> piece;
    for (;;) {
        const ssize_t got = ::read(from, piece.data(), piece.size());
        if (got == 0)
            return true;
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 || !FileBytes::WriteAll(to, {piece.data(), static_cast<std::size_t>(got)}))
            return false;
    }
}

// Creating the copy exclusively is what guarantees that no earlier copy is ever replaced.
KeepResult Copy(int from, const struct stat& status, const std::filesystem::path& to)
{
    const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, status.st_mode & 0777);
    if (fd < 0)
        return errno == EEXIST ? KeepResult::Taken : KeepResult::Failed;
    const bool written = ::lseek(from, 0, SEEK_SET) == 0 && CopyBytes(from, fd) && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !written) {
        ::unlink(to.c_str());
        return KeepResult::Failed;
    }
    return KeepResult::Kept;
}

// A link is made exclusively too, and only to the very file that was opened: a file put in its place
// meanwhile is not the one the caller looked at.
KeepResult Link(const FileDescriptor& opened, const std::filesystem::path& file,
                const std::filesystem::path& to, bool& linkable)
{
    struct stat before {
    }, linked{};
    if (::link(file.c_str(), to.c_str()) != 0) {
        if (errno == EEXIST)
            return KeepResult::Taken;
        linkable = false;
        return KeepResult::Failed;
    }
    if (::fstat(opened.fd, &before) == 0 && ::stat(to.c_str(), &linked) == 0 && before.st_ino == linked.st_ino
        && before.st_dev == linked.st_dev)
        return KeepResult::Kept;
    ::unlink(to.c_str());
    return KeepResult::Failed;
}

} // namespace

std::filesystem::path KeptFile::CandidateName(const std::filesystem::path& file, std::string_view mark,
                                              const std::tm& localTime, int attempt)
{
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &localTime);
    std::filesystem::path name = file;
    name += ".";
    name += mark;
    name += "-";
    name += stamp;
    if (attempt > 1) {
        name += "-";
        name += std::to_string(attempt);
    }
    return name;
}

std::optional<std::filesystem::path> KeptFile::KeepAside(const std::filesystem::path& file,
                                                         std::string_view mark, const std::tm& localTime)
{
    // Only a regular file can be kept this way; anything else (a folder, a pipe) would make the copy
    // hang or fail. A link to the roster file (into a synced folder) is kept as the file it leads to.
    const FileDescriptor opened(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat status { };
    if (opened.fd < 0 || ::fstat(opened.fd, &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    struct stat entry { };
    bool linkable = ::lstat(file.c_str(), &entry) == 0 && !S_ISLNK(entry.st_mode);
    for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
        const std::filesystem::path candidate = CandidateName(file, mark, localTime, attempt);
        KeepResult result = linkable ? Link(opened, file, candidate, linkable) : KeepResult::Failed;
        if (result == KeepResult::Failed && !linkable)
            result = Copy(opened.fd, status, candidate);
        if (result == KeepResult::Kept)
            return candidate;
        if (result == KeepResult::Failed)
            return std::nullopt;
    }
    return std::nullopt;
}
