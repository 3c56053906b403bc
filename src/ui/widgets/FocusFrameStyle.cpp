/*
 * Wraps a fresh instance of the running application style, chosen by name, and changes only plain
 * frames. The frame metric is fixed at two pixels, and PE_Frame is filled in the highlight colour
 * when the widget has focus, or as a mid-coloured ring around base otherwise.
 */
#include "ui/widgets/FocusFrameStyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOption>

namespace {
// Room for the wider frame in either state, so that the list's content keeps its place.
constexpr int kFrameWidth = 2;
} // namespace

FocusFrameStyle::FocusFrameStyle(QObject* parent)
    : QProxyStyle(QApplication::style()->name())
{
    // The name creates a new base style for the proxy; the given parent then owns the proxy.
    setParent(parent);
}

int FocusFrameStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    if (metric == PM_DefaultFrameWidth)
        return kFrameWidth;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

void FocusFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                    const QWidget* widget) const
{
    if (element != PE_Frame) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const QPalette& palette = option->palette;
    if (option->state & State_HasFocus) {
        // With focus, the whole frame rectangle is filled with the highlight colour.
        painter->fillRect(option->rect, palette.highlight());
        return;
    }
    // Without focus, a one-pixel mid ring goes around a base fill, so the frame's second pixel
    // shows the base colour.
    painter->fillRect(option->rect, palette.mid());
    painter->fillRect(option->rect.adjusted(1, 1, -1, -1), palette.base());
}
