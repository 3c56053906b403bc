#include "roster/RosterSnapshot.h"

#include "storage/XmlDocument.h"
#include "storage/XmlNode.h"

#include <stdexcept>

namespace {
const wchar_t* const kRootName = L"Brindlewick";
} // namespace

RosterSnapshot::RosterSnapshot(const Roster& roster)
{
    XmlDocument document;
    if (!document.New(kRootName, L"UTF-8", L"", L"") || !roster.ToXml(document.Root()))
        throw std::runtime_error("a roster could not be written to memory");
    text = document.Text();
    text.shrink_to_fit();
}

// The text was written by the roster itself, so reading it back fails only when memory does.
Roster RosterSnapshot::Restore() const
{
    XmlDocument document;
    Roster roster;
    if (!document.LoadText(text) || !roster.FromXml(document.Root().ChildElements().Item(0)))
        throw std::runtime_error("a roster could not be read back from memory");
    return roster;
}
