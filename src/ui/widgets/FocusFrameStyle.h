#pragma once

#include <QProxyStyle>

// The desktop's own style, with the frame of a list that has the keys drawn two pixels wide in the
// palette's highlight colour, and one pixel wide in its mid colour otherwise: the form's three lists
// look alike with or without the keys. Given to the lists it is meant for, not to the application.
class FocusFrameStyle : public QProxyStyle {
    Q_OBJECT

public:
    explicit FocusFrameStyle(QObject* parent);

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};
