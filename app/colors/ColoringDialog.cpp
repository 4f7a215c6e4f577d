/*
 * Wraps Qt's colour picker as a child page above the dialog's own OK and Cancel buttons. The
 * constructor sizes the dialog to the picker plus a button band, run enlarges it and starts it,
 * and each resize lays out both parts through OnSize. The chosen colour lives in the picker, so
 * GetColor also works after the dialog has closed.
 */
#include "colors/ColoringDialog.h"

#include "desktop/DialogRunner.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QResizeEvent>

namespace {

constexpr int MARGIN = 8;

} // namespace

CColoringDialog::CColoringDialog(COLORREF color, QWidget* parent)
    : QDialog(parent)
    , m_pages(new QColorDialog(this))
    , m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setObjectName(QStringLiteral("ColoringDialog"));
    setSizeGripEnabled(true);
    // A QColorDialog is a window of its own by default; this makes it an ordinary child that can
    // be placed inside.
    m_pages->setWindowFlags(Qt::Widget);
    // A native dialog could not be embedded, and the buttons come from m_buttons.
    m_pages->setOptions(QColorDialog::NoButtons | QColorDialog::DontUseNativeDialog);
    m_pages->setCurrentColor(QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    const QSize pages = m_pages->sizeHint();
    m_pages->setGeometry(0, 0, pages.width(), pages.height());
    resize(pages.width(), pages.height() + BUTTON_BAND);
}

int CColoringDialog::run()
{
    OnInitDialog();
    return platform::runDialog(*this);
}

void CColoringDialog::OnInitDialog() { resize(width() + GROW_WIDTH, height() + GROW_HEIGHT); }

COLORREF CColoringDialog::GetColor() const
{
    const QColor c = m_pages->currentColor();
    return RGB(BYTE(c.red()), BYTE(c.green()), BYTE(c.blue()));
}

void CColoringDialog::OnSize(int width, int height)
{
    const QSize buttons = m_buttons->sizeHint();
    m_buttons->setGeometry(width - buttons.width() - MARGIN, height - BUTTON_BAND + (BUTTON_BAND - buttons.height()) / 2,
        buttons.width(), buttons.height());
    // Below this width the pages keep their last size, while the buttons have already moved.
    if (width < MIN_SIZING_WIDTH)
        return;
    const QRect pages = m_pages->geometry();
    m_pages->setGeometry(pages.left(), pages.top(), pages.width(), height - pages.top() - BUTTON_BAND);
}

void CColoringDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    OnSize(event->size().width(), event->size().height());
}
