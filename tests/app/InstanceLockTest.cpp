/*
 * Tests the single-instance lock on a data folder. A second holder is refused while one holds it,
 * whether in this process or in another, and the lock is free again once the holder is destroyed
 * or killed. Holder forks a child that takes the lock, reports through a pipe and keeps the lock
 * until SIGKILL. Other cases cover a stale lock naming this very process, a folder path that is
 * not UTF-8, and a folder that does not exist.
 */
#include "FreshDataFolder.h"

#include "app/InstanceLock.h"

#include <QString>
#include <QSysInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>

#include <sys/wait.h>
#include <unistd.h>

namespace {
using Result = InstanceLock::Result;

class Instances : public FreshDataFolder {
protected:
    void SetUp() override
    {
        FreshDataFolder::SetUp();
        // The folder must exist for a lock to be taken; the last test shows that a missing one
        // gives Unavailable.
        std::filesystem::create_directories(Folder());
    }
};

// A process that holds the lock of folder until it is killed.
class Holder {
public:
    explicit Holder(const std::filesystem::path& folder)
    {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        pid = ::fork();
        // The child writes one byte, y if it got the lock, and never leaves the constructor: it
        // pauses until killed.
        if (pid == 0) {
            InstanceLock lock(folder);
            const char held = lock.Acquire() == Result::Acquired ? 'y' : 'n';
            [[maybe_unused]] const ssize_t written = ::write(ready[1], &held, 1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char held = 'n';
        // Only the child's y counts. With the write end closed above, a child that dies first
        // gives end of file and false rather than a hang.
        acquired = ::read(ready[0], &held, 1) == 1 && held == 'y';
        ::close(ready[0]);
    }
    ~Holder() { Kill(); }

    // As a crash or the out-of-memory killer ends it: no exit code of its own runs.
    void Kill()
    {
        // The pid stays -1 if the pipe failed, and a second Kill does nothing. waitpid reaps the
        // child, so the lock is free once Kill returns.
        if (pid <= 0)
            return;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        pid = -1;
    }

    bool acquired = false;

private:
    pid_t pid = -1;
};

TEST_F(Instances, OneHolderAtATime)
{
    auto first = std::make_unique<InstanceLock>(Folder());
    InstanceLock second(Folder());
    EXPECT_EQ(first->Acquire(), Result::Acquired);
    EXPECT_EQ(second.Acquire(), Result::HeldByOther);
    // Destroying the first lock frees it, and the refused lock can simply try again.
    first.reset();
    EXPECT_EQ(second.Acquire(), Result::Acquired);
}

TEST_F(Instances, AnotherProcessHoldsTheLockUntilItIsKilled)
{
    Holder other(Folder());
    ASSERT_TRUE(other.acquired);
    InstanceLock lock(Folder());
    EXPECT_EQ(lock.Acquire(), Result::HeldByOther);
    other.Kill();
    EXPECT_EQ(lock.Acquire(), Result::Acquired);
}

// Inside a container the next process often gets the number of the one that crashed, and a lock
// that names a process that runs, this one, must not count.
TEST_F(Instances, ALockLeftByACrashedProcessIsTakenOverWhenItsNumberIsReused)
{
    std::ofstream(Folder() / "brindlewick.lock") << ::getpid() << '\n'
                                                 << "brindlewick\n"
                                                 << QSysInfo::machineHostName().toStdString() << '\n';
    InstanceLock lock(Folder());
    EXPECT_EQ(lock.Acquire(), Result::Acquired);
    InstanceLock second(Folder());
    EXPECT_EQ(second.Acquire(), Result::HeldByOther);
}

TEST_F(Instances, AFolderWhosePathIsNotUtf8GetsItsLockToo)
{
    const std::filesystem::path folder = dataHome / "caf\xe9" / "Brindlewick";
    std::filesystem::create_directories(folder);
    InstanceLock first(folder);
    InstanceLock second(folder);
    EXPECT_EQ(first.Acquire(), Result::Acquired);
    EXPECT_EQ(second.Acquire(), Result::HeldByOther);
    EXPECT_TRUE(std::filesystem::exists(folder / "brindlewick.lock"));
}

TEST_F(Instances, AFolderThatCannotHoldALockDoesNotCountAsAnotherInstance)
{
    InstanceLock lock(Folder() / "not-there");
    EXPECT_EQ(lock.Acquire(), Result::Unavailable);
}
} // namespace
