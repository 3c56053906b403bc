#include "ui/form/QuillmereView.h"

#include "ui/dialogs/AddPersonDlg.h"
#include "ui/editor/AddTaskDlg.h"
#include "ui/dialogs/AwayDlg.h"
#include "ui/resources/ControlIds.h"
#include "ui/widgets/DateConversion.h"
#include "ui/widgets/FocusFrameStyle.h"
#include "ui/layout/DialogTemplate.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/NameValidator.h"
#include "ui/dialogs/RotationDlg.h"
#include "ui/widgets/SaveFileDialog.h"
#include "ui/layout/ControlLookup.h"
#include "ui/resources/UiResources.h"

#include "print/ExportFileName.h"
#include "print/PrintJob.h"
#include "recurrence/Today.h"
#include "roster/RosterCollection.h"

#include <QContextMenuEvent>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

// Rows keep a handle to the record they show, without keeping the record alive: the roster owns it.
Q_DECLARE_METATYPE(std::weak_ptr<Person>)
Q_DECLARE_METATYPE(std::weak_ptr<Task>)

namespace {
using namespace MainFormId;

constexpr ControlTemplate kControls[] = {
    {kRosterList, ControlKind::IconList, "", 7, 7, 158, 252},
    {kNewRoster, ControlKind::Button, "&New", 7, 264, 50, 16},
    {kDeleteRoster, ControlKind::Button, "Delete", 61, 264, 50, 16},
    {kRenameRoster, ControlKind::Button, "Rena&me", 115, 264, 50, 16},
    {kPeoplePicture, ControlKind::Picture, "", 171, 7, 27, 25},
    {kPeopleBox, ControlKind::GroupBox, "Pe&ople", 198, 7, 238, 82},
    {kPersonList, ControlKind::ListBox, "", 207, 20, 221, 39},
    {kAddPerson, ControlKind::Button, "&Add...", 208, 67, 50, 16},
    {kEditPerson, ControlKind::Button, "Ed&it...", 258, 67, 50, 16},
    {kDeletePerson, ControlKind::Button, "De&lete", 308, 67, 50, 16},
    {kTasksPicture, ControlKind::Picture, "", 171, 95, 27, 25},
    {kTasksBox, ControlKind::GroupBox, "Ta&sks", 198, 95, 238, 86},
    {kTaskList, ControlKind::ReportList, "", 206, 107, 219, 50},
    {kAddTask, ControlKind::Button, "A&dd...", 209, 162, 50, 16},
    {kEditTask, ControlKind::Button, "Edi&t...", 259, 162, 50, 16},
    {kDeleteTask, ControlKind::Button, "Delete", 309, 162, 50, 16},
    {kPeriodPicture, ControlKind::Picture, "", 171, 190, 27, 25},
    {kPeriodBox, ControlKind::GroupBox, "Roster time period", 198, 190, 238, 45},
    {kFromLabel, ControlKind::Label, "F&rom:", 209, 197, 18, 8, kFromDate},
    {kFromDate, ControlKind::DatePicker, "", 209, 209, 100, 15},
    {kUntilLabel, ControlKind::Label, "&Until:", 326, 197, 17, 8, kUntilDate},
    {kUntilDate, ControlKind::DatePicker, "", 326, 209, 100, 15},
    {kPrint, ControlKind::Button, "&Print!", 342, 241, 94, 39},
};
constexpr DialogTemplate kForm = {kTemplate, nullptr, 443, 287, "MS Sans Serif", 8, kControls};

// Pixels between neighbouring controls and panes.
constexpr int kGap = 7;
// The room a frame's caption takes above its controls, in vertical dialog units: it follows the
// caption's font.
constexpr int kFrameCaption = 10;
// The Print! button's text stands out as the form's main action.
constexpr int kPrintFontPixels = 24;

// The form's pictures, and the sizes it shows them at.
constexpr int kRosterIconSide = 32;
constexpr int kPictureSide = 48;
constexpr int kSmallIconSide = 16;
constexpr std::pair<int, int> kSmallButtonImages[] = {
    {kNewRoster, BitmapId::kNewRoster},       {kDeleteRoster, BitmapId::kDeleteRoster},
    {kRenameRoster, BitmapId::kRenameRoster}, {kAddPerson, BitmapId::kAddPerson},
    {kEditPerson, BitmapId::kEditPerson},     {kDeletePerson, BitmapId::kDeletePerson},
    {kAddTask, BitmapId::kAddTask},           {kEditTask, BitmapId::kEditTask},
    {kDeleteTask, BitmapId::kDeleteTask},
};
constexpr std::pair<int, int> kPictureImages[] = {{kPeoplePicture, BitmapId::kPeople},
                                                  {kTasksPicture, BitmapId::kTasks},
                                                  {kPeriodPicture, BitmapId::kPeriod}};

const QString kPersonExists = QStringLiteral("Person with this name already exists.");
const QString kTaskExists = QStringLiteral("Task with this name already exists.");
const QString kShowRota = QStringLiteral("&Show Rota...");
const QString kRotation = QStringLiteral("Ro&tation...");
const QString kAway = QStringLiteral("&Away...");

// Hands a finished label edit to the view, which decides whether the item takes the new text. An
// edit the user cancels never gets here, and the item keeps its label.
class LabelEditDelegate : public QStyledItemDelegate {
public:
    using Handler = std::function<bool(int row, const QString& text)>;

    LabelEditDelegate(Handler handler, QObject* parent)
        : QStyledItemDelegate(parent)
        , handler(std::move(handler))
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* edit = qobject_cast<QLineEdit*>(editor))
            edit->setValidator(new NameValidator(edit));
        return editor;
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const auto* edit = qobject_cast<QLineEdit*>(editor);
        if (!edit || !handler(index.row(), edit->text()))
            return;
        QStyledItemDelegate::setModelData(editor, model, index);
        model->setData(index, edit->text(), Qt::ToolTipRole);
    }

private:
    Handler handler;
};

template <class Record>
QVariant Handle(const std::shared_ptr<Record>& record)
{
    return QVariant::fromValue(std::weak_ptr<Record>(record));
}

template <class Record>
std::shared_ptr<Record> Held(const QVariant& handle)
{
    return handle.value<std::weak_ptr<Record>>().lock();
}

QString Text(const std::wstring& text)
{
    return QString::fromStdWString(text);
}

// The first selected row from the top, or -1.
int FirstSelectedRow(const QListWidget& list)
{
    for (int row = 0; row < list.count(); ++row) {
        if (list.item(row)->isSelected())
            return row;
    }
    return -1;
}

int FirstSelectedRow(const QTreeWidget& list)
{
    for (int row = 0; row < list.topLevelItemCount(); ++row) {
        if (list.topLevelItem(row)->isSelected())
            return row;
    }
    return -1;
}

// The template was measured for another font and for images the system drew; a control grows
// rather than cut off its image or its text.
void FitToContents(QWidget& control)
{
    control.resize(control.size().expandedTo(control.sizeHint()));
}
} // namespace

QuillmereView::QuillmereView(RosterCollection& rosters, QWidget* parent)
    : LayoutFormView(kTemplate, parent)
    , rosters(rosters)
    , history(rosters)
    , units(MakeForm())
    , printout(MakePrintSource())
{
    designSize = size();
    Track(rosters.RostersLoaded.connect([this] { RefillRosterList(); }));
    Track(rosters.RosterAdded.connect([this](const Roster&) { OnRosterAdded(); }));
    connect(&history, &RosterHistory::Restored, this, &QuillmereView::OnHistoryRestored);
}

// The lists go with the widget's own destruction, after this object's part of it: their last
// signals must not reach it.
QuillmereView::~QuillmereView()
{
    for (QObject* list : std::initializer_list<QObject*>{rosterList, personList, taskList})
        if (list)
            list->disconnect(this);
}

void QuillmereView::BindControls()
{
    const auto button = [this](int id) { return FindControl<QPushButton>(this, id); };
    rosterList = FindControl<QListWidget>(this, kRosterList);
    taskList = FindControl<QTreeWidget>(this, kTaskList);
    printButton = button(kPrint);
    newRosterButton = button(kNewRoster);
    deleteRosterButton = button(kDeleteRoster);
    renameRosterButton = button(kRenameRoster);
    addPersonButton = button(kAddPerson);
    editPersonButton = button(kEditPerson);
    deletePersonButton = button(kDeletePerson);
    addTaskButton = button(kAddTask);
    editTaskButton = button(kEditTask);
    deleteTaskButton = button(kDeleteTask);
    personList = FindControl<QListWidget>(this, kPersonList);
    peopleBox = FindControl<QGroupBox>(this, kPeopleBox);
    tasksBox = FindControl<QGroupBox>(this, kTasksBox);
    fromDate = FindControl<QDateEdit>(this, kFromDate);
    untilDate = FindControl<QDateEdit>(this, kUntilDate);
}

void QuillmereView::OnInitialUpdate()
{
    BindControls();
    SetUpLists();
    SetUpImages();
    SetUpKeyboardAndNames();
    BuildLayout();
    ConnectControls();
    EnableRosterControls(false);
    RefillRosterList();
    rosterList->setFocus();
    SetPeriod();
}

void QuillmereView::SetUpLists()
{
    rosterList->setFlow(QListView::TopToBottom);
    rosterList->setWrapping(false);
    rosterList->setMovement(QListView::Static);
    rosterList->setIconSize(QSize(kRosterIconSide, kRosterIconSide));
    rosterList->setSelectionMode(QAbstractItemView::SingleSelection);
    rosterList->setWordWrap(false);
    rosterList->setTextElideMode(Qt::ElideRight);
    // Editing starts only through Rename, F2 and New roster, which this view handles itself.
    rosterList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rosterList->setItemDelegate(new LabelEditDelegate(
        [this](int row, const QString& text) { return OnRosterLabelEdited(row, text); }, rosterList));
    rosterList->installEventFilter(this);

    personList->setSelectionMode(QAbstractItemView::SingleSelection);

    taskList->setColumnCount(2);
    taskList->setHeaderLabels({QStringLiteral("Description"), QStringLiteral("Frequency")});
    taskList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    taskList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    taskList->setUniformRowHeights(true);
    taskList->header()->setSectionsMovable(false);
    SizeTaskColumns();

    for (QDateEdit* picker : {fromDate, untilDate}) {
        picker->setDisplayFormat(ShortDateFormat());
        picker->setDateRange(EarliestPlanFieldDate(), LatestFieldDate());
    }
}

// Every control can be reached from the keyboard and is named for screen readers: the three Delete
// buttons and the two Add buttons say what they act on. The frames' letters lead into their lists.
void QuillmereView::SetUpKeyboardAndNames()
{
    for (QObject* watched : std::initializer_list<QObject*>{personList, taskList, personList->viewport(),
                                                            rosterList->viewport(), peopleBox, tasksBox})
        watched->installEventFilter(this);
    // A list that has the keys says so: otherwise the three lists look alike with or without them.
    auto* frames = new FocusFrameStyle(this);
    for (QWidget* list : std::initializer_list<QWidget*>{rosterList, personList, taskList})
        list->setStyle(frames);

    const std::pair<QWidget*, const char*> names[] = {
        {rosterList, "Rosters"},
        {newRosterButton, "New roster"},
        {deleteRosterButton, "Delete roster"},
        {renameRosterButton, "Rename roster"},
        {personList, "Persons"},
        {addPersonButton, "Add person"},
        {editPersonButton, "Edit person"},
        {deletePersonButton, "Delete person"},
        {taskList, "Tasks"},
        {addTaskButton, "Add task"},
        {editTaskButton, "Edit task"},
        {deleteTaskButton, "Delete task"},
        {fromDate, "From"},
        {untilDate, "Until"},
        {printButton, "Print"},
    };
    for (const auto& [control, name] : names)
        control->setAccessibleName(QString::fromLatin1(name));
}

void QuillmereView::SetUpImages()
{
    rosterImage = ResourceIcon(BitmapId::kRoster);

    QFont printFont = printButton->font();
    printFont.setPixelSize(kPrintFontPixels);
    printButton->setFont(printFont);
    printButton->setIcon(ResourceIcon(BitmapId::kPrintButton));
    printButton->setIconSize(QSize(kPictureSide, kPictureSide));
    // Outside a dialog this only draws the button as the window's main action.
    printButton->setDefault(true);

    for (const auto& [buttonId, image] : kSmallButtonImages) {
        auto* button = FindControl<QPushButton>(this, buttonId);
        button->setIcon(ResourceIcon(image));
        button->setIconSize(QSize(kSmallIconSide, kSmallIconSide));
        FitToContents(*button);
    }
    FitToContents(*printButton);

    for (const auto& [pictureId, image] : kPictureImages) {
        auto* picture = FindControl<QLabel>(this, pictureId);
        picture->setPixmap(
            ResourceIcon(image).pixmap(QSize(kPictureSide, kPictureSide), devicePixelRatioF()));
        FitToContents(*picture);
    }
}

// The pictures are drawn on another thread while the form is made from its template.
DialogUnits QuillmereView::MakeForm()
{
    const qreal scale = devicePixelRatioF();
    const auto pixels = [scale](int side) { return qRound(side * scale); };
    std::vector<std::pair<int, int>> icons
        = {{BitmapId::kRoster, pixels(kRosterIconSide)}, {BitmapId::kPrintButton, pixels(kPictureSide)}};
    for (const auto& [buttonId, image] : kSmallButtonImages)
        icons.emplace_back(image, pixels(kSmallIconSide));
    for (const auto& [pictureId, image] : kPictureImages)
        icons.emplace_back(image, pixels(kPictureSide));
    DrawIconsAhead(icons);
    return BuildFromTemplate(kForm, *this);
}

// The roster column keeps its width; the people and tasks share the height the period and the
// Print! button leave, and the button stays in the lower right corner.
void QuillmereView::BuildLayout()
{
    const int caption = units.Y(kFrameCaption);
    auto root = CreateRoot(Horizontal, kGap, 0);
    auto rosterColumn = NewPane(Vertical, FixedWidth, kGap, 0, 0);
    rosterColumn->Add(NewItem(kRosterList, Greedy, 0, 0, -1, -1));
    rosterColumn->Add(ButtonRow(Greedy, {kNewRoster, kDeleteRoster, kRenameRoster}));
    root->Add(rosterColumn);

    auto details = NewPane(Vertical, Greedy, kGap, 0, 0);
    details->Add(NamedListRow(kPeoplePicture, kPeopleBox, kPersonList, caption,
                              {kAddPerson, kEditPerson, kDeletePerson}));
    details->Add(
        NamedListRow(kTasksPicture, kTasksBox, kTaskList, caption, {kAddTask, kEditTask, kDeleteTask}));
    details->Add(PeriodRow(caption));
    auto printRow = NewPane(Horizontal, FixedHeight | AlignRight, kGap, 0, 0);
    printRow->Add(NewItem(nullptr, Greedy, 0, 0, -1, -1));
    printRow->Add(NewItem(kPrint, FixedWidth | FixedHeight | AlignRight, 0, 0, -1, -1));
    details->Add(printRow);
    root->Add(details);
    UpdateLayout();
}

// A picture beside a frame that holds a list and its row of buttons.
CPaneBase QuillmereView::NamedListRow(int pictureId, int frameId, int listId, int caption,
                                      std::initializer_list<int> buttonIds)
{
    auto row = NewPane(Horizontal, Greedy, kGap, 0, 0);
    row->Add(NewItem(pictureId, FixedWidth | FixedHeight, 0, 0, -1, -1));
    auto frame = NewPaneCtrl(frameId, Vertical, Greedy, kGap, kGap, caption, 0);
    frame->Add(NewItem(listId, Greedy, 0, 0, -1, -1));
    frame->Add(ButtonRow(FixedWidth | FixedHeight, buttonIds));
    row->Add(frame);
    return row;
}

CPaneBase QuillmereView::PeriodRow(int caption)
{
    auto row = NewPane(Horizontal, Greedy, kGap, 0, 0);
    row->Add(NewItem(kPeriodPicture, FixedWidth | FixedHeight, 0, 0, -1, -1));
    auto frame = NewPaneCtrl(kPeriodBox, Horizontal, Greedy, kGap, kGap, caption, 0);
    for (const auto& [label, picker] :
         {std::pair{kFromLabel, kFromDate}, std::pair{kUntilLabel, kUntilDate}}) {
        auto column = NewPane(Vertical, Greedy, kGap, 0, 0);
        column->Add(NewItem(label, FixedWidth | FixedHeight, 0, 0, -1, -1));
        column->Add(NewItem(picker, FixedWidth | FixedHeight, 0, 0, -1, -1));
        frame->Add(column);
    }
    frame->Add(NewItem(nullptr, FixedHeight, 0, 0, -1, -1));
    row->Add(frame);
    return row;
}

CPaneBase QuillmereView::ButtonRow(unsigned buttonMode, std::initializer_list<int> buttonIds)
{
    auto row = NewPane(Horizontal, FixedHeight, kGap, 0, 0);
    for (const int id : buttonIds)
        row->Add(NewItem(id, buttonMode, 0, 0, -1, -1));
    return row;
}

void QuillmereView::ConnectControls()
{
    connect(newRosterButton, &QPushButton::clicked, this, &QuillmereView::NewRoster);
    connect(deleteRosterButton, &QPushButton::clicked, this, &QuillmereView::OnDeleteRoster);
    connect(renameRosterButton, &QPushButton::clicked, this, &QuillmereView::OnRenameRoster);
    connect(rosterList, &QListWidget::itemSelectionChanged, this, &QuillmereView::OnRosterSelectionChanged);
    connect(addPersonButton, &QPushButton::clicked, this, &QuillmereView::OnAddPerson);
    connect(editPersonButton, &QPushButton::clicked, this, &QuillmereView::OnEditPerson);
    connect(personList, &QListWidget::itemDoubleClicked, this, &QuillmereView::OnEditPerson);
    connect(personList, &QListWidget::itemSelectionChanged, this, &QuillmereView::OnPersonSelectionChanged);
    connect(deletePersonButton, &QPushButton::clicked, this, &QuillmereView::OnDeletePerson);
    connect(addTaskButton, &QPushButton::clicked, this, &QuillmereView::OnAddTask);
    connect(editTaskButton, &QPushButton::clicked, this, &QuillmereView::OnEditTask);
    connect(taskList, &QTreeWidget::itemDoubleClicked, this, &QuillmereView::OnEditTask);
    connect(taskList, &QTreeWidget::itemSelectionChanged, this, &QuillmereView::OnTaskSelectionChanged);
    connect(deleteTaskButton, &QPushButton::clicked, this, &QuillmereView::OnDeleteTask);
    connect(printButton, &QPushButton::clicked, this, &QuillmereView::OnFilePrint);
    connect(fromDate, &QDateEdit::dateChanged, this, &QuillmereView::PeriodChanged);
    connect(untilDate, &QDateEdit::dateChanged, this, &QuillmereView::PeriodChanged);
    rosterList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(rosterList, &QListWidget::customContextMenuRequested, this, &QuillmereView::OnRosterContextMenu);
    personList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(personList, &QListWidget::customContextMenuRequested, this, &QuillmereView::OnPersonContextMenu);
}

// The month step of the calendar keeps the day of the month, takes the last day of a shorter
// month and goes from a month's last day to the next month's last day (30 April: 31 May).
void QuillmereView::SetPeriod()
{
    const Date today = Today();
    fromDate->setDate(ToFieldDate(today));
    untilDate->setDate(ToFieldDate(DefaultUntilDate(today)));
}

Date QuillmereView::GetFromDate() const
{
    return FromFieldDate(fromDate->date());
}

Date QuillmereView::GetUntilDate() const
{
    return FromFieldDate(untilDate->date());
}

void QuillmereView::resizeEvent(QResizeEvent* event)
{
    LayoutFormView::resizeEvent(event);
    ArrangeRosterIcons();
}

bool QuillmereView::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (OnListKey(watched, *static_cast<QKeyEvent*>(event)))
            return true;
        break;
    // The Menu key opens the menu of the current row, wherever the pointer is.
    case QEvent::ContextMenu:
        if (static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
            if (watched == rosterList->viewport() || watched == personList->viewport()) {
                OpenContextMenuOfCurrent(watched == rosterList->viewport() ? *rosterList : *personList);
                return true;
            }
        }
        break;
    // The frames have no controls of their own: their letters lead into the lists they hold.
    case QEvent::Shortcut:
        if (watched == peopleBox || watched == tasksBox) {
            (watched == peopleBox ? static_cast<QWidget*>(personList) : taskList)
                ->setFocus(Qt::ShortcutFocusReason);
            return true;
        }
        break;
    default:
        break;
    }
    return LayoutFormView::eventFilter(watched, event);
}

// The lists' keys: F2 renames the selected roster, Delete runs the list's Delete, Enter opens the
// selected person or task as a double click does, and Shift+F10 opens the menu the Menu key opens.
bool QuillmereView::OnListKey(QObject* list, const QKeyEvent& key)
{
    const int code = key.key();
    if (code == Qt::Key_F10 && key.modifiers() == Qt::ShiftModifier
        && (list == rosterList || list == personList)) {
        OpenContextMenuOfCurrent(*static_cast<QListWidget*>(list));
        return true;
    }
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    const bool enter = code == Qt::Key_Return || code == Qt::Key_Enter;
    if (list == rosterList && code == Qt::Key_F2)
        OnRenameRoster();
    else if (list == rosterList && code == Qt::Key_Delete)
        OnDeleteRoster();
    else if (list == personList && code == Qt::Key_Delete)
        OnDeletePerson();
    else if (list == personList && enter)
        OnEditPerson();
    else if (list == taskList && code == Qt::Key_Delete)
        OnDeleteTask();
    else if (list == taskList && enter)
        OnEditTask();
    else
        return false;
    return true;
}

void QuillmereView::OpenContextMenuOfCurrent(QListWidget& list)
{
    QListWidgetItem* item = list.currentItem();
    if (!item)
        return;
    Q_EMIT list.customContextMenuRequested(list.visualItemRect(item).center());
}

void QuillmereView::OnRosterAdded()
{
    RefillRosterList();
}

// Before the initial update the rosters are still arriving: it shows them all at once.
void QuillmereView::RefillRosterList()
{
    if (!rosterList)
        return;
    ClearRosterDetails();
    rosterList->clear();
    for (int index = 0; index < rosters.Count(); ++index) {
        const QString name = Text(rosters.At(index).GetName());
        auto* item = new QListWidgetItem(rosterImage, name, rosterList);
        item->setToolTip(name);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    ArrangeRosterIcons();
    if (rosterList->count() > 0)
        rosterList->item(0)->setSelected(true);
}

// One column of icons from the top, each item as wide as the list: the icons line up under each
// other, and a long name is cut off with an ellipsis instead of pushing the icons apart.
void QuillmereView::ArrangeRosterIcons()
{
    const int lineHeight = rosterList->fontMetrics().height();
    const QSize cell(std::max(rosterList->viewport()->width() - 2, 1),
                     rosterList->iconSize().height() + lineHeight + 2 * kGap);
    for (int row = 0; row < rosterList->count(); ++row)
        rosterList->item(row)->setSizeHint(cell);
    rosterList->setGridSize(cell);
    // At once rather than later: a label editor opened right after a refill needs its item's place.
    rosterList->doItemsLayout();
}

void QuillmereView::OnRosterSelectionChanged()
{
    const int index = FirstSelectedRow(*rosterList);
    if (index < 0) {
        EnableRosterControls(false);
        ClearRosterDetails();
    } else {
        SelectRoster(index);
    }
    Q_EMIT CurrentRosterChanged();
}

void QuillmereView::SelectRoster(int index)
{
    if (index >= rosters.Count())
        return;
    personList->clear();
    EnableRosterControls(true);
    rosters.SetCurrentIndex(index);
    const Roster& roster = rosters.At(index);
    FillPersonList(roster);
    FillTaskList(roster);
}

void QuillmereView::FillPersonList(const Roster& roster)
{
    personList->clear();
    for (const auto& person : roster.Persons()) {
        auto* row = new QListWidgetItem(Text(person->GetName()), personList);
        row->setData(Qt::UserRole, Handle(person));
    }
}

void QuillmereView::FillTaskList(const Roster& roster)
{
    taskList->clear();
    for (const auto& task : roster.Tasks())
        AppendTaskRow(task);
    SizeTaskColumns();
}

void QuillmereView::AppendTaskRow(const std::shared_ptr<Task>& task)
{
    auto* row = new QTreeWidgetItem(taskList);
    row->setData(0, Qt::UserRole, Handle(task));
    ShowTask(*row, *task);
}

void QuillmereView::ShowTask(QTreeWidgetItem& row, const Task& task)
{
    row.setText(0, Text(task.GetName()));
    row.setText(1, Text(task.GetFrequency().GetDescription()));
}

// Each column as wide as the wider of its header and its widest text.
void QuillmereView::SizeTaskColumns()
{
    for (int column = 0; column < taskList->columnCount(); ++column)
        taskList->resizeColumnToContents(column);
}

void QuillmereView::ClearRosterDetails()
{
    personList->clear();
    taskList->clear();
}

// Edit and Delete of persons and tasks follow the selection in their lists, whatever the roster.
void QuillmereView::EnableRosterControls(bool on)
{
    for (QWidget* control :
         std::initializer_list<QWidget*>{deleteRosterButton, renameRosterButton, addPersonButton})
        control->setEnabled(on);
    const bool personSelected = FirstSelectedRow(*personList) >= 0;
    editPersonButton->setEnabled(personSelected);
    deletePersonButton->setEnabled(personSelected);
    addTaskButton->setEnabled(on);
    const bool taskSelected = FirstSelectedRow(*taskList) >= 0;
    editTaskButton->setEnabled(taskSelected);
    deleteTaskButton->setEnabled(taskSelected);
    for (QWidget* control :
         std::initializer_list<QWidget*>{personList, taskList, printButton, fromDate, untilDate})
        control->setEnabled(on);
}

// The new roster is added last and becomes the one shown and current, with its name open for
// editing: what the user adds next belongs in it, whether they name it or keep "New roster".
void QuillmereView::NewRoster()
{
    rosters.Add(Roster(L"New roster"));
    history.Added(rosters.Count() - 1, QStringLiteral("New roster"));
    Q_EMIT RostersChanged();
    QListWidgetItem* added = rosterList->item(rosterList->count() - 1);
    rosterList->setCurrentItem(added);
    rosterList->setFocus();
    rosterList->editItem(added);
}

void QuillmereView::OnDeleteRoster()
{
    const int index = FirstSelectedRow(*rosterList);
    if (index < 0
        || !MessageBox::Question(this, QStringLiteral("Are you sure you want to delete this roster?")))
        return;
    const RosterHistory::Change change = history.Begin(index);
    const std::wstring name = rosters.At(index).GetName();
    rosters.RemoveAt(index);
    history.Removed(change, RosterHistory::StepName(QStringLiteral("Delete roster"), name));
    EnableRosterControls(false);
    ClearRosterDetails();
    delete rosterList->takeItem(index);
    // Qt selects a neighbour while the item goes, which makes that roster the current one: none is,
    // until the user picks one.
    rosterList->clearSelection();
    rosters.SetCurrentIndex(-1);
    ArrangeRosterIcons();
    EnableRosterControls(false);
    ClearRosterDetails();
    Q_EMIT RostersChanged();
    Q_EMIT CurrentRosterChanged();
    Q_EMIT Deleted(Text(name));
}

// The lists are filled again from the collection, as a step may have put back records that no row
// holds; the roster the step changed is the one shown, so that the user sees what came back. A step
// that took a roster away leaves none current, as Delete does.
void QuillmereView::OnHistoryRestored(int index)
{
    RefillRosterList();
    if (index >= 0 && index < rosterList->count()) {
        rosterList->setCurrentItem(rosterList->item(index));
    } else {
        rosterList->clearSelection();
        rosters.SetCurrentIndex(-1);
    }
    Q_EMIT RostersChanged();
    Q_EMIT CurrentRosterChanged();
}

void QuillmereView::OnRenameRoster()
{
    const int index = FirstSelectedRow(*rosterList);
    if (index < 0)
        return;
    rosterList->setFocus();
    rosterList->editItem(rosterList->item(index));
}

// The name is taken as typed, blanks included; only an empty one is refused.
bool QuillmereView::OnRosterLabelEdited(int index, const QString& text)
{
    if (text.isEmpty() || index >= rosters.Count())
        return false;
    const RosterHistory::Change change = history.Begin(index);
    const std::wstring oldName = rosters.At(index).GetName();
    rosters.At(index).SetName(text.toStdWString());
    history.Changed(change, RosterHistory::StepName(QStringLiteral("Rename roster"), oldName));
    Q_EMIT RostersChanged();
    return true;
}

void QuillmereView::OnAddPerson()
{
    Roster* roster = rosters.Current();
    if (!roster)
        return;
    AddPersonDlg dialog(false, QWidget::window());
    dialog.SetNameCheck(
        [roster](const std::wstring& name) { return roster->HasPerson(name) ? kPersonExists : QString(); });
    if (dialog.exec() != QDialog::Accepted)
        return;
    const std::wstring name = dialog.GetName();
    const RosterHistory::Change change = history.Begin(rosters.CurrentIndex());
    roster->AddPerson(std::make_unique<Person>(name));
    history.Changed(change, RosterHistory::StepName(QStringLiteral("Add person"), name));
    auto* row = new QListWidgetItem(Text(name), personList);
    row->setData(Qt::UserRole, Handle(roster->Persons().back()));
    Q_EMIT RostersChanged();
}

// A new name is not checked against the others: two persons may end up with one name.
void QuillmereView::OnEditPerson()
{
    QListWidgetItem* row = personList->item(FirstSelectedRow(*personList));
    const std::shared_ptr<Person> person = row ? Held<Person>(row->data(Qt::UserRole)) : nullptr;
    if (!person)
        return;
    AddPersonDlg dialog(true, QWidget::window());
    dialog.SetName(person->GetName());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const RosterHistory::Change change = history.Begin(rosters.CurrentIndex());
    person->SetName(dialog.GetName());
    history.Changed(change, RosterHistory::StepName(QStringLiteral("Edit person"), person->GetName()));
    row->setText(Text(person->GetName()));
    row->setSelected(true);
    Q_EMIT RostersChanged();
}

// Every person of the selected name leaves the roster, so the list is filled again from it: no row
// may stay behind for a person of the same name.
void QuillmereView::OnDeletePerson()
{
    Roster* roster = rosters.Current();
    const QListWidgetItem* row = personList->item(FirstSelectedRow(*personList));
    if (!roster || !row)
        return;
    const std::wstring name = row->text().toStdWString();
    const RosterHistory::Change change = history.Begin(rosters.CurrentIndex());
    roster->RemovePerson(name);
    history.Changed(change, RosterHistory::StepName(QStringLiteral("Delete person"), name));
    FillPersonList(*roster);
    editPersonButton->setEnabled(false);
    deletePersonButton->setEnabled(false);
    Q_EMIT RostersChanged();
    Q_EMIT Deleted(Text(name));
}

bool QuillmereView::HasSelectedPerson() const
{
    return FirstSelectedRow(*personList) >= 0;
}

void QuillmereView::OnPersonSelectionChanged()
{
    const bool selected = FirstSelectedRow(*personList) >= 0;
    editPersonButton->setEnabled(selected);
    deletePersonButton->setEnabled(selected);
}

// The task belongs to this command until the roster takes it; a cancelled task, and the rule
// entered for it, go with the command. A name the roster has already is refused while the dialog is
// open, so that the rule the user built stays there to be named again.
void QuillmereView::OnAddTask()
{
    Roster* roster = rosters.Current();
    if (!roster)
        return;
    auto task = std::make_unique<Task>();
    AddTaskDlg dialog(false, QWidget::window());
    dialog.SetFrequency(task->GetFrequency());
    dialog.SetNameCheck(
        [roster](const std::wstring& name) { return roster->HasTask(name) ? kTaskExists : QString(); });
    if (dialog.exec() != QDialog::Accepted)
        return;
    task->SetName(dialog.GetName());
    const std::wstring name = task->GetName();
    const RosterHistory::Change change = history.Begin(rosters.CurrentIndex());
    roster->AddTask(std::move(task));
    history.Changed(change, RosterHistory::StepName(QStringLiteral("Add task"), name));
    AppendTaskRow(roster->Tasks().back());
    SizeTaskColumns();
    Q_EMIT RostersChanged();
}

// The editor changes the task's rule while the dialog is open; Cancel puts the old rule back, so
// the row shows the task's rule either way. The rule was changed and put back in the records, so
// the change is told whichever button closed the dialog. The roster is kept as it was before the
// dialog opened, as the rule is changed while it is open: OK makes one step of name and rule.
void QuillmereView::OnEditTask()
{
    QTreeWidgetItem* row = taskList->topLevelItem(FirstSelectedRow(*taskList));
    const std::shared_ptr<Task> task = row ? Held<Task>(row->data(0, Qt::UserRole)) : nullptr;
    if (!task)
        return;
    const RosterHistory::Change change = history.Begin(rosters.CurrentIndex());
    AddTaskDlg dialog(true, QWidget::window());
    dialog.SetFrequency(task->GetFrequency());
    dialog.SetName(task->GetName());
    if (dialog.exec() == QDialog::Accepted) {
        task->SetName(dialog.GetName());
        history.Changed(change, RosterHistory::StepName(QStringLiteral("Edit task"), task->GetName()));
        ShowTask(*row, *task);
        SizeTaskColumns();
    }
    Q_EMIT RostersChanged();
}

// With several rows selected only the first one's name goes; every task of that name goes with it.
void QuillmereView::OnDeleteTask()
{
    Roster* roster = rosters.Current();
    const QTreeWidgetItem* row = taskList->topLevelItem(FirstSelectedRow(*taskList));
    const std::shared_ptr<Task> task = row ? Held<Task>(row->data(0, Qt::UserRole)) : nullptr;
    if (!roster || !task)
        return;
    const std::wstring name = task->GetName();
    const RosterHistory::Change change = history.Begin(rosters.CurrentIndex());
    roster->RemoveTask(name);
    history.Changed(change, RosterHistory::StepName(QStringLiteral("Delete task"), name));
    FillTaskList(*roster);
    editTaskButton->setEnabled(false);
    deleteTaskButton->setEnabled(false);
    Q_EMIT RostersChanged();
    Q_EMIT Deleted(Text(name));
}

void QuillmereView::OnTaskSelectionChanged()
{
    const bool selected = FirstSelectedRow(*taskList) >= 0;
    editTaskButton->setEnabled(selected);
    deleteTaskButton->setEnabled(selected);
}

// Without a current roster (after a roster was deleted, or with none at all) there is nothing to
// print, and printing must not reach for a roster that is not there.
bool QuillmereView::ValidateForPrinting()
{
    const QStringList errors = PrintProblems();
    if (errors.isEmpty())
        return true;

    QString text = QStringLiteral("The following errors were detected:\n\n");
    for (const QString& error : errors)
        text += error + QLatin1Char('\n');
    text += QStringLiteral("\nPlease correct and try again.");
    MessageBox::Error(this, text);
    return false;
}

QStringList QuillmereView::PrintProblems() const
{
    QStringList errors;
    if (const Roster* roster = rosters.Current()) {
        if (roster->PersonCount() == 0)
            errors << QStringLiteral("No persons defined.");
        if (roster->TaskCount() == 0)
            errors << QStringLiteral("No tasks defined.");
        if (GetFromDate() > GetUntilDate())
            errors << QStringLiteral("  \u2022  The 'from' date is after the 'until' date.");
    } else {
        errors << QStringLiteral("No roster selected.");
    }
    return errors;
}

QPrinter& QuillmereView::Printer()
{
    if (!printer)
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer;
}

// Everyone's turns: the person a printout leaves out is the rota window's choice alone.
PrintSource QuillmereView::MakePrintSource()
{
    return PrintSource{
        [this] { return ValidateForPrinting(); },
        [this]() -> const Roster* { return rosters.Current(); },
        [this] { return GetFromDate(); },
        [this] { return GetUntilDate(); },
        [this] { return logicalDpiX(); },
        [this](const std::wstring& text) { MessageBox::Error(this, QString::fromStdWString(text)); },
        {},
    };
}

void QuillmereView::OnFilePrint()
{
    PrintPages(printout, false, this);
}

void QuillmereView::OnFilePrintPreview()
{
    PrintPages(printout, true, this);
}

void QuillmereView::OnFileExportPdf()
{
    if (const Roster* roster = rosters.Current())
        ExportPdf(printout, roster->GetName(), this);
    else
        ValidateForPrinting();
}

void QuillmereView::PrintPages(RosterPrintout& pages, bool preview, QWidget* parent)
{
    // The job validates first: a roster that cannot be printed opens no dialog.
    PrintJob job(pages, Printer(), parent);
    const QString title = printDocument.GetTitle();
    if (preview)
        job.Preview(title);
    else
        job.Print(title);
}

// Checked before the save dialog, so that the user is not asked for a file that cannot be made.
void QuillmereView::ExportPdf(RosterPrintout& pages, const std::wstring& fileTitle, QWidget* parent)
{
    if (!ValidateForPrinting())
        return;
    const std::wstring proposed = ExportFileName(fileTitle, GetFromDate(), GetUntilDate(), L".pdf");
    const QString path = SaveFileDialog::Ask(parent, QStringLiteral("Export PDF"),
                                             SaveFileDialog::InDocuments(QString::fromStdWString(proposed)),
                                             QStringLiteral("PDF files (*.pdf)"));
    if (path.isEmpty())
        return;
    PrintJob job(pages, Printer(), parent);
    if (job.ExportPdf(printDocument.GetTitle(), QFile::encodeName(path).toStdString())
        == PrintJob::ExportResult::NotWritten)
        MessageBox::Error(parent, QStringLiteral("The PDF file could not be written:\n%1").arg(path));
}

// The roster under the pointer becomes the current one, so that the menu acts on the roster the
// user pointed at, as the list's own selection would after a left click.
void QuillmereView::OnRosterContextMenu(const QPoint& position)
{
    QListWidgetItem* item = rosterList->itemAt(position);
    if (!item)
        return;
    item->setSelected(true);
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(kShowRota, this, &QuillmereView::ShowRotaRequested);
    menu->addAction(kRotation, this, &QuillmereView::OnRotation);
    menu->popup(rosterList->viewport()->mapToGlobal(position));
}

// As on the roster list, the person under the pointer is the one the menu acts on.
void QuillmereView::OnPersonContextMenu(const QPoint& position)
{
    QListWidgetItem* item = personList->itemAt(position);
    if (!item)
        return;
    personList->setCurrentItem(item);
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(kAway, this, &QuillmereView::OnAway);
    menu->popup(personList->viewport()->mapToGlobal(position));
}

void QuillmereView::OnRotation()
{
    Roster* roster = rosters.Current();
    if (!roster)
        return;
    const RosterHistory::Change change = history.Begin(rosters.CurrentIndex());
    RotationDlg dialog(*roster, QWidget::window());
    if (dialog.exec() != QDialog::Accepted || !dialog.Changed())
        return;
    history.Changed(change, QStringLiteral("Rotation settings"));
    Q_EMIT RostersChanged();
}

void QuillmereView::OnAway()
{
    const QListWidgetItem* row = personList->item(FirstSelectedRow(*personList));
    const std::shared_ptr<Person> person = row ? Held<Person>(row->data(Qt::UserRole)) : nullptr;
    if (!person)
        return;
    const RosterHistory::Change change = history.Begin(rosters.CurrentIndex());
    AwayDlg dialog(*person, QWidget::window());
    if (dialog.exec() != QDialog::Accepted || !dialog.Changed())
        return;
    history.Changed(change, RosterHistory::StepName(QStringLiteral("Away periods of"), person->GetName()));
    Q_EMIT RostersChanged();
}
