/*
 * Input and picture helpers for the dialog tests: clicking a check box or radio button, typing
 * text one key at a time, picking a combo item with keys, and saving a widget's picture.
 */
#include "EditorTestSupport.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTest>

void ClickIndicator(QAbstractButton& button)
{
    // The click lands 6 pixels from the left edge, halfway down, where the indicator sits.
    QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button.height() / 2));
}

void TypeText(QWidget& widget, const QString& text)
{
    for (const QChar c : text) {
        // For ASCII characters the key code is the character's upper-case code, so 'a' gives
        // Qt::Key_A; others are sent as Key_unknown and carry only their text.
        const auto key = c.unicode() < 0x80 ? static_cast<Qt::Key>(c.toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, &widget, key, QString(c), Qt::NoModifier);
    }
}

void ChooseItem(QComboBox& combo, const QString& text)
{
    combo.setFocus();
    QTest::keyClick(&combo, Qt::Key_Home);
    // Starting from the first item, this takes at most count steps down; if no item matches, the
    // combo is left on the last item.
    for (int step = 0; step < combo.count() && combo.currentText() != text; ++step)
        QTest::keyClick(&combo, Qt::Key_Down);
}

QString SavePicture(QWidget& window, const QString& name)
{
    const QString path = QStringLiteral(BRINDLEWICK_PICTURE_DIR "/") + name + QStringLiteral(".png");
    // The path is returned whatever save reports, and callers check that the file's size is above
    // zero.
    window.grab().save(path);
    return path;
}
