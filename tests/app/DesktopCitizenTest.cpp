#include "EditorTestSupport.h"
#include "FrameFixture.h"
#include "MainFormSupport.h"
#include "UiTestSupport.h"

#include "ui/resources/ControlIds.h"
#include "ui/form/QuillmereView.h"
#include "ui/rota/RotaWindow.h"
#include "ui/widgets/SaveFileDialog.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QStyle>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>

namespace {
using namespace MainFormId;

// The letter a text's ampersand marks, in lower case.
std::optional<QChar> Letter(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return std::nullopt;
}

QString Described(const QWidget& control)
{
    const QString name = control.accessibleName();
    return QString::fromLatin1(control.metaObject()->className()) + QLatin1Char(' ')
        + (name.isEmpty() ? control.objectName() : name);
}

// The window's own visible controls, not those of the windows it owns.
template <class Control>
QList<Control*> Shown(const QWidget& window)
{
    QList<Control*> shown;
    for (Control* control : window.findChildren<Control*>())
        if (control->window() == &window && control->isVisibleTo(&window))
            shown << control;
    return shown;
}

// The letters of a window as it shows now: its menu titles, buttons and captions. Each letter is
// the window's only one; the buttons without a letter are returned by their names.
QStringList ExpectOneLetterEach(const QWidget& window)
{
    std::map<QChar, QStringList> owners;
    QStringList withoutLetter;
    const auto take = [&](const QString& text, const QString& who, bool needed) {
        if (const std::optional<QChar> letter = Letter(text))
            owners[*letter] << who;
        else if (needed)
            withoutLetter << who;
    };
    if (const auto* bar = window.findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly))
        for (const QAction* menu : bar->actions())
            take(menu->text(), QStringLiteral("menu ") + menu->text(), true);
    for (const QAbstractButton* button : Shown<QAbstractButton>(window))
        if (!button->text().isEmpty())
            take(button->text(), Described(*button), true);
    for (const QGroupBox* box : Shown<QGroupBox>(window))
        take(box->title(), QStringLiteral("frame ") + box->title(), false);
    for (const QLabel* label : Shown<QLabel>(window))
        if (label->buddy())
            take(label->text(), QStringLiteral("label ") + label->text(), true);
    for (const auto& [letter, who] : owners)
        EXPECT_EQ(who.size(), 1) << window.windowTitle().toStdString() << ": "
                                 << QString(letter).toStdString() << " is the letter of "
                                 << who.join(", ").toStdString();
    return withoutLetter;
}

// A field is reached with a letter when a label with one names it, or, beside an option, when the
// option before it in the focus chain has one.
void ExpectEveryFieldReachable(const QWidget& window)
{
    QList<const QWidget*> fields;
    for (const QWidget* field : Shown<QWidget>(window)) {
        const bool isField = qobject_cast<const QComboBox*>(field)
            || qobject_cast<const QAbstractSpinBox*>(field) || qobject_cast<const QLineEdit*>(field);
        const QWidget* parent = field->parentWidget();
        const bool part = qobject_cast<const QAbstractSpinBox*>(parent)
            || qobject_cast<const QComboBox*>(parent)
            || (parent && qobject_cast<const QAbstractItemView*>(parent->parentWidget()));
        if (isField && !part)
            fields << field;
    }
    for (const QWidget* field : fields) {
        bool named = false;
        for (const QLabel* label : Shown<QLabel>(window))
            named = named || (label->buddy() == field && Letter(label->text()));
        // Or the option that Tab comes from, over the lists that belong to it.
        const QWidget* before = field->previousInFocusChain();
        while (before && before != field
               && (!(before->isVisibleTo(&window) && before->focusPolicy() & Qt::TabFocus)
                   || fields.contains(before)))
            before = before->previousInFocusChain();
        const auto* option = qobject_cast<const QAbstractButton*>(before);
        named = named || (option && Letter(option->text()));
        EXPECT_TRUE(named) << window.windowTitle().toStdString() << ": no letter reaches "
                           << Described(*field).toStdString();
    }
}

// Every control a user works with tells a screen reader its name.
void ExpectEveryControlNamed(const QWidget& window)
{
    static const QList<QAccessible::Role> interactive = {
        QAccessible::PushButton, QAccessible::CheckBox,     QAccessible::RadioButton,
        QAccessible::ComboBox,   QAccessible::EditableText, QAccessible::SpinBox,
        QAccessible::List,       QAccessible::Table,        QAccessible::Tree,
    };
    for (QWidget* control : Shown<QWidget>(window)) {
        const QWidget* parent = control->parentWidget();
        if (qobject_cast<const QAbstractSpinBox*>(parent) || qobject_cast<const QComboBox*>(parent))
            continue;
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(control);
        if (node && interactive.contains(node->role())) {
            EXPECT_FALSE(node->text(QAccessible::Name).trimmed().isEmpty())
                << window.windowTitle().toStdString() << ": " << Described(*control).toStdString()
                << " has no name";
        }
    }
}

void ExpectWellBehaved(const QWidget& window, const QStringList& withoutLetter = {})
{
    EXPECT_EQ(ExpectOneLetterEach(window), withoutLetter) << window.windowTitle().toStdString();
    ExpectEveryFieldReachable(window);
    ExpectEveryControlNamed(window);
}

class DesktopCitizen : public FrameFixture {
protected:
    QuillmereView& View() { return frame->View(); }
    template <class Control>
    Control& Get(int id)
    {
        return Find<Control>(View(), id);
    }
    void Press(int listId, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        auto& list = Get<QWidget>(listId);
        list.setFocus();
        QTest::keyClick(&list, static_cast<Qt::Key>(key), modifiers);
    }
    // The menu the keys opened, closed again, by its item texts.
    static QStringList OpenMenu()
    {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return {};
        QStringList items;
        for (const QAction* action : menu->actions())
            items << action->text();
        menu->close();
        return items;
    }
};

// The lists answer the keys desktop users expect: Delete deletes, Enter opens, F2 renames, and
// Shift+F10 opens the menu the Menu key and the right button open.
TEST_F(DesktopCitizen, TheListsAnswerTheKeysOfTheirCommands)
{
    Open();
    Get<QListWidget>(kPersonList).setCurrentRow(0);
    Get<QTreeWidget>(kTaskList).setCurrentItem(Get<QTreeWidget>(kTaskList).topLevelItem(0));

    Press(kRosterList, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(OpenMenu(), QStringList({"&Show Rota...", "Ro&tation..."}));
    Press(kPersonList, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(OpenMenu(), QStringList({"&Away..."}));

    for (const auto& [listId, title] :
         {std::pair{kPersonList, "Add person to roster"}, std::pair{kTaskList, "Add task to roster"}}) {
        QString opened;
        WhenDialogOpens([&opened](QDialog& dialog) { opened = dialog.windowTitle(); });
        Press(listId, Qt::Key_Return);
        EXPECT_EQ(opened, title);
    }

    Press(kPersonList, Qt::Key_Delete);
    EXPECT_EQ(rosters->At(0).PersonCount(), 1u);
    Press(kTaskList, Qt::Key_Delete);
    EXPECT_EQ(rosters->At(0).TaskCount(), 3u);
    messages.AnswerNext(false);
    Press(kRosterList, Qt::Key_Delete);
    EXPECT_EQ(messages.Last(), "Are you sure you want to delete this roster?");
    EXPECT_EQ(rosters->Count(), 1);

    // The frames' letters lead into their lists, the period's into its fields. The window has the
    // keys again once the dialogs above have gone.
    ASSERT_TRUE(ShowActive(*frame));
    const std::pair<char, int> letters[]
        = {{'O', kPersonList}, {'S', kTaskList}, {'R', kFromDate}, {'U', kUntilDate}};
    for (const auto& [letter, id] : letters) {
        QTest::keyClick(frame, static_cast<Qt::Key>(letter), Qt::AltModifier);
        EXPECT_TRUE(Get<QWidget>(id).hasFocus()) << letter;
    }

    QTest::keyClick(frame, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(frame->isVisible()) << "Ctrl+Q quits";
}

// The list that has the keys shows it: its frame takes the highlight colour.
TEST_F(DesktopCitizen, AListWithTheKeysLooksIt)
{
    Open();
    for (const int id : {kRosterList, kPersonList, kTaskList}) {
        auto& list = Get<QWidget>(id);
        Get<QWidget>(id == kPersonList ? kTaskList : kPersonList).setFocus();
        const QImage without = list.grab().toImage();
        list.setFocus();
        const QImage with = list.grab().toImage();
        EXPECT_NE(with, without) << id;
        const QColor highlight = list.palette().color(QPalette::Highlight);
        EXPECT_EQ(with.pixelColor(0, with.height() / 2), highlight) << id;
    }
}

TEST_F(DesktopCitizen, EscapeAndCtrlWCloseTheRotaWindow)
{
    Open();
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        QTest::keyClick(frame, Qt::Key_R, Qt::ControlModifier);
        auto* rota = frame->findChild<RotaWindow*>();
        ASSERT_TRUE(rota && ShowActive(*rota));
        // The offscreen screen leaves the main window active: the user's click on the rota does it here.
        QApplication::setActiveWindow(rota);
        QTest::keySequence(rota, keys);
        EXPECT_FALSE(rota->isVisible()) << keys.toString().toStdString();
        ASSERT_TRUE(ShowActive(*frame));
    }
}

// The main window, every dialog and the rota window: one letter per control, every field reached by
// one, every control named. Two of the three Delete buttons find no letter of their own in the
// words they carry; the Delete key in their lists does their work.
TEST_F(DesktopCitizen, EveryWindowHasALetterForEachControlAndANameForScreenReaders)
{
    Open();
    ExpectWellBehaved(*frame, {"QPushButton Delete roster", "QPushButton Delete task"});
    QAccessibleInterface* main = QAccessible::queryAccessibleInterface(frame);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->role(), QAccessible::Window);

    QTest::keyClick(frame, Qt::Key_R, Qt::ControlModifier);
    auto* rota = frame->findChild<RotaWindow*>();
    ASSERT_TRUE(rota && rota->isVisible());
    ExpectWellBehaved(*rota);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(rota)->role(), QAccessible::Window);
    rota->close();

    Get<QListWidget>(kPersonList).setCurrentRow(0);
    const std::function<void()> opens[] = {
        [this] { QTest::mouseClick(&Get<QWidget>(kAddPerson), Qt::LeftButton); },
        [this] { frame->Command(MenuCommandId::kAway)->trigger(); },
        [this] { frame->Command(MenuCommandId::kRotation)->trigger(); },
        [this] { frame->Command(MenuCommandId::kAbout)->trigger(); },
    };
    for (const auto& open : opens) {
        bool seen = false;
        WhenDialogOpens([&seen](QDialog& dialog) {
            seen = true;
            ExpectWellBehaved(dialog);
        });
        open();
        EXPECT_TRUE(seen);
    }

    // The task dialog with each kind of rule, and a longer interval where a kind has a start.
    WhenDialogOpens([](QDialog& dialog) {
        auto& kinds = Find<QComboBox>(dialog, FrequencyCtrlId::kKind);
        for (const char* kind : {"Daily", "Weekly", "Monthly", "Yearly"}) {
            SCOPED_TRACE(kind);
            ChooseItem(kinds, QString::fromLatin1(kind));
            ExpectWellBehaved(dialog);
        }
    });
    QTest::mouseClick(&Get<QWidget>(kAddTask), Qt::LeftButton);
}

// Help opens the guide installed with the program; the calendar export is in the File menu too,
// whether or not the rota window is open.
TEST_F(DesktopCitizen, HelpOpensTheGuideAndTheFileMenuExportsTheCalendar)
{
    Open();
    {
        LinkCatcher links;
        QTest::keyClick(frame, Qt::Key_F1);
        ASSERT_EQ(links.opened.size(), 1);
        EXPECT_TRUE(links.opened[0].toLocalFile().endsWith("user-guide.html"))
            << links.opened[0].toString().toStdString();
    }

    SaveFileDialogScript dialogs;
    const QString ics = QString::fromStdString((dataHome / "kitchen.ics").string());
    dialogs.AnswerNext(ics);
    frame->Command(MenuCommandId::kExportCalendar)->trigger();
    QFile file(ics);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_GT(file.readAll().count("BEGIN:VEVENT"), 10);
    EXPECT_FALSE(frame->findChild<RotaWindow*>()->isVisible());
}
// Pictures to look at: the main window, the task dialog and the Rotation dialog in a light and a
// dark palette (run at 200 % too). The icons keep their rims on the dark one, the boxes their marks.
TEST_F(DesktopCitizen, PicturesInLightAndDarkPalettes)
{
    const QString scale = QStringLiteral("%1x").arg(qRound(qApp->devicePixelRatio()));
    QApplication::setStyle(QStringLiteral("Fusion"));
    for (const auto& [theme, palette] :
         {std::pair{"light", QApplication::style()->standardPalette()}, std::pair{"dark", DarkPalette()}}) {
        QApplication::setPalette(palette);
        const QString suffix = QStringLiteral("-%1-%2").arg(QLatin1String(theme), scale);
        Open();
        QCoreApplication::processEvents();
        SavePicture(*frame, QStringLiteral("main-window") + suffix);
        WhenDialogOpens([&suffix](QDialog& dialog) {
            ChooseItem(Find<QComboBox>(dialog, FrequencyCtrlId::kKind), QStringLiteral("Weekly"));
            QCoreApplication::processEvents();
            SavePicture(dialog, QStringLiteral("task-dialog") + suffix);
        });
        QTest::mouseClick(&Get<QWidget>(kAddTask), Qt::LeftButton);
        WhenDialogOpens(
            [&suffix](QDialog& dialog) { SavePicture(dialog, QStringLiteral("rotation-dialog") + suffix); });
        frame->Command(MenuCommandId::kRotation)->trigger();
        Close();
    }
    QApplication::setPalette(QApplication::style()->standardPalette());
}
} // namespace
