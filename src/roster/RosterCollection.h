#pragma once

#include "roster/Roster.h"
#include "storage/FileFingerprint.h"

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <future>
#include <optional>
#include <string>
#include <vector>

class XmlDocument;

// Every roster of the user, in order; the position is a roster's only identity. The program has
// one collection (Instance), read from the roster file at start and written back after every change;
// tests make collections of their own.
class RosterCollection {
public:
    // What the last Load and Save did with the roster file. Both operations stay silent; this is
    // what the main window reads to tell the user.
    struct StorageReport {
        enum class LoadResult { NotLoaded, Missing, Loaded, Unreadable };
        // Why a roster file is kept aside before a save writes over it.
        enum class KeepReason {
            Unreadable, // it could not be read
            NewerVersion, // a later version of the program wrote it
            UnknownContent, // it holds what a save would not write back (unknown names, comments)
            ChangedElsewhere, // someone else wrote it since the program last read or wrote it
        };
        LoadResult load = LoadResult::NotLoaded;
        // Set by Load (a newer version) or CheckReadContent when the file that was read must be kept
        // before the first save writes over it; cleared once it is kept.
        std::optional<KeepReason> keepBeforeSaving;
        // Where the last Save kept the roster file before writing a new one, and why; empty when it
        // kept none.
        std::wstring setAsidePath;
        KeepReason setAsideReason = KeepReason::Unreadable;
        // Why the last Save wrote nothing: the file it had to keep aside first could not be kept.
        std::optional<KeepReason> keepFailed;
        // Whether the last Save wrote the roster file; false before the first Save.
        bool saveWritten = false;
    };

    RosterCollection() = default;
    RosterCollection(const RosterCollection&) = delete;
    RosterCollection& operator=(const RosterCollection&) = delete;

    // The program's collection: made on first use, destroyed at exit. A use after that raises
    // std::logic_error("Dead Reference Detected").
    static RosterCollection& Instance();

    // Fires once at the end of a successful Load, after every loaded roster was added.
    boost::signals2::signal<void()> RostersLoaded;
    // Fires for every Add with the roster that was added; valid only during the call.
    boost::signals2::signal<void(const Roster&)> RosterAdded;

    void Add(Roster roster);
    int Count() const { return static_cast<int>(rosters.size()); }
    // index must be below Count().
    Roster& At(int index);
    const Roster& At(int index) const;
    void RemoveAt(int index);
    // Puts a roster back where one was removed, without RosterAdded: index may be Count(), for last.
    void InsertAt(int index, Roster roster);

    // -1 for none; not checked against Count().
    void SetCurrentIndex(std::int32_t index) { currentIndex = index; }
    std::int32_t CurrentIndex() const { return currentIndex; }
    // The roster at the current index, or null when there is none.
    Roster* Current();

    // The roster file; defined beside the records' file form in RosterFile.cpp. Naming it makes
    // no folder: only a save does.
    std::wstring RostersFilePath() const;
    // Begins reading the roster file on a thread of its own, for the next Load to take: the program
    // reads it while its window is being made. Without it, Load reads the file itself.
    void ReadAhead();
    bool Load();
    // Looks whether the file Load read holds anything a save would not write back (names or
    // comments of another program's), so that it is kept before the first save. Load leaves this
    // out: it costs about as much as a save, and the first window does not need it. The one who
    // loads asks for it before the rosters change; Save asks at the latest. Asks once per reading.
    void CheckReadContent();
    bool Save();
    // Whether the roster file now holds something else than what the collection last read from it
    // or wrote to it: another program, a sync tool or a second computer wrote it meanwhile.
    bool FileChangedElsewhere();
    // Reads the roster file again and takes its rosters in place of those held, firing
    // RostersLoaded once. A file that cannot be read leaves the rosters as they are and is kept
    // aside before the next save, as one found at start; false then.
    bool Reload();
    bool IsFirstRun() const { return firstRun; }
    const StorageReport& LastStorageReport() const { return storageReport; }

private:
    // What one reading of the roster file found. It is made without the collection, on any thread,
    // and taken by the collection on its own.
    struct FileReading {
        bool found = false; // whether the file was there when the reading began
        std::optional<std::vector<Roster>> rosters; // none when the file could not be read
        FileFingerprint seen;
        bool newerVersion = false;
    };
    // Reads the file for its rosters alone, as a start needs it.
    static FileReading ReadForStart(const std::wstring& path);
    // The reading of a document read from the file, with the rosters read from it, if any.
    static FileReading ReadingOf(const XmlDocument& document, std::optional<std::vector<Roster>> rosters);

    std::vector<Roster> rosters;
    std::int32_t currentIndex = -1;
    // Takes in what a reading found of the file; false when it brought no rosters.
    bool Take(const FileReading& reading);
    // Keeps the file before the first save when read holds more than a save writes of the rosters.
    void CompareWithRead(const XmlDocument& read);

    bool firstRun = false;
    // The file read is still to be compared with what a save would write of it.
    bool readContentUnchecked = false;
    StorageReport storageReport;
    FileFingerprint fileSeen;
    std::future<FileReading> readAhead;
};
