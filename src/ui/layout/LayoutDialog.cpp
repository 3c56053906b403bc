/*
 * A dialog that is its own layout manager, shows the main frame's icon and passes each new size to
 * the layout.
 */
#include "ui/layout/LayoutDialog.h"

#include "ui/resources/ControlIds.h"
#include "ui/resources/UiResources.h"

#include <QResizeEvent>

LayoutDialog::LayoutDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , LayoutMgr(this)
{
    setWindowIcon(ResourceIcon(AppResourceId::kMainFrame));
}

void LayoutDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // This comes after the base handler, so the new size is in place.
    OnResize(event->size());
}
