#include "app/InstanceLock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
constexpr const char* kLockFileName = "brindlewick.lock";
} // namespace

InstanceLock::InstanceLock(const std::filesystem::path& dataFolder)
    : file(dataFolder / kLockFileName)
{
}

InstanceLock::~InstanceLock()
{
    if (fd >= 0)
        ::close(fd);
}

// The file itself stays: removing it at exit would race with a start that has just opened it. What
// it holds does not matter; earlier versions wrote their process number into it.
InstanceLock::Result InstanceLock::Acquire()
{
    if (fd >= 0)
        return Result::Acquired;
    const int opened = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (opened < 0)
        return Result::Unavailable;
    int locked = 0;
    while ((locked = ::flock(opened, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) { }
    if (locked == 0) {
        fd = opened;
        return Result::Acquired;
    }
    const bool held = errno == EWOULDBLOCK;
    ::close(opened);
    return held ? Result::HeldByOther : Result::Unavailable;
}
