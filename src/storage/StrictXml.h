#pragma once

#include "storage/XmlEncoding.h"
#include "storage/XmlReadTree.h"

#include <span>

// Strict reading in one pass: the engine parses a document once, and this check, run over the same
// bytes beforehand, refuses what the engine would let through although XML forbids it, or would read
// differently from what the file says, so that the next save would alter it: characters XML does not
// allow, bytes that are not UTF-8, names of characters no name may hold, references to entities that
// nothing defines, a raw '<' in an attribute value, an attribute given twice, "]]>" in text, "--" in
// a comment, anything but markup and spaces outside the root element, a second root, an encoding
// other than the one the bytes are in. What the engine checks itself, that every element is closed
// by an end tag of its name, is left to it; so is building the tree. Or, for a document read only
// for its elements and attributes, the same pass checks the end tags too and builds the tree itself.
class StrictXml {
public:
    // Checks text, in UTF-8 as source tells, from the cursor after the byte order mark on. When it
    // passes, it is readied for the engine: the byte order mark and the document type declaration,
    // both of no use to the engine, are blanked, so that the engine never reads them its own way.
    static bool Check(std::span<char> text, XmlSource source, std::size_t byteOrderMark);
    // Checks text the same way, and every end tag as well, telling tree each piece as it passes.
    // Attribute values are handed over to be decoded in place; nothing else of text is changed.
    static bool Read(std::span<char> text, XmlSource source, std::size_t byteOrderMark,
                     XmlReadTree::Builder& tree);
};
