/*
 * Turns the ribbon model into Qt widgets and passes the user's actions back to it by command id.
 * The model's change listener drives the display: a layout change goes through rebuild, which
 * refills the menus, tabs and page, while a state change just runs the refresher closures gathered
 * during the last rebuild. Those closures hold raw widget pointers and references to model
 * elements, so they must be dropped before the page's widgets go, and the model must outlive the
 * bar.
 */
#include "desktop/RibbonBar.h"

#include "desktop/QtText.h"
#include "desktop/Ribbon.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace platform {

namespace {

constexpr int LARGE_ICON = 32;
constexpr int SMALL_ICON = 16;
// Small elements stack this many to a column.
constexpr int SMALL_ROWS = 3;
// A gallery shows this many items side by side and scrolls to the rest.
constexpr int GALLERY_VISIBLE_ITEMS = 8;
// Added once to the width and once to the height of an item, so it is the total of both sides: a
// 48 by 32 picture gets a 52 by 36 button.
constexpr int GALLERY_ITEM_MARGIN = 4;
// Counted per side, so the gallery's size grows by twice this.
constexpr int GALLERY_BORDER = 2;

// A plain icon of our own for an element without a picture: a rounded square with the first
// letter of its text.
QIcon PlainIcon(const std::u16string& text, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0x3C, 0x5A, 0x82));
    painter.setBrush(QColor(0xDC, 0xE6, 0xF2));
    // The half-pixel inset keeps a one-pixel outline inside the image: at size 16 the rectangle
    // runs from 0.5 to 15.5.
    painter.drawRoundedRect(QRectF(0.5, 0.5, size - 1.0, size - 1.0), size / 6.0, size / 6.0);
    QFont font = painter.font();
    // Scales with the icon: 20 pixels for a large one, 10 for a small one.
    font.setPixelSize(size * 5 / 8);
    font.setBold(true);
    painter.setFont(font);
    // An empty text leaves the square blank.
    const QString letter = text.empty() ? QString() : toQString(text).left(1).toUpper();
    painter.drawText(image.rect(), Qt::AlignCenter, letter);
    return QIcon(QPixmap::fromImage(image));
}

QIcon ElementIcon(const RibbonElement& element, int size)
{
    if (!element.picture().isNull())
        return QIcon(QPixmap::fromImage(element.picture()));
    return PlainIcon(element.text(), size);
}

// Applies the part of a state that every stateful widget shares. Check marks differ by widget, so
// the refreshers set those themselves.
void ApplyState(QWidget& widget, const CommandState& state)
{
    widget.setEnabled(state.enabled);
}

} // namespace

RibbonBar::RibbonBar(Ribbon& ribbon, QWidget* parent)
    : QWidget(parent)
    , m_ribbon(ribbon)
{
    setObjectName("Ribbon");
    setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Needs the vertical layout installed above, and runs before the page is added so that the tab
    // row sits on top.
    buildTabRow();
    m_page = new QFrame(this);
    m_page->setObjectName("RibbonPage");
    m_page->setAttribute(Qt::WA_StyledBackground);
    m_panels = new QHBoxLayout(m_page);
    m_panels->setContentsMargins(4, 3, 4, 3);
    m_panels->setSpacing(4);
    layout->addWidget(m_page);
    // The model keeps a single listener, so setting this one replaces any earlier one. It captures
    // this bar, which is why the destructor has to clear it.
    m_ribbon.setChangeListener([this](bool layoutChanged) {
        if (layoutChanged)
            rebuild();
        else
            refreshStates();
    });
    // The first build comes last because it uses the tab row, the page and the panel layout made
    // above.
    rebuild();
}

RibbonBar::~RibbonBar()
{
    // Without this, a later change in the model would call into a destroyed widget.
    m_ribbon.setChangeListener({});
}

void RibbonBar::buildTabRow()
{
    auto* row = new QWidget(this);
    row->setObjectName("RibbonTabRow");
    row->setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(2, 2, 2, 0);
    layout->setSpacing(2);

    m_applicationButton = new QToolButton(row);
    m_applicationButton->setObjectName("ApplicationButton");
    m_applicationButton->setPopupMode(QToolButton::InstantPopup);
    // A tool button does not own the menu set on it, so the menu is made its child to be freed
    // with it. The menu stays for the bar's lifetime and rebuild only refills it.
    m_applicationButton->setMenu(new QMenu(m_applicationButton));
    layout->addWidget(m_applicationButton);

    m_tabs = new QTabBar(row);
    m_tabs->setObjectName("RibbonTabs");
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    // The page is built again after the tab bar's signal, not inside it.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int tab) {
        // Adding and removing tabs during a rebuild also emits this signal, and the flag keeps
        // those changes from reaching the model as if the user had chosen a tab. A negative index
        // arrives when the last tab goes.
        if (m_building || tab < 0 || tab >= int(m_tabCategories.size()))
            return;
        // Looked up now and captured by value, because the table may have been refilled by the
        // time the queued call runs. The preview tab maps to -1, which the model rejects as a
        // missing category.
        const int category = m_tabCategories[std::size_t(tab)];
        // Activating a category can lead to a rebuild that removes all the tabs. Queuing lets the
        // tab bar finish its own handling first, and naming this bar as the context drops the call
        // if the bar is destroyed meanwhile.
        QMetaObject::invokeMethod(this, [this, category] { m_ribbon.setActiveCategory(category); }, Qt::QueuedConnection);
    });
    layout->addWidget(m_tabs);
    layout->addStretch(1);

    m_tabMenuButton = new QToolButton(row);
    m_tabMenuButton->setObjectName("RibbonTabMenu");
    m_tabMenuButton->setPopupMode(QToolButton::InstantPopup);
    m_tabMenuButton->setMenu(new QMenu(m_tabMenuButton));
    layout->addWidget(m_tabMenuButton);

    m_helpButton = new QToolButton(row);
    m_helpButton->setObjectName("RibbonHelp");
    m_helpButton->setText("?");
    // The command is read at the click, so a new help id works at once; the button's visibility
    // follows at the next rebuild.
    connect(m_helpButton, &QToolButton::clicked, this, [this] { m_ribbon.click(m_ribbon.helpCommand()); });
    layout->addWidget(m_helpButton);

    // The cast relies on the constructor having installed a QVBoxLayout on the bar.
    static_cast<QVBoxLayout*>(this->layout())->addWidget(row);
}

// Appends to the menu and recurses for submenus; callers that reuse a menu clear it first. Item
// states are copied into the actions at this point.
void RibbonBar::fillMenu(QMenu& menu, const std::vector<RibbonMenuItem>& items)
{
    for (const RibbonMenuItem& item : items) {
        // An item with neither a command nor a submenu stands for a separator, whatever its text.
        if (item.id == 0 && item.submenu.empty()) {
            menu.addSeparator();
            continue;
        }
        // A submenu takes precedence over the item's own id: such an entry opens its children and
        // is not connected to a command.
        if (!item.submenu.empty()) {
            QMenu* sub = menu.addMenu(toQString(item.text));
            fillMenu(*sub, item.submenu);
            continue;
        }
        QAction* action = menu.addAction(toQString(item.text));
        action->setEnabled(item.state.enabled);
        // Made checkable just when marked, so an ordinary command shows no empty check box.
        action->setCheckable(item.state.checked || item.state.radio);
        action->setChecked(item.state.checked || item.state.radio);
        // Copied because the action can outlive the vector the item came from.
        const UINT id = item.id;
        connect(action, &QAction::triggered, this, [this, id] { m_ribbon.click(id); });
    }
}

// Brings every widget in line with the model. The tab row's buttons and menus are kept and
// refilled, while tabs and panels are discarded and made again. The building flag covers the whole
// span in which tabs change.
void RibbonBar::rebuild()
{
    m_building = true;
    // The old closures point at widgets deleted further down, so they go first.
    m_refreshers.clear();

    const bool asTab = m_ribbon.applicationButtonAsTab();
    m_applicationButton->setProperty("asTab", asTab);
    m_applicationButton->setText(toQString(m_ribbon.applicationButtonText()));
    QMenu* applicationMenu = m_applicationButton->menu();
    applicationMenu->clear();
    fillMenu(*applicationMenu, m_ribbon.applicationMenu());
    // The recent files appear under their label; with an empty label the whole list is left out.
    if (!m_ribbon.recentFilesLabel().empty()) {
        applicationMenu->addSeparator();
        applicationMenu->addSection(toQString(m_ribbon.recentFilesLabel()));
        // Ids follow the list position, matching the model's numbering: the third file gets
        // RECENT_FILE_FIRST_ID + 2.
        UINT id = Ribbon::RECENT_FILE_FIRST_ID;
        for (const std::u16string& file : m_ribbon.recentFiles()) {
            QAction* action = applicationMenu->addAction(toQString(file));
            connect(action, &QAction::triggered, this, [this, id] { m_ribbon.click(id); });
            ++id;
        }
    }
    m_tabMenuButton->setText(toQString(m_ribbon.tabMenuTitle()));
    m_tabMenuButton->menu()->clear();
    fillMenu(*m_tabMenuButton->menu(), m_ribbon.tabMenu());
    m_tabMenuButton->setVisible(!m_ribbon.tabMenu().empty());
    m_helpButton->setVisible(m_ribbon.helpCommand() != 0);
    // Re-style the button whose property changed.
    m_applicationButton->style()->unpolish(m_applicationButton);
    m_applicationButton->style()->polish(m_applicationButton);

    while (m_tabs->count() > 0)
        m_tabs->removeTab(0);
    // Holds one category index per tab, in tab order. With categories 0, 1 and 2 and number 1
    // hidden, tabs 0 and 1 map to 0 and 2.
    m_tabCategories.clear();
    const RibbonCategory* shown = nullptr;
    if (m_ribbon.isPrintPreview()) {
        shown = &m_ribbon.previewCategory();
        m_tabs->addTab(toQString(shown->name));
        // The preview category lies outside the model's indexed list, so -1 keeps the table in
        // step with the tabs. As the first tab added to an empty bar, it becomes current by
        // itself.
        m_tabCategories.push_back(-1);
    }
    for (int i = 0; i < m_ribbon.categoryCount(); ++i) {
        const RibbonCategory* category = m_ribbon.category(i);
        if (!category->visible)
            continue;
        const int tab = m_tabs->addTab(toQString(category->name));
        if (category->contextId != 0)
            m_tabs->setTabTextColor(tab, QColor(0xB0, 0x60, 0x10));
        m_tabCategories.push_back(i);
        if (i == m_ribbon.activeCategory()) {
            m_tabs->setCurrentIndex(tab);
            shown = category;
        }
    }

    // Taking an item out of the layout passes it to the caller, and its widget must be deleted
    // separately. The trailing stretch has no widget, so that delete gets null and does nothing.
    while (QLayoutItem* item = m_panels->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const bool collapsed = m_ribbon.isMinimized() || m_ribbon.isHidden();
    // Minimizing hides the page and leaves the tab row; hiding the ribbon hides the whole bar. In
    // both cases no page is built, so there are no refreshers until the next rebuild.
    m_page->setVisible(!collapsed && shown != nullptr);
    setVisible(!m_ribbon.isHidden());
    if (shown && !collapsed)
        buildPage(*shown);
    m_building = false;
    // New widgets carry no enabled or checked state until their refreshers have run.
    refreshStates();
}

// Lays out each panel from left to right. Large buttons and galleries stand alone, and small
// elements fill columns: small, small, large, small gives a column of two, the large one, then a
// new column. Four small ones in a row split into three and one.
void RibbonBar::buildPage(const RibbonCategory& category)
{
    for (const RibbonPanel& panel : category.panels) {
        auto* frame = new QFrame(m_page);
        frame->setObjectName("RibbonPanel");
        frame->setAttribute(Qt::WA_StyledBackground);
        auto* outer = new QVBoxLayout(frame);
        outer->setContentsMargins(3, 3, 3, 1);
        outer->setSpacing(1);
        auto* content = new QHBoxLayout;
        content->setSpacing(2);
        outer->addLayout(content, 1);
        QVBoxLayout* column = nullptr;
        int rows = 0;
        for (const auto& element : panel.elements) {
            QWidget* widget = makeElement(*element, frame);
            const bool large = element->kind() == RibbonKind::LargeButton || element->kind() == RibbonKind::Gallery;
            if (large) {
                content->addWidget(widget);
                // Ends the current column, so a small element after this one starts to its right
                // instead of joining the column on its left.
                column = nullptr;
                continue;
            }
            if (!column || rows == SMALL_ROWS) {
                column = new QVBoxLayout;
                column->setSpacing(1);
                content->addLayout(column);
                rows = 0;
            }
            column->addWidget(widget);
            ++rows;
        }
        auto* title = new QLabel(toQString(panel.title), frame);
        title->setObjectName("RibbonPanelTitle");
        title->setAlignment(Qt::AlignCenter);
        outer->addWidget(title);
        m_panels->addWidget(frame);
    }
    // Takes up the spare width, keeping the panels together at the left.
    m_panels->addStretch(1);
}

// Makes the widget for one element, connects it to the model by id and, where it has changing
// state, adds a refresher. The refresher keeps a reference to the element, which stays at its
// address because the panel holds it by unique_ptr.
QWidget* RibbonBar::makeElement(RibbonElement& element, QWidget* parent)
{
    const UINT id = element.id();
    switch (element.kind()) {
    case RibbonKind::Gallery:
        return makeGallery(element, parent);
    case RibbonKind::EditBox:
        return makeEditBox(element, parent);
    // Adds no refresher, so a label shows the text it had at the last rebuild.
    case RibbonKind::Label: {
        auto* label = new QLabel(toQString(element.text()), parent);
        label->setObjectName("RibbonLabel");
        return label;
    }
    case RibbonKind::CheckBox: {
        auto* box = new QCheckBox(toQString(element.text()), parent);
        // The clicked signal comes from the user's action and not from setChecked, so the
        // refresher below cannot trigger the command.
        connect(box, &QCheckBox::clicked, this, [this, id] { m_ribbon.click(id); });
        m_refreshers.push_back([box, &element] {
            ApplyState(*box, element.state());
            box->setChecked(element.state().checked);
        });
        return box;
    }
    case RibbonKind::ComboBox: {
        auto* combo = new QComboBox(parent);
        for (const std::u16string& item : element.items())
            combo->addItem(toQString(item));
        // Emitted for a choice by the user, not for setCurrentText, so a refresh does not come
        // back as a new choice.
        connect(combo, &QComboBox::textActivated, this, [this, id](const QString& text) {
            m_ribbon.chooseComboItem(id, text.toStdU16String());
        });
        m_refreshers.push_back([combo, &element] {
            ApplyState(*combo, element.state());
            combo->setCurrentText(toQString(element.comboText()));
        });
        return combo;
    }
    case RibbonKind::LargeButton:
    case RibbonKind::SmallButton:
        break;
    }
    const bool large = element.kind() == RibbonKind::LargeButton;
    auto* button = new QToolButton(parent);
    button->setText(toQString(element.text()));
    button->setAutoRaise(true);
    const int size = large ? LARGE_ICON : SMALL_ICON;
    button->setIcon(ElementIcon(element, size));
    button->setIconSize(QSize(size, size));
    button->setToolButtonStyle(large ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon);
    connect(button, &QToolButton::clicked, this, [this, id] { m_ribbon.click(id); });
    if (!element.menu().empty()) {
        auto* menu = new QMenu(button);
        fillMenu(*menu, element.menu());
        button->setMenu(menu);
        // Splits the button: its main part runs the command and the arrow opens the menu.
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }
    m_refreshers.push_back([button, &element] {
        // A button that marks the chosen one of a group shows pressed, as a ticked one does.
        const bool pressed = element.state().checked || element.state().radio;
        ApplyState(*button, element.state());
        // Must precede setChecked, which a non-checkable button ignores. Leaving unpressed buttons
        // non-checkable also stops a click from toggling them before the model has decided.
        button->setCheckable(pressed);
        button->setChecked(pressed);
    });
    return button;
}

QWidget* RibbonBar::makeGallery(RibbonElement& element, QWidget* parent)
{
    // A long gallery scrolls sideways inside a window of a few items.
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName("RibbonGallery");
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* gallery = new QFrame(scroll);
    gallery->setObjectName("RibbonGalleryItems");
    gallery->setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QHBoxLayout(gallery);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(1);
    const UINT id = element.id();
    std::vector<QToolButton*> items;
    // Counts through all groups, since the model numbers gallery items as one sequence: after a
    // group of three, the next group's first item is 3.
    int index = 0;
    for (const RibbonGalleryGroup& group : element.groups()) {
        auto* column = new QVBoxLayout;
        column->setSpacing(0);
        if (!group.name.empty()) {
            auto* caption = new QLabel(toQString(group.name), gallery);
            caption->setObjectName("RibbonGalleryCaption");
            column->addWidget(caption);
        }
        auto* row = new QHBoxLayout;
        row->setSpacing(1);
        for (int i = 0; i < group.count; ++i, ++index) {
            auto* item = new QToolButton(gallery);
            item->setObjectName("RibbonGalleryItem");
            const QImage picture = element.itemPicture(index);
            item->setIcon(QIcon(QPixmap::fromImage(picture)));
            item->setIconSize(picture.size());
            item->setFixedSize(picture.size() + QSize(GALLERY_ITEM_MARGIN, GALLERY_ITEM_MARGIN));
            item->setToolTip(toQString(element.itemToolTip(index)));
            item->setCheckable(true);
            item->setAutoRaise(true);
            connect(item, &QToolButton::clicked, this, [this, id, index] { m_ribbon.clickGalleryItem(id, index); });
            row->addWidget(item);
            items.push_back(item);
        }
        column->addLayout(row);
        layout->addLayout(column);
    }
    // Nothing has been shown yet, so the layout is forced to its size here. It has to be measured
    // before the scroll area takes the widget over and resizes it.
    gallery->adjustSize();
    const QSize content = gallery->size();
    scroll->setWidgetResizable(true);
    scroll->setWidget(gallery);
    int shown = content.width();
    // The 2 covers the left and right layout margins. With items 52 wide and spacing 1, the limit
    // is 8 * 53 + 2 = 426. Ten such items in one group need 531 and scroll; eight need 425 and
    // fit.
    if (!items.empty())
        shown = std::min(shown, GALLERY_VISIBLE_ITEMS * (items.front()->width() + layout->spacing()) + 2);
    const bool scrolls = shown < content.width();
    scroll->setHorizontalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // Room for the border and padding the look gives the gallery once it is polished.
    const int border = 2 * GALLERY_BORDER;
    // The scroll bar gets height of its own, so it does not cover the items.
    scroll->setFixedSize(shown + border,
        content.height() + border + (scrolls ? scroll->horizontalScrollBar()->sizeHint().height() : 0));
    // The item list is copied into the closure because the local one ends with this method.
    m_refreshers.push_back([scroll, items, &element] {
        ApplyState(*scroll, element.state());
        // Sets every item, which also undoes the toggle a click made on its own. A selected index
        // of -1 leaves all unchecked.
        for (std::size_t i = 0; i < items.size(); ++i)
            items[i]->setChecked(int(i) == element.selectedItem());
    });
    return scroll;
}

QWidget* RibbonBar::makeEditBox(RibbonElement& element, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(new QLabel(toQString(element.text()), box));
    auto* edit = new QLineEdit(box);
    edit->setFixedWidth(48);
    layout->addWidget(edit);
    const UINT id = element.id();
    // The model takes the text first, then the box shows what the model holds afterwards, which
    // may differ from what was typed. Clearing the modified flag lets later refreshes write to the
    // box again.
    connect(edit, &QLineEdit::returnPressed, this, [this, id, edit, &element] {
        m_ribbon.enterText(id, edit->text().toStdU16String());
        edit->setModified(false);
        edit->setText(toQString(element.editText()));
    });
    auto* spins = new QVBoxLayout;
    spins->setSpacing(0);
    for (int step : {1, -1}) {
        auto* spin = new QToolButton(box);
        spin->setArrowType(step > 0 ? Qt::UpArrow : Qt::DownArrow);
        spin->setFixedSize(14, 10);
        connect(spin, &QToolButton::clicked, this, [this, id, step] { m_ribbon.spin(id, step); });
        spins->addWidget(spin);
    }
    layout->addLayout(spins);
    m_refreshers.push_back([box, edit, &element] {
        ApplyState(*box, element.state());
        // What the user is typing stays until Enter.
        const QString text = toQString(element.editText());
        // Typing sets the modified flag and setText clears it. Skipping an equal text keeps the
        // cursor where it is.
        if (!edit->isModified() && edit->text() != text)
            edit->setText(text);
    });
    return box;
}

// Runs after each rebuild and each state change. The closures write to widgets that already exist
// and create none, so this is far cheaper than a rebuild.
void RibbonBar::refreshStates()
{
    for (const auto& refresh : m_refreshers)
        refresh();
}

} // namespace platform
