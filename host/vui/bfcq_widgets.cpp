/*
 * Sets up thin layers over Qt widgets and a few helpers for cursor, icons, addresses and title
 * width. The widgets do their work in their constructors and leave the rest to Qt, while the wait
 * cursor keeps a flag that pairs its calls. The code relies on a running QApplication.
 */
#include "bfcq_widgets.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLayout>
#include <QMessageBox>
#include <QRegularExpressionValidator>
#include <QStyle>

#include <algorithm>

BFCQ_DIALOG::BFCQ_DIALOG(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {}

BFCQ_TREE_VIEW::BFCQ_TREE_VIEW(QWidget* parent, unsigned int style_flags) : QTreeView(parent), m_style_flags(style_flags) {}

BFCQ_HEX_EDIT::BFCQ_HEX_EDIT(int digits, QWidget* parent) : QLineEdit(parent)
{
    // At least one digit, so a zero or negative count still gives a valid pattern. With 8 the
    // pattern takes "FFFFFFFF" and "0xFFFFFFFF", and the length limit is 10.
    digits = std::max(digits, 1);
    const QRegularExpression hex(QString("(0x)?[0-9A-Fa-f]{0,%1}").arg(digits));
    setValidator(new QRegularExpressionValidator(hex, this));
    setMaxLength(digits + 2);
}

BFCQ_BUSY_DLG::BFCQ_BUSY_DLG(const char* message, const char* title, QWidget* parent)
    : QProgressDialog(QString::fromUtf8(message ? message : ""), QString(), 0, 0, parent)
{
    setObjectName("bfcq_busy_dlg");
    setWindowTitle(QString::fromUtf8(title ? title : ""));
    setWindowModality(Qt::NonModal);
    // Auto-close and auto-reset stay off so that a progress value cannot hide the box while its
    // owner is still busy.
    setAutoClose(false);
    setAutoReset(false);
    setMinimumDuration(0);
    show();
}

BFCQ_WAIT_CURSOR::BFCQ_WAIT_CURSOR(bool start)
{
    if (start)
        begin();
}

BFCQ_WAIT_CURSOR::~BFCQ_WAIT_CURSOR()
{
    end();
}

void BFCQ_WAIT_CURSOR::begin()
{
    // Qt stacks override cursors, so a second push would need a second restore; the flag allows
    // one push per object.
    if (m_on)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_on = true;
}

void BFCQ_WAIT_CURSOR::end()
{
    if (!m_on)
        return;
    QApplication::restoreOverrideCursor();
    m_on = false;
}

QIcon bfcq_get_icon(BFCQ_ICON_ENUM icon)
{
    QStyle* style = QApplication::style();
    switch (icon)
    {
    case BFCQ_ICON_KEY_ENTRY:
        return style->standardIcon(QStyle::SP_DialogApplyButton);
    case BFCQ_ICON_PROPERTIES:
        return style->standardIcon(QStyle::SP_FileDialogDetailedView);
    case BFCQ_ICON_USER_GUIDE:
        return style->standardIcon(QStyle::SP_DialogHelpButton);
    }
    return QIcon();
}

bool bfcq_open_address(const QUrl& address)
{
    if (QDesktopServices::openUrl(address))
        return true;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Orvanta"),
                    QApplication::translate("bfcq", "No program is set to open %1. Open it in a program of your choice.")
                        .arg(address.toString()),
                    QMessageBox::Ok);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    box.exec();
    return false;
}

void bfcq_fit_window_title(QDialog& dialog)
{
    // The title bar's icon, its buttons (close, and on some desktops help and others) and margins.
    constexpr int TITLE_BAR_ALLOWANCE = 120;
    QLayout* layout = dialog.layout();
    if (layout == nullptr)
        return;
    const int wanted = dialog.fontMetrics().horizontalAdvance(dialog.windowTitle()) + TITLE_BAR_ALLOWANCE;
    // Through the layout, which sets the size of a fixed-size dialog itself.
    const QMargins margins = layout->contentsMargins();
    // With a title of 200 pixels and side margins of 11 each, wanted is 320 and the spacer 298, so
    // spacer and margins together need 320. The layout owns the spacer; each further call would
    // add another.
    layout->addItem(new QSpacerItem(wanted - margins.left() - margins.right(), 0, QSizePolicy::Minimum, QSizePolicy::Fixed));
}
