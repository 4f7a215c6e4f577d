/*
 * Shows the model by deleting its child widgets and building new ones from the visible elements at
 * each change notice. The constructor hands the model the rebuild and the width measure, and the
 * destructor takes them back, so the model must outlive the widget. The context menu changes only
 * the model, whose notice then rebuilds the row.
 */
#include "desktop/StatusBarWidget.h"

#include "desktop/ContextMenu.h"
#include "desktop/QtText.h"
#include "desktop/StatusBar.h"

#include <QContextMenuEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

namespace platform {

namespace {

constexpr int TEXT_MARGIN = 12;
constexpr int PROGRESS_WIDTH = 120;
constexpr int SPACING = 4;

} // namespace

StatusBarWidget::StatusBarWidget(StatusBar& bar, QWidget* parent)
    : QWidget(parent)
    , m_bar(bar)
{
    setObjectName("StatusBar");
    setAttribute(Qt::WA_StyledBackground);
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(4, 1, 4, 1);
    m_layout->setSpacing(SPACING);
    // The bar has room for one listener and one measure, so a second widget on the same bar would
    // replace both.
    m_bar.setChangeListener([this] { rebuild(); });
    m_bar.setMeasure([this](const StatusBar&, int width) { return freeWidth(width); });
    rebuild();
}

StatusBarWidget::~StatusBarWidget()
{
    // Both functions capture this and would otherwise be called on a destroyed widget.
    m_bar.setChangeListener({});
    m_bar.setMeasure({});
}

void StatusBarWidget::rebuild()
{
    // takeAt hands the item over to the caller, so it is deleted here along with its widget; the
    // closing stretch has a null widget, which delete ignores.
    while (QLayoutItem* item = m_layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const StatusElement& element : m_bar.elements()) {
        if (!element.visible)
            continue;
        switch (element.kind) {
        case StatusElement::Kind::Separator: {
            auto* line = new QFrame(this);
            line->setObjectName("StatusSeparator");
            line->setFrameShape(QFrame::VLine);
            m_layout->addWidget(line);
            break;
        }
        case StatusElement::Kind::Progress: {
            auto* progress = new QProgressBar(this);
            progress->setTextVisible(false);
            progress->setFixedWidth(element.width > 0 ? element.width : PROGRESS_WIDTH);
            if (element.height > 0)
                progress->setFixedHeight(element.height);
            progress->setRange(element.minimum, element.maximum);
            progress->setValue(element.position);
            m_layout->addWidget(progress);
            break;
        }
        case StatusElement::Kind::Text: {
            auto* label = new QLabel(toQString(element.text), this);
            label->setObjectName("StatusPane");
            label->setToolTip(toQString(element.label));
            // The minimum keeps the elements after this one in place while shorter texts come and
            // go: a widest text of 80 pixels reserves 92. A longer text still widens the label.
            const int widest = label->fontMetrics().horizontalAdvance(toQString(element.widestText));
            label->setMinimumWidth(widest + TEXT_MARGIN);
            m_layout->addWidget(label);
            break;
        }
        }
    }
    // Takes up the spare width, so the elements stay packed at the start of the row.
    m_layout->addStretch(1);
}

int StatusBarWidget::freeWidth(int barWidth) const
{
    const QMargins margins = m_layout->contentsMargins();
    int used = margins.left() + margins.right();
    for (int i = 0; i < m_layout->count(); ++i) {
        // The larger of hint and minimum counts, so a short text still uses its reserved width.
        // Margins of 8, two widgets of 100 and three items with the stretch use 8 + 200 + 12 =
        // 220; a bar of 500 leaves 280.
        if (QWidget* widget = m_layout->itemAt(i)->widget())
            used += widget->sizeHint().width() > widget->minimumWidth() ? widget->sizeHint().width() : widget->minimumWidth();
        used += SPACING;
    }
    return barWidth > used ? barWidth - used : 0;
}

void StatusBarWidget::contextMenuEvent(QContextMenuEvent* event)
{
    std::vector<MenuItem> items;
    for (const StatusElement& element : m_bar.elements()) {
        // Hidden elements stay listed so that they can be shown again; texts without a label are
        // left out.
        if (element.kind == StatusElement::Kind::Text && !element.label.empty())
            items.push_back({element.id, element.label, false, element.visible});
    }
    const UINT chosen = showContextMenu(0, ContextMenu(std::move(items)), {event->globalPos().x(), event->globalPos().y()});
    // 0 counts as no choice. The element is looked up after the menu returns, so an id the bar no
    // longer holds is passed over.
    if (const StatusElement* element = chosen ? m_bar.find(chosen) : nullptr)
        m_bar.setElementVisible(chosen, !element->visible);
}

} // namespace platform
