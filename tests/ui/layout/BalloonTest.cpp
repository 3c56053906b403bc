/*
 * Exercises CBalloonMsgWnd, a popup with a title, body and icon whose tail points at a spot on
 * screen. The fixture opens an active window, focuses one field and shows an ownerless balloon
 * anchored on a label. Each test then changes one thing on the desktop and drives the balloon's
 * watching by calling Tick by hand. It checks through a QPointer whether the balloon is still
 * shown, hidden or already destroyed. The free tests cover text wrapping and placement near a
 * screen corner, and save a composed picture of a checked edit with its balloon.
 */
#include "UiTestSupport.h"

#include "ui/widgets/CBalloonMsgWnd.h"
#include "ui/widgets/CCheckedEdit.h"
#include "ui/resources/ControlIds.h"
#include "ui/layout/ControlLookup.h"
#include "ui/layout/LayoutDialog.h"
#include "ui/resources/UiResources.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {
// Two fields in a window; a balloon that belongs to nobody points at a label, so that only the
// balloon's own watching can end it.
class BalloonWatch : public testing::Test {
protected:
    void SetUp() override
    {
        // These are children of window, so destroying the window deletes them; only the balloon
        // needs deleting in TearDown.
        first = new QLineEdit(&window);
        second = new QLineEdit(&window);
        label = new QLabel("Every", &window);
        first->setGeometry(10, 10, 80, 22);
        second->setGeometry(10, 40, 80, 22);
        label->setGeometry(100, 10, 60, 22);
        window.resize(200, 80);
        // A fatal failure in SetUp skips the test body, so no test runs against an inactive
        // window.
        ASSERT_TRUE(ShowActive(window));
        first->setFocus();
        balloon = ShowBalloon(label, nullptr, "Invalid value", "Body",
                              ResourceIcon(BalloonResourceId::kInvalidValueIcon));
        balloon->Tick(); // the first beat takes note of what the user is doing
    }

    // The balloon may already have destroyed itself, in which case data() is null and the delete
    // does nothing.
    void TearDown() override { delete balloon.data(); }

    // Returns false both when the balloon is hidden and when it has been destroyed and the
    // QPointer has reset to null.
    bool Open() const { return balloon && balloon->isVisible(); }

    QWidget window;
    QLineEdit* first = nullptr;
    QLineEdit* second = nullptr;
    QLabel* label = nullptr;
    QPointer<CBalloonMsgWnd> balloon;
};

TEST_F(BalloonWatch, StaysWhileNothingChanges)
{
    for (int i = 0; i < 10; ++i)
        balloon->Tick();
    EXPECT_TRUE(Open());
    // The label is 60 by 22, so its centre is (30, 11) in label coordinates.
    EXPECT_EQ(balloon->TipPosition(), label->mapToGlobal(QPoint(30, 11)));
    EXPECT_EQ(QApplication::activeWindow(), &window) << "showing the balloon activates nothing";
    EXPECT_TRUE(first->hasFocus());
}

TEST_F(BalloonWatch, EndsWhenTheFocusMoves)
{
    // The focus leaves the field that held it when the first tick took note.
    second->setFocus();
    balloon->Tick();
    EXPECT_FALSE(Open());
}

TEST_F(BalloonWatch, EndsWhenAnotherWindowBecomesActive)
{
    QWidget another;
    another.resize(100, 50);
    ASSERT_TRUE(ShowActive(another));
    // Waiting for the other window lets the balloon's own timer beat, which may end it first.
    if (balloon)
        balloon->Tick();
    EXPECT_FALSE(Open());
}

TEST_F(BalloonWatch, EndsWhenTheMouseIsGrabbed)
{
    // The mouse is released only after Tick, so the grab is in place while the balloon checks and
    // does not carry into later tests.
    second->grabMouse();
    balloon->Tick();
    second->releaseMouse();
    EXPECT_FALSE(Open());
}

TEST_F(BalloonWatch, EndsWhenAMenuOpens)
{
    QMenu menu;
    menu.addAction("Cut");
    // popup shows the menu without blocking, unlike exec, so Tick runs while the menu is open.
    menu.popup(QPoint(20, 20));
    balloon->Tick();
    menu.close();
    EXPECT_FALSE(Open());
}

TEST(Balloon, LongTextWrapsAtTheBalloonsWidth)
{
    const QString longText = QString("Please enter a number between 1.0 and 52.0. ").repeated(4);
    // There is no anchor widget and no owner; only the layout of the text is checked.
    QPointer<CBalloonMsgWnd> balloon = ShowBalloon(nullptr, nullptr, "Invalid value", longText, QIcon());
    const QFontMetrics metrics(balloon->font());
    // This guards the premise: the text is wider than three full lines, so wrapping must give at
    // least four.
    EXPECT_GT(metrics.horizontalAdvance(longText), 3 * CBalloonMsgWnd::kMaxTextWidth);
    // The width stays within the text limit plus 40 pixels rather than growing with the text.
    EXPECT_LT(balloon->width(), CBalloonMsgWnd::kMaxTextWidth + 40);
    EXPECT_GT(balloon->height(), 4 * metrics.height());
    delete balloon.data();
}

TEST(Balloon, NearTheScreensCornerStillPointsAtItsAnchorFromInside)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The anchor sits 40 pixels from the right and 5 from the bottom of the available area, too
    // close for a balloon below it or reaching to its right.
    const QPoint anchor(screen.right() - 40, screen.bottom() - 5);
    CBalloonMsgWnd balloon(nullptr, "Invalid value", "Please enter a number between 1.0 and 52.0.", QIcon(),
                           anchor);
    // Keeping the balloon inside the screen must not move the tail's tip off the anchor.
    EXPECT_EQ(balloon.TipPosition(), anchor);
    EXPECT_TRUE(screen.contains(balloon.geometry())) << "above the anchor, moved to the left";
}

// The picture of a weekly interval field holding "60", with its balloon: a rounded bubble whose
// tail points at the field, a warning icon, the bold title and the range.
TEST(BalloonLook, PictureOfACheckedEditWithItsBalloon)
{
    LayoutDialog dialog;
    dialog.setWindowTitle("Weekly");
    auto* every = new QLabel("Every", &dialog);
    auto* field = new CCheckedEdit(&dialog);
    auto* unit = new QLabel("weeks", &dialog);
    SetControlId(every, WeeklyDetailsId::kEveryLabel);
    SetControlId(field, WeeklyDetailsId::kInterval);
    SetControlId(unit, WeeklyDetailsId::kUnitLabel);
    every->resize(every->sizeHint());
    field->resize(40, field->sizeHint().height());
    field->setAlignment(Qt::AlignRight);
    unit->resize(unit->sizeHint());
    field->SetMinimum(1.0);
    field->SetMaximum(52.0);
    // The starting value 1 lies within 1 to 52, so no balloon is open before typing.
    field->setText("1");

    auto row = dialog.NewPane(Horizontal, FixedHeight, 5, 0, 0);
    row->Add(dialog.NewItem(WeeklyDetailsId::kEveryLabel, FixedWidth | FixedHeight | AlignTop | AlignBottom))
        .Add(dialog.NewItem(WeeklyDetailsId::kInterval, FixedWidth | FixedHeight))
        .Add(dialog.NewItem(WeeklyDetailsId::kUnitLabel, FixedWidth | FixedHeight | AlignTop | AlignBottom));
    dialog.CreateRoot(Vertical, 5, 5)->Add(row).Add(dialog.NewItem(nullptr, Greedy, 0, 0, 0, 0));
    dialog.UpdateLayout();
    dialog.move(40, 40);
    dialog.resize(260, 120);
    ASSERT_TRUE(ShowActive(dialog));
    field->setFocus();
    // Selecting all makes the typed "60" replace "1"; 60 is above 52, so exactly one balloon
    // opens.
    field->selectAll();
    QTest::keyClicks(field, "60");
    const auto balloons = VisibleBalloons();
    ASSERT_EQ(balloons.size(), 1u);
    CBalloonMsgWnd* balloon = balloons[0];
    // The tip must sit at the field's centre in global coordinates.
    EXPECT_EQ(balloon->TipPosition(), field->mapToGlobal(QPoint(field->width() / 2, field->height() / 2)));

    // Both windows as they lie on a plain desktop.
    const QRect dialogArea(dialog.pos(), dialog.size());
    // The picture covers both windows with a 20 pixel margin of the fill colour on each side.
    const QRect area = dialogArea.united(balloon->geometry()).adjusted(-20, -20, 20, 20);
    QImage picture(area.size(), QImage::Format_ARGB32);
    picture.fill(QColor("#5a7a99"));
    QPainter painter(&picture);
    // Each grab is drawn at its global position shifted by the area's top-left, so that corner
    // maps to the image origin.
    painter.drawPixmap(dialogArea.topLeft() - area.topLeft(), dialog.grab());
    painter.drawPixmap(balloon->pos() - area.topLeft(), balloon->grab());
    painter.end();
    const std::string file = std::string(BRINDLEWICK_PICTURE_DIR) + "/checked-edit-balloon.png";
    // The file goes to the directory named by BRINDLEWICK_PICTURE_DIR; a failed save fails the
    // test without stopping it.
    EXPECT_TRUE(picture.save(QString::fromStdString(file)));
}
} // namespace
