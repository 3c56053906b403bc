/*
 * Tests how the roster collection keeps its rosters in an XML file inside the data folder. They
 * cover where that folder lies, what first and later runs read, and how names and saved bytes come
 * out. They also cover what is kept aside before a save writes over a file that is unreadable,
 * holds content a save would drop, or was changed by another program. Each test uses the fixture's
 * dataHome, Folder, RostersFile, WriteRostersFile, Read and FolderContents. Recorder lists the
 * collection's announcements so their order can be compared, and StartUp repeats the
 * load-then-sample sequence.
 */
#include "recurrence/Today.h"
#include "roster/RosterCollection.h"
#include "storage/AtomicFileWriter.h"
#include "storage/DataFolder.h"
#include "roster/SampleRoster.h"

#include "FreshDataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using LoadResult = RosterCollection::StorageReport::LoadResult;
using KeepReason = RosterCollection::StorageReport::KeepReason;
using Names = std::vector<std::string>;
using Events = std::vector<std::wstring>;

// The pinned date the sample's first daily task starts on; the second daily task starts one day
// after it.
const Date kToday(kTestTodayYear, kTestTodayMonth, kTestTodayDay);

// Everything a collection announces, in order.
struct Recorder {
    // Entries are roster names from RosterAdded, plus the marker "<loaded>" for each
    // RostersLoaded.
    explicit Recorder(RosterCollection& collection)
    {
        added = collection.RosterAdded.connect(
            [this](const Roster& roster) { events.push_back(roster.GetName()); });
        loaded = collection.RostersLoaded.connect([this] { events.push_back(L"<loaded>"); });
    }
    Events events;
    // Scoped connections disconnect when the Recorder is destroyed, so a collection that outlives
    // it never calls a lambda holding a dangling this.
    boost::signals2::scoped_connection added, loaded;
};

// Start-up as the main frame does it: load, and on a first run begin with the sample.
void StartUp(RosterCollection& collection)
{
    // Only a first run gets the sample; an empty root or an unreadable file is not a first run, so
    // neither gets one.
    collection.Load();
    if (collection.IsFirstRun())
        collection.Add(BuildSampleRoster());
}

// Two rosters, A with one person and an empty task list and B empty, compared byte for byte as the
// previous file.
const std::string kTwoRosters = "<?xml version='1.0'?><Brindlewick version='1'>"
                                "<roster name='A'><persons><person name='Ann'/></persons><tasks/></roster>"
                                "<roster name='B'/></Brindlewick>";

class RosterStorageTest : public FreshDataFolder {
protected:
    void TearDown() override
    {
        // The hook is set through a static function, so it is cleared here or a failing hook would
        // still block saves in later tests.
        AtomicFileWriter::SetBeforeRenameHook(nullptr);
        FreshDataFolder::TearDown();
    }
};

} // namespace

// Reading makes no folder (an export from the command line leaves none behind); the first save does.
TEST_F(RosterStorageTest, FileLivesInTheDataFolderWhichTheFirstSaveCreatesWithItsParents)
{
    // The folder is three levels below anything that exists, so the save must make every parent.
    dataHome /= "not/yet/there";
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    RosterCollection collection;
    // The file is <XDG_DATA_HOME>/<program folder>/rosters.xml, worked out before anything is
    // read.
    EXPECT_EQ(fs::path(collection.RostersFilePath()), dataHome / "Brindlewick" / "rosters.xml");
    EXPECT_FALSE(collection.Load());
    EXPECT_FALSE(fs::exists(dataHome));
    collection.Save();
    EXPECT_TRUE(collection.LastStorageReport().saveWritten);
    EXPECT_TRUE(fs::is_regular_file(dataHome / "Brindlewick" / "rosters.xml"));
}

// An unset, empty or relative XDG_DATA_HOME all give $HOME/.local/share/<program folder>/, with a
// trailing separator.
TEST_F(RosterStorageTest, DataFolderFallsBackToTheHomeFolder)
{
    const std::string home = std::getenv("HOME");
    const fs::path fallback = fs::path(home) / ".local/share/Brindlewick/";
    // The null pointer stands for the unset case and is handled by unsetenv below.
    for (const char* value : {static_cast<const char*>(nullptr), "", "relative/data"}) {
        SCOPED_TRACE(value ? value : "unset");
        if (value)
            setenv("XDG_DATA_HOME", value, 1);
        else
            unsetenv("XDG_DATA_HOME");
        EXPECT_EQ(DataFolder::Path(), fallback);
    }
    // Ensure returns the same path as Path and also creates the folder.
    EXPECT_EQ(DataFolder::Ensure(), fallback);
    EXPECT_TRUE(fs::is_directory(fallback));
}

TEST_F(RosterStorageTest, FirstRunMakesTheSampleRosterAndWritesItAtExit)
{
    RosterCollection first;
    Recorder recorder(first);
    // A missing file makes Load return false and report Missing, and it announces nothing, not
    // even a load.
    EXPECT_FALSE(first.Load());
    EXPECT_TRUE(first.IsFirstRun());
    EXPECT_EQ(first.LastStorageReport().load, LoadResult::Missing);
    EXPECT_FALSE(fs::exists(Folder())) << "reading makes no folder; the save does";
    EXPECT_TRUE(recorder.events.empty());
    first.Add(BuildSampleRoster());
    ASSERT_TRUE(first.Save());
    EXPECT_TRUE(first.LastStorageReport().saveWritten);
    // The atomic write leaves no temporary file beside rosters.xml.
    EXPECT_EQ(FolderContents(), Names{"rosters.xml"});

    RosterCollection second;
    ASSERT_TRUE(second.Load());
    ASSERT_EQ(second.Count(), 1);
    const Roster& sample = second.At(0);
    EXPECT_EQ(sample.GetName(), L"Kitchen tasks (sample)");
    ASSERT_EQ(sample.PersonCount(), 2u);
    EXPECT_EQ(sample.Persons()[0]->GetName(), L"John");
    EXPECT_EQ(sample.Persons()[1]->GetName(), L"Linda");
    ASSERT_EQ(sample.TaskCount(), 4u);
    const auto& tasks = sample.Tasks();
    EXPECT_EQ(tasks[0]->GetName(), L"Clean sink");
    EXPECT_EQ(tasks[1]->GetName(), L"Sweep floors");
    EXPECT_EQ(tasks[2]->GetName(), L"Clean refrigerator");
    EXPECT_EQ(tasks[3]->GetName(), L"Replace range hood filters");

    // selected picks which recurrence applies: 0 the daily fields, 1 the weekly, 2 the monthly, as
    // the values below show.
    const Frequency& sink = tasks[0]->GetFrequency();
    EXPECT_EQ(sink.selected, 0);
    EXPECT_EQ(sink.daily.every_n_days, 3);
    EXPECT_EQ(sink.daily.first_day, kToday);
    const Frequency& floors = tasks[1]->GetFrequency();
    EXPECT_EQ(floors.selected, 0);
    EXPECT_EQ(floors.daily.every_n_days, 3);
    EXPECT_EQ(floors.daily.first_day, kToday + boost::gregorian::days(1));
    const Frequency& fridge = tasks[2]->GetFrequency();
    EXPECT_EQ(fridge.selected, 1);
    EXPECT_EQ(fridge.weekly.every_n_weeks, 2);
    // Only Saturday is enabled; every other weekday must be false.
    for (const auto& [weekday, enabled] : fridge.weekly.active_weekdays)
        EXPECT_EQ(enabled, weekday == Saturday) << "weekday " << weekday;
    const Frequency& filters = tasks[3]->GetFrequency();
    EXPECT_EQ(filters.selected, 2);
    EXPECT_EQ(filters.monthly.every_nth_month, 6);
    EXPECT_EQ(filters.monthly.day_of_week, Saturday);
    EXPECT_EQ(filters.monthly.time_mode, FixedDay);
    EXPECT_EQ(filters.monthly.on_day_n, 1);
    EXPECT_EQ(filters.monthly.week_repeat, FirstWeek);
}

TEST_F(RosterStorageTest, SecondRunReadsTheSampleInsteadOfRebuildingIt)
{
    RosterCollection first;
    StartUp(first);
    first.Save();

    // Today now reads as 2011-07-01, so a rebuilt sample would start on that date; seeing kToday
    // below proves the sample came from the file.
    const TodayPin later(Date(2011, 7, 1));
    RosterCollection second;
    Recorder recorder(second);
    StartUp(second);
    EXPECT_FALSE(second.IsFirstRun());
    EXPECT_EQ(second.LastStorageReport().load, LoadResult::Loaded);
    // The stored roster is announced once as it is added, then the load; StartUp adds no second
    // sample.
    EXPECT_EQ(recorder.events, (Events{L"Kitchen tasks (sample)", L"<loaded>"}));
    ASSERT_EQ(second.Count(), 1);
    EXPECT_EQ(second.At(0).Tasks()[0]->GetFrequency().daily.first_day, kToday);
    EXPECT_EQ(second.At(0).Tasks()[1]->GetFrequency().daily.first_day, kToday + boost::gregorian::days(1));
}

// Any element under the root is a roster, whatever the root and the element are called.
TEST_F(RosterStorageTest, LoadAddsEveryRosterInFileOrderThenAnnouncesTheLoad)
{
    WriteRostersFile("<Rosters><roster name='A'/><roster name='B'/><schedule name='C'/></Rosters>");
    RosterCollection collection;
    Recorder recorder(collection);
    EXPECT_TRUE(collection.Load());
    EXPECT_FALSE(collection.IsFirstRun());
    EXPECT_EQ(recorder.events, (Events{L"A", L"B", L"C", L"<loaded>"}));
    ASSERT_EQ(collection.Count(), 3);
    EXPECT_EQ(collection.At(2).GetName(), L"C");
}

// An empty root still counts as a file, so it is not a first run and the load is announced with no
// rosters.
TEST_F(RosterStorageTest, FileWithoutRostersLoadsEmptyWithoutSample)
{
    WriteRostersFile("<Brindlewick version='1'/>");
    RosterCollection collection;
    Recorder recorder(collection);
    StartUp(collection);
    EXPECT_FALSE(collection.IsFirstRun());
    EXPECT_EQ(collection.Count(), 0);
    EXPECT_EQ(recorder.events, Events{L"<loaded>"});
}

// These are the exact bytes of an empty save: a UTF-8 standalone declaration and a self-closing
// root that carries only version 1.
TEST_F(RosterStorageTest, EmptyCollectionSavesTheRootWithItsVersionOnly)
{
    RosterCollection collection;
    collection.Save();
    EXPECT_EQ(
        Read(RostersFile()),
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Brindlewick version=\"1\" />\n");
}

// The root is renamed and re-versioned, two-space indentation is used, and the missing tasks
// element is written as an empty one.
TEST_F(RosterStorageTest, SavedFileIsIndentedAndSaysVersionOneWhateverWasRead)
{
    WriteRostersFile(
        "<Old version='7'><roster name='A'><persons><person name='Ann'/></persons></roster></Old>");
    RosterCollection collection;
    ASSERT_TRUE(collection.Load());
    collection.Save();
    EXPECT_EQ(Read(RostersFile()),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
              "<Brindlewick version=\"1\">\n"
              "  <roster name=\"A\">\n"
              "    <persons>\n"
              "      <person name=\"Ann\" />\n"
              "    </persons>\n"
              "    <tasks />\n"
              "  </roster>\n"
              "</Brindlewick>\n");
}

TEST_F(RosterStorageTest, NamesComeBackExactlyAsTyped)
{
    // The names cover XML special characters, surrounding spaces, a tab and a newline, non-ASCII
    // letters, characters outside the Basic Multilingual Plane, and a 5001-character name.
    const std::wstring names[] = {
        L"Tom & Jerry <\"the pair\"> 'n' co",
        L"  padded name  ",
        L"tab\there, new\nline",
        L"Zo\u00eb",
        L"\u6e05\u6d01",
        L"\U0001F9FD sponge \U0001F9F9",
        std::wstring(5000, L'x') + L"\u00e9",
    };
    RosterCollection out;
    for (const std::wstring& name : names) {
        // Each name is used for a roster, a person and a task, so all three kinds of name make the
        // round trip.
        Roster roster(name);
        roster.AddPerson(std::make_unique<Person>(name));
        roster.AddTask(std::make_unique<Task>(name));
        out.Add(roster);
    }
    out.Save();

    RosterCollection in;
    ASSERT_TRUE(in.Load());
    ASSERT_EQ(in.Count(), static_cast<int>(std::size(names)));
    for (int i = 0; i < in.Count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(in.At(i).GetName(), names[i]);
        EXPECT_EQ(in.At(i).Persons().at(0)->GetName(), names[i]);
        EXPECT_EQ(in.At(i).Tasks().at(0)->GetName(), names[i]);
    }
}

// A file that cannot be read must never cost the user its contents: it stays in the data folder
// under a name of its own, and a later unreadable file does not take that name.
// A home folder named in another encoding than UTF-8: its bytes must reach the file system as they
// are, on reading and on writing alike.
TEST_F(RosterStorageTest, DataFolderWhosePathIsNotUtf8LoadsSavesAndReloads)
{
    // The byte 0xE9 on its own is not valid UTF-8, so the path cannot be converted to text and
    // back unchanged.
    dataHome = dataHome / "Jos\xE9";
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    {
        RosterCollection rosters;
        ASSERT_FALSE(rosters.Load());
        rosters.Add(Roster(L"Kitchen"));
        ASSERT_TRUE(rosters.Save());
        ASSERT_TRUE(rosters.LastStorageReport().saveWritten);
    }
    ASSERT_TRUE(std::filesystem::exists(dataHome / "Brindlewick" / "rosters.xml"));
    RosterCollection reread;
    ASSERT_TRUE(reread.Load());
    ASSERT_EQ(reread.Count(), 1);
    EXPECT_EQ(reread.At(0).GetName(), L"Kitchen");
    // At returns the stored roster, so this rename reaches the next save.
    reread.At(0).SetName(L"Bathroom");
    ASSERT_TRUE(reread.Save());
    RosterCollection again;
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.At(0).GetName(), L"Bathroom");
}

TEST_F(RosterStorageTest, UnreadableFileIsSetAsideAndNeverOverwritten)
{
    // Kept files are rosters.xml.unreadable- followed by eight and six digits, and optionally a
    // dash and a number, so two kept files need not share a name.
    const std::regex setAsideName(R"(rosters\.xml\.unreadable-\d{8}-\d{6}(-\d+)?)");
    // A cut-off document and an empty file are both unreadable.
    const std::string contents[] = {"<Brindlewick><roster name='cut off", ""};
    for (const std::string& unreadable : contents) {
        SCOPED_TRACE(unreadable);
        WriteRostersFile(unreadable);
        RosterCollection collection;
        Recorder recorder(collection);
        StartUp(collection);
        EXPECT_FALSE(collection.IsFirstRun());
        EXPECT_EQ(collection.Count(), 0);
        EXPECT_TRUE(recorder.events.empty());
        EXPECT_EQ(collection.LastStorageReport().load, LoadResult::Unreadable);
        // Nothing is moved at load time; the file is set aside only when a save is about to
        // replace it.
        EXPECT_TRUE(collection.LastStorageReport().setAsidePath.empty());

        collection.Add(Roster(L"Made after the failed load"));
        // The save first moves the unreadable file aside within the same folder and then writes
        // the new rosters.
        collection.Save();
        const RosterCollection::StorageReport& report = collection.LastStorageReport();
        EXPECT_TRUE(report.saveWritten);
        const fs::path keptAs = report.setAsidePath;
        EXPECT_EQ(keptAs.parent_path(), Folder());
        EXPECT_TRUE(std::regex_match(keptAs.filename().string(), setAsideName)) << keptAs;
        EXPECT_EQ(Read(keptAs), unreadable);

        RosterCollection next;
        ASSERT_TRUE(next.Load());
        ASSERT_EQ(next.Count(), 1);
        EXPECT_EQ(next.At(0).GetName(), L"Made after the failed load");
    }
    // After both passes the folder holds rosters.xml and the two kept files, checked with the
    // earlier kept file listed before the later one.
    const Names kept = FolderContents();
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0], "rosters.xml");
    EXPECT_EQ(Read(Folder() / kept[1]), contents[0]);
    EXPECT_EQ(Read(Folder() / kept[2]), contents[1]);
}

// What cannot be kept aside must not be replaced either.
TEST_F(RosterStorageTest, NothingIsWrittenOverAnUnreadableFileThatCannotBeKept)
{
    // A directory in the file's place can be neither read nor moved aside.
    fs::create_directories(RostersFile() / "something of the user's");
    RosterCollection collection;
    StartUp(collection);
    EXPECT_EQ(collection.LastStorageReport().load, LoadResult::Unreadable);
    collection.Add(Roster(L"New"));
    // Save returns true here even though nothing was written; only saveWritten tells whether the
    // file changed.
    EXPECT_TRUE(collection.Save());
    EXPECT_FALSE(collection.LastStorageReport().saveWritten);
    EXPECT_TRUE(collection.LastStorageReport().setAsidePath.empty());
    EXPECT_TRUE(fs::is_directory(RostersFile() / "something of the user's"));
    EXPECT_EQ(FolderContents(), Names{"rosters.xml"});
}

TEST_F(RosterStorageTest, ReaderErrorFailsTheWholeLoad)
{
    // The second roster's first_day cannot be read, so the whole file is rejected: even the Fine
    // roster is not added, and nothing is announced.
    WriteRostersFile("<Brindlewick><roster name='Fine'/><roster name='Bad'><tasks><task><frequency>"
                     "<daily first_day='garbage'/></frequency></task></tasks></roster></Brindlewick>");
    RosterCollection collection;
    Recorder recorder(collection);
    StartUp(collection);
    EXPECT_FALSE(collection.IsFirstRun());
    EXPECT_EQ(collection.Count(), 0);
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_EQ(collection.LastStorageReport().load, LoadResult::Unreadable);
}

TEST_F(RosterStorageTest, InterruptedSaveLeavesThePreviousFile)
{
    WriteRostersFile(kTwoRosters);
    RosterCollection collection;
    ASSERT_TRUE(collection.Load());
    collection.Add(Roster(L"New"));
    // A hook that returns false stops the write just before the rename, so the old file stays and
    // no temporary file is left behind.
    AtomicFileWriter::SetBeforeRenameHook([](const fs::path&) { return false; });
    EXPECT_TRUE(collection.Save());
    EXPECT_FALSE(collection.LastStorageReport().saveWritten);
    EXPECT_EQ(Read(RostersFile()), kTwoRosters);
    EXPECT_EQ(FolderContents(), Names{"rosters.xml"});

    AtomicFileWriter::SetBeforeRenameHook(nullptr);
    collection.Save();
    EXPECT_TRUE(collection.LastStorageReport().saveWritten);
    RosterCollection next;
    ASSERT_TRUE(next.Load());
    // The three rosters are A and B from the file plus New.
    EXPECT_EQ(next.Count(), 3);
}

// The program's collection goes at exit; whatever still asks for it then must be refused, not
// handed a destroyed object.
TEST(RosterCollectionInstance, UseAfterExitIsRefusedAsDeadReference)
{
    // The threadsafe style runs the statement in a freshly started child, so exit and its handlers
    // run there alone.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // Registered before the collection exists, so it runs after the collection's own
            // exit handler has destroyed it.
            std::atexit([] {
                try {
                    // Exit code 3 can only come from Instance throwing logic_error; if Instance
                    // returned, the handler would exit with 0 instead.
                    RosterCollection::Instance();
                } catch (const std::logic_error& error) {
                    std::fprintf(stderr, "%s\n", error.what());
                    // _Exit does not flush stdio, so the message is flushed first for the death
                    // test to match it.
                    std::fflush(stderr);
                    std::_Exit(3);
                }
                std::_Exit(0);
            });
            RosterCollection::Instance().Add(Roster(L"alive"));
            std::exit(0);
        },
        testing::ExitedWithCode(3), "Dead Reference Detected");
}

namespace {
// A single roster named Theirs, written over the file as another program would.
const std::string kTheirs
    = "<Brindlewick version='1'><roster name='Theirs'><persons/><tasks/></roster></Brindlewick>";

// Roster names in index order.
std::vector<std::wstring> RosterNames(const RosterCollection& collection)
{
    std::vector<std::wstring> names;
    for (int i = 0; i < collection.Count(); ++i)
        names.push_back(collection.At(i).GetName());
    return names;
}
} // namespace

// A save writes only what the program knows. A file with more than that is kept, byte for byte,
// before the first save writes over it, and only then; a file the program wrote is never kept.
TEST_F(RosterStorageTest, AFileASaveWouldNotWriteBackIsKeptOnceBeforeTheFirstSave)
{
    RosterCollection own;
    own.Add(BuildSampleRoster());
    own.Save();
    // The program's own output, which case one expects never to be kept.
    const std::string ownFile = Read(RostersFile());
    const struct {
        const char* what;
        std::string contents;
        // An empty reason means the file is never kept.
        std::optional<KeepReason> reason;
    } cases[] = {
        {"the program's own file", ownFile, std::nullopt},
        {"its rosters laid out by hand", "<Brindlewick version='1'>\n  <roster name='A'/>\n</Brindlewick>",
         std::nullopt},
        {"a newer version",
         "<Brindlewick version='2'><roster name='A'><persons/><tasks/></roster></Brindlewick>",
         KeepReason::NewerVersion},
        {"an unknown attribute",
         "<Brindlewick version='1'><roster name='A' colour='red'><persons/><tasks/></roster></Brindlewick>",
         KeepReason::UnknownContent},
        {"an unknown element",
         "<Brindlewick version='1'><roster name='A'><persons/><tasks/><notes/></roster></Brindlewick>",
         KeepReason::UnknownContent},
        {"a comment",
         "<Brindlewick version='1'><!-- Ann moves out in May --><roster name='A'/></Brindlewick>",
         KeepReason::UnknownContent},
    };
    // Unlike unreadable files, these kept names have no numbered suffix.
    const std::regex keptName(R"(rosters\.xml\.(newer-version|unknown-content)-\d{8}-\d{6})");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing the folder stops earlier cases' kept files from being counted.
        fs::remove_all(Folder());
        WriteRostersFile(c.contents);
        RosterCollection collection;
        ASSERT_TRUE(collection.Load());
        // Load alone leaves keepBeforeSaving unset; this call compares the file with what a save
        // would write.
        collection.CheckReadContent();
        EXPECT_EQ(collection.LastStorageReport().keepBeforeSaving, c.reason);
        collection.Add(Roster(L"New"));
        collection.Save();
        const RosterCollection::StorageReport first = collection.LastStorageReport();
        EXPECT_TRUE(first.saveWritten);
        collection.Save();
        EXPECT_TRUE(collection.LastStorageReport().setAsidePath.empty()) << "kept once only";
        if (!c.reason) {
            EXPECT_TRUE(first.setAsidePath.empty());
            EXPECT_EQ(FolderContents(), Names{"rosters.xml"});
            continue;
        }
        ASSERT_FALSE(first.setAsidePath.empty());
        EXPECT_EQ(first.setAsideReason, *c.reason);
        const fs::path kept = first.setAsidePath;
        EXPECT_TRUE(std::regex_match(kept.filename().string(), keptName)) << kept;
        EXPECT_EQ(Read(kept), c.contents);
        // The folder holds the new rosters.xml and the single kept file.
        EXPECT_EQ(FolderContents().size(), 2u);
    }
}

// Comparing the file with what a save would write costs as much as a save, so Load leaves it to
// whoever loads; a save that comes first asks itself, even after the rosters changed.
TEST_F(RosterStorageTest, ContentBeyondTheRostersIsLookedForOnlyWhenAskedOrAtTheFirstSave)
{
    const std::string withComment
        = "<Brindlewick version='1'><!-- Ann moves out in May --><roster name='A'/></Brindlewick>";
    WriteRostersFile(withComment);
    RosterCollection collection;
    ASSERT_TRUE(collection.Load());
    EXPECT_FALSE(collection.LastStorageReport().keepBeforeSaving);
    // Emptying the collection does not change the result: the first save still compares the file
    // as it was read and keeps it for its comment.
    collection.RemoveAt(0);
    collection.Save();
    const RosterCollection::StorageReport& report = collection.LastStorageReport();
    ASSERT_TRUE(report.saveWritten);
    EXPECT_EQ(report.setAsideReason, KeepReason::UnknownContent);
    EXPECT_EQ(Read(report.setAsidePath), withComment);
}

// Another program wrote the file since it was read or saved: its version is kept before the next
// save writes the collection's rosters in its place.
TEST_F(RosterStorageTest, AFileChangedElsewhereIsKeptBeforeASaveWritesOverIt)
{
    WriteRostersFile(kTwoRosters);
    RosterCollection collection;
    ASSERT_TRUE(collection.Load());
    // The collection remembers the file it last read or wrote, and reports a change only when the
    // file on disk differs from that.
    EXPECT_FALSE(collection.FileChangedElsewhere());
    collection.Save();
    EXPECT_TRUE(collection.LastStorageReport().setAsidePath.empty());
    EXPECT_FALSE(collection.FileChangedElsewhere()) << "its own save is no change";

    WriteRostersFile(kTheirs);
    EXPECT_TRUE(collection.FileChangedElsewhere());
    collection.Add(Roster(L"Mine"));
    collection.Save();
    const RosterCollection::StorageReport& report = collection.LastStorageReport();
    ASSERT_TRUE(report.saveWritten);
    EXPECT_EQ(report.setAsideReason, KeepReason::ChangedElsewhere);
    const fs::path kept = report.setAsidePath;
    EXPECT_TRUE(std::regex_match(kept.filename().string(),
                                 std::regex(R"(rosters\.xml\.changed-elsewhere-\d{8}-\d{6})")))
        << kept;
    EXPECT_EQ(Read(kept), kTheirs);
    EXPECT_NE(Read(RostersFile()).find("Mine"), std::string::npos);
    // After the save, the file on disk is the collection's own again, so later saves keep nothing.
    EXPECT_FALSE(collection.FileChangedElsewhere());
    collection.Save();
    EXPECT_TRUE(collection.LastStorageReport().setAsidePath.empty());
    // The folder holds rosters.xml and the kept copy of Theirs.
    EXPECT_EQ(FolderContents().size(), 2u);
}

// A new file takes the place of the rosters held; one that cannot be read leaves them and is kept
// before the next save, as one found at start.
TEST_F(RosterStorageTest, ReloadTakesTheNewFileOrKeepsTheRostersWhenItCannotBeRead)
{
    WriteRostersFile(kTwoRosters);
    RosterCollection collection;
    ASSERT_TRUE(collection.Load());
    // The recorder is connected after the first load, so it sees only what Reload announces.
    Recorder recorder(collection);
    WriteRostersFile(kTheirs);
    ASSERT_TRUE(collection.Reload());
    EXPECT_EQ(RosterNames(collection), std::vector<std::wstring>{L"Theirs"});
    // Reload announces only the load, with no RosterAdded for each roster it reads.
    EXPECT_EQ(recorder.events, Events{L"<loaded>"});
    EXPECT_FALSE(collection.FileChangedElsewhere());

    const std::string broken = "<Brindlewick version='1'><roster";
    WriteRostersFile(broken);
    EXPECT_FALSE(collection.Reload());
    EXPECT_EQ(collection.LastStorageReport().load, LoadResult::Unreadable);
    EXPECT_EQ(RosterNames(collection), std::vector<std::wstring>{L"Theirs"});
    // The broken file becomes the one last seen, so the next save keeps it with the reason
    // Unreadable rather than ChangedElsewhere.
    EXPECT_FALSE(collection.FileChangedElsewhere()) << "the unreadable file is the one seen";
    collection.Save();
    const RosterCollection::StorageReport& report = collection.LastStorageReport();
    EXPECT_TRUE(report.saveWritten);
    EXPECT_EQ(report.setAsideReason, KeepReason::Unreadable);
    EXPECT_EQ(Read(report.setAsidePath), broken);
}

// A start reads the file on a thread of its own while the window is made: what Load takes from
// there is what it would have read itself, for every kind of file.
TEST_F(RosterStorageTest, AReadingBegunAheadLoadsAsLoadAloneDoes)
{
    struct Case {
        const char* name;
        std::optional<std::string> file;
    };
    const Case cases[] = {
        {"missing", std::nullopt},
        {"readable", kTwoRosters},
        {"unreadable", "<Brindlewick version='1'><roster name='A'>"},
        {"newer version", "<Brindlewick version='2'><roster name='A'/></Brindlewick>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Folder());
        if (c.file)
            WriteRostersFile(*c.file);
        // Both collections read the same file; only ahead starts its reading before Load.
        RosterCollection alone, ahead;
        Recorder aloneEvents(alone), aheadEvents(ahead);
        ahead.ReadAhead();
        EXPECT_EQ(ahead.Load(), alone.Load());
        EXPECT_EQ(aheadEvents.events, aloneEvents.events);
        EXPECT_EQ(ahead.IsFirstRun(), alone.IsFirstRun());
        EXPECT_EQ(ahead.LastStorageReport().load, alone.LastStorageReport().load);
        EXPECT_EQ(ahead.LastStorageReport().keepBeforeSaving, alone.LastStorageReport().keepBeforeSaving);
        EXPECT_EQ(ahead.FileChangedElsewhere(), alone.FileChangedElsewhere());
    }
}

// The file may change while the reading is under way: the collection then knows exactly the bytes
// it read, so that what another program wrote meanwhile is never written over unseen.
TEST_F(RosterStorageTest, AFileWrittenWhileItIsReadAheadIsNeverTakenForTheOneRead)
{
    WriteRostersFile(kTwoRosters);
    RosterCollection collection;
    collection.ReadAhead();
    // As other programs write it: whole, renamed over the old one.
    const fs::path next = Folder() / "next.xml";
    // The new file is written whole and then renamed, so the reading ahead sees either the old
    // file or the new one, never a partial one.
    std::ofstream(next, std::ios::binary) << "<Brindlewick version='1'><roster name='Theirs'/></Brindlewick>";
    fs::rename(next, RostersFile());
    ASSERT_TRUE(collection.Load());
    // Either outcome can happen. Reading Theirs gives one roster, no change seen and nothing kept.
    // Reading the two rosters gives a change seen, and the save keeps Theirs.
    const bool readTheirs = collection.Count() == 1;
    EXPECT_EQ(collection.FileChangedElsewhere(), !readTheirs);
    collection.Save();
    EXPECT_EQ(collection.LastStorageReport().setAsidePath.empty(), readTheirs);
}
