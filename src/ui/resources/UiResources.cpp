#include "ui/resources/UiResources.h"

#include "ui/resources/ControlIds.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QStringList>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

#include <algorithm>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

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

QImage WithRim(const QImage& picture, const QColor& colour)
{
    const int width = RimWidth(picture.width());
    QImage rimmed(picture.size(), QImage::Format_ARGB32_Premultiplied);
    rimmed.fill(Qt::transparent);
    QPainter painter(&rimmed);
    // Drawn twice, so that the rim's soft outer edge is as solid as the outline it surrounds.
    for (int pass = 0; pass < 2; ++pass)
        for (int dx = -width; dx <= width; ++dx)
            for (int dy = -width; dy <= width; ++dy)
                painter.drawImage(dx, dy, picture);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(rimmed.rect(), colour);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(0, 0, picture);
    return rimmed;
}

// Each picture file is read once by each thread that draws from it, when it first does.
using Renderers = std::map<QString, std::unique_ptr<QSvgRenderer>>;

QSvgRenderer& Renderer(Renderers& renderers, const QString& file)
{
    std::unique_ptr<QSvgRenderer>& renderer = renderers[file];
    if (!renderer)
        renderer = std::make_unique<QSvgRenderer>(file);
    return *renderer;
}

// An icon's pictures drawn at one size, on any thread: images, unlike pixmaps, may be painted on
// any of them.
QImage DrawLayers(const QStringList& layers, int side, const std::optional<QColor>& rim, Renderers& renderers)
{
    QImage picture(side, side, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // A picture that reaches the edges is drawn a little smaller, to leave its rim room.
    const int inset = rim ? RimWidth(side) : 0;
    const QRectF bounds(inset, inset, side - 2 * inset, side - 2 * inset);
    for (const QString& layer : layers)
        Renderer(renderers, layer).render(&painter, bounds);
    painter.end();
    return rim ? WithRim(picture, *rim) : picture;
}

QString DrawingKey(const QStringList& layers, int side, const std::optional<QColor>& rim)
{
    return layers.join(QLatin1Char('|')) + QLatin1Char('@') + QString::number(side)
        + (rim ? rim->name(QColor::HexArgb) : QString());
}

// The pictures of the icons a window is about to show, drawn on a thread of their own while the
// window is made, and held for the icons that first show them. Used on the main thread only.
class DrawnAhead {
public:
    static DrawnAhead& Instance()
    {
        static DrawnAhead drawnAhead;
        return drawnAhead;
    }

    void Begin(std::vector<std::pair<QStringList, int>> drawings, std::optional<QColor> rim)
    {
        Collect();
        drawn.clear();
        try {
            pending = std::async(std::launch::async, [drawings = std::move(drawings), rim] {
                Renderers renderers;
                std::map<QString, QImage> images;
                for (const auto& [layers, side] : drawings)
                    images[DrawingKey(layers, side, rim)] = DrawLayers(layers, side, rim, renderers);
                return images;
            });
        } catch (const std::system_error&) {
            // No thread to be had: every icon is drawn when it is first shown.
        }
    }

    // The picture drawn ahead under this key, once; nothing when there is none.
    std::optional<QImage> Take(const QString& key)
    {
        Collect();
        const auto found = drawn.find(key);
        if (found == drawn.end())
            return std::nullopt;
        QImage image = std::move(found->second);
        drawn.erase(found);
        return image;
    }

private:
    void Collect()
    {
        if (pending.valid())
            drawn.merge(pending.get());
    }

    std::future<std::map<QString, QImage>> pending;
    std::map<QString, QImage> drawn;
};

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
        if (std::optional<QImage> ahead = DrawnAhead::Instance().Take(DrawingKey(layers, side, rim)))
            return QPixmap::fromImage(std::move(*ahead));
        static Renderers renderers;
        return QPixmap::fromImage(DrawLayers(layers, side, rim, renderers));
    }

    QStringList layers;
    std::optional<QColor> rim;
    std::map<int, QPixmap> drawnSizes;
};
} // namespace

void DrawIconsAhead(const std::vector<std::pair<int, int>>& iconSides)
{
    RegisterUiResources();
    std::vector<std::pair<QStringList, int>> drawings;
    for (const auto& [id, side] : iconSides)
        if (QStringList layers = IconLayers(id); !layers.isEmpty())
            drawings.emplace_back(std::move(layers), side);
    DrawnAhead::Instance().Begin(std::move(drawings), RimColour());
}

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
