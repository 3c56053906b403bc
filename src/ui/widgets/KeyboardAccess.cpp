/*
 * Sets ampersand mnemonics on the box's OK and Cancel buttons; a button the box lacks is skipped.
 */
#include "ui/widgets/KeyboardAccess.h"

#include <QDialogButtonBox>
#include <QPushButton>

void GiveStandardButtonsLetters(QDialogButtonBox& buttons)
{
    if (QPushButton* ok = buttons.button(QDialogButtonBox::Ok))
        ok->setText(QStringLiteral("&OK"));
    if (QPushButton* cancel = buttons.button(QDialogButtonBox::Cancel))
        cancel->setText(QStringLiteral("&Cancel"));
}
