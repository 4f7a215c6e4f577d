#pragma once
// The widget that shows a Ribbon: the application button and the category tabs with the tab
// row's menu and help button on one row, the active category's panels below. It lays itself
// out again when the model's layout changes and refreshes the states when they change; every
// click goes back to the model.

#include <QWidget>

#include <functional>
#include <vector>

class QHBoxLayout;
class QTabBar;
class QToolButton;

namespace platform {

class Ribbon;
class RibbonElement;
struct RibbonCategory;
struct RibbonMenuItem;

class RibbonBar : public QWidget {
public:
    explicit RibbonBar(Ribbon& ribbon, QWidget* parent = nullptr);
    ~RibbonBar() override;

    Ribbon& ribbon() const { return m_ribbon; }
    // The model's layout shown again.
    void rebuild();
    // The shown widgets take the model's states.
    void refreshStates();

private:
    void buildTabRow();
    void buildPage(const RibbonCategory& category);
    QWidget* makeElement(RibbonElement& element, QWidget* parent);
    QWidget* makeGallery(RibbonElement& element, QWidget* parent);
    QWidget* makeEditBox(RibbonElement& element, QWidget* parent);
    void fillMenu(class QMenu& menu, const std::vector<RibbonMenuItem>& items);

    Ribbon& m_ribbon;
    QTabBar* m_tabs = nullptr;
    std::vector<int> m_tabCategories; // the category index of each tab
    QToolButton* m_applicationButton = nullptr;
    QToolButton* m_tabMenuButton = nullptr;
    QToolButton* m_helpButton = nullptr;
    QWidget* m_page = nullptr;
    QHBoxLayout* m_panels = nullptr;
    // Refreshes one shown element from the model.
    std::vector<std::function<void()>> m_refreshers;
    bool m_building = false;
};

} // namespace platform
