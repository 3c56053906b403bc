/*
 * Checks that KeptFile::KeepAside copies a file aside under its own name, a reason word and a
 * timestamp, and returns the new path, or nothing when there is no file. The fixture fixes the
 * time, so the names can be compared exactly. Keeping the same file several times in the same
 * second makes the name take a suffix and replaces no earlier copy. The tests also cover a file
 * behind a symbolic link and a sparse file far larger than memory.
 */
#include "storage/KeptFile.h"

#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
using Names = std::vector<std::string>;

// Each test gets a folder of its own and one fixed broken-down time that every KeepAside call
// uses.
class KeptFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder = TestHome() / "kept" / testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(folder);
        fs::create_directories(folder);
        // tm_year counts from 1900 and tm_mon from zero, so the month 11 set here appears as 12 in
        // the kept names.
        when.tm_year = 2026 - 1900;
        when.tm_mon = 11;
        when.tm_mday = 10;
        when.tm_hour = 9;
        when.tm_min = 55;
        when.tm_sec = 1;
    }

    static std::string Read(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream contents;
        contents << in.rdbuf();
        return contents.str();
    }

    // The program's way of writing its file: a new file renamed over the old one.
    static void Replace(const fs::path& file, const std::string& contents)
    {
        const fs::path next = file.string() + ".next";
        std::ofstream(next, std::ios::binary) << contents;
        fs::rename(next, file);
    }

    fs::path folder;
    std::tm when{};
};

TEST_F(KeptFileTest, TakesTheNextFreeNameAndReplacesNothing)
{
    const fs::path file = folder / "rosters.xml";
    std::vector<std::string> keptNames;
    std::vector<fs::path> kept;
    for (const char* contents : {"first", "second", "third"}) {
        Replace(file, contents);
        // All three keeps use the same time. The first takes the bare name, and later ones add -2,
        // then -3.
        const auto keptAs = KeptFile::KeepAside(file, "unreadable", when);
        ASSERT_TRUE(keptAs);
        keptNames.push_back(keptAs->filename().string());
        kept.push_back(*keptAs);
    }
    EXPECT_EQ(keptNames,
              (Names{"rosters.xml.unreadable-20261210-095501", "rosters.xml.unreadable-20261210-095501-2",
                     "rosters.xml.unreadable-20261210-095501-3"}));
    EXPECT_EQ(Read(kept[0]), "first") << "replacing the file leaves what was kept of it";
    EXPECT_EQ(Read(kept[1]), "second");
    EXPECT_EQ(Read(kept[2]), "third");
    // CandidateName with 1 gives the bare name with no number, as the first keep above took.
    EXPECT_EQ(KeptFile::CandidateName(file, "changed-elsewhere", when, 1).filename(),
              "rosters.xml.changed-elsewhere-20261210-095501");
    fs::remove(file);
    // With the file removed there is nothing to keep, and the result is empty.
    EXPECT_FALSE(KeptFile::KeepAside(file, "unreadable", when));
}

// A file behind a link lies elsewhere, perhaps on another file system: its bytes are copied beside
// the link, and the link stays as it was.
TEST_F(KeptFileTest, AFileBehindALinkIsCopiedBesideTheLink)
{
    fs::create_directories(folder / "synced");
    std::ofstream(folder / "synced" / "rosters.xml", std::ios::binary) << "held elsewhere";
    fs::create_symlink(folder / "synced" / "rosters.xml", folder / "rosters.xml");
    // rosters.xml in the test folder is a link to synced/rosters.xml.
    const auto keptAs = KeptFile::KeepAside(folder / "rosters.xml", "newer-version", when);
    ASSERT_TRUE(keptAs);
    // The copy lands in the link's folder, not beside the file the link leads to.
    EXPECT_EQ(keptAs->parent_path(), folder);
    // The copy is a regular file, not a second link.
    EXPECT_FALSE(fs::is_symlink(*keptAs));
    EXPECT_EQ(Read(*keptAs), "held elsewhere");
    Replace(folder / "synced" / "rosters.xml", "changed");
    // Replacing the file behind the link leaves the copy's bytes unchanged, so the copy shares
    // nothing with it.
    EXPECT_EQ(Read(*keptAs), "held elsewhere");
    EXPECT_TRUE(fs::is_symlink(folder / "rosters.xml"));
}

// A file far larger than memory is kept without being read.
TEST_F(KeptFileTest, AFileLargerThanMemoryIsKept)
{
    const fs::path file = folder / "rosters.xml";
    // O_CLOEXEC keeps the descriptor out of any process started while it is open.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    // ftruncate extends the file to 500 GiB without writing data, which gives a sparse file on
    // file systems that support it.
    const bool sparse = ::ftruncate(fd, off_t{500} << 30) == 0;
    ::close(fd);
    if (!sparse)
        GTEST_SKIP() << "this file system holds no sparse file of 500 GiB";
    const auto keptAs = KeptFile::KeepAside(file, "unreadable", when);
    ASSERT_TRUE(keptAs);
    // The copy has the full length, though the test only succeeds if KeepAside does not need to
    // hold all of it in memory.
    EXPECT_EQ(fs::file_size(*keptAs), std::uintmax_t{500} << 30);
}
} // namespace
