/*
 * Shows a fixed-size About box with the application icon, the product name in a larger bold font,
 * a version line and a web link. The caller fills the three texts through SetProductName,
 * SetVersion and SetWebPage before exec(). Clicking the link goes to OpenWebPage, which opens the
 * QUrl stored by SetWebPage rather than the text of the link. On every show, the box is centred
 * over its parent's top-level window.
 */
#include "app/AboutDlg.h"

#include "ui/resources/ControlIds.h"
#include "ui/widgets/KeyboardAccess.h"
#include "ui/resources/UiResources.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {
// This is the side length in logical pixels. The pixmap below is asked for at the widget's device
// pixel ratio, so a screen at ratio 2 gets a 96x96 image drawn at 48x48.
constexpr int kIconPixels = 48;
} // namespace

AboutDlg::AboutDlg(QWidget* parent)
    : QDialog(parent)
    , productName(new QLabel(this))
    , version(new QLabel(this))
    , link(new QLabel(this))
{
    setWindowTitle(QStringLiteral("About"));
    setObjectName(QStringLiteral("about"));

    auto* icon = new QLabel(this);
    icon->setPixmap(
        ResourceIcon(AppResourceId::kMainFrame).pixmap(QSize(kIconPixels, kIconPixels), devicePixelRatioF()));
    icon->setAlignment(Qt::AlignTop);

    QFont nameFont = productName->font();
    nameFont.setBold(true);
    // A 10-point default font becomes 15 points.
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.5);
    productName->setFont(nameFont);
    productName->setObjectName(QStringLiteral("productName"));
    version->setObjectName(QStringLiteral("version"));
    link->setObjectName(QStringLiteral("webLink"));
    // The link opens the page itself, so that the address can be followed however it was given.
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The href string carried by linkActivated is dropped, because the slot takes no argument.
    connect(link, &QLabel::linkActivated, this, &AboutDlg::OpenWebPage);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ok"));
    GiveStandardButtonsLetters(*buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(16);
    // The icon spans rows 0 to 2 of column 0, beside the three texts. The buttons take row 3
    // across both columns.
    grid->addWidget(icon, 0, 0, 3, 1);
    grid->addWidget(productName, 0, 1);
    grid->addWidget(version, 1, 1);
    grid->addWidget(link, 2, 1);
    grid->addWidget(buttons, 3, 0, 1, 2);
    // The box takes its layout's size hint and cannot be resized by the user. It grows when the
    // setters make the labels longer.
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

void AboutDlg::SetProductName(const QString& name)
{
    productName->setText(name);
}

void AboutDlg::SetVersion(const QString& text)
{
    version->setText(QStringLiteral("Version %1").arg(text));
}

void AboutDlg::SetWebPage(const QUrl& address)
{
    webPage = address;
    // Escaping keeps an '&' or a quote in the address from breaking the href attribute; for
    // example, '&' becomes '&amp;'.
    link->setText(
        QStringLiteral("<a href=\"%1\">Visit the website</a>").arg(address.toString().toHtmlEscaped()));
}

// Qt places a dialog over its parent only roughly; the box is to sit in the middle of the window.
void AboutDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (QWidget* owner = parentWidget()) {
        QRect frame = frameGeometry();
        // The parent may be a child widget, so the box centres on the frame of the whole window
        // that contains it.
        frame.moveCenter(owner->window()->frameGeometry().center());
        move(frame.topLeft());
    }
}

void AboutDlg::OpenWebPage()
{
    QDesktopServices::openUrl(webPage);
}
