/*
 * Checks that a document type declaration is well formed, reading it through the shared XmlScanner
 * from "<!DOCTYPE" to its closing '>'. Read drives the walk: the root name, an optional external
 * identifier, then the internal subset, whose loop hands each markup declaration to a method of
 * its own that returns false at its first mistake. Two flags carry state across declarations.
 * refersOutside is set by an external identifier or a parameter entity reference. declarationsRead
 * is cleared by a parameter entity reference unless the document is standalone. Together they
 * decide how default attribute values are checked and whether entity declarations are accepted.
 */
#include "storage/DocTypeCheck.h"

#include <vector>

DocTypeCheck::DocTypeCheck(XmlScanner& scanner, bool standalone)
    : scanner(scanner)
    , standalone(standalone)
{
}

bool DocTypeCheck::Read()
{
    // Whitespace is required between the keyword and the root name, so "<!DOCTYPEr" fails.
    if (!scanner.Skip("<!DOCTYPE") || !RequiredSpaces() || !scanner.Name())
        return false;
    const bool spaced = scanner.SkipSpaces();
    // Anything other than a subset or the end must be an external identifier after whitespace, as
    // in <!DOCTYPE r SYSTEM "r.dtd">, and that marks the document as referring outside.
    if (scanner.Peek() != '[' && scanner.Peek() != '>') {
        if (!spaced || !ExternalId(true))
            return false;
        refersOutside = true;
        scanner.SkipSpaces();
    }
    if (scanner.Skip('[')) {
        if (!InternalSubset())
            return false;
        scanner.SkipSpaces();
    }
    return scanner.Skip('>');
}

XmlScanner::Entities DocTypeCheck::AttributeEntities() const
{
    // Entities beyond the predefined ones may appear in attribute values only when declarations
    // can come from outside and the document is not standalone.
    return refersOutside && !standalone ? XmlScanner::Entities::Any : XmlScanner::Entities::Predefined;
}

// SYSTEM 'literal' or PUBLIC 'public id' 'literal'; a notation may leave out the second literal.
bool DocTypeCheck::ExternalId(bool literalRequired)
{
    if (Keyword("SYSTEM"))
        return RequiredSpaces() && scanner.Literal();
    if (!Keyword("PUBLIC") || !RequiredSpaces() || !scanner.PublicIdLiteral())
        return false;
    // The PUBLIC form looks past the spaces for a second literal and, finding none, rewinds,
    // leaving the spaces for the caller's own skip before '>'; only when literalRequired is false
    // may it stop after the public id.
    const char* before = scanner.Position();
    const bool spaced = scanner.SkipSpaces();
    if (spaced && (scanner.Peek() == '"' || scanner.Peek() == '\''))
        return scanner.Literal();
    scanner.Rewind(before);
    return !literalRequired;
}

bool DocTypeCheck::InternalSubset()
{
    for (;;) {
        scanner.SkipSpaces();
        bool read = true;
        if (scanner.Skip(']'))
            return true;
        // A parameter entity reference can bring in declarations not shown here: the document then
        // refers outside, and unless it is standalone, declarationsRead is cleared.
        if (scanner.Skip('%')) {
            read = scanner.Name() && scanner.Skip(';');
            refersOutside = true;
            declarationsRead = declarationsRead && standalone;
        } else if (scanner.Skip("<!--")) {
            read = scanner.Comment();
        } else if (scanner.Skip("<?")) {
            read = scanner.Instruction();
        } else if (scanner.Skip("<!ELEMENT")) {
            read = ElementDeclaration();
        } else if (scanner.Skip("<!ATTLIST")) {
            read = AttributeListDeclaration();
        } else if (scanner.Skip("<!ENTITY")) {
            read = EntityDeclaration();
        } else if (scanner.Skip("<!NOTATION")) {
            read = NotationDeclaration();
        } else {
            // Text or any unknown markup makes the subset malformed.
            return false;
        }
        if (!read)
            return false;
    }
}

// A whole name equal to word; the cursor stays where it was when the name is another.
bool DocTypeCheck::Keyword(std::string_view word)
{
    const char* before = scanner.Position();
    std::string_view name;
    if (scanner.Name(name) && name == word)
        return true;
    scanner.Rewind(before);
    return false;
}

bool DocTypeCheck::ElementDeclaration()
{
    if (!RequiredSpaces() || !scanner.Name() || !RequiredSpaces())
        return false;
    if (!Keyword("EMPTY") && !Keyword("ANY")) {
        if (!scanner.Skip('('))
            return false;
        scanner.SkipSpaces();
        // '#' can only begin #PCDATA and mixed content; any other group holds child particles.
        if (!(scanner.Skip('#') ? Keyword("PCDATA") && MixedContent() : ChildrenContent()))
            return false;
    }
    scanner.SkipSpaces();
    return scanner.Skip('>');
}

// After "(#PCDATA": element names joined by '|', and then ")*"; or ')' alone, the star optional.
bool DocTypeCheck::MixedContent()
{
    bool named = false;
    for (scanner.SkipSpaces(); scanner.Skip('|'); scanner.SkipSpaces()) {
        scanner.SkipSpaces();
        if (!scanner.Name())
            return false;
        named = true;
    }
    if (!scanner.Skip(')'))
        return false;
    // (#PCDATA) may end with or without '*', but once names are listed, as in (#PCDATA|a)*, the
    // star is required.
    return scanner.Skip('*') || !named;
}

// After the first '(': groups of names or groups, each joined throughout by ',' or by '|', each
// name or group followed by its quantifier at once. Kept on a stack of its own, so that deep
// nesting cannot exhaust the call stack.
bool DocTypeCheck::ChildrenContent()
{
    // One entry per open group, holding the separator that group has used so far: '\0' before its
    // first one.
    std::vector<char> separators{'\0'};
    bool particleDue = true;
    for (;;) {
        scanner.SkipSpaces();
        if (particleDue) {
            if (scanner.Skip('(')) {
                separators.push_back('\0');
                continue;
            }
            if (!scanner.Name())
                return false;
            Quantifier();
            particleDue = false;
            continue;
        }
        const char next = scanner.Peek();
        if (next == '|' || next == ',') {
            // A group may not mix separators: in (a,b|c) the '|' fails because the group already
            // took ','.
            if (separators.back() != '\0' && separators.back() != next)
                return false;
            separators.back() = next;
            scanner.Advance(1);
            particleDue = true;
        } else if (next == ')') {
            scanner.Advance(1);
            separators.pop_back();
            Quantifier();
            // For (a,(b|c)*) the inner ')' pops back to the outer group and takes its '*'; the
            // outer ')' empties the stack and ends the model.
            if (separators.empty())
                return true;
        } else {
            return false;
        }
    }
}

void DocTypeCheck::Quantifier()
{
    const char next = scanner.Peek();
    if (next == '?' || next == '*' || next == '+')
        scanner.Advance(1);
}

bool DocTypeCheck::AttributeListDeclaration()
{
    if (!RequiredSpaces() || !scanner.Name())
        return false;
    for (;;) {
        // Each attribute definition must follow whitespace; a list with none, like <!ATTLIST e>,
        // is accepted.
        const bool spaced = scanner.SkipSpaces();
        if (scanner.Skip('>'))
            return true;
        if (!spaced || !scanner.Name() || !RequiredSpaces() || !AttributeType() || !RequiredSpaces()
            || !DefaultValue())
            return false;
    }
}

bool DocTypeCheck::AttributeType()
{
    const bool notation = Keyword("NOTATION");
    if (notation && !RequiredSpaces())
        return false;
    // Without NOTATION, a parenthesised list is an enumeration of name tokens.
    if (scanner.Skip('(')) {
        // Notations are names; the values of an enumeration are name tokens.
        do {
            scanner.SkipSpaces();
            if (!(notation ? scanner.Name() : scanner.NameToken()))
                return false;
            scanner.SkipSpaces();
        } while (scanner.Skip('|'));
        return scanner.Skip(')');
    }
    if (notation)
        return false;
    // Keyword reads a whole name, so "IDREFS" never matches "ID" or "IDREF", and the order of this
    // list does not matter.
    for (const std::string_view type :
         {"CDATA", "ID", "IDREF", "IDREFS", "ENTITY", "ENTITIES", "NMTOKEN", "NMTOKENS"})
        if (Keyword(type))
            return true;
    return false;
}

bool DocTypeCheck::DefaultValue()
{
    if (scanner.Skip('#')) {
        if (Keyword("REQUIRED") || Keyword("IMPLIED"))
            return true;
        if (!Keyword("FIXED") || !RequiredSpaces())
            return false;
    }
    if (scanner.Peek() != '"' && scanner.Peek() != '\'')
        return false;
    // While declarationsRead is false, the default is read as a plain literal; otherwise it is
    // checked as an attribute value under AttributeEntities.
    if (!declarationsRead)
        return scanner.Literal();
    return scanner.AttributeValue(AttributeEntities());
}

bool DocTypeCheck::EntityDeclaration()
{
    // Entity declarations are accepted only while declarationsRead is false.
    if (declarationsRead)
        return false;
    if (!RequiredSpaces())
        return false;
    const bool parameter = scanner.Skip('%');
    if ((parameter && !RequiredSpaces()) || !scanner.Name() || !RequiredSpaces())
        return false;
    if (scanner.Peek() == '"' || scanner.Peek() == '\'') {
        if (!scanner.Literal())
            return false;
    } else {
        if (!ExternalId(true))
            return false;
        const char* before = scanner.Position();
        const bool spaced = scanner.SkipSpaces();
        // Only a general entity may name a notation with NDATA; otherwise the spaces are rewound
        // for the skip before '>'.
        if (!parameter && spaced && Keyword("NDATA")) {
            if (!RequiredSpaces() || !scanner.Name())
                return false;
        } else {
            scanner.Rewind(before);
        }
    }
    scanner.SkipSpaces();
    return scanner.Skip('>');
}

bool DocTypeCheck::NotationDeclaration()
{
    // Passing false lets a notation name only a public id, with no system literal.
    if (!RequiredSpaces() || !scanner.Name() || !RequiredSpaces() || !ExternalId(false))
        return false;
    scanner.SkipSpaces();
    return scanner.Skip('>');
}
