#pragma once
// The main window of a single-document program: a QMainWindow whose central area is a window
// with a handle, in which the frame's views lie one over another, the shown one filling it.
// The close request goes to a handler that may refuse it; files dropped on the window go to
// another.

#include "desktop/Window.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QDockWidget;
class QMainWindow;
class QWidget;

namespace platform {

class DockPane;

enum class DockSide { Left, Top, Right, Bottom };

// What the user may do with a docked pane.
struct DockFeatures {
    bool floatable = true;
    bool closable = true;
    bool resizable = true;
};

class FrameWindow : public Window {
public:
    explicit FrameWindow(std::u16string applicationTitle);
    ~FrameWindow() override;

    QMainWindow& mainWindow() const;

    // "<document> - <application>"; the application alone for an empty document title.
    void setDocumentTitle(const std::u16string& document);
    std::u16string title() const;

    // True lets the window close.
    void setCloseHandler(std::function<bool()> handler) { m_closeHandler = std::move(handler); }
    // Asks to close, as the window manager does.
    void requestClose();

    void setDropHandler(std::function<void(const std::filesystem::path&)> handler);
    void dropFiles(const std::vector<std::filesystem::path>& files);

    void setMinimumSize(int width, int height);
    void showFrame();
    // Restores a minimised window, raises and activates it and its last active pop-up.
    void restoreAndActivate();

    // Views lie in the central area; every shown one is laid out over all of it.
    void addView(Window& view);
    void recalcLayout();

    // The bar above the views (the ribbon) and the one below them (the status bar); the frame
    // takes them over.
    void setTopBar(QWidget* bar);
    void setBottomBar(QWidget* bar);

    // Docks a pane on a side at its initial size; the id names it in the saved docking state.
    void addDockPane(DockPane& pane, UINT id, DockSide side, int width, int height, DockFeatures features);
    void showDockPane(DockPane& pane, bool show);
    bool isDockPaneVisible(const DockPane& pane) const;
    // The docking state of the panes, and its restoration; false for bytes that do not fit.
    std::vector<std::uint8_t> dockState() const;
    bool restoreDockState(const std::vector<std::uint8_t>& state);

protected:
    void onSize(int width, int height) override;

private:
    class MainWidget;
    friend class MainWidget;
    bool closeRequested();

    std::u16string m_applicationTitle;
    std::unique_ptr<MainWidget> m_main;
    std::function<bool()> m_closeHandler;
    std::function<void(const std::filesystem::path&)> m_dropHandler;
    std::vector<Window*> m_views;
    std::vector<std::pair<const DockPane*, QDockWidget*>> m_docks;
};

} // namespace platform
