/*
 * Carries the PrintContext drawing calls out on a QPainter. Fonts and pens given as print values
 * become Qt ones, with the painter's own font and pen, taken at construction, standing in for zero
 * sizes. MoveTo only stores a position that LineTo draws from and then advances. The static
 * helpers build the metrics a context is made with: page less margins for paged devices, the whole
 * surface otherwise.
 */
#include "print/PainterPrintContext.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <utility>

// The painter's font and pen at this moment are what a zero-height font or zero-width pen selects
// back.
PainterPrintContext::PainterPrintContext(QPainter& painter, const PrintDeviceMetrics& metrics)
    : painter(painter)
    , metrics(metrics)
    , deviceFont(painter.font())
    , devicePen(painter.pen())
{
}

PrintDeviceMetrics PainterPrintContext::PrinterMetrics(const QPrinter& printer)
{
    return PageMetrics(printer, printer.resolution());
}

PrintDeviceMetrics PainterPrintContext::PageMetrics(const QPagedPaintDevice& device, int resolution)
{
    // The page less its margins, in device pixels at the given resolution.
    const QRect printable = device.pageLayout().paintRectPixels(resolution);
    return PrintDeviceMetrics{device.logicalDpiX(), device.logicalDpiY(), printable.x(),
                              printable.y(),        printable.width(),    printable.height()};
}

PrintDeviceMetrics PainterPrintContext::PaintDeviceMetrics(const QPaintDevice& device)
{
    return PrintDeviceMetrics{device.logicalDpiX(), device.logicalDpiY(), 0, 0,
                              device.width(),       device.height()};
}

QFont PainterPrintContext::ToQFont(const PrintFont& font)
{
    QFont result = QGuiApplication::font();
    result.setFamily(QString::fromStdWString(font.face));
    result.setWeight(static_cast<QFont::Weight>(font.weight));
    // Qt sizes a font by its em, the height asked for is the whole character cell, ascent and
    // descent together: scale the em by what the cell of a trial size turns out to be.
    result.setPixelSize(font.height);
    const QFontMetricsF trial(result);
    const qreal cell = trial.ascent() + trial.descent();
    // A zero cell keeps the trial size.
    if (cell > 0)
        result.setPixelSize(std::max(1, qRound(font.height * font.height / cell)));
    return result;
}

PrintSize PainterPrintContext::TextExtent(const std::wstring& text) const
{
    // Measured against the device, so widths follow the printer's resolution, not the screen's.
    const QFontMetrics measure(painter.font(), painter.device());
    return PrintSize{measure.horizontalAdvance(QString::fromStdWString(text)), measure.height()};
}

PrintFont PainterPrintContext::SelectFont(const PrintFont& selected)
{
    painter.setFont(selected.height > 0 ? ToQFont(selected) : deviceFont);
    // Returns the PrintFont selected before, so a caller can restore it.
    return std::exchange(font, selected);
}

PrintPen PainterPrintContext::SelectPen(const PrintPen& selected)
{
    // A width of zero or less goes back to the painter's original pen.
    painter.setPen(selected.width > 0
                       ? QPen(Qt::black, selected.width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin)
                       : devicePen);
    return std::exchange(pen, selected);
}

void PainterPrintContext::SetTransparentBackground()
{
    painter.setBackgroundMode(Qt::TransparentMode);
}

void PainterPrintContext::MoveTo(int x, int y)
{
    position = QPoint(x, y);
}

void PainterPrintContext::LineTo(int x, int y)
{
    const QPoint to(x, y);
    // From the last MoveTo or LineTo point, (0,0) before any.
    painter.drawLine(position, to);
    position = to;
}

void PainterPrintContext::DrawTextLine(const std::wstring& text, const PrintRect& rect, TextAlign align)
{
    const int horizontal = align == TextAlign::Centre ? Qt::AlignHCenter : Qt::AlignLeft;
    // Qt cuts the text off at the rectangle's edges unless told otherwise.
    painter.drawText(QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top),
                     horizontal | Qt::AlignVCenter | Qt::TextSingleLine, QString::fromStdWString(text));
}
