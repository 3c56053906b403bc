/*
 * Opens the About box through the main window's menu command. From inside the modal dialog it
 * checks the texts, the position over the main window and that the link opens the locally
 * installed guide.
 */
#include "FrameFixture.h"
#include "EditorTestSupport.h"
#include "MainFormSupport.h"

#include "app/AboutDlg.h"
#include "ui/resources/ControlIds.h"

#include <QAction>
#include <QDesktopServices>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

class About : public FrameFixture { };

// A placeholder instead of null lets a missing label fail the comparison with a readable value
// rather than crash.
QString Text(const QDialog& dialog, const char* name)
{
    const auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<missing>");
}

TEST_F(About, TheBoxNamesTheProductAndItsVersionAndLinksToTheGuide)
{
    Open();
    LinkCatcher links;
    bool seen = false;
    WhenDialogOpens([&](QDialog& dialog) {
        seen = true;
        EXPECT_EQ(dialog.windowTitle(), "About");
        EXPECT_EQ(Text(dialog, "productName"), "Brindlewick");
        EXPECT_EQ(Text(dialog, "version"), "Version 1.1.0-beta1");
        auto* link = dialog.findChild<QLabel*>(QStringLiteral("webLink"));
        ASSERT_NE(link, nullptr);
        EXPECT_TRUE(link->text().contains(">Visit the website</a>"));
        // Centred on the main window to within two pixels, counted across both axes together.
        EXPECT_LE((dialog.frameGeometry().center() - frame->frameGeometry().center()).manhattanLength(), 2);
        SavePicture(dialog, QStringLiteral("about"));

        QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
        ASSERT_EQ(links.opened.size(), 1);
        EXPECT_TRUE(links.opened[0].isLocalFile());
        EXPECT_TRUE(links.opened[0].path().endsWith("/user-guide.html"))
            << links.opened[0].toString().toStdString();

        // Clicking OK ends the modal dialog, which lets trigger() return so that seen can be
        // checked.
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("ok")), Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
    });
    frame->Command(MenuCommandId::kAbout)->trigger();
    EXPECT_TRUE(seen);
}
} // namespace
