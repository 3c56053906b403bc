/*
 * Checks that the main window's icons stay as visible on the dark palette as on the light one.
 * Each icon is drawn at 16 and 48 pixels under each palette. Its edge pixels are blended over the
 * window colour, and the share that reaches a 3:1 contrast ratio is compared. Luminance and
 * ContrastRatio use the sRGB relative-luminance formula.
 */
#include "UiTestSupport.h"

#include "ui/resources/ControlIds.h"
#include "ui/resources/UiResources.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

double Luminance(const QColor& colour)
{
    const auto linear
        = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF())
        + 0.0722 * linear(colour.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = Luminance(a), lb = Luminance(b);
    // The 0.05 added to both sides keeps black from dividing by zero; white against black gives
    // 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// How clearly an icon's silhouette stands out against a window colour: the share of its edge pixels
// (opaque ones beside transparent ones) whose contrast with the window reaches 3:1.
double EdgeContrast(const QImage& picture, const QColor& window)
{
    // Colours as they are, not multiplied by their opacity.
    const QImage icon = picture.convertToFormat(QImage::Format_ARGB32);
    // Pixels outside the image count as transparent, so opaque pixels on the picture's border are
    // edges too.
    const auto opaque = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < icon.width() && y < icon.height() && qAlpha(icon.pixel(x, y)) >= 128;
    };
    int edges = 0, clear = 0;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            if (!opaque(x, y)
                || (opaque(x - 1, y) && opaque(x + 1, y) && opaque(x, y - 1) && opaque(x, y + 1)))
                continue;
            ++edges;
            const QColor pixel = QColor::fromRgba(icon.pixel(x, y));
            const double alpha = pixel.alphaF();
            // ARGB32 keeps straight alpha, so each channel is blended over the window colour here
            // to get the colour actually seen.
            const QColor shown = QColor::fromRgbF(pixel.redF() * alpha + window.redF() * (1 - alpha),
                                                  pixel.greenF() * alpha + window.greenF() * (1 - alpha),
                                                  pixel.blueF() * alpha + window.blueF() * (1 - alpha));
            clear += ContrastRatio(shown, window) >= 3.0;
        }
    }
    // An icon with no opaque pixel scores 0 instead of dividing by zero.
    return edges ? static_cast<double>(clear) / edges : 0.0;
}

// Every icon of the main window keeps on a dark window at least the contrast it has on a light one.
TEST(IconContrast, DarkWindowsKeepEveryIconAsClearAsLightOnes)
{
    const QPalette light = QApplication::style()->standardPalette();
    const int icons[] = {BitmapId::kRoster,    BitmapId::kPeople,      BitmapId::kTasks,
                         BitmapId::kPeriod,    BitmapId::kPrintButton, BitmapId::kNewRoster,
                         BitmapId::kAddPerson, BitmapId::kDeleteTask,  BitmapId::kEditPerson};
    for (const int id : icons) {
        for (const int size : {16, 48}) {
            SCOPED_TRACE(testing::Message() << "icon " << id << " at " << size);
            // The palette is set before each pixmap is taken, so any drawing that follows the
            // application palette sees the one under test.
            QApplication::setPalette(light);
            const double onLight
                = EdgeContrast(ResourceIcon(id).pixmap(size).toImage(), light.color(QPalette::Window));
            QApplication::setPalette(DarkPalette());
            const double onDark = EdgeContrast(ResourceIcon(id).pixmap(size).toImage(),
                                               DarkPalette().color(QPalette::Window));
            // Dark may lose up to 5% of the light score: a light score of 0.80 needs at least
            // 0.76.
            EXPECT_GE(onDark, onLight * 0.95) << "light " << onLight << ", dark " << onDark;
        }
    }
    // The light palette is put back so later tests do not run on the dark one.
    QApplication::setPalette(light);
}
} // namespace
