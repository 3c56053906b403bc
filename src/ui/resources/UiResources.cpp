#include "ui/resources/UiResources.h"

#include "ui/ControlIds.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QStringList>
#include <QSvgRenderer>

#include <algorithm>
#include <optional>

// The resources live in a static library, where nothing would pull them into the program unless
// they are registered explicitly. Qt's registration macro must not be used inside a namespace.
static void RegisterUiResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(ui_resources);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace {
QString File(const char* name)
{
    return QStringLiteral(":/brindlewick/") + QLatin1String(name) + QStringLiteral(".svg");
}

// A small button's icon is the picture of what the command acts on, with the command's badge
// over its lower right corner: the nine buttons share three pictures and three badges.
QStringList Badged(const char* picture, const char* badge)
{
    return {File(picture), File(badge)};
}

// The pictures an icon is painted from, bottom first; empty for an unknown id.
QStringList IconLayers(int id)
{
    switch (id) {
    case AppResourceId::kMainFrame:
        return {File("app-icon")};
    case BalloonResourceId::kInvalidValueIcon:
        return {File("invalid-value")};
    case BitmapId::kPrintButton:
        return {File("print")};
    case BitmapId::kRoster:
        return {File("roster")};
    case BitmapId::kPeople:
        return {File("people")};
    case BitmapId::kPeriod:
        return {File("period")};
    case BitmapId::kTasks:
        return {File("tasks")};
    case BitmapId::kNewRoster:
        return Badged("roster-small", "badge-add");
    case BitmapId::kDeleteRoster:
        return Badged("roster-small", "badge-delete");
    case BitmapId::kRenameRoster:
        return Badged("roster-small", "badge-edit");
    case BitmapId::kAddPerson:
        return Badged("person-small", "badge-add");
    case BitmapId::kEditPerson:
        return Badged("person-small", "badge-edit");
    case BitmapId::kDeletePerson:
        return Badged("person-small", "badge-delete");
    case BitmapId::kAddTask:
        return Badged("task-small", "badge-add");
    case BitmapId::kEditTask:
        return Badged("task-small", "badge-edit");
    case BitmapId::kDeleteTask:
        return Badged("task-small", "badge-delete");
    default:
        return {};
    }
}

// The pictures are drawn with dark outlines, which a dark window would swallow: there they get a
// rim in the window's text colour, which every palette keeps well apart from its window colour.
std::optional<QColor> RimColour()
{
    const QPalette palette = QGuiApplication::palette();
    if (palette.color(QPalette::Window).lightness() >= 128)
        return std::nullopt;
    return palette.color(QPalette::WindowText);
}

int RimWidth(int size)
{
    return std::max(1, size / 24);
}

QPixmap WithRim(const QPixmap& picture, const QColor& colour)
{
    const int width = RimWidth(picture.width());
    QPixmap rimmed(picture.size());
    rimmed.fill(Qt::transparent);
    QPainter painter(&rimmed);
    // Drawn twice, so that the rim's soft outer edge is as solid as the outline it surrounds.
    for (int pass = 0; pass < 2; ++pass)
        for (int dx = -width; dx <= width; ++dx)
            for (int dy = -width; dy <= width; ++dy)
                painter.drawPixmap(dx, dy, picture);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(rimmed.rect(), colour);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawPixmap(0, 0, picture);
    return rimmed;
}

// Drawn once for every size the program shows, and again at twice that size for screens scaled
// to 200 %, so that no size is scaled up from a smaller picture.
QIcon RenderedIcon(const QStringList& layers)
{
    const std::optional<QColor> rim = RimColour();
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 96}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        // A picture that reaches the edges is drawn a little smaller, to leave its rim room.
        const int inset = rim ? RimWidth(size) : 0;
        const QRectF bounds(inset, inset, size - 2 * inset, size - 2 * inset);
        for (const QString& layer : layers)
            QSvgRenderer(layer).render(&painter, bounds);
        painter.end();
        icon.addPixmap(rim ? WithRim(pixmap, *rim) : pixmap);
    }
    return icon;
}
} // namespace

QIcon ResourceIcon(int id)
{
    RegisterUiResources();
    const QStringList layers = IconLayers(id);
    return layers.isEmpty() ? QIcon() : RenderedIcon(layers);
}

QString ResourceString(int id)
{
    switch (id) {
    case AppResourceId::kMainFrame:
        return QStringLiteral("Brindlewick");
    case BalloonResourceId::kRangeMessage:
        return QStringLiteral("Please enter a number between %1 and %2.");
    case BalloonResourceId::kInvalidValueTitle:
        return QStringLiteral("Invalid value");
    default:
        return {};
    }
}
