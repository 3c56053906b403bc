#include "UiTestSupport.h"

#include "ui/resources/ControlIds.h"
#include "ui/resources/UiResources.h"

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QStyle>

#include <gtest/gtest.h>

namespace {

// The pictures drawn ahead on another thread are those the icons draw themselves, on a light and on
// a dark window, and a size that was not drawn ahead is still drawn when it is asked for.
TEST(IconsAhead, AreTheIconsOwnPicturesAndLeaveOtherSizesToThem)
{
    const QPalette light = QApplication::style()->standardPalette();
    for (const QPalette& palette : {light, DarkPalette()}) {
        QApplication::setPalette(palette);
        const QImage badged = ResourceIcon(BitmapId::kAddTask).pixmap(16).toImage();
        const QImage picture = ResourceIcon(BitmapId::kPeople).pixmap(48).toImage();
        DrawIconsAhead({{BitmapId::kAddTask, 16}, {BitmapId::kPeople, 48}, {BitmapId::kPeriod, 48}});
        EXPECT_EQ(ResourceIcon(BitmapId::kAddTask).pixmap(16).toImage(), badged);
        EXPECT_EQ(ResourceIcon(BitmapId::kPeople).pixmap(48).toImage(), picture);
        EXPECT_EQ(ResourceIcon(BitmapId::kPeople).pixmap(48).toImage(), picture) << "taken once, drawn again";
        EXPECT_EQ(ResourceIcon(BitmapId::kPeople).pixmap(32).size(), QSize(32, 32));
    }
    QApplication::setPalette(light);
}

} // namespace
