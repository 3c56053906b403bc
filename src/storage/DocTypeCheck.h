#pragma once

#include "storage/XmlScanner.h"

#include <string_view>

// The document type declaration, read as strictly as the reference parser reads it. Its internal
// subset may declare elements, attribute lists and notations; an entity declaration is refused,
// since the engine would not expand the entity and the program would save its text altered. A
// reference to a parameter entity (never read) or an external subset tells that declarations are
// missing: the references to undeclared entities in attribute values then pass, and without a
// standalone document the declarations after such a reference go unread, entities included, as
// the reference parser leaves them.
class DocTypeCheck {
public:
    DocTypeCheck(XmlScanner& scanner, bool standalone);

    // Reads "<!DOCTYPE ... >" from the cursor.
    bool Read();
    // Whether an attribute value may refer to an entity that nothing declares.
    XmlScanner::Entities AttributeEntities() const;

private:
    bool ExternalId(bool literalRequired);
    bool InternalSubset();
    bool Keyword(std::string_view word);
    bool RequiredSpaces() { return scanner.SkipSpaces(); }

    bool ElementDeclaration();
    bool MixedContent();
    bool ChildrenContent();
    void Quantifier();
    bool AttributeListDeclaration();
    bool AttributeType();
    bool DefaultValue();
    bool EntityDeclaration();
    bool NotationDeclaration();

    XmlScanner& scanner;
    const bool standalone;
    bool refersOutside = false;
    bool declarationsRead = true;
};
