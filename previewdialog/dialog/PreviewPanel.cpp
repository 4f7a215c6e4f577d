/*
 * Builds the preview panel's widgets and paints the visible part of a picture owned by the caller.
 * ShowPicture stores the pointer and schedules a repaint; moving the scroll bar schedules one too.
 * The paint event then reads the bar's value afresh and copies the rows from there on, so no
 * scroll position is kept elsewhere.
 */
#include "dialog/PreviewPanel.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The drawing area sits 2 pixels inside the frame's client rectangle and is 5 pixels smaller.
constexpr int AREA_INSET = 2;
// With the inset of 2 before the area, 3 pixels remain after it: 245 - 2 - 240.
constexpr int FRAME_EXTRA = 5;
constexpr int SCROLL_LINE = 1;
constexpr int SCROLL_PAGE = 10;
// The longest information text: three paragraphs of two lines and their gaps.
constexpr int INFORMATION_LINES = 9;

} // namespace

// Copies the visible rows of the picture; the rest of the frame keeps its background.
class CPreviewPanel::PictureArea final : public QWidget {
public:
    PictureArea(QWidget* parent, const QScrollBar& scrollBar)
        : QWidget(parent)
        , m_scrollBar(scrollBar)
    {
    }

    // Not owned; it must stay valid until another picture or null is set.
    const QImage* m_picture = nullptr;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!m_picture)
            return;
        QPainter painter(this);
        // The source rectangle has the widget's own size, so nothing is scaled: at value 100 the
        // rows 100 to 339 show.
        painter.drawImage(QPoint(0, 0), *m_picture, QRect(0, m_scrollBar.value(), width(), height()));
    }

private:
    const QScrollBar& m_scrollBar;
};

CPreviewPanel::CPreviewPanel()
{
    setObjectName(QStringLiteral("PreviewPanel"));
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("PreviewFrame"));
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setLineWidth(1);
    // Read after the style and line width are set, because it follows from them. A border of 1
    // makes the frame 247 pixels each way and puts the area at 3, 3.
    const int border = frame->frameWidth();
    frame->setFixedSize(AREA_WIDTH + FRAME_EXTRA + 2 * border, AREA_HEIGHT + FRAME_EXTRA + 2 * border);

    m_scrollBar = new QScrollBar(Qt::Vertical, this);
    m_scrollBar->setObjectName(QStringLiteral("PreviewScrollBar"));
    m_scrollBar->setSingleStep(SCROLL_LINE);
    m_scrollBar->setPageStep(SCROLL_PAGE);
    m_scrollBar->setFixedHeight(frame->height());
    m_scrollBar->hide();

    // The area holds a reference to the scroll bar, so the bar has to be created first.
    m_area = new PictureArea(frame, *m_scrollBar);
    m_area->setObjectName(QStringLiteral("PreviewArea"));
    m_area->setGeometry(border + AREA_INSET, border + AREA_INSET, AREA_WIDTH, AREA_HEIGHT);
    connect(m_scrollBar, &QScrollBar::valueChanged, m_area, [this] { m_area->update(); });

    m_check = new QCheckBox(this);
    m_check->setObjectName(QStringLiteral("PreviewCheck"));
    m_group = new QGroupBox(this);
    m_group->setObjectName(QStringLiteral("InformationGroup"));
    m_text = new QLabel(m_group);
    m_text->setObjectName(QStringLiteral("InformationText"));
    m_text->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    auto* groupLayout = new QVBoxLayout(m_group);
    groupLayout->addWidget(m_text);

    auto* drawing = new QHBoxLayout;
    drawing->setSpacing(0);
    drawing->addWidget(frame);
    drawing->addWidget(m_scrollBar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(drawing);
    layout->addWidget(m_check);
    layout->addWidget(m_group);
    // Room for the scroll bar whether it shows or not, and for the information's lines.
    m_scrollBar->setFixedWidth(m_scrollBar->sizeHint().width());
    m_text->setMinimumHeight(INFORMATION_LINES * m_text->fontMetrics().lineSpacing());
}

QSize CPreviewPanel::sizeHint() const
{
    // Qt's layouts leave hidden widgets out of their size, so this hint lacks the scroll bar while
    // it is hidden. The width is therefore also added up by hand from frame, bar and margins, and
    // the larger one counts; the panel keeps its width when the bar appears.
    const QSize laid = QWidget::sizeHint();
    const int drawingWidth = m_area->parentWidget()->width() + m_scrollBar->width();
    return {std::max(laid.width(), drawingWidth + layout()->contentsMargins().left() + layout()->contentsMargins().right()),
        laid.height()};
}

CPreviewPanel::~CPreviewPanel() = default;

void CPreviewPanel::ShowPicture(const QImage* picture)
{
    m_area->m_picture = picture;
    // Updates even for the same pointer, since the pixels behind it may have been redrawn.
    m_area->update();
}

QWidget& CPreviewPanel::Area() const { return *m_area; }
