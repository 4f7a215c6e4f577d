/*
 * Keeps a QComboBox in step with a ComboModel, which holds the truth about the entries and the
 * current one. Each change goes to the model first and is then copied to the box. A choice made in
 * the box takes the opposite way, through choose, and is the only one that can reach the model's
 * change notice. While the code itself alters the box, m_syncing keeps the box's signal from
 * counting as a choice.
 */
#include "desktop/ComboBox.h"

#include "desktop/ImageList.h"
#include "desktop/QtText.h"
#include "desktop/SystemColors.h"
#include "desktop/WindowSurface.h"

#include <QComboBox>
#include <QIcon>
#include <QPixmap>
#include <QWidget>

#include <algorithm>

namespace platform {

ComboBox::ComboBox(Window* parent)
    : Window(parent)
    , m_box(new QComboBox(&widget()))
{
    m_box->setEditable(false);
    QObject::connect(m_box, &QComboBox::activated, [this](int index) {
        if (!m_syncing)
            choose(index);
    });
}

ComboBox::~ComboBox() = default;

void ComboBox::setImages(const ImageList* images)
{
    m_images = images;
    // The entries already shown need their icons again from the new list, or none when it is null.
    for (int i = 0; i < m_model.count(); ++i)
        show(i);
}

int ComboBox::insert(int index, ComboEntry entry)
{
    const int at = m_model.insert(index, std::move(entry));
    m_syncing = true;
    // The item goes in empty at the index the model settled on, and show then fills in its text
    // and icon.
    m_box->insertItem(at, QString());
    m_syncing = false;
    show(at);
    // QComboBox selects an item by itself when the first one is inserted; this puts back the
    // model's current entry, which may be none.
    showCurrent();
    return at;
}

bool ComboBox::remove(int index)
{
    if (!m_model.remove(index))
        return false;
    m_syncing = true;
    m_box->removeItem(index);
    m_syncing = false;
    showCurrent();
    return true;
}

void ComboBox::clear()
{
    m_model.clear();
    m_syncing = true;
    m_box->clear();
    m_syncing = false;
}

bool ComboBox::setCurrent(int index)
{
    const bool done = m_model.setCurrent(index);
    showCurrent();
    return done;
}

void ComboBox::choose(int index)
{
    m_model.choose(index);
    showCurrent();
}

void ComboBox::onSize(int width, int height) { m_box->setGeometry(0, 0, width, height); }

void ComboBox::onPaint(WindowSurface& dc)
{
    dc.fillRect({0, 0, dc.width(), dc.height()}, systemColor(SystemColor::ButtonFace));
}

void ComboBox::show(int index)
{
    // The indent is turned into spaces by pixel width: indent 2 is 20 pixels, which makes 5 spaces
    // of 4 pixels. The minimum of 1 guards the division against a font whose space has no width.
    const ComboEntry* e = m_model.entry(index);
    if (!e)
        return;
    // The indent shows as leading space in the list.
    const QString text = QString(e->indent * INDENT_STEP / std::max(m_box->fontMetrics().horizontalAdvance(u' '), 1), u' ')
        + toQString(e->text);
    m_box->setItemText(index, text);
    const QImage picture = m_images ? m_images->image(e->image) : QImage();
    m_box->setItemIcon(index, picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture)));
    if (m_images)
        m_box->setIconSize(QSize(m_images->width(), m_images->height()));
}

void ComboBox::showCurrent()
{
    m_syncing = true;
    // The model's -1 for no current entry is also what QComboBox takes to show none.
    m_box->setCurrentIndex(m_model.current());
    m_syncing = false;
}

} // namespace platform
