// Strict reading against its reference: every document is loaded by the program and judged by expat,
// and both must give the verdict the table expects. The program reads each one a second way too, for
// its content alone without the engine: that must give the same verdict and, for a readable document,
// the same elements and attribute values as the engine. The cases are grouped by what makes them
// unreadable or, for the surprising ones, readable.

#include "storage/StrictXml.h"
#include "storage/Utf8.h"
#include "storage/XmlDocument.h"
#include "storage/XmlEncoding.h"

#include "TestEnvironment.h"
#include "WellFormedXml.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace {

// A document, a label for failure messages, and whether the document must be accepted.
struct Case {
    const char* what;
    std::string document;
    bool readable;
};

// Each test gets a folder of its own, holding the one file that every case rewrites in turn.
class StrictReadingTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder = TestHome() / "strict" / testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }

    // Writes the bytes to the shared file and loads it through the engine into the fixture's
    // document.
    bool Loads(const std::string& bytes)
    {
        std::ofstream(File(), std::ios::binary) << bytes;
        return document.Load(File().wstring());
    }

    std::filesystem::path File() const { return folder / "document.xml"; }

    // For each case, all three readers must agree: the reference judge, the engine load and the
    // content-only read. For a readable document, the load and the read must also agree on every
    // element and attribute.
    void ExpectVerdicts(std::initializer_list<Case> cases)
    {
        for (const Case& c : cases) {
            EXPECT_EQ(IsWellFormedXml(c.document), c.readable) << "reference: " << c.what;
            EXPECT_EQ(Loads(c.document), c.readable) << c.what;
            // An accepted load leaves a root element, and a refused one must leave none.
            EXPECT_EQ(document.Root().IsNull(), !c.readable) << c.what;
            // A fresh document each time, so the content-only read starts with nothing left from
            // the previous case.
            XmlDocument read;
            EXPECT_EQ(read.Read(File().wstring()), c.readable) << "read for content: " << c.what;
            // The elements and attribute values are compared only when both readers accepted the
            // document.
            if (c.readable)
                ExpectSameContent(read.Root(), document.Root(), AttributeNames(c.document), c.what);
        }
    }

    // The names that stand before an '=' in the bytes: every attribute's, and maybe a few more.
    static std::set<std::wstring> AttributeNames(const std::string& bytes)
    {
        // Matches a name followed by optional spaces and '='. It also picks up names in
        // declarations or text, such as version in an XML declaration. Such names are then asked
        // of every element, where both readers should report the same absent value.
        static const std::regex assignment(R"(([A-Za-z_:][-A-Za-z0-9_.:]*)\s*=)");
        std::set<std::wstring> names;
        for (auto match = std::sregex_iterator(bytes.begin(), bytes.end(), assignment);
             match != std::sregex_iterator(); ++match)
            names.insert(FromUtf8((*match)[1].str()));
        return names;
    }

    // Walks both trees together: names, then every attribute name collected from the bytes, then
    // the child elements in order.
    static void ExpectSameContent(const XmlNode& read, const XmlNode& loaded,
                                  const std::set<std::wstring>& attributes, const char* what)
    {
        // ASSERT_EQ returns only from this call, so a mismatch ends this branch of the walk and
        // not the whole test.
        ASSERT_EQ(read.IsNull(), loaded.IsNull()) << what;
        if (loaded.IsNull())
            return;
        EXPECT_EQ(read.GetName(), loaded.GetName()) << what;
        for (const std::wstring& name : attributes)
            EXPECT_EQ(read.GetAttribute(name), loaded.GetAttribute(name))
                << what << ": attribute " << ToUtf8(name);
        const XmlNodeList readChildren = read.ChildElements(), loadedChildren = loaded.ChildElements();
        // Matching counts must hold before the children are paired by index below.
        ASSERT_EQ(readChildren.Count(), loadedChildren.Count()) << what;
        for (int i = 0; i < loadedChildren.Count(); ++i)
            ExpectSameContent(readChildren.Item(i), loadedChildren.Item(i), attributes, what);
    }

    std::filesystem::path folder;
    XmlDocument document;
};

// The bytes of text in UTF-16, little-endian unless said otherwise, with a byte order mark.
std::string Utf16(std::u16string_view text, bool bigEndian = false, bool mark = true)
{
    // The mark is the value FEFF written in the chosen byte order: FF FE for little-endian and FE
    // FF for big-endian.
    std::string bytes = mark ? (bigEndian ? "\xFE\xFF" : "\xFF\xFE") : "";
    for (const char16_t unit : text) {
        // Each 16-bit unit is split into bytes. The unit 0x00FC, for example, becomes FC 00 in
        // little-endian order. A character beyond U+FFFF arrives as two surrogate units and gives
        // four bytes.
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

// An XML declaration naming ISO-8859-1, put before documents whose bytes above 0x7F are one
// character each.
const std::string kLatin1 = "<?xml version='1.0' encoding='ISO-8859-1'?>";

} // namespace

// XML allows only tab, line feed and carriage return among the characters below 0x20. It excludes
// surrogates and U+FFFE and U+FFFF, but not other noncharacters, which is why U+FDD0 passes and
// U+FFFE fails.
TEST_F(StrictReadingTest, CharactersMustBeUtf8ThatXmlAllows)
{
    ExpectVerdicts({
        {"control character", "<r>\x01</r>", false},
        {"delete", "<r a='\x7F'/>", true},
        {"NUL after the root", std::string("<r/>\0", 5), false},
        {"two-byte character", "<r>\xC3\xA9</r>", true},
        {"truncated sequence", "<r>\xC3</r>", false},
        {"overlong slash", "<r>\xC0\xAF</r>", false},
        {"surrogate", "<r a='\xED\xA0\x80'/>", false},
        {"U+FFFE", "<r>\xEF\xBF\xBE</r>", false},
        {"U+FDD0", "<r>\xEF\xB7\x90</r>", true},
        {"beyond U+10FFFF", "<r><!--\xF4\x90\x80\x80--></r>", false},
        {"last character", "<r><?p \xF4\x8F\xBF\xBF?></r>", true},
    });
}

// The declared encoding must fit the bytes: a single-byte document may not claim UTF-16, a UTF-16
// document may not claim UTF-8 or the other byte order, and only encoding names both readers know
// are accepted.
TEST_F(StrictReadingTest, TheEncodingIsTheOneTheBytesAreIn)
{
    // Holds a character from Latin-1 and one beyond U+FFFF, so the UTF-16 cases carry a surrogate
    // pair.
    const std::u16string tree = u"<r a='J\u00fcrgen \U0001F9F9'/>";
    ExpectVerdicts({
        {"ISO-8859-1", kLatin1 + "<r a='\xE9'/>", true},
        {"byte order mark, then ISO-8859-1", "\xEF\xBB\xBF" + kLatin1 + "<r a='\xE9'/>", true},
        {"US-ASCII beyond ASCII", "<?xml version='1.0' encoding='us-ascii'?><r a='\xC3\xA9'/>", false},
        {"an encoding of another name", "<?xml version='1.0' encoding='latin1'?><r/>", false},
        {"UTF-16 declared over single bytes", "<?xml version='1.0' encoding='UTF-16'?><r/>", false},
        {"empty encoding", "<?xml version='1.0' encoding=''?><r/>", false},
        {"two byte order marks", "\xEF\xBB\xBF\xEF\xBB\xBF<r/>", false},
        {"UTF-16 little-endian", Utf16(tree), true},
        {"UTF-16 big-endian", Utf16(tree, true), true},
        {"UTF-16 without a mark", Utf16(u"<r/>", true, false), true},
        {"UTF-16 declared", Utf16(u"<?xml version='1.0' encoding='UTF-16'?><r/>"), true},
        {"UTF-16 declared UTF-8", Utf16(u"<?xml version='1.0' encoding='UTF-8'?><r/>"), false},
        {"UTF-16 of the other byte order", Utf16(u"<?xml version='1.0' encoding='UTF-16BE'?><r/>"), false},
        {"lone low surrogate", Utf16(u"<r>\xDC00</r>"), false},
        {"odd byte", Utf16(u"<r/>") + "x", false},
        // A high surrogate swallows the unit after it, as the reference reads UTF-16.
        {"high surrogate before a letter", Utf16(u"<r>\xD800x</r>"), true},
        {"high surrogate before '<'", Utf16(u"<r>\xD800</r>"), false},
    });
}

// After conversion, attribute values come back as the characters the bytes stood for. A byte order
// mark before an internal subset does not stop the root from loading.
TEST_F(StrictReadingTest, ConvertedDocumentsReadAsTheirCharacters)
{
    ASSERT_TRUE(Loads(kLatin1 + "<r name='Zo\xEB'/>"));
    EXPECT_EQ(document.Root().GetAttribute(L"name"), L"Zo\u00eb");
    ASSERT_TRUE(Loads(Utf16(u"<r name='J\u00fcrgen \U0001F9F9'/>", true)));
    EXPECT_EQ(document.Root().GetAttribute(L"name"), L"J\u00fcrgen \U0001F9F9");
    ASSERT_TRUE(Loads("\xEF\xBB\xBF<!DOCTYPE r [<!ATTLIST r a CDATA 'x'>]><r name='kept'/>"));
    EXPECT_EQ(document.Root().GetName(), L"r");
    EXPECT_EQ(document.Root().GetAttribute(L"name"), L"kept");
}

// Only character references and the five predefined entities are accepted. The numbers must name
// characters XML allows, and the hex form takes a lowercase x only.
TEST_F(StrictReadingTest, ReferencesNameCharactersOrThePredefinedEntities)
{
    ExpectVerdicts({
        {"all predefined and both numeric forms",
         "<r a='&#x41;&#65;&lt;&gt;&amp;&apos;&quot;'>&lt;&#x263A;</r>", true},
        {"undefined entity in a value", "<r a='Ren&eacute;e'/>", false},
        {"undefined entity in text", "<r>&nbsp;</r>", false},
        {"NUL reference", "<r a='&#0;'/>", false},
        {"control character reference", "<r a='a&#1;b'/>", false},
        {"surrogate reference", "<r>&#xD800;</r>", false},
        {"reference beyond Unicode", "<r>&#x110000;</r>", false},
        {"many leading zeros", "<r>&#x0000000000000041;</r>", true},
        {"unterminated", "<r a='&#65'/>", false},
        {"capital X", "<r>&#X41;</r>", false},
        {"bare ampersand", "<r>a & b</r>", false},
        // With declarations outside the file the reference lets such values through, and so does the
        // program: the value then reads as written.
        {"outside declarations", "<!DOCTYPE r SYSTEM 'r.dtd'><r a='&foo;'/>", true},
        {"outside declarations, standalone",
         "<?xml version='1.0' standalone='yes'?><!DOCTYPE r SYSTEM 'r.dtd'><r a='&foo;'/>", false},
        {"outside declarations, in text", "<!DOCTYPE r SYSTEM 'r.dtd'><r>&foo;</r>", false},
    });
}

// Attribute values go through XML's attribute-value normalization: a literal CR LF becomes one
// space, while a character reference such as &#13; keeps its character. The content-only read must
// give the same strings as the engine.
TEST_F(StrictReadingTest, ValuesReadForContentAreDecodedAsTheEngineDecodesThem)
{
    ExpectVerdicts({
        {"line ends and tabs", "<r a='1\r\n2' b='1\r2' c='1\n\n2' d='\t1 \t' e='\r\r\n'/>", true},
        {"references to line ends and tabs", "<r a='1&#13;&#10;2' b='&#9;&#xA;' c='&#xD;\n'/>", true},
        {"references of every length", "<r a='&#xE9;&#x20AC;&#x1F9F9;&#233;&#8364;&#129529;'/>", true},
        {"predefined entities among text", "<r a='&lt;a&gt; &amp;&amp; &apos;&quot;' b=\"&quot;'\"/>", true},
        {"characters beyond ASCII", "<r a='caf\xC3\xA9 \xE2\x82\xAC'/>", true},
        {"empty values", "<r a='' b=\"\"/>", true},
        {"prefixes and namespaces", "<x:r xmlns:x='urn:x' x:a='1'><x:s a='2'/><s x:a='3'/></x:r>", true},
        {"children among text, comments and sections",
         "<r>a<s a='1'/>b<!--c--><s a='2'><![CDATA[<t a='3'/>]]></s><?p?><t/></r>", true},
        {"nested end tags", "<r><s><t></t></s><s/></r>", true},
        {"end tag closing the parent", "<r><s></r></s>", false},
        {"end tag of a prefix", "<x:r></r>", false},
    });
}

// Forty attributes are enough to take the lookup used for many names. A duplicate must still be
// caught at either end of the list.
TEST_F(StrictReadingTest, StartTagsHoldEachAttributeOnceWithAQuotedValue)
{
    // Beyond a few attributes the names given are looked up differently; the verdict must not change.
    std::string many = "<r";
    // Builds attributes a0='0' through a39='39'.
    for (int i = 0; i < 40; ++i)
        many += " a" + std::to_string(i) + "='" + std::to_string(i) + "'";
    ExpectVerdicts({
        {"forty attributes", many + "/>", true},
        {"forty attributes and the first again", many + " a0='x'/>", false},
        {"forty attributes and the last again", many + " a39='x'/>", false},
        {"spaces around '='", "<r a = '1'\n\tb=\"2\" />", true},
        {"raw '<' in a value", "<r a='1<2'/>", false},
        {"raw '>' in a value", "<r a='1>2'/>", true},
        {"doubled attribute", "<r a='1' a='2'/>", false},
        {"same local name, other prefixes", "<r a:x='1' b:x='2'/>", true},
        {"no space between attributes", "<r a='1'b='2'/>", false},
        {"unquoted value", "<r a=1/>", false},
        {"space in an empty-element tag", "<r/ >", false},
        {"space after '</'", "<r></ r>", false},
        {"space before '>' of an end tag", "<r></r\n>", true},
        {"mismatched end tag", "<r></s>", false},
    });
}

// Name characters are checked per character, and the first character of a name allows fewer
// characters than later ones.
TEST_F(StrictReadingTest, NamesHoldNameCharactersOnly)
{
    ExpectVerdicts({
        {"letter beyond ASCII", "<\xC3\xA9t\xC3\xA9/>", true},
        {"ideograph", "<\xE4\xB8\x80 \xE4\xB8\x80='1'/>", true},
        {"middle dot first", "<\xC2\xB7/>", false},
        {"middle dot later", "<a\xC2\xB7/>", true},
        {"feminine ordinal in UTF-8", "<\xC2\xAA/>", false},
        {"feminine ordinal in ISO-8859-1", kLatin1 + "<\xAA/>", true},
        {"beyond U+FFFF", "<\xF0\x9F\xA7\xB9/>", false},
        {"digit first", "<1/>", false},
        {"colons anywhere", "<:a:b:/>", true},
    });
}

// Text may not hold "]]>", a comment may not hold "--" or end in '-', and an instruction target
// may not be xml in any case mix.
TEST_F(StrictReadingTest, TextCommentsAndInstructionsKeepTheirShape)
{
    ExpectVerdicts({
        {"']]>' in text", "<r>a]]>b</r>", false},
        {"']]' in text", "<r>a]]b</r>", true},
        {"markup in a section", "<r><![CDATA[<&]]]></r>", true},
        {"'--' in a comment", "<r><!-- a -- b --></r>", false},
        {"comment ending in '-'", "<r><!-- a ---></r>", false},
        {"empty comment", "<r><!----></r>", true},
        {"instruction", "<r><?pi data?><?pi?></r>", true},
        {"instruction target 'XML'", "<r><?XmL x?></r>", false},
        {"instruction target beginning with xml", "<?xml-stylesheet href='a'?><r/>", true},
        {"no space after the target", "<r><?pi+x?></r>", false},
    });
}

// Outside the root only spaces, comments and processing instructions may appear, and there must be
// exactly one root.
TEST_F(StrictReadingTest, OneRootWithOnlySpacesCommentsAndInstructionsAround)
{
    ExpectVerdicts({
        {"text after the root", "<r/>text", false},
        {"text before the root", "text<r/>", false},
        {"second root", "<r/><s/>", false},
        {"section after the root", "<r/><![CDATA[x]]>", false},
        {"reference after the root", "<r/>&amp;", false},
        {"spaces, comments, instructions", " \n<!--a--><?p?>\n<r/>\n<!--b-->\t<?q x?> ", true},
        {"no root", "<!--a-->", false},
        {"unclosed root", "<r><a/>", false},
    });
}

// The declaration must come first, before any space, with version first and its attributes in a
// fixed order separated by spaces.
TEST_F(StrictReadingTest, TheDeclarationOpensTheFileInItsOneForm)
{
    ExpectVerdicts({
        {"all three", "<?xml version='1.0' encoding='UTF-8' standalone='yes' ?><r/>", true},
        {"any version of the right letters", "<?xml version='abc'?><r/>", true},
        {"after a space", " <?xml version='1.0'?><r/>", false},
        {"after the root", "<r/><?xml version='1.0'?>", false},
        {"without version", "<?xml encoding='UTF-8'?><r/>", false},
        {"out of order", "<?xml version='1.0' standalone='yes' encoding='UTF-8'?><r/>", false},
        {"no space between", "<?xml version='1.0'encoding='UTF-8'?><r/>", false},
        {"standalone maybe", "<?xml version='1.0' standalone='maybe'?><r/>", false},
        {"space in the version", "<?xml version='1 0'?><r/>", false},
        {"empty", "<?xml?><r/>", false},
    });
}

// Internal declarations of elements, attributes and notations are accepted. Any entity declaration
// makes the document unreadable, unless the reference reads no further declarations after a
// parameter-entity reference and the document is not standalone.
TEST_F(StrictReadingTest, TheDocumentTypeMayDeclareAnythingButEntities)
{
    ExpectVerdicts({
        {"name only", "<!DOCTYPE r><r/>", true},
        {"declarations",
         "<!DOCTYPE r PUBLIC '-//x//y' 'r.dtd' [<!ELEMENT r (a,(b|c)+,d?)*><!ELEMENT a (#PCDATA|b)*>"
         "<!ATTLIST r a CDATA #IMPLIED b (x|y) 'x' c NOTATION (n) #FIXED 'n'><!NOTATION n SYSTEM 'n'>"
         "<!-- c --><?p?>]><r/>",
         true},
        {"entity", "<!DOCTYPE r [<!ENTITY e 'x'>]><r/>", false},
        {"parameter entity", "<!DOCTYPE r [<!ENTITY % e 'x'>]><r/>", false},
        {"nested entities", "<!DOCTYPE r [<!ENTITY a 'x'><!ENTITY b '&a;&a;'>]><r>&b;</r>", false},
        // Past a reference to a parameter entity the reference reads no more declarations.
        {"entity after a parameter reference", "<!DOCTYPE r [%p;<!ENTITY e 'x'>]><r/>", true},
        {"entity after a parameter reference, standalone",
         "<?xml version='1.0' standalone='yes'?><!DOCTYPE r [%p;<!ENTITY e 'x'>]><r/>", false},
        {"malformed declaration after a parameter reference", "<!DOCTYPE r [%p;<!ELEMENT r (a|>]><r/>",
         false},
        {"parameter reference inside a declaration", "<!DOCTYPE r [<!ELEMENT r %p;>]><r/>", false},
        {"raw '<' in a default", "<!DOCTYPE r [<!ATTLIST r a CDATA '<'>]><r/>", false},
        {"mixed separators", "<!DOCTYPE r [<!ELEMENT r (a,b|c)>]><r/>", false},
        {"conditional section", "<!DOCTYPE r [<![INCLUDE[]]>]><r/>", false},
        {"public id with '<'", "<!DOCTYPE r PUBLIC 'a<b' 'r.dtd'><r/>", false},
        {"two of them", "<!DOCTYPE r><!DOCTYPE r><r/>", false},
        {"after the root", "<r/><!DOCTYPE r>", false},
        {"inside the root", "<r><!DOCTYPE r></r>", false},
    });
}

// Beyond ASCII the name characters come from a table; every character of the first plane is tried
// as the first and as a later character of a name, in UTF-8 and, where the byte-encoded forms read
// three more letters, in UTF-16.
TEST(StrictReadingNames, EveryCharacterOfTheFirstPlaneIsJudgedAsTheReferenceJudgesIt)
{
    // Encodes a code point from 0x80 to 0xFFFF in two or three bytes. U+00E9, for example, gives
    // 0xC0 | (0xE9 >> 6) = 0xC3 and 0x80 | (0xE9 & 0x3F) = 0xA9.
    auto utf8 = [](char32_t c) {
        std::string bytes;
        if (c < 0x800)
            bytes = {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
        else
            bytes = {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                     static_cast<char>(0x80 | (c & 0x3F))};
        return bytes;
    };
    // Runs the program's own checks without the document class: first the encoding is detected,
    // then StrictXml::Check runs on the UTF-8 text.
    auto passes = [](std::string text) {
        auto encoding = XmlEncoding::Of(text);
        if (!encoding)
            return false;
        // A converted document is checked in its converted form and is given 0 for the byte order
        // mark. An unconverted one keeps the value found in its original bytes.
        std::string& utf8Text = encoding->converted ? *encoding->converted : text;
        return StrictXml::Check(utf8Text, encoding->source,
                                encoding->converted ? 0 : encoding->byteOrderMark);
    };
    // Counts every disagreement but reports only the first ten, so one broken table range does not
    // flood the output.
    int disagreements = 0;
    for (char32_t c = 0x80; c <= 0xFFFF; ++c) {
        // Surrogate code points are not characters, so they have no valid UTF-8 form to try.
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        for (const std::string& document : {"<" + utf8(c) + "/>", "<a" + utf8(c) + "/>"})
            if (passes(document) != IsWellFormedXml(document) && ++disagreements <= 10)
                ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(c) << " in " << document;
    }
    // In UTF-16, only the characters from 0x80 to 0xFF are tried, each as the first and as a later
    // character of a name.
    for (char16_t c = 0x80; c <= 0xFF; ++c) {
        for (const std::string& document :
             {Utf16(u"<" + std::u16string(1, c) + u"/>"), Utf16(u"<a" + std::u16string(1, c) + u"/>")})
            if (passes(document) != IsWellFormedXml(document) && ++disagreements <= 10)
                ADD_FAILURE() << "UTF-16 U+" << std::hex << static_cast<unsigned>(c);
    }
    EXPECT_EQ(disagreements, 0);
}
