#include "storage/FileFingerprint.h"

#include "storage/FileDescriptor.h"

#include <array>
#include <bit>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::int64_t Nanoseconds(const timespec& time)
{
    return static_cast<std::int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

// The fingerprint's hash runs over the whole file at every load, at every save and whenever the
// file may have changed, and is never kept beyond the process: it takes eight bytes a step, where
// a hash whose values must stay the same everywhere takes one. Bytes are taken in words however
// they arrive, so a file read in pieces hashes as the same bytes held whole.
class WordHash {
public:
    void Add(std::string_view bytes)
    {
        for (; !bytes.empty() && filled != 0; bytes.remove_prefix(1))
            Take(bytes.front());
        for (; bytes.size() >= sizeof(std::uint64_t); bytes.remove_prefix(sizeof(std::uint64_t))) {
            std::uint64_t word;
            std::memcpy(&word, bytes.data(), sizeof word);
            if constexpr (std::endian::native == std::endian::big)
                word = __builtin_bswap64(word);
            Mix(word);
        }
        for (const char byte : bytes)
            Take(byte);
    }

    // The bytes of an unfinished word count, and so does their number.
    std::uint64_t Value() const { return Mixed(value, carry) ^ filled; }

    static std::uint64_t Of(std::string_view bytes)
    {
        WordHash hash;
        hash.Add(bytes);
        return hash.Value();
    }

private:
    static std::uint64_t Mixed(std::uint64_t value, std::uint64_t word)
    {
        return std::rotl(value ^ word, 29) * 0x9E3779B97F4A7C15ull;
    }
    void Mix(std::uint64_t word) { value = Mixed(value, word); }

    // Words are read little-endian, a byte at a time as much as in one piece.
    void Take(char byte)
    {
        carry |= static_cast<std::uint64_t>(static_cast<unsigned char>(byte)) << (8 * filled);
        if (++filled == sizeof(std::uint64_t)) {
            Mix(carry);
            carry = 0;
            filled = 0;
        }
    }

    std::uint64_t value = 0x6A09E667F3BCC908ull;
    std::uint64_t carry = 0;
    unsigned filled = 0;
};
} // namespace

FileFingerprint::Status FileFingerprint::StatusOf(const struct stat& status)
{
    return {status.st_dev, status.st_ino, static_cast<std::uintmax_t>(status.st_size),
            Nanoseconds(status.st_mtim), Nanoseconds(status.st_ctim)};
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
    if (::stat(file.c_str(), &now) != 0)
        return errno != ENOENT;
    if (!hash)
        return true;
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
    if (opened.fd < 0 || ::fstat(opened.fd, &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    WordHash hash;
    std::array<char, 65536> piece;
    for (;;) {
        const ssize_t got = ::read(opened.fd, piece.data(), piece.size());
        if (got == 0)
            return std::pair(StatusOf(status), hash.Value());
        if (got < 0 && errno != EINTR)
            return std::nullopt;
        if (got > 0)
            hash.Add({piece.data(), static_cast<std::size_t>(got)});
    }
}
