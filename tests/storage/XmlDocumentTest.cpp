/*
 * Exercises XmlDocument, XmlNode, XmlNodeList and XmlChildFeed through files written into a folder
 * of their own for each test. Each test writes XML bytes, opens them with Load (the full engine)
 * or Read (content only), and checks navigation, queries, attributes and saved output. Save writes
 * a file that Saved reads back as raw bytes, so output is compared byte for byte. Null handles and
 * refused calls answer with empty strings, fallbacks, a Count of -1 or false. Handles taken before
 * Close keep reading afterwards, and a feed passed to Read hands the root's children to reader
 * threads while the parse continues.
 */
#include "storage/XmlChildFeed.h"
#include "storage/XmlDocument.h"

#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Gives every test a fresh folder named after the test under TestHome, so files from one test
// never meet another's.
class XmlDocumentTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Removing before creating clears files left by an earlier run of the same test.
        folder = TestHome() / "xml" / testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }

    // Writes the bytes unchanged in binary mode; the temporary stream is closed at the end of the
    // statement, so the file is complete before the returned wide path reaches Load or Read.
    std::wstring Write(const std::string& name, const std::string& contents) const
    {
        std::ofstream(folder / name, std::ios::binary) << contents;
        return (folder / name).wstring();
    }

    // Reads raw bytes so that encodings, declarations and line breaks can be compared exactly.
    static std::string Read(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream contents;
        contents << in.rdbuf();
        return contents.str();
    }

    // The document as Save writes it, without the layout Indent adds.
    std::string Saved(XmlDocument& document) const
    {
        // Every call overwrites the same file; if Save fails the expectation reports it, and the
        // test then reads whatever that file still holds.
        const auto file = folder / "saved.xml";
        EXPECT_TRUE(document.Save(file.wstring()));
        return Read(file);
    }

    // Set by SetUp before each test; every helper builds its paths from it.
    std::filesystem::path folder;
};

TEST_F(XmlDocumentTest, FindChildElementMatchesTheLocalNameWhateverThePrefix)
{
    XmlDocument document;
    // The prefixed b:frequency comes before the unprefixed one, so a match on local name must
    // return it with selected 2, not 3.
    ASSERT_TRUE(document.Load(Write("task.xml",
                                    "<task xmlns:b='urn:b'><note/><b:frequency selected='2'/>"
                                    "<frequency selected='3'/></task>")));
    const XmlNode task = document.Root();

    const XmlNode frequency = task.FindChildElement(L"frequency", false);
    EXPECT_EQ(frequency.GetName(), L"b:frequency");
    EXPECT_EQ(frequency.GetIntAttribute(L"selected"), 2);

    // A lookup without create must leave the children untouched: there are still three.
    EXPECT_TRUE(task.FindChildElement(L"weekly", false).IsNull());
    EXPECT_EQ(task.ChildElements().Count(), 3);
    // With create true the missing element is appended last, so the count goes from 3 to 4 and
    // Item(3) is the new one.
    const XmlNode weekly = task.FindChildElement(L"weekly", true);
    EXPECT_EQ(weekly.GetName(), L"weekly");
    ASSERT_EQ(task.ChildElements().Count(), 4);
    EXPECT_EQ(task.ChildElements().Item(3).GetName(), L"weekly");
    // A second create lookup finds the element made before instead of adding another, so the count
    // stays 4.
    EXPECT_EQ(task.FindChildElement(L"weekly", true).ChildElements().Count(), 0);
    EXPECT_EQ(task.ChildElements().Count(), 4);

    // An apostrophe can neither break out of the expression nor make an element.
    EXPECT_TRUE(task.FindChildElement(L"x' or '1'='1", false).IsNull());
    // A name with an apostrophe is no element name, so even with create it yields null and adds
    // nothing.
    EXPECT_TRUE(task.FindChildElement(L"it's", true).IsNull());
    EXPECT_EQ(task.ChildElements().Count(), 4);
}

TEST_F(XmlDocumentTest, SelectNodesIsRelativeToTheNodeAndInDocumentOrder)
{
    XmlDocument document;
    ASSERT_TRUE(document.Load(Write("roster.xml",
                                    "<Brindlewick><roster><persons><person name='a'/><person name='b'/>"
                                    "</persons><tasks><task name='t'/></tasks><persons>"
                                    "<member name='c'/></persons></roster></Brindlewick>")));
    // Root is Brindlewick, and roster is its only child.
    const XmlNode roster = document.Root().FindChildElement(L"roster", false);

    const XmlNodeList persons = roster.SelectNodes(L"persons/*");
    ASSERT_EQ(persons.Count(), 3);
    EXPECT_EQ(persons.Item(0).GetAttribute(L"name"), L"a");
    EXPECT_EQ(persons.Item(1).GetAttribute(L"name"), L"b");
    EXPECT_EQ(persons.Item(2).GetAttribute(L"name"), L"c");
    // Selecting leaves the tree unchanged: roster still has two persons and one tasks child.
    EXPECT_EQ(roster.ChildElements().Count(), 3);
    // Paths are relative to the node they are called on: the root has no persons child, so the
    // match is empty with Count 0, not the -1 of an error.
    EXPECT_EQ(document.Root().SelectNodes(L"persons/*").Count(), 0);

    // A malformed path, an expression yielding a number instead of nodes, and an empty path all
    // give a list whose Count is -1.
    EXPECT_EQ(roster.SelectNodes(L"persons[").Count(), -1);
    EXPECT_EQ(roster.SelectNodes(L"count(*)").Count(), -1);
    EXPECT_EQ(roster.SelectNodes(L"").Count(), -1);
    // An index past the end gives a null node.
    EXPECT_TRUE(persons.Item(3).IsNull());
}

// Plain child steps are answered by walking the children; the answer must be the query engine's,
// which compares qualified names and ignores namespaces. "./" sends the same selection to the engine.
TEST_F(XmlDocumentTest, ChildStepSelectionsPickWhatTheQueryEnginePicks)
{
    XmlDocument document;
    // Text, a comment and a processing instruction sit among the children, and only elements may
    // be picked; r declares a default namespace and b a prefixed one.
    ASSERT_TRUE(document.Load(Write("mixed.xml",
                                    "<r xmlns='urn:d' xmlns:b='urn:b'>"
                                    "<a n='1'>text<b:a n='2'/><!-- c --><a n='3'><day n='4'/></a><?p?></a>"
                                    "<b:a n='5'><day n='6'/><b:day n='7'/></b:a>"
                                    "<a n='8'><day n='9'/>tail<day n='10'/></a><div n='11'/></r>")));
    const XmlNode root = document.Root();
    // Joins the n values with a trailing space each, so both order and count show; a list with
    // Count -1 runs no iterations and gives an empty string.
    auto numbers = [](const XmlNodeList& selected) {
        std::wstring text;
        for (int i = 0; i < selected.Count(); ++i)
            text += selected.Item(i).GetAttribute(L"n") + L' ';
        return text;
    };
    const struct {
        const wchar_t* path;
        const wchar_t* expected;
    } cases[] = {
        {L"a", L"1 8 "},        {L"*", L"1 5 8 11 "}, {L"a/*", L"2 3 9 10 "},
        {L"*/day", L"6 9 10 "}, {L"a/a/day", L"4 "},  {L"child::a/child::*", L"2 3 9 10 "},
        {L"div", L"11 "},       {L"*/*/*", L"4 "},    {L"day", L""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(numbers(root.SelectNodes(c.path)), c.expected) << c.path;
        // Each case runs a second time with ./ in front, and both answers must agree.
        EXPECT_EQ(numbers(root.SelectNodes(std::wstring(L"./") + c.path)), c.expected) << c.path;
    }
    // A trailing slash makes a malformed path.
    EXPECT_EQ(root.SelectNodes(L"a/").Count(), -1);
    // a//day searches any depth below the a children: 4 through a(1) and a(3), and 9 and 10 under
    // a(8), three in all; b:a(5) is not an a step.
    EXPECT_EQ(root.SelectNodes(L"a//day").Count(), 3);
}

TEST_F(XmlDocumentTest, NullHandlesAreSafeAndNeutral)
{
    // A default-constructed node is null; each call on it gives an empty name, the fallback, -1 or
    // false, and nothing is created.
    const XmlNode null;
    EXPECT_TRUE(null.IsNull());
    EXPECT_EQ(null.GetName(), L"");
    EXPECT_TRUE(null.AppendChildElement(L"a").IsNull());
    EXPECT_TRUE(null.FindChildElement(L"a", true).IsNull());
    EXPECT_EQ(null.ChildElements().Count(), -1);
    EXPECT_EQ(null.GetAttribute(L"a"), L"");
    // Fallbacks still apply on a null node: d for the text, 7 for the number.
    EXPECT_EQ(null.GetAttribute(L"a", L"d"), L"d");
    EXPECT_EQ(null.GetIntAttribute(L"a", 7), 7);
    EXPECT_FALSE(null.SetAttribute(L"a", L"v"));
    EXPECT_EQ(XmlNodeList().Count(), -1);

    // A document that was never loaded or made has no root; Indent and Save refuse, and the
    // refused Save leaves no file behind.
    XmlDocument document;
    EXPECT_TRUE(document.Root().IsNull());
    EXPECT_FALSE(document.Indent());
    EXPECT_FALSE(document.Save(std::nullopt));
    EXPECT_FALSE(document.Save((folder / "none.xml").wstring()));
    EXPECT_FALSE(std::filesystem::exists(folder / "none.xml"));
}

TEST_F(XmlDocumentTest, GetAttributeFallsBackForMissingAndEmptyValues)
{
    XmlDocument document;
    ASSERT_TRUE(document.Load(Write("a.xml", "<r empty='' full='x'/>")));
    // An empty value counts as absent only when a fallback is given: empty with d yields d, while
    // with no fallback both empty and missing yield an empty string.
    const struct {
        const wchar_t* name;
        std::optional<std::wstring> fallback;
        const wchar_t* expected;
    } cases[] = {
        {L"full", L"d", L"x"},         {L"full", std::nullopt, L"x"}, {L"empty", L"d", L"d"},
        {L"empty", std::nullopt, L""}, {L"missing", L"d", L"d"},      {L"missing", std::nullopt, L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(document.Root().GetAttribute(c.name, c.fallback), c.expected) << c.name;
}

// The readers' allocation-free paths must answer as the plain ones do, also beyond ASCII.
TEST_F(XmlDocumentTest, ReadAttributeAndHasLocalNameAgreeWithGetAttributeAndGetName)
{
    XmlDocument document;
    // The attribute values and two element names hold non-ASCII UTF-8 bytes, and one value is
    // longer than a short fixed buffer.
    ASSERT_TRUE(document.Load(Write("r.xml",
                                    "<r xmlns:b='urn:b'><b:weekly long='a value longer than any buffer'"
                                    " empty='' wide='J\xc3\xbcrgen \xf0\x9f\xa7\xb9'/>"
                                    "<d\xc3\xa4y/><b:t\xc3\xa4g/></r>")));
    const XmlNodeList elements = document.Root().ChildElements();
    ASSERT_EQ(elements.Count(), 3);
    const XmlNode weekly = elements.Item(0);

    // The buffer starts filled, so each ReadAttribute must overwrite it, down to empty for empty
    // and missing names; long is read again last, after shorter values.
    std::wstring text = L"left from before";
    for (const wchar_t* name : {L"long", L"wide", L"empty", L"missing", L"long"}) {
        weekly.ReadAttribute(name, text);
        EXPECT_EQ(text, weekly.GetAttribute(name)) << name;
    }
    // Reading from a null node clears the buffer instead of keeping the last value.
    XmlNode().ReadAttribute(L"long", text);
    EXPECT_EQ(text, L"");

    // HasLocalName compares the whole part after any prefix: for b:weekly, neither the qualified
    // name nor a shortened or lengthened weekly matches; a null node matches only the empty name.
    const struct {
        XmlNode element;
        const wchar_t* localName;
        bool expected;
    } cases[] = {
        {weekly, L"weekly", true},
        {weekly, L"b:weekly", false},
        {weekly, L"week", false},
        {weekly, L"weeklyx", false},
        {elements.Item(1), L"d\u00e4y", true},
        {elements.Item(2), L"t\u00e4g", true},
        {elements.Item(2), L"tag", false},
        {XmlNode(), L"", true},
        {XmlNode(), L"weekly", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.element.HasLocalName(c.localName), c.expected) << c.localName;
}

TEST_F(XmlDocumentTest, GetIntAttributeReadsLeadingDecimalDigits)
{
    XmlDocument document;
    // With an empty prefix and URI the root is in no namespace; attribute n is overwritten for
    // each case.
    ASSERT_TRUE(document.New(L"r", L"UTF-8", L"", L""));
    const XmlNode root = document.Root();
    // Whitespace and one sign are skipped, then digits are read up to the first non-digit: "
    // 12abc" gives 12 and "- 5" gives 0. A present value without digits gives 0; only a missing or
    // empty one gives the fallback. Out-of-range values clamp, so 2147483648 gives INT32_MAX and
    // -2147483649 gives INT32_MIN.
    const struct {
        std::optional<std::wstring> text;
        std::int32_t fallback;
        std::int32_t expected;
    } cases[] = {
        {L" 12abc", 0, 12},
        {L"abc", 5, 0},
        {std::nullopt, 3, 3},
        {L"", 3, 3},
        {L" ", 3, 0},
        {L"\t\n-17", 0, -17},
        {L"+8", 0, 8},
        {L"- 5", 9, 0},
        {L"007", 0, 7},
        {L"2147483647", 0, INT32_MAX},
        {L"2147483648", 0, INT32_MAX},
        {L"-2147483648", 0, INT32_MIN},
        {L"-2147483649", 0, INT32_MIN},
        {L"99999999999999999999999", 0, INT32_MAX},
        {L"12\u00e9", 0, 12},
        {L"\u00e912", 4, 0},
    };
    for (const auto& c : cases) {
        // Missing cases skip the set and read the name missing instead, so the value left on n is
        // never consulted.
        if (c.text) {
            ASSERT_TRUE(root.SetAttribute(L"n", *c.text));
        }
        const std::int32_t value = root.GetIntAttribute(c.text ? L"n" : L"missing", c.fallback);
        EXPECT_EQ(value, c.expected) << (c.text ? *c.text : L"(missing)");
    }

    // INT32_MIN has no positive int32 counterpart, yet it is written out in full.
    ASSERT_TRUE(root.SetIntAttribute(L"n", INT32_MIN));
    EXPECT_EQ(root.GetAttribute(L"n"), L"-2147483648");
}

TEST_F(XmlDocumentTest, LoadFailsForFilesThatAreNoDocument)
{
    XmlDocument document;
    // A missing file and a directory both fail, and EngineVersion stays 0 as for a closed
    // document.
    EXPECT_FALSE(document.Load((folder / "missing.xml").wstring()));
    EXPECT_EQ(document.EngineVersion(), 0);
    EXPECT_FALSE(document.Load(folder.wstring()));
    EXPECT_EQ(document.EngineVersion(), 0);

    // Covers an empty file, a lone declaration, unclosed and mismatched tags, two roots, content
    // after the root, undeclared entities, a raw < and a duplicate attribute, control characters
    // written raw or as references, a stray byte, and an internal entity declaration.
    for (const char* contents :
         {"", "<?xml version='1.0'?>", "<r><a name='x'/>", "<r><a name='x", "<r></s>", "<r/><s/>",
          "<r/><![CDATA[x]]>", "<r a='&eacute;'/>", "<r>&nbsp;</r>", "<r a='1<2'/>", "<r a='1' a='2'/>",
          "<r>\x01</r>", "<r a='&#1;'/>", "<r a='\xC3'/>", "<!DOCTYPE r [<!ENTITY e 'x'>]><r/>"}) {
        // After each refusal by Load or Read, the root is null.
        EXPECT_FALSE(document.Load(Write("bad.xml", contents))) << contents;
        EXPECT_TRUE(document.Root().IsNull()) << contents;
        EXPECT_FALSE(document.Read(Write("bad.xml", contents))) << contents;
        EXPECT_TRUE(document.Root().IsNull()) << contents;
    }
    // Read refuses a directory just as Load does.
    EXPECT_FALSE(document.Read(folder.wstring()));
}

// A document read for its content answers the questions readers ask as a loaded one does, and
// refuses whatever would need the engine: changes, saving, queries and comparing.
TEST_F(XmlDocumentTest, ReadDocumentsAnswerAsLoadedOnesAndRefuseTheRest)
{
    const std::wstring file
        = Write("mixed.xml",
                "<r xmlns:b='urn:b'><a n='1'>text<b:a n='2'/><a n='3'><day n='4'/></a></a>"
                "<b:frequency n='5'><day n='6'/></b:frequency><a n='7'/></r>");
    XmlDocument loaded, read;
    ASSERT_TRUE(loaded.Load(file));
    ASSERT_TRUE(read.Read(file));
    // Read remembers the path as Load does, and the file fingerprints of both documents agree
    // because both come from the same bytes.
    EXPECT_EQ(read.Path(), file);
    EXPECT_TRUE(read.FileSeen().SameBytesAs(loaded.FileSeen()));

    auto numbers = [](const XmlNodeList& selected) {
        std::wstring text;
        for (int i = 0; i < selected.Count(); ++i)
            text += selected.Item(i).GetAttribute(L"n") + L' ';
        return text;
    };
    // Child-step paths select the same nodes from both documents, while ./a, which needs the query
    // engine, gives -1 on a document that was only read.
    for (const wchar_t* path : {L"a", L"*", L"a/*", L"*/day", L"a/a/day", L"child::a/child::*", L"day"})
        EXPECT_EQ(numbers(read.Root().SelectNodes(path)), numbers(loaded.Root().SelectNodes(path))) << path;
    EXPECT_EQ(read.Root().SelectNodes(L"./a").Count(), -1);

    const XmlNode root = read.Root();
    const XmlNode frequency = root.FindChildElement(L"frequency", false);
    EXPECT_EQ(frequency.GetName(), L"b:frequency");
    EXPECT_TRUE(frequency.HasLocalName(L"frequency"));
    EXPECT_EQ(frequency.GetIntAttribute(L"n"), 5);
    // Create lookups, appends and attribute changes are all refused, so the root keeps its three
    // children.
    EXPECT_TRUE(root.FindChildElement(L"weekly", true).IsNull());
    EXPECT_TRUE(root.AppendChildElement(L"weekly").IsNull());
    EXPECT_FALSE(root.SetAttribute(L"n", L"0"));
    EXPECT_EQ(root.ChildElements().Count(), 3);

    // HoldsAllOf answers false in both directions when either side was only read; Save writes
    // nothing, and Text is empty.
    EXPECT_FALSE(loaded.HoldsAllOf(read));
    EXPECT_FALSE(read.HoldsAllOf(loaded));
    EXPECT_FALSE(read.Save((folder / "saved.xml").wstring()));
    EXPECT_EQ(read.Text(), "");

    // A handle for another thread reads the same and keeps the document alive as well.
    const XmlNode apart = root.ForAnotherThread();
    const XmlNode loadedApart = loaded.Root().ForAnotherThread();
    read.Close();
    loaded.Close();
    EXPECT_TRUE(read.Root().IsNull());
    EXPECT_EQ(frequency.GetAttribute(L"n"), L"5");
    EXPECT_EQ(numbers(apart.SelectNodes(L"a/*")), L"2 3 ");
    EXPECT_EQ(numbers(loadedApart.SelectNodes(L"a/*")), L"2 3 ");
    // A null node gives a null handle for another thread as well.
    EXPECT_TRUE(XmlNode().ForAnotherThread().IsNull());
}

// ASCII text as UTF-16 with its byte order mark.
std::string Utf16(std::string_view ascii)
{
    std::string bytes = "\xFF\xFE";
    for (const char c : ascii)
        bytes += std::string{c, '\0'};
    return bytes;
}

// A feed hands each of the root's children out once, whole, with its place, to readers on two
// threads while the scan goes on; a document refused after some children ends the readers all the
// same, and Read's answer is what tells it.
TEST_F(XmlDocumentTest, AFeedHandsOutTheRootsChildrenOnceEachWhileTheScanGoesOn)
{
    // Every third child, where i is a multiple of 3, is self-closing; each other child holds b
    // with a nested a of the same name, so only whole children at root level may be handed out.
    std::string many;
    for (int i = 0; i < 3000; ++i)
        many += i % 3 ? "<a n='" + std::to_string(i) + "'><b><a n='x'/></b></a>"
                      : "<a n='" + std::to_string(i) + "'/>";
    // readable is what Read must answer; children is how many root children the feed must have
    // handed out.
    struct Case {
        const char* what;
        std::string contents;
        bool readable;
        int children;
    };
    // In the refused cases all 3000 complete children are fed before the junk after the root or
    // the unclosed b inside child 3000 is met, and that broken child is never handed out.
    const Case cases[] = {
        {"many, self-closing or with a child of the same name", "<r>" + many + "</r>", true, 3000},
        {"among text and comments", "<r>t<!--c--><a n='0'/>t<a n='1'>u</a><?p?></r>", true, 2},
        {"none", "<r/>", true, 0},
        {"refused after its children", "<r>" + many + "</r>junk", false, 3000},
        {"refused inside a child", "<r>" + many + "<a n='3000'><b></a></r>", false, 3000},
        {"in UTF-16", Utf16("<r><a n='0'/></r>"), true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::wstring file = Write("fed.xml", c.contents);
        XmlDocument document;
        XmlChildFeed feed;
        std::mutex mutex;
        std::map<int, std::wstring> handedOut;
        int twice = 0;
        // Each reader records a place with n and the count of b/a below it; emplace fails on a
        // repeated place, and that failure counts into twice.
        auto read = [&] {
            XmlChildFeed::Reader reader(feed);
            // Next yields a place and node pair and an empty optional once the feed has ended,
            // whether Read succeeded or failed.
            while (const auto child = reader.Next()) {
                const std::wstring n = child->second.GetAttribute(L"n");
                const int nested = child->second.SelectNodes(L"b/a").Count();
                const std::lock_guard lock(mutex);
                twice += !handedOut.emplace(child->first, n + L"/" + std::to_wstring(nested)).second;
            }
        };
        // One reader runs on another thread during Read; this thread reads after Read returns and
        // takes whatever is left, so children may be split between the two.
        std::future<void> other = std::async(std::launch::async, read);
        EXPECT_EQ(document.Read(file, &feed), c.readable);
        read();
        other.get();
        EXPECT_EQ(twice, 0);
        EXPECT_EQ(feed.Count(), c.children);
        ASSERT_EQ(static_cast<int>(handedOut.size()), c.children);
        // Place p must read p/1 when p is not a multiple of 3 in the 3000-child cases, else p/0:
        // place 4 reads 4/1 and place 3 reads 3/0; the small cases have no b and read /0.
        for (const auto& [place, seen] : handedOut) {
            ASSERT_EQ(seen, std::to_wstring(place) + (place % 3 && c.children == 3000 ? L"/1" : L"/0"))
                << place;
        }
    }

    // A Read that cannot open its file must still end the feed, so Next yields nothing.
    XmlChildFeed none;
    XmlChildFeed::Reader reader(none);
    XmlDocument missing;
    EXPECT_FALSE(missing.Read((folder / "missing.xml").wstring(), &none));
    EXPECT_FALSE(reader.Next().has_value());
}

TEST_F(XmlDocumentTest, LoadRemembersThePathAndCloseForgetsEverything)
{
    XmlDocument document;
    const std::wstring file = Write("r.xml", "<r name='kept'/>");
    ASSERT_TRUE(document.Load(file));
    // EngineVersion is nonzero after a successful Load and 0 before it and after Close.
    EXPECT_NE(document.EngineVersion(), 0);
    EXPECT_EQ(document.Path(), file);

    // A file that cannot be opened leaves the loaded document alone.
    EXPECT_FALSE(document.Load((folder / "missing.xml").wstring()));
    EXPECT_EQ(document.Path(), file);
    const XmlNode root = document.Root();
    EXPECT_EQ(root.GetAttribute(L"name"), L"kept");

    // Close clears the path, the engine and the root.
    document.Close();
    EXPECT_EQ(document.EngineVersion(), 0);
    EXPECT_EQ(document.Path(), L"");
    EXPECT_TRUE(document.Root().IsNull());
    // A handle keeps its document alive past Close.
    EXPECT_EQ(root.GetAttribute(L"name"), L"kept");
}

TEST_F(XmlDocumentTest, IndentedSaveWritesTheDeclarationAndOneElementPerLine)
{
    XmlDocument document;
    ASSERT_TRUE(document.New(L"Brindlewick", L"UTF-8", L"", L""));
    const XmlNode root = document.Root();
    ASSERT_TRUE(root.SetIntAttribute(L"version", 1));
    const XmlNode roster = root.AppendChildElement(L"roster");
    roster.SetAttribute(L"name", L"Home");
    roster.AppendChildElement(L"persons").AppendChildElement(L"person").SetAttribute(L"name", L"Ann");
    roster.AppendChildElement(L"tasks");

    // Indent adds standalone to the declaration, steps of two spaces for each level, one element
    // per line and a space before the /> of empty elements.
    ASSERT_TRUE(document.Indent());
    EXPECT_EQ(Saved(document),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
              "<Brindlewick version=\"1\">\n"
              "  <roster name=\"Home\">\n"
              "    <persons>\n"
              "      <person name=\"Ann\" />\n"
              "    </persons>\n"
              "    <tasks />\n"
              "  </roster>\n"
              "</Brindlewick>\n");
}

TEST_F(XmlDocumentTest, SaveWithoutIndentWritesTheDocumentAsItIs)
{
    XmlDocument document;
    ASSERT_TRUE(document.New(L"Brindlewick", L"UTF-8", L"", L""));
    document.Root().AppendChildElement(L"roster").AppendChildElement(L"persons");
    // Without Indent the declaration has no standalone, and nothing is put between elements.
    EXPECT_EQ(Saved(document),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Brindlewick><roster><persons/></roster>"
              "</Brindlewick>");

    // Layout whitespace is not content: it is gone once the file is read.
    ASSERT_TRUE(document.Load(Write("laid-out.xml",
                                    "<?xml version=\"1.0\"?>\n<r>\n  <!-- note -->\n  <a>\n"
                                    "    <b>text</b>\n  </a>\n</r>\n")));
    EXPECT_EQ(Saved(document), "<?xml version=\"1.0\"?><r><!-- note --><a><b>text</b></a></r>");
}

TEST_F(XmlDocumentTest, NewPutsTheRootInTheGivenNamespace)
{
    // Prefix and URI choose the root's namespace, and a prefix without a URI is refused; with only
    // a URI the root takes a default namespace, so the appended child carries xmlns="" to stay out
    // of it.
    const struct {
        const wchar_t* prefix;
        const wchar_t* uri;
        bool made;
        const char* saved;
    } cases[] = {
        {L"", L"", true, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><root><child/></root>"},
        {L"b", L"urn:b", true,
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><b:root xmlns:b=\"urn:b\"><child/></b:root>"},
        {L"", L"urn:b", true,
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><root xmlns=\"urn:b\"><child xmlns=\"\"/>"
         "</root>"},
        {L"b", L"", false, ""},
    };
    for (const auto& c : cases) {
        XmlDocument document;
        ASSERT_EQ(document.New(L"root", L"UTF-8", c.prefix, c.uri), c.made) << c.prefix << c.uri;
        if (!c.made)
            continue;
        document.Root().AppendChildElement(L"child");
        EXPECT_EQ(Saved(document), c.saved);
    }

    XmlDocument document;
    // After a refused New the same document can still be made; invalid names make append give null
    // and SetAttribute give false.
    EXPECT_FALSE(document.New(L"not a name", L"UTF-8", L"", L""));
    ASSERT_TRUE(document.New(L"root", L"UTF-8", L"", L""));
    EXPECT_TRUE(document.Root().AppendChildElement(L"<bad>").IsNull());
    EXPECT_FALSE(document.Root().SetAttribute(L"a b", L"v"));
}

// Whether a document declares namespaces is remembered between appends; declaring one later, or
// switching to another document, must not let a new element slip into a default namespace.
TEST_F(XmlDocumentTest, AppendedElementsNeverInheritADefaultNamespace)
{
    XmlDocument document;
    ASSERT_TRUE(document.New(L"root", L"UTF-8", L"", L""));
    const XmlNode root = document.Root();
    root.AppendChildElement(L"before");
    // The default namespace is declared as an attribute after before was appended: before stays
    // unmarked, after gets xmlns="", and inner needs nothing because after already resets it.
    ASSERT_TRUE(root.SetAttribute(L"xmlns", L"urn:d"));
    root.AppendChildElement(L"after").AppendChildElement(L"inner");

    XmlDocument other;
    ASSERT_TRUE(other.Load(Write("deep.xml", "<r><a xmlns='urn:a'><b/></a></r>")));
    // In the other document the default namespace is declared two levels above c, yet c still gets
    // xmlns="".
    other.Root().FindChildElement(L"a", false).FindChildElement(L"b", false).AppendChildElement(L"c");
    // Appending to the first document after working in the second must still mark last.
    root.AppendChildElement(L"last");

    EXPECT_EQ(Saved(document),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><root xmlns=\"urn:d\"><before/>"
              "<after xmlns=\"\"><inner/></after><last xmlns=\"\"/></root>");
    EXPECT_EQ(Saved(other), "<r><a xmlns=\"urn:a\"><b><c xmlns=\"\"/></b></a></r>");
}

TEST_F(XmlDocumentTest, AttributeValuesRoundTripReservedAndNonAsciiCharacters)
{
    // Mixes the reserved characters & < >, both kinds of quote, non-ASCII letters and a character
    // beyond U+FFFF.
    const std::wstring name = L"Zo\u00eb & <J\u00fcrgen> \"quoted\" 'single' \u65e5\u672c \U0001F9F9";
    // Built by hand: the C locale cannot widen a non-ASCII path.
    const std::wstring file = folder.wstring() + L"/Zo\u00eb.xml";
    {
        XmlDocument document;
        ASSERT_TRUE(document.New(L"Brindlewick", L"UTF-8", L"", L""));
        ASSERT_TRUE(document.Root().AppendChildElement(L"person").SetAttribute(L"name", name));
        document.Indent();
        ASSERT_TRUE(document.Save(file));
    }
    EXPECT_TRUE(std::filesystem::exists(folder / u8"Zo\u00eb.xml"));
    EXPECT_NE(Read(folder / u8"Zo\u00eb.xml").find("\xe6\x97\xa5\xe6\x9c\xac"), std::string::npos)
        << "written as UTF-8";

    XmlDocument document;
    ASSERT_TRUE(document.Load(file));
    // The name comes back exactly, so the escapes for reserved characters and quotes are undone on
    // load.
    EXPECT_EQ(document.Root().FindChildElement(L"person", false).GetAttribute(L"name"), name);
}

// A roster file is data: whatever its DOCTYPE declares, loading it reads nothing else and
// expands nothing.
// A character XML cannot carry (a pasted control character, a lone surrogate from an older file)
// would make the saved file unreadable: it is written as U+FFFD, and the file reads again.
TEST_F(XmlDocumentTest, CharactersXmlCannotCarryAreWrittenAsReplacementCharacters)
{
    // Splitting the literal after \x01 keeps the hex escape from taking in the following b, and
    // the NUL is appended as a one-character string because a literal would end there. Each
    // disallowed character (control, lone surrogate, U+FFFE, U+FFFF, NUL) becomes one U+FFFD,
    // while tab and newline stay.
    const std::wstring written = std::wstring(L"a\x01"
                                              L"b\x1F\tc\nd")
        + wchar_t(0xD800) + L"e\uFFFEf\uFFFF" + std::wstring(1, L'\0') + L"\u00e9";
    const std::wstring read = std::wstring(L"a\uFFFD"
                                           L"b\uFFFD\tc\nd\uFFFD"
                                           L"e\uFFFD"
                                           L"f\uFFFD\uFFFD\u00e9");
    XmlDocument document;
    ASSERT_TRUE(document.New(L"r", L"UTF-8", L"", L""));
    ASSERT_TRUE(document.Root().SetAttribute(L"name", written));
    // A value made of a single control character becomes a single replacement.
    ASSERT_TRUE(document.Root().SetAttribute(L"short", L"\x07"));
    ASSERT_TRUE(document.Save((folder / "controls.xml").wstring()));

    XmlDocument reread;
    ASSERT_TRUE(reread.Load((folder / "controls.xml").wstring()));
    EXPECT_EQ(reread.Root().GetAttribute(L"name"), read);
    EXPECT_EQ(reread.Root().GetAttribute(L"short"), L"\uFFFD");
}

TEST_F(XmlDocumentTest, DoctypeWithAnExternalEntityReadsNothingOutsideTheFile)
{
    const std::string secret = "secret-content-that-must-stay-outside";
    Write("secret.txt", secret);
    // The entity names a file in the test folder through a file URI.
    const std::string uri = "file://" + (folder / "secret.txt").string();
    XmlDocument document;
    const bool loaded = document.Load(Write("external.xml",
                                            "<?xml version='1.0'?>\n<!DOCTYPE r [\n"
                                            "  <!ENTITY leak SYSTEM '"
                                                + uri
                                                + "'>\n]>\n"
                                                  "<r name='&leak;'><a>&leak;</a></r>"));
    // A refused DOCTYPE also passes; a load that succeeds must show none of the outside file's
    // text in the attribute or in the saved output.
    if (!loaded)
        return SUCCEED() << "refused";
    EXPECT_EQ(document.Root().GetAttribute(L"name").find(L"secret"), std::wstring::npos);
    EXPECT_EQ(Saved(document).find(secret), std::string::npos);
}

TEST_F(XmlDocumentTest, DoctypeWithNestedEntitiesIsNotExpanded)
{
    std::string doctype = "<!DOCTYPE r [\n<!ENTITY lol0 'lol'>\n";
    // Each level repeats the level below ten times, so lol9 would stand for 10^9 copies of the
    // three-character lol, three billion characters.
    for (int level = 1; level <= 9; ++level)
        doctype += "<!ENTITY lol" + std::to_string(level) + " '" + [&] {
            std::string tenTimes;
            for (int i = 0; i < 10; ++i)
                tenTimes += "&lol" + std::to_string(level - 1) + ";";
            return tenTimes;
        }() + "'>\n";
    XmlDocument document;
    const bool loaded = document.Load(Write("laughs.xml", doctype + "]>\n<r name='&lol9;'>&lol9;</r>"));
    if (!loaded)
        return SUCCEED() << "refused";
    // Bounds of 100 characters and 1000 bytes show that nothing was expanded.
    EXPECT_LT(document.Root().GetAttribute(L"name").size(), 100u);
    EXPECT_LT(Saved(document).size(), 1000u);
}

} // namespace

namespace {

// Whether saving the second document in the first one's place would lose anything of the first.
TEST_F(XmlDocumentTest, HoldsAllOfTellsWhatASaveWouldNotWriteBack)
{
    struct Case {
        const char* read;
        bool held;
    };
    // The holder has a declaration, version on r, two attributes on the first a, two b children,
    // and a second a.
    const std::string written = "<?xml version='1.0' encoding='UTF-8' standalone='yes'?>"
                                "<r version='1'><a name='x' extra='1'><b/><b n='2'/></a><a name='y'/></r>";
    // Differences in the declaration or layout, and attributes or children that are simply
    // missing, are held; an unknown attribute or element, another value, a comment, a processing
    // instruction, text or the two a elements swapped are not.
    const Case cases[] = {
        {"<r version='1'><a name='x' extra='1'><b/><b n='2'/></a><a name='y'/></r>", true},
        {"<?xml version='1.0'?>\n<r>\n  <a name='x'>\n    <b n='2'/>\n  </a>\n</r>\n", true},
        {"<r version='1'><a name='x' other='1'/></r>", false},
        {"<r version='1'><a name='z'/></r>", false},
        {"<r version='1'><c/></r>", false},
        {"<r version='1'><!-- a note --><a name='x'/></r>", false},
        {"<!-- before the root --><r version='1'/>", false},
        {"<r version='1'><?tool data?></r>", false},
        {"<r version='1'><a name='x'>text</a></r>", false},
        {"<r version='1'><a name='y'/><a name='x'/></r>", false},
    };
    XmlDocument holder;
    ASSERT_TRUE(holder.Load(Write("written.xml", written)));
    for (const Case& each : cases) {
        SCOPED_TRACE(each.read);
        XmlDocument read;
        ASSERT_TRUE(read.Load(Write("read.xml", each.read)));
        EXPECT_EQ(holder.HoldsAllOf(read), each.held);
    }
}

// A document nested deeper than the stack could follow is compared all the same.
TEST_F(XmlDocumentTest, HoldsAllOfCopesWithDeepNesting)
{
    std::string deep;
    // 200000 levels of nesting; if Load accepts them, HoldsAllOf must still compare.
    for (int i = 0; i < 200000; ++i)
        deep += "<a>";
    for (int i = 0; i < 200000; ++i)
        deep += "</a>";
    XmlDocument read, holder;
    if (!read.Load(Write("deep.xml", deep)))
        GTEST_SKIP() << "the engine refuses such nesting";
    ASSERT_TRUE(holder.Load(Write("shallow.xml", "<a><a/></a>")));
    // The two-level holder cannot hold the deep document, but the deep one holds a/a.
    EXPECT_FALSE(holder.HoldsAllOf(read));
    EXPECT_TRUE(read.HoldsAllOf(holder));
}
} // namespace
