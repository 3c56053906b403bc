/*
 * Checks that saving replaces a file as a whole: the bytes go into a temporary file in the
 * target's folder, and that file is renamed over the target only when all is written. The fixture
 * gives each test an empty folder of its own and clears the process-wide before-rename hook
 * afterwards. Tests set that hook to see the temporary's contents and to make a save stop just
 * before its rename. Together the tests cover kept permissions, failed saves, the document's
 * remembered path, symbolic links, leftovers of dead processes and device files.
 */
#include "storage/AtomicFileWriter.h"
#include "storage/XmlDocument.h"

#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Each test works in a folder named after itself, so files from one test never show up in
// another's folder listing.
class AtomicSaveTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The test's own name makes the folder unique among the tests of this fixture.
        folder = TestHome() / "save" / testing::UnitTest::GetInstance()->current_test_info()->name();
        // A rerun would otherwise start with the files an earlier run left behind.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }

    // The hook is static and shared by every save in the process. A test whose assertion stops it
    // before it resets the hook would otherwise make the saves of the following tests fail.
    void TearDown() override { AtomicFileWriter::SetBeforeRenameHook(nullptr); }

    // Reads in binary so the comparisons see the exact bytes, with no line-end translation.
    static std::string Read(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream contents;
        contents << in.rdbuf();
        return contents.str();
    }

    // Entries come in the order directory_iterator yields them, which is unspecified. Callers
    // compare this directly only when they expect one entry, and sort it otherwise.
    std::vector<std::string> FolderContents() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        return names;
    }

    // A fresh document whose root carries name, as the roster file would carry its rosters.
    static void Make(XmlDocument& document, const wchar_t* name)
    {
        // Creates a document whose root element is Brindlewick and whose encoding is UTF-8; the
        // expected file contents in the tests below are built from these.
        ASSERT_TRUE(document.New(L"Brindlewick", L"UTF-8", L"", L""));
        ASSERT_TRUE(document.Root().SetAttribute(L"name", name));
    }

    fs::path folder;
};

using Names = std::vector<std::string>;

// The target starts out with restricted permissions. It must end up holding exactly the new
// document, still with those permissions, and with no temporary file beside it.
TEST_F(AtomicSaveTest, SaveReplacesTheFileKeepingItsPermissions)
{
    const fs::path file = folder / "rosters.xml";
    // The old contents are longer than the new ones. A save that wrote in place without truncating
    // would leave a tail of old bytes, and the exact comparison below would catch it.
    std::ofstream(file) << "old contents, longer than the new document will be ........................";
    // Mode 0640 differs from what a newly created temporary file would usually get, so keeping it
    // shows the mode was carried over to the new file.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    XmlDocument document;
    Make(document, L"new");
    ASSERT_TRUE(document.Save(file.wstring()));
    EXPECT_EQ(Read(file), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Brindlewick name=\"new\"/>");
    EXPECT_EQ(FolderContents(), Names{"rosters.xml"});
    // Masking with perms::all keeps only the nine read, write and execute bits and drops setuid,
    // setgid and sticky.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// A save that stops after writing its temporary but before renaming must report failure, keep the
// old file byte for byte and remove its temporary.
TEST_F(AtomicSaveTest, InterruptedSaveLeavesTheOldFileAndNoTemporary)
{
    const fs::path file = folder / "rosters.xml";
    XmlDocument document;
    Make(document, L"old");
    ASSERT_TRUE(document.Save(file.wstring()));
    const std::string old = Read(file);

    std::string seenBeforeRename;
    // The hook gets the temporary's path just before the rename. Returning false makes the save
    // give up at that point.
    AtomicFileWriter::SetBeforeRenameHook([&](const fs::path& temporary) {
        // The temporary must sit in the target's own folder, so that the rename stays inside one
        // directory.
        EXPECT_EQ(temporary.parent_path(), folder);
        // Captures the temporary's bytes to show it was written in full before the rename would
        // have run.
        seenBeforeRename = Read(temporary);
        return false;
    });
    Make(document, L"new");
    EXPECT_FALSE(document.Save(file.wstring()));
    EXPECT_EQ(seenBeforeRename, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Brindlewick name=\"new\"/>");
    EXPECT_EQ(Read(file), old);
    // Only the target is listed, so the abandoned temporary was deleted.
    EXPECT_EQ(FolderContents(), Names{"rosters.xml"});

    // With the hook cleared, the same document saves normally and the file gets exactly the bytes
    // the temporary held.
    AtomicFileWriter::SetBeforeRenameHook(nullptr);
    ASSERT_TRUE(document.Save(file.wstring()));
    EXPECT_EQ(Read(file), seenBeforeRename);
}

// Save(std::nullopt) writes to the path the document remembers. Only a successful save or load
// sets that path, and a failed save leaves it as it was.
TEST_F(AtomicSaveTest, SaveWritesToTheRememberedPathAndRemembersOnlySuccess)
{
    const fs::path first = folder / "first.xml", second = folder / "second.xml";
    XmlDocument document;
    Make(document, L"one");
    // Nothing was saved or loaded yet, so there is no remembered path and the save fails.
    EXPECT_FALSE(document.Save(std::nullopt)) << "a new document has no file yet";

    ASSERT_TRUE(document.Save(first.wstring()));
    EXPECT_EQ(document.Path(), first.wstring());
    document.Root().SetAttribute(L"name", L"two");
    // No path is given, so the document is written back to first.xml, the path remembered at the
    // save just before.
    ASSERT_TRUE(document.Save(std::nullopt));
    EXPECT_NE(Read(first).find("two"), std::string::npos);

    // The parent folder does not exist, so no temporary can be created there and the save fails.
    EXPECT_FALSE(document.Save((folder / "missing" / "x.xml").wstring()));
    AtomicFileWriter::SetBeforeRenameHook([](const fs::path&) { return false; });
    EXPECT_FALSE(document.Save(second.wstring()));
    AtomicFileWriter::SetBeforeRenameHook(nullptr);
    // Neither failed save changed the remembered path.
    EXPECT_EQ(document.Path(), first.wstring());
    // The save stopped by the hook left neither second.xml nor its temporary behind.
    EXPECT_EQ(FolderContents(), Names{"first.xml"});

    ASSERT_TRUE(document.Save(second.wstring()));
    XmlDocument loaded;
    // Loading sets the remembered path as well, so the bare save below writes second.xml.
    ASSERT_TRUE(loaded.Load(second.wstring()));
    loaded.Root().SetAttribute(L"name", L"three");
    ASSERT_TRUE(loaded.Save(std::nullopt));
    EXPECT_NE(Read(second).find("three"), std::string::npos);
}

// A directory where the file should be is refused. The directory and its contents stay, and no
// temporary is left beside it.
TEST_F(AtomicSaveTest, ReplaceRefusesADirectoryAndCleansUp)
{
    fs::create_directory(folder / "rosters.xml");
    fs::create_directory(folder / "rosters.xml" / "inside");
    EXPECT_FALSE(AtomicFileWriter::Replace(folder / "rosters.xml", "data"));
    EXPECT_EQ(FolderContents(), Names{"rosters.xml"});
    EXPECT_TRUE(fs::is_directory(folder / "rosters.xml" / "inside"));
}

} // namespace

// People link the roster file into a synced folder: a save must go to the file the link leads to
// and leave the link, or the synced copy silently stops changing.
TEST_F(AtomicSaveTest, ReplaceWritesThroughSymbolicLinksAndKeepsThem)
{
    // relative.xml points to synced/rosters.xml by a relative path, which resolves against the
    // link's own folder. chained.xml points to that link, and dangling.xml points to a file that
    // does not exist yet.
    fs::create_directories(folder / "synced");
    std::ofstream(folder / "synced" / "rosters.xml") << "old";
    fs::create_symlink("synced/rosters.xml", folder / "relative.xml");
    fs::create_symlink(folder / "relative.xml", folder / "chained.xml");
    fs::create_symlink(folder / "synced" / "new.xml", folder / "dangling.xml");

    // The write follows both links to the regular file at their end, and neither link is replaced
    // by a plain file.
    ASSERT_TRUE(AtomicFileWriter::Replace(folder / "chained.xml", "through two links"));
    EXPECT_TRUE(fs::is_symlink(folder / "chained.xml"));
    EXPECT_TRUE(fs::is_symlink(folder / "relative.xml"));
    EXPECT_EQ(Read(folder / "synced" / "rosters.xml"), "through two links");

    // For a dangling link, the file is created where the link points and the link is left as it
    // was.
    ASSERT_TRUE(AtomicFileWriter::Replace(folder / "dangling.xml", "created"));
    EXPECT_TRUE(fs::is_symlink(folder / "dangling.xml"));
    EXPECT_EQ(Read(folder / "synced" / "new.xml"), "created");
    // The four entries are synced, relative.xml, chained.xml and dangling.xml; a fifth would be a
    // leftover temporary.
    EXPECT_EQ(FolderContents().size(), 4u) << "no temporary file left beside the links";
}

// A process killed between writing its temporary file and renaming it leaves the file behind;
// the next save removes it, and only it.
TEST_F(AtomicSaveTest, ReplaceRemovesTemporaryFilesOfProcessesThatAreGone)
{
    // The child exits at once and is reaped by waitpid, so its process id belongs to no running
    // process at least while the test continues.
    const pid_t gone = ::fork();
    if (gone == 0)
        ::_exit(0);
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    // A temporary of the target rosters.xml, named with the gone process's id.
    const std::string dead = "rosters.xml.saving-" + std::to_string(gone) + "-0";
    // The test's parent process is alive for as long as the test runs, so its temporary must
    // survive.
    const std::string alive = "rosters.xml.saving-" + std::to_string(::getppid()) + "-3";
    // Besides the two above, the list holds a temporary whose id is not a number and a gone
    // process's temporary of another target. The save must leave both alone.
    for (const std::string& name : {dead, alive, std::string("rosters.xml.saving-x-1"),
                                    std::string("other.xml.saving-" + std::to_string(gone) + "-0")})
        std::ofstream(folder / name) << "left over";

    ASSERT_TRUE(AtomicFileWriter::Replace(folder / "rosters.xml", "new"));
    Names names = FolderContents();
    std::sort(names.begin(), names.end());
    // Sorted byte by byte, "rosters.xml" comes before its longer variants, and the alive process's
    // digits (0x30 to 0x39) sort before 'x' (0x78). Of the four leftovers, only the gone process's
    // rosters.xml temporary is missing.
    EXPECT_EQ(names,
              (Names{"other.xml.saving-" + std::to_string(gone) + "-0", "rosters.xml", alive,
                     "rosters.xml.saving-x-1"}));
}

namespace {

// A device cannot be replaced; a file renamed over it would take its place in /dev. Its bytes go
// into it, and a device that takes none fails the write.
TEST(AtomicDeviceWrite, ADeviceIsWrittenIntoAndItsRefusalCounts)
{
    // Writing to /dev/full fails with "no space left on device", while /dev/null accepts
    // everything. So Replace must return true only for /dev/null.
    for (const char* device : {"/dev/full", "/dev/null"}) {
        SCOPED_TRACE(device);
        // GTEST_SKIP returns from the whole test, so a missing /dev/full also skips the /dev/null
        // case.
        if (!fs::exists(device))
            GTEST_SKIP() << device << " is not there";
        EXPECT_EQ(AtomicFileWriter::Replace(device, "contents"), std::string_view(device) == "/dev/null");
        // The device is still a character device, so nothing was renamed over it.
        EXPECT_TRUE(fs::is_character_file(device));
    }
    // A temporary created in /dev and left there would show up in this listing.
    std::vector<std::string> leftovers;
    for (const auto& entry : fs::directory_iterator("/dev"))
        if (entry.path().filename().string().find(".saving-") != std::string::npos)
            leftovers.push_back(entry.path().filename().string());
    EXPECT_TRUE(leftovers.empty());
}
} // namespace
