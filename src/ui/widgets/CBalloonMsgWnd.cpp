/*
 * Places and sizes the balloon once, when it is built, then paints it from that geometry and ends
 * it on a clock. Arrange measures the bold title and the wrapped body, finds the screen under the
 * anchor, and puts the bubble below or above it, storing the rectangles and tail position that
 * paintEvent draws. A QTimer calls Tick every kTickMilliseconds; Tick counts only beats while the
 * balloon is visible and closes it at kVisibleMilliseconds, otherwise WatchGuiState compares the
 * application's state with a stored snapshot. closeEvent stops the timer, and WA_DeleteOnClose
 * then deletes the balloon, so holders keep it through a QPointer.
 */
#include "ui/widgets/CBalloonMsgWnd.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QToolTip>

#include <algorithm>

namespace {
constexpr int kPadding = 10;
constexpr int kIconSize = 16;
constexpr int kIconGap = 6;
constexpr int kLineGap = 6;
constexpr int kCornerRadius = 8;
constexpr int kTailHeight = 16;
constexpr int kTailWidth = 18;
// Where the tail leaves the bubble, from its left edge, when the screen leaves room for it.
constexpr int kTipInset = 22;
// How far the tail reaches into the bubble, so that the two outlines merge into one.
constexpr int kTailOverlap = 2;

// A bold copy of the font; Arrange measures with it and paintEvent draws with it, so the title's
// measured width matches what is drawn.
QFont TitleFont(const QFont& font)
{
    QFont bold = font;
    bold.setBold(true);
    return bold;
}
} // namespace

CBalloonMsgWnd::GuiState CBalloonMsgWnd::GuiState::Current()
{
    return {QApplication::activeWindow(), QApplication::focusWidget(), QWidget::mouseGrabber(),
            QApplication::activePopupWidget()};
}

CBalloonMsgWnd::CBalloonMsgWnd(QWidget* owner, const QString& title, const QString& text,
                               const QIcon& titleIcon, std::optional<QPoint> anchor)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
    , title(title)
    , text(text)
    , titleIcon(titleIcon)
    , anchor(anchor)
{
    // Showing without activating leaves the focus where the user types; the translucent background
    // keeps the window clear outside the rounded outline; deletion on close frees the balloon
    // however it ends.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    setPalette(QToolTip::palette());
    setFont(QToolTip::font());
    // Arrange runs only here, so the balloon stays where it was placed even if the anchor or
    // cursor moves later.
    Arrange();

    // The timer runs from construction, but Tick ignores beats while the balloon is hidden, so the
    // ten seconds count from showing.
    timer.setInterval(kTickMilliseconds);
    connect(&timer, &QTimer::timeout, this, &CBalloonMsgWnd::Tick);
    timer.start();
}

QPoint CBalloonMsgWnd::TipPosition() const
{
    return pos() + QPoint(tipX, tailAtTop ? 0 : height());
}

void CBalloonMsgWnd::Tick()
{
    if (!isVisible())
        return;
    ++visibleTicks;
    // With 30 ms beats, 333 beats make 9990 ms, so the 334th beat (10020 ms) closes the balloon.
    if (visibleTicks * kTickMilliseconds >= kVisibleMilliseconds) {
        close();
        return;
    }
    WatchGuiState();
}

void CBalloonMsgWnd::WatchGuiState()
{
    const GuiState now = GuiState::Current();
    // No snapshot is taken until some widget has the focus; until then only the clock and a click
    // can end the balloon.
    if (!guiState) {
        if (now.focusWidget)
            guiState = now;
        return;
    }
    // A click elsewhere, another focus or another window: the user has moved on.
    if (now != *guiState)
        close();
}

void CBalloonMsgWnd::Arrange()
{
    // Content width is the wider of the title line (icon, gap, title) and the wrapped body. A
    // 100-pixel title gives 122 and a body wrapped at 250 gives 250, so the bubble is 270 wide. An
    // empty body adds neither a gap nor height.
    const QFontMetrics textMetrics(font()), titleMetrics(TitleFont(font()));
    const int titleWidth = titleMetrics.horizontalAdvance(title);
    const int titleHeight = std::max(kIconSize, titleMetrics.height());
    const QRect wrapped = text.isEmpty()
        ? QRect()
        : textMetrics.boundingRect(QRect(0, 0, kMaxTextWidth, 10000), Qt::TextWordWrap, text);
    const int contentWidth = std::max(kIconSize + kIconGap + titleWidth, wrapped.width());
    const int contentHeight = titleHeight + (text.isEmpty() ? 0 : kLineGap + wrapped.height());
    const QSize bubble(contentWidth + 2 * kPadding, contentHeight + 2 * kPadding);
    const QSize window(bubble.width(), bubble.height() + kTailHeight);

    // Without an anchor the cursor's position is used; a point on no screen falls back to the
    // primary screen's free area.
    const QPoint target = anchor.value_or(QCursor::pos());
    const QScreen* screen = QGuiApplication::screenAt(target);
    const QRect area = (screen ? screen : QGuiApplication::primaryScreen())->availableGeometry();

    // Below the anchor with the tail up when there is room, above it with the tail down otherwise;
    // moved sideways to stay on the screen, the tail still pointing at the anchor.
    tailAtTop = target.y() + window.height() <= area.bottom() + 1;
    // The window starts kTipInset left of the target and is clamped into the screen; the inner max
    // keeps a balloon wider than the screen at the screen's left edge. Example: screen 0 to 1919,
    // window 270 wide, target x 1900 gives 1878, clamped to 1650.
    const int x = std::clamp(target.x() - kTipInset, area.left(),
                             std::max(area.left(), area.right() + 1 - window.width()));
    const int y = tailAtTop ? target.y() : target.y() - window.height();
    // Continuing the example, the tip would sit at 1900 - 1650 = 250 but is clamped to 270 - 8 -
    // 18 = 244, keeping the tail clear of the rounded corners; near screen edges it may miss the
    // anchor by a few pixels.
    tipX = std::clamp(target.x() - x, kCornerRadius, window.width() - kCornerRadius - kTailWidth);
    setGeometry(x, y, window.width(), window.height());

    // With the tail up, the bubble sits below a kTailHeight strip; with the tail down, it starts
    // at 0 and the strip lies below it.
    bubbleRect = QRect(QPoint(0, tailAtTop ? kTailHeight : 0), bubble);
    const QPoint content = bubbleRect.topLeft() + QPoint(kPadding, kPadding);
    iconRect = QRect(content.x(), content.y() + (titleHeight - kIconSize) / 2, kIconSize, kIconSize);
    titleRect = QRect(content.x() + kIconSize + kIconGap, content.y(), titleWidth + 1, titleHeight);
    textRect = QRect(content.x(), content.y() + titleHeight + kLineGap, contentWidth, wrapped.height());
}

void CBalloonMsgWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    QPainterPath bubble;
    // The half-pixel inset puts the one-pixel antialiased pen on pixel centres, so the outline
    // stays inside the window.
    bubble.addRoundedRect(QRectF(bubbleRect).adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius, kCornerRadius);
    QPainterPath tail;
    // A right triangle: a vertical edge from the tip at tipX, with its base kTailWidth wide,
    // reaching kTailOverlap into the bubble.
    if (tailAtTop) {
        tail.moveTo(tipX + 0.5, 0.5);
        tail.lineTo(tipX + 0.5, kTailHeight + kTailOverlap);
        tail.lineTo(tipX + kTailWidth, kTailHeight + kTailOverlap);
    } else {
        tail.moveTo(tipX + 0.5, height() - 0.5);
        const int bubbleEnd = bubbleRect.y() + bubbleRect.height();
        tail.lineTo(tipX + 0.5, bubbleEnd - kTailOverlap);
        tail.lineTo(tipX + kTailWidth, bubbleEnd - kTailOverlap);
    }
    tail.closeSubpath();

    const QColor base = palette().color(QPalette::ToolTipBase);
    const QColor ink = palette().color(QPalette::ToolTipText);
    QLinearGradient fill(0, 0, 0, height());
    fill.setColorAt(0, base.lighter(106));
    fill.setColorAt(1, base);
    QColor outline = ink;
    outline.setAlpha(150);
    painter.setPen(QPen(outline, 1));
    painter.setBrush(fill);
    // The union gives one outline, so no line is drawn where the tail meets the bubble.
    painter.drawPath(bubble.united(tail));

    titleIcon.paint(&painter, iconRect);
    painter.setPen(ink);
    painter.setFont(TitleFont(font()));
    painter.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter, title);
    painter.setFont(font());
    // Plain drawing shows an ampersand as it is, never as a shortcut mark.
    painter.drawText(textRect, Qt::TextWordWrap, text);
}

void CBalloonMsgWnd::mousePressEvent(QMouseEvent*)
{
    close();
}

void CBalloonMsgWnd::closeEvent(QCloseEvent* event)
{
    timer.stop();
    QWidget::closeEvent(event);
}

CBalloonMsgWnd* ShowBalloon(QWidget* anchor, QWidget* owner, const QString& title, const QString& text,
                            const QIcon& icon)
{
    // The anchor's centre in screen coordinates; without an anchor it stays empty and Arrange uses
    // the cursor.
    std::optional<QPoint> centre;
    if (anchor)
        centre = anchor->mapToGlobal(QPoint(anchor->width() / 2, anchor->height() / 2));
    auto* balloon = new CBalloonMsgWnd(owner, title, text, icon, centre);
    balloon->show();
    return balloon;
}
