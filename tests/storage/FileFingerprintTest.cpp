/*
 * Checks that a FileFingerprint taken of bytes in memory reports, through ChangedIn, a file that
 * now holds different bytes, and nothing else. Rewriting the same bytes, renaming a copy over the
 * file, changing its time or removing the file do not count as a change. Each case starts from a
 * fresh folder holding the fingerprinted bytes. A fingerprint made with no bytes at all treats any
 * file that exists as changed.
 */
#include "storage/FileFingerprint.h"

#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace {

// Opening with trunc drops any longer old contents, so the file holds exactly the new bytes.
void Write(const fs::path& file, const std::string& contents)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc) << contents;
}

// As the program and sync tools write: a new file renamed over the old one.
void RenameOver(const fs::path& file, const std::string& contents)
{
    // The new contents get a new file, which then takes the old name. The name keeps pointing to a
    // file, but not to the same one.
    Write(file.string() + ".new", contents);
    fs::rename(file.string() + ".new", file);
}

// What another writer does to a file the program read as "<roster one/>".
struct Change {
    // Shown by SCOPED_TRACE, so a failure names its case.
    const char* what;
    std::function<void(const fs::path&)> make;
    // What ChangedIn must return after make has run.
    bool changed;
};

TEST(FileFingerprint, TellsAChangeOfTheBytesAndNothingElse)
{
    const fs::path folder = TestHome() / "fingerprints";
    // A removed file counts as unchanged, but a folder in its place counts as changed, so the
    // absence of a file and a different kind of entry are told apart.
    const Change changes[] = {
        {"nothing", [](const fs::path&) {}, false},
        {"the same bytes written again in place", [](const fs::path& f) { Write(f, "<roster one/>"); },
         false},
        {"the same bytes renamed over it", [](const fs::path& f) { RenameOver(f, "<roster one/>"); }, false},
        {"a new time only",
         [](const fs::path& f) { fs::last_write_time(f, fs::last_write_time(f) + std::chrono::hours(1)); },
         false},
        {"the file removed", [](const fs::path& f) { fs::remove(f); }, false},
        {"other bytes of the same length", [](const fs::path& f) { Write(f, "<roster two/>"); }, true},
        {"other bytes renamed over it",
         [](const fs::path& f) { RenameOver(f, "<roster one/><roster two/>"); }, true},
        {"a folder in its place",
         [](const fs::path& f) {
             fs::remove(f);
             fs::create_directory(f);
         },
         true},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // Every case starts from an empty folder, so a folder left by the last case cannot meet
        // the next one.
        fs::remove_all(folder);
        fs::create_directories(folder);
        const fs::path file = folder / "rosters.xml";
        Write(file, "<roster one/>");
        // The fingerprint is taken of the string, not the file, so any difference the file shows
        // must come from its bytes.
        FileFingerprint seen = FileFingerprint::Of("<roster one/>");
        EXPECT_FALSE(seen.ChangedIn(file));
        change.make(file);
        EXPECT_EQ(seen.ChangedIn(file), change.changed);
        // Asking again must give the same answer, so ChangedIn does not reset the fingerprint it
        // compares against.
        EXPECT_EQ(seen.ChangedIn(file), change.changed) << "asked again";
    }
}

// The file is read in pieces, and its length need not be a multiple of anything: the fingerprint of
// the bytes held whole must match, and a byte changed or added anywhere must not.
TEST(FileFingerprint, AFileReadInPiecesMatchesTheBytesHeldWhole)
{
    const fs::path file = TestHome() / "fingerprints-large" / "rosters.xml";
    fs::remove_all(file.parent_path());
    fs::create_directories(file.parent_path());
    // 200003 is odd and prime, so the length is not a multiple of any piece size larger than one.
    std::string bytes(200003, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7919 % 251);
    Write(file, bytes);
    FileFingerprint seen = FileFingerprint::Of(bytes);
    EXPECT_FALSE(seen.ChangedIn(file));
    // The first, a middle and the last byte are each changed in turn, so a change is caught in
    // every part of the file.
    for (const std::size_t at : {std::size_t{0}, std::size_t{100000}, bytes.size() - 1}) {
        std::string other = bytes;
        // XOR with 0x80 flips the top bit, so every altered byte differs from the original.
        other[at] = static_cast<char>(other[at] ^ 0x80);
        Write(file, other);
        EXPECT_TRUE(seen.ChangedIn(file)) << "byte " << at;
    }
    // One byte appended: the old bytes are a prefix of the new ones, so only the length tells them
    // apart.
    Write(file, bytes + '\0');
    EXPECT_TRUE(seen.ChangedIn(file)) << "a byte added";
}

TEST(FileFingerprint, WhenNoFileWasSeenAnyFileIsNew)
{
    const fs::path file = TestHome() / "fingerprints-none" / "rosters.xml";
    fs::remove_all(file.parent_path());
    fs::create_directories(file.parent_path());
    // A fingerprint made without bytes, as when no file has been read yet.
    FileFingerprint none;
    EXPECT_FALSE(none.ChangedIn(file));
    // Even an empty file counts as new against it, while the missing file before did not.
    Write(file, "");
    EXPECT_TRUE(none.ChangedIn(file));
}
} // namespace
