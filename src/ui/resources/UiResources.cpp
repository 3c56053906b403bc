#include "ui/resources/UiResources.h"

#include "ui/resources/ControlIds.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QStringList>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <utility>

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

// Each picture file is read once, when an icon is first drawn from it.
QSvgRenderer& Renderer(const QString& file)
{
    static std::map<QString, std::unique_ptr<QSvgRenderer>> renderers;
    std::unique_ptr<QSvgRenderer>& renderer = renderers[file];
    if (!renderer)
        renderer = std::make_unique<QSvgRenderer>(file);
    return *renderer;
}

// Draws an icon's pictures at the size a window asks for, the first time it asks, and keeps it:
// the start of the program draws only the sizes its window shows, on any screen scale.
class LayeredIconEngine : public QIconEngine {
public:
    LayeredIconEngine(QStringList layers, std::optional<QColor> rim)
        : layers(std::move(layers))
        , rim(rim)
    {
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        const int side = std::min(size.width(), size.height());
        if (side <= 0)
            return {};
        QPixmap& drawn = drawnSizes[side];
        if (drawn.isNull())
            drawn = Draw(side);
        if (mode == QIcon::Normal || mode == QIcon::Active)
            return drawn;
        // Disabled and selected icons look as the style draws them for any other icon.
        QStyleOption option;
        option.palette = QGuiApplication::palette();
        return QApplication::style()->generatedIconPixmap(mode, drawn, &option);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap shown = pixmap(rect.size() * scale, mode, state);
        shown.setDevicePixelRatio(scale);
        painter->drawPixmap(rect, shown);
    }

    QIconEngine* clone() const override { return new LayeredIconEngine(*this); }

    // The sizes the program shows, and twice those for screens scaled to 200 %.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const int side : {16, 24, 32, 48, 64, 96})
            sizes << QSize(side, side);
        return sizes;
    }

private:
    QPixmap Draw(int side) const
    {
        QPixmap picture(side, side);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        // A picture that reaches the edges is drawn a little smaller, to leave its rim room.
        const int inset = rim ? RimWidth(side) : 0;
        const QRectF bounds(inset, inset, side - 2 * inset, side - 2 * inset);
        for (const QString& layer : layers)
            Renderer(layer).render(&painter, bounds);
        painter.end();
        return rim ? WithRim(picture, *rim) : picture;
    }

    QStringList layers;
    std::optional<QColor> rim;
    std::map<int, QPixmap> drawnSizes;
};
} // namespace

QIcon ResourceIcon(int id)
{
    RegisterUiResources();
    const QStringList layers = IconLayers(id);
    return layers.isEmpty() ? QIcon() : QIcon(new LayeredIconEngine(layers, RimColour()));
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
