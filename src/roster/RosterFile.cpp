// The roster file: how persons, tasks and rosters are written to and read from it, and the roster
// collection's life on disk: read at start and whenever another program has written it, written after
// every change, and never written over what the program did not write. The records declare these
// members beside their other ones; their definitions are kept together here, so that the file's form
// reads as one piece.
//
// Reading is tolerant by selection: element names below a roster are not checked, so a file edited
// by hand or written by a later version still yields whatever it holds; what a save would not write
// back of it is kept beside the file before the first save.
//
// The rotation settings (rotation date, staggered start, assignment, turn length, effort, away periods
// and swaps) are written only where they differ from their defaults, so that a roster that uses none of
// them is written exactly as it was before they existed. A missing or unreadable one reads as off.

#include "roster/Person.h"
#include "roster/Roster.h"
#include "roster/RosterCollection.h"
#include "roster/Task.h"
#include "recurrence/Calendar.h"
#include "storage/DataFolder.h"
#include "storage/KeptFile.h"
#include "storage/Utf8.h"
#include "storage/XmlChildFeed.h"
#include "storage/XmlDocument.h"
#include "storage/XmlNode.h"

#include <algorithm>
#include <atomic>
#include <ctime>
#include <exception>
#include <future>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

namespace {

template <class Record>
using Records = std::vector<std::unique_ptr<Record>>;

// Every element the selection yields, each read into a fresh record; nothing when one of them fails.
template <class Record>
std::optional<Records<Record>> ReadAll(const XmlNode& parent, const wchar_t* selection)
{
    Records<Record> records;
    const XmlNodeList elements = parent.SelectNodes(selection);
    const int count = elements.Count();
    records.reserve(count > 0 ? static_cast<std::size_t>(count) : 0);
    for (int i = 0; i < count; ++i) {
        auto record = std::make_unique<Record>();
        if (!record->FromXml(elements.Item(i)))
            return std::nullopt;
        records.push_back(std::move(record));
    }
    return records;
}

using LoadResult = RosterCollection::StorageReport::LoadResult;

// A date the calendar cannot read is a setting that is off, not a broken file. A missing one, the
// common case, is told before the calendar is asked, which would answer with an exception.
std::optional<Date> ReadDate(const XmlNode& element, std::wstring_view attribute)
{
    return TryParseDateText(element.GetAttribute(attribute));
}

bool ReadFlag(const XmlNode& element, std::wstring_view attribute)
{
    return element.GetAttribute(attribute) == L"true";
}

struct TurnLengthName {
    TurnLength length;
    const wchar_t* name;
};
constexpr TurnLengthName kTurnLengthNames[] = {{TurnLength::Week, L"week"}, {TurnLength::Month, L"month"}};

TurnLength ReadTurnLength(const XmlNode& element)
{
    const std::wstring text = element.GetAttribute(L"turn_length");
    for (const TurnLengthName& entry : kTurnLengthNames) {
        if (text == entry.name)
            return entry.length;
    }
    return TurnLength::DueDate;
}

void WriteTurnLength(const XmlNode& element, TurnLength length)
{
    for (const TurnLengthName& entry : kTurnLengthNames) {
        if (length == entry.length)
            element.SetAttribute(L"turn_length", entry.name);
    }
}

// A swap names its task; when another task of the roster has the same name, the task's place in the
// list goes beside the name, so that the swap is read back onto the task it was made for.
void WriteSwaps(const XmlNode& rosterElement, const Roster::SwapList& swaps, const Roster::TaskList& tasks)
{
    if (swaps.empty())
        return;
    const XmlNode list = rosterElement.AppendChildElement(L"swaps");
    for (const Swap& swap : swaps) {
        const std::shared_ptr<const Task> task = swap.task.lock();
        const XmlNode element = list.AppendChildElement(L"swap");
        element.SetAttribute(L"task", task->GetName());
        const auto named = [&](const auto& other) { return other->GetName() == task->GetName(); };
        if (std::count_if(tasks.begin(), tasks.end(), named) > 1) {
            const auto at = std::find(tasks.begin(), tasks.end(), task) - tasks.begin();
            element.SetAttribute(L"task_index", std::to_wstring(at));
        }
        element.SetAttribute(L"date", DateText(swap.date));
        element.SetAttribute(L"person", swap.person.lock()->GetName());
    }
}

constexpr const char* kRostersFileName = "rosters.xml";
constexpr int kFileVersion = 1;

// Reading records costs about as much as scanning the file for them, and each roster is read apart
// from the others: in a larger file a second thread reads the rosters the scan has passed while the
// scan goes on, and the scanning thread joins it for the rest.
constexpr std::uintmax_t kBytesForTwoThreads = 32 * 1024;

// The rosters of a document being read, read by as many threads as call Read, each taking the next
// roster the scan has passed.
class RosterReading {
public:
    explicit RosterReading(XmlChildFeed& feed)
        : feed(feed)
    {
    }

    void Read()
    {
        XmlChildFeed::Reader reader(feed);
        std::vector<std::pair<int, Roster>> mine;
        // An error raised by a reader (a date the calendar cannot parse) counts as a roster that
        // could not be read.
        try {
            while (!failed) {
                std::optional<std::pair<int, XmlNode>> child = reader.Next();
                if (!child)
                    break;
                Roster roster;
                if (!roster.FromXml(child->second)) {
                    failed = true;
                    break;
                }
                mine.emplace_back(child->first, std::move(roster));
            }
        } catch (const std::exception&) {
            failed = true;
        }
        const std::lock_guard lock(mutex);
        std::move(mine.begin(), mine.end(), std::back_inserter(read));
    }

    // Every roster in the file's order, or nothing when one of them could not be read: the file is
    // taken whole or not at all. For when every Read has returned and the document was read.
    std::optional<std::vector<Roster>> Rosters()
    {
        const auto count = static_cast<std::size_t>(feed.Count());
        if (failed || read.size() != count)
            return std::nullopt;
        std::vector<Roster> rosters(count);
        for (auto& [place, roster] : read)
            rosters[static_cast<std::size_t>(place)] = std::move(roster);
        return rosters;
    }

private:
    XmlChildFeed& feed;
    std::mutex mutex;
    std::vector<std::pair<int, Roster>> read;
    std::atomic<bool> failed = false;
};

// The rosters under the root of a document read whole: every child element is a roster.
std::optional<std::vector<Roster>> ReadRosters(const XmlNode& root)
{
    std::vector<Roster> rosters;
    const XmlNodeList elements = root.ChildElements();
    rosters.resize(static_cast<std::size_t>(std::max(elements.Count(), 0)));
    try {
        for (int i = 0; i < elements.Count(); ++i)
            if (!rosters[static_cast<std::size_t>(i)].FromXml(elements.Item(i)))
                return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return rosters;
}

bool IsLarge(const std::filesystem::path& file)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    return !error && size >= kBytesForTwoThreads;
}

bool Exists(const std::filesystem::path& file)
{
    std::error_code error;
    return std::filesystem::status(file, error).type() != std::filesystem::file_type::not_found;
}

std::tm LocalTimeNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    return local;
}

using KeepReason = RosterCollection::StorageReport::KeepReason;

// The mark in a kept file's name says why it was kept.
const char* KeepMark(KeepReason reason)
{
    switch (reason) {
    case KeepReason::Unreadable:
        return "unreadable";
    case KeepReason::NewerVersion:
        return "newer-version";
    case KeepReason::UnknownContent:
        return "unknown-content";
    case KeepReason::ChangedElsewhere:
        return "changed-elsewhere";
    }
    return "kept";
}

// The file as the program writes it: the rosters under a root that says which version wrote them.
bool WriteDocument(XmlDocument& document, const std::vector<Roster>& rosters)
{
    if (!document.New(L"Brindlewick", L"UTF-8", L"", L""))
        return false;
    const XmlNode root = document.Root();
    root.SetIntAttribute(L"version", kFileVersion);
    for (const Roster& roster : rosters)
        roster.ToXml(root);
    // An unindented document is as readable as an indented one.
    document.Indent();
    return true;
}

// A save writes only what the program knows: a later version's file would lose the rest.
bool IsNewerVersion(const XmlDocument& read)
{
    return read.Root().GetIntAttribute(L"version", kFileVersion) > kFileVersion;
}

// So would a file with content of another's.
bool HoldsForeignContent(const XmlDocument& read, const std::vector<Roster>& rosters)
{
    XmlDocument written;
    return !WriteDocument(written, rosters) || !written.HoldsAllOf(read);
}

} // namespace

bool Person::ToXml(const XmlNode& parent) const
{
    const XmlNode element = parent.AppendChildElement(L"person");
    element.SetAttribute(L"name", name);
    for (const AwayPeriod& period : away) {
        const XmlNode written = element.AppendChildElement(L"away");
        written.SetAttribute(L"from", DateText(period.from));
        written.SetAttribute(L"until", DateText(period.until));
    }
    return true;
}

bool Person::FromXml(const XmlNode& element)
{
    name = element.GetAttribute(L"name");
    // A period without both ends, or ending before it begins, keeps nobody away.
    const XmlNodeList periods = element.SelectNodes(L"away");
    AwayList read;
    for (int i = 0; i < periods.Count(); ++i) {
        const std::optional<Date> from = ReadDate(periods.Item(i), L"from");
        const std::optional<Date> until = ReadDate(periods.Item(i), L"until");
        if (from && until && *from <= *until)
            read.push_back(AwayPeriod{*from, *until});
    }
    SetAway(std::move(read));
    return true;
}

bool Task::ToXml(const XmlNode& parent) const
{
    const XmlNode element = parent.AppendChildElement(L"task");
    element.SetAttribute(L"name", name);
    WriteTurnLength(element, turnLength);
    if (effortMinutes > 0)
        element.SetIntAttribute(L"effort_minutes", effortMinutes);
    // A kind that could not write itself leaves its defaults to the next reading; nothing to undo.
    frequency->SaveXml(element);
    return true;
}

bool Task::FromXml(const XmlNode& element)
{
    name = element.GetAttribute(L"name");
    turnLength = ReadTurnLength(element);
    SetEffort(element.GetIntAttribute(L"effort_minutes"));
    // A task without a frequency element reads as one with an empty element: the defaults.
    // A missing kind inside it is not an error either, so LoadXml's answer does not matter here.
    frequency->LoadXml(element.FindChildElement(L"frequency", false));
    return true;
}

bool Roster::ToXml(const XmlNode& parent) const
{
    const XmlNode element = parent.AppendChildElement(L"roster");
    element.SetAttribute(L"name", name);
    if (!rotationFrom.is_special())
        element.SetAttribute(L"rotation_from", DateText(rotationFrom));
    if (staggered)
        element.SetAttribute(L"staggered_start", L"true");
    if (assignment == Assignment::Balanced)
        element.SetAttribute(L"assignment", L"balanced");
    const XmlNode personList = element.AppendChildElement(L"persons");
    for (const auto& person : persons)
        person->ToXml(personList);
    const XmlNode taskList = element.AppendChildElement(L"tasks");
    for (const auto& task : tasks)
        task->ToXml(taskList);
    WriteSwaps(element, Swaps(), tasks);
    return true;
}

bool Roster::FromXml(const XmlNode& element)
{
    // Both lists are read in full before either is touched, so a failure leaves the roster as it was.
    auto readPersons = ReadAll<Person>(element, L"persons/*");
    auto readTasks = ReadAll<Task>(element, L"tasks/*");
    if (!readPersons || !readTasks)
        return false;
    name = element.GetAttribute(L"name");
    for (auto& person : *readPersons)
        AddPerson(std::move(person));
    for (auto& task : *readTasks)
        AddTask(std::move(task));
    rotationFrom = ReadDate(element, L"rotation_from").value_or(Date());
    staggered = ReadFlag(element, L"staggered_start");
    assignment
        = element.GetAttribute(L"assignment") == L"balanced" ? Assignment::Balanced : Assignment::InTurn;
    SwapsFromXml(element);
    return true;
}

// A swap names its task and person; one that names neither a task nor a person of the roster, or a
// date that cannot be read, is dropped.
void Roster::SwapsFromXml(const XmlNode& element)
{
    const XmlNodeList elements = element.SelectNodes(L"swaps/*");
    for (int i = 0; i < elements.Count(); ++i) {
        const XmlNode swap = elements.Item(i);
        const std::optional<Date> date = ReadDate(swap, L"date");
        if (!date)
            continue;
        const std::wstring taskName = swap.GetAttribute(L"task");
        // Files that name the task alone mean the first task of that name.
        const int at = swap.GetIntAttribute(L"task_index", -1);
        if (at >= 0 && static_cast<std::size_t>(at) < tasks.size()
            && tasks[static_cast<std::size_t>(at)]->GetName() == taskName)
            GiveTurn(*tasks[static_cast<std::size_t>(at)], *date, swap.GetAttribute(L"person"));
        else
            GiveTurn(taskName, *date, swap.GetAttribute(L"person"));
    }
}

std::wstring RosterCollection::RostersFilePath() const
{
    return FromUtf8((DataFolder::Path() / kRostersFileName).string());
}

RosterCollection::FileReading RosterCollection::ReadForStart(const std::wstring& path)
{
    const std::filesystem::path file = ToUtf8(path);
    const bool found = Exists(file);
    // The rosters are all a start needs of the file: the comparison with what a save would write
    // waits until the window is up, and reads the file with the engine then.
    XmlDocument document;
    XmlChildFeed feed;
    RosterReading reading(feed);
    // Declared last, so that it is waited for first whatever leaves this function.
    std::future<void> helper;
    if (IsLarge(file)) {
        try {
            helper = std::async(std::launch::async, [&reading] { reading.Read(); });
        } catch (const std::system_error&) {
            // No second thread to be had: this one reads them all once the scan is done.
        }
    }
    const bool documentRead = document.Read(path, &feed);
    reading.Read();
    if (helper.valid())
        helper.get();
    FileReading result = ReadingOf(document, documentRead ? reading.Rosters() : std::nullopt);
    result.found = found;
    return result;
}

RosterCollection::FileReading RosterCollection::ReadingOf(const XmlDocument& document,
                                                          std::optional<std::vector<Roster>> rosters)
{
    FileReading reading;
    reading.rosters = std::move(rosters);
    reading.seen = document.FileSeen();
    reading.newerVersion = reading.rosters && IsNewerVersion(document);
    return reading;
}

bool RosterCollection::Take(const FileReading& reading)
{
    readContentUnchecked = false;
    fileSeen = reading.seen;
    if (!reading.rosters) {
        storageReport.load = Exists(ToUtf8(RostersFilePath())) ? LoadResult::Unreadable : LoadResult::Missing;
        storageReport.keepBeforeSaving = storageReport.load == LoadResult::Unreadable
            ? std::optional(KeepReason::Unreadable)
            : std::nullopt;
        return false;
    }
    storageReport.load = LoadResult::Loaded;
    storageReport.keepBeforeSaving
        = reading.newerVersion ? std::optional(KeepReason::NewerVersion) : std::nullopt;
    readContentUnchecked = !reading.newerVersion;
    return true;
}

// The path is found here, on the collection's thread, so that the reading thread asks nothing of
// the environment while the program sets itself up.
void RosterCollection::ReadAhead()
{
    try {
        readAhead = std::async(std::launch::async, &RosterCollection::ReadForStart, RostersFilePath());
    } catch (const std::system_error&) {
        // No thread to be had: Load reads the file itself.
    }
}

bool RosterCollection::Load()
{
    FileReading reading = readAhead.valid() ? readAhead.get() : ReadForStart(RostersFilePath());
    firstRun = !reading.found;
    storageReport.setAsidePath.clear();
    if (!Take(reading))
        return false;
    for (Roster& roster : *reading.rosters)
        Add(std::move(roster));
    RostersLoaded();
    return true;
}

bool RosterCollection::Reload()
{
    XmlDocument document;
    // Read with the engine, so that the document the rosters come from is also the one compared.
    const bool documentRead = document.Load(RostersFilePath()) && !document.Root().IsNull();
    FileReading reading = ReadingOf(document, documentRead ? ReadRosters(document.Root()) : std::nullopt);
    if (!Take(reading))
        return false;
    rosters = std::move(*reading.rosters);
    if (std::exchange(readContentUnchecked, false))
        CompareWithRead(document);
    RostersLoaded();
    return true;
}

void RosterCollection::CheckReadContent()
{
    if (!std::exchange(readContentUnchecked, false))
        return;
    // A file written since it was read is kept before the next save in any case; only the bytes
    // that were read are compared with the rosters.
    XmlDocument document;
    if (document.Load(RostersFilePath()) && document.FileSeen().SameBytesAs(fileSeen))
        CompareWithRead(document);
}

void RosterCollection::CompareWithRead(const XmlDocument& read)
{
    if (HoldsForeignContent(read, rosters))
        storageReport.keepBeforeSaving = KeepReason::UnknownContent;
}

bool RosterCollection::FileChangedElsewhere()
{
    return fileSeen.ChangedIn(ToUtf8(RostersFilePath()));
}

bool RosterCollection::Save()
{
    storageReport.saveWritten = false;
    storageReport.setAsidePath.clear();
    storageReport.keepFailed.reset();
    CheckReadContent();
    XmlDocument document;
    if (!WriteDocument(document, rosters))
        return true;
    const std::filesystem::path path = ToUtf8(RostersFilePath());
    DataFolder::Ensure();
    // What is kept aside is whatever the file holds at this moment, so one keeping covers both a
    // file read with content of another's and a change made since.
    std::optional<KeepReason> keep = storageReport.keepBeforeSaving;
    if (!keep && FileChangedElsewhere())
        keep = KeepReason::ChangedElsewhere;
    if (keep && Exists(path)) {
        const auto keptAs = KeptFile::KeepAside(path, KeepMark(*keep), LocalTimeNow());
        if (!keptAs) {
            storageReport.keepFailed = keep;
            return true;
        }
        storageReport.setAsidePath = FromUtf8(keptAs->string());
        storageReport.setAsideReason = *keep;
    }
    storageReport.keepBeforeSaving.reset();
    storageReport.saveWritten = document.Save(FromUtf8(path.string()));
    if (storageReport.saveWritten)
        fileSeen = document.FileSeen();
    return true;
}
