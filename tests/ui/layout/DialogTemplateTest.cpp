/*
 * Tests building Qt widgets from fixed dialog templates whose positions and sizes are given in
 * dialog units. DialogUnits turns those units into pixels from a font's average character width
 * and line height. BuildFromTemplate creates, places and tags each control with its id, and
 * FindControl looks a control up again. The last test covers how WordEllipsisLabel cuts long text.
 */
#include "ui/layout/DialogTemplate.h"
#include "ui/widgets/WordEllipsisLabel.h"
#include "ui/layout/ControlLookup.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {
// Each entry gives an id, a control kind and a text, then x, y, width and height in dialog units.
constexpr ControlTemplate kControls[] = {
    {10, ControlKind::Label, "Name:", 4, 8, 20, 8},
    {11, ControlKind::Edit, "", 40, 6, 100, 12},
    {12, ControlKind::DropDownList, "", 40, 24, 60, 80},
};
// Id 99, a title, a size of 150 by 60 units, a font name and point size, then the controls.
constexpr DialogTemplate kDialog = {99, "Sample", 150, 60, "MS Shell Dlg", 8, kControls};

int AverageWidth(const QFont& font)
{
    const QFontMetrics metrics(font);
    // The width of the 52 letters divided by 26 is twice the average width, and adding 1 before
    // halving rounds to nearest: an advance of 312 pixels gives 12, then 13 / 2 = 6.
    return (metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 26 + 1) / 2;
}
} // namespace

// A dialog twice the font size is twice as large in both directions, whatever the font.
TEST(DialogTemplate, FollowsTheFontOfTheDialog)
{
    for (const int pointSize : {8, 16}) {
        QFont font = QApplication::font();
        font.setPointSize(pointSize);
        const DialogUnits units(font);
        const int baseX = AverageWidth(font);
        const int baseY = QFontMetrics(font).height();
        // Four horizontal units make one average width, and eight vertical units make one line
        // height.
        EXPECT_EQ(units.X(4), baseX);
        EXPECT_EQ(units.Y(8), baseY);
        // Each conversion rounds to nearest by adding half the divisor: with baseX 6, x is (240 +
        // 2) / 4 = 60.
        EXPECT_EQ(
            units.Rect(40, 24, 60, 80),
            QRect((40 * baseX + 2) / 4, (24 * baseY + 4) / 8, (60 * baseX + 2) / 4, (80 * baseY + 4) / 8));
    }
}

TEST(DialogTemplate, PlacesEveryControlWithItsId)
{
    QWidget dialog;
    const DialogUnits units = BuildFromTemplate(kDialog, dialog);
    // The dialog takes the application font whatever font the template names.
    EXPECT_EQ(dialog.font(), QApplication::font());
    EXPECT_EQ(dialog.windowTitle(), "Sample");
    EXPECT_EQ(dialog.size(), units.Size(150, 60));
    EXPECT_EQ(ControlId(&dialog), 99);

    auto* edit = FindControl<QLineEdit>(&dialog, 11);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->geometry(), units.Rect(40, 6, 100, 12));

    // A drop-down list is as wide as its template and as high as the field itself.
    auto* combo = FindControl<QComboBox>(&dialog, 12);
    ASSERT_NE(combo, nullptr);
    // The template's height of 80 units is not used; the height comes from the combo box's own
    // size hint.
    EXPECT_EQ(combo->geometry(),
              QRect(units.Rect(40, 24, 60, 80).topLeft(), QSize(units.X(60), combo->sizeHint().height())));

    auto* label = FindControl<QLabel>(&dialog, 10);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Name:");
    // A label is never narrower than its text needs.
    EXPECT_GE(label->width(), label->sizeHint().width());
}

TEST(DialogTemplate, ACaptionThatOutgrowsItsPlacePushesItsNeighbourRight)
{
    constexpr ControlTemplate controls[] = {
        {20, ControlKind::Label, "A caption far too long for its place", 4, 8, 20, 8},
        {21, ControlKind::Edit, "", 26, 6, 200, 12},
    };
    QWidget dialog;
    const DialogUnits units = BuildFromTemplate({1, nullptr, 240, 30, "MS Shell Dlg", 8, controls}, dialog);
    const QRect caption = FindControl(&dialog, 20)->geometry();
    const QRect edit = FindControl(&dialog, 21)->geometry();
    // The edit's left edge must lie past the widened caption plus the caption gap, while its right
    // edge keeps its template place, so the edit becomes narrower.
    EXPECT_GE(edit.left(), caption.right() + 1 + units.X(kCaptionGap));
    EXPECT_EQ(edit.right(), units.Rect(26, 6, 200, 12).right());
}

TEST(WordEllipsisLabel, CutsTooLongTextsAtAWord)
{
    WordEllipsisLabel label("Every 2 weeks on Monday, Tuesday and Thursday");
    // The width fits exactly the text cut after "Monday," with three dots, so the cut falls at a
    // word break.
    label.resize(QFontMetrics(label.font()).horizontalAdvance("Every 2 weeks on Monday,..."), 20);
    EXPECT_EQ(label.ShownText(), "Every 2 weeks on Monday,...");
    // Only the shown text is cut; text() keeps the full string.
    EXPECT_EQ(label.text(), "Every 2 weeks on Monday, Tuesday and Thursday");

    label.resize(1000, 20);
    EXPECT_EQ(label.ShownText(), label.text());
}
