/*
 * Sets the document's one field, the title print jobs carry.
 */
#include "ui/form/QuillmereDoc.h"

QuillmereDoc::QuillmereDoc()
    : title(QStringLiteral("cleaning roster"))
{
}
