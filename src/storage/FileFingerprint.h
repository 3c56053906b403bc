#pragma once

#include "storage/WordHash.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

struct stat;

// What a file held when the program last read or wrote it, so that a change made by anyone else
// since (a sync tool, a second computer, a hand edit) is noticed before it could be written over.
// The bytes are remembered by their hash; the file's status is remembered once the hash has
// confirmed it, so that an unchanged file is recognised without being read again.
class FileFingerprint {
public:
    // Nothing known: no file is expected, and any file that is there counts as new.
    FileFingerprint() = default;
    // The file held exactly these bytes.
    static FileFingerprint Of(std::string_view bytes);

    // A fingerprint taken piece after piece as the bytes are read, while each is still at hand.
    class Taking {
    public:
        void Add(std::string_view piece) { hash.Add(piece); }
        FileFingerprint Taken() const;

    private:
        WordHash hash;
    };

    // Whether the file now holds something else than the bytes remembered. A file that is not there
    // (any more) holds nothing another writer could lose; one that cannot be read counts as changed.
    bool ChangedIn(const std::filesystem::path& file);
    // Whether both remember the same bytes.
    bool SameBytesAs(const FileFingerprint& other) const { return hash && hash == other.hash; }

private:
    struct Status {
        std::uintmax_t device = 0, inode = 0, size = 0;
        std::int64_t modifiedNs = 0, changedNs = 0;
        bool operator==(const Status&) const = default;
    };
    static Status StatusOf(const struct stat& status);
    // The status and the hash of the file's bytes, read in pieces of a fixed size: a file of any
    // size is compared without holding it in memory.
    static std::optional<std::pair<Status, std::uint64_t>> Read(const std::filesystem::path& file);

    std::optional<std::uint64_t> hash;
    std::optional<Status> confirmed;
};
