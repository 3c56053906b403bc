#include "storage/FileBytes.h"
#include "storage/FileFingerprint.h"

#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

fs::path FreshFolder(const char* name)
{
    const fs::path folder = TestHome() / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

int allocations = 0;

void* CountingAllocate(std::size_t size)
{
    ++allocations;
    return std::malloc(size);
}

} // namespace

TEST(FileBytes, ReadsARegularFileWholeWithItsPermissionsIntoTheNamedAllocator)
{
    const fs::path file = FreshFolder("file-bytes") / "contents";
    const std::string written = std::string(100000, 'x') + '\0' + "end";
    std::ofstream(file, std::ios::binary) << written;
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    allocations = 0;
    std::optional<FileBytes> read = FileBytes::ReadRegularFile(file, CountingAllocate, std::free);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->View(), written);
    EXPECT_EQ(read->Permissions(), 0640u);
    EXPECT_EQ(allocations, 1);
    // Released, the block is the caller's and outlives the reader.
    const std::size_t size = read->Size();
    char* block = read->Release();
    read.reset();
    EXPECT_EQ(std::string(block, size), written);
    std::free(block);
}

// Whoever looks at the pieces as they come in sees every byte once, in order, a cache-sized piece at a
// time, and the fingerprint taken that way is the fingerprint of the whole.
TEST(FileBytes, TellsEachPieceAsItIsRead)
{
    const fs::path file = FreshFolder("file-bytes-pieces") / "contents";
    std::string written;
    for (int i = 0; written.size() < 700000; ++i)
        written += std::to_string(i) + ' ';
    std::ofstream(file, std::ios::binary) << written;

    std::string seen;
    int pieces = 0;
    FileFingerprint::Taking fingerprint;
    const std::optional<FileBytes> read
        = FileBytes::ReadRegularFile(file, std::malloc, std::free, [&](std::string_view piece) {
              seen += piece;
              ++pieces;
              fingerprint.Add(piece);
          });
    ASSERT_TRUE(read);
    EXPECT_EQ(read->View(), written);
    EXPECT_EQ(seen, written);
    EXPECT_GT(pieces, 1);
    EXPECT_TRUE(fingerprint.Taken().SameBytesAs(FileFingerprint::Of(written)));
}

// A folder or a pipe must neither pass for a file nor block the reader waiting for a writer.
TEST(FileBytes, ReadsNothingButRegularFiles)
{
    const fs::path folder = FreshFolder("file-bytes-kinds");
    const fs::path pipe = folder / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const fs::path& path : {folder, pipe, folder / "missing"}) {
        SCOPED_TRACE(path.string());
        EXPECT_FALSE(FileBytes::ReadRegularFile(path));
    }
}

// A file larger than the memory of the system is refused before anything is asked of it, however
// generously the system would promise the memory.
TEST(FileBytes, AFileLargerThanMemoryIsRefusedAsAFailedAllocation)
{
    const fs::path file = FreshFolder("file-bytes-huge") / "rosters.xml";
    std::ofstream(file, std::ios::binary) << "<Brindlewick/>";
    std::error_code error;
    fs::resize_file(file, std::uintmax_t{1} << 43, error);
    if (error)
        GTEST_SKIP() << "this file system holds no sparse file of 8 TiB";
    allocations = 0;
    EXPECT_THROW(FileBytes::ReadRegularFile(file, CountingAllocate, std::free), std::bad_alloc);
    EXPECT_EQ(allocations, 0);
}
