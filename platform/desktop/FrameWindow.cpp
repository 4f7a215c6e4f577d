#include "desktop/FrameWindow.h"

#include "desktop/DockPane.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMainWindow>
#include <QMimeData>
#include <QStatusBar>
#include <QUrl>

namespace platform {

class FrameWindow::MainWidget final : public QMainWindow {
public:
    explicit MainWidget(FrameWindow& owner) : m_owner(owner) {}

protected:
    void closeEvent(QCloseEvent* event) override
    {
        if (m_owner.closeRequested())
            event->accept();
        else
            event->ignore();
    }
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        if (m_owner.m_dropHandler && event->mimeData()->hasUrls())
            event->acceptProposedAction();
    }
    void dropEvent(QDropEvent* event) override
    {
        std::vector<std::filesystem::path> files;
        for (const QUrl& url : event->mimeData()->urls()) {
            if (url.isLocalFile())
                files.emplace_back(url.toLocalFile().toStdString());
        }
        m_owner.dropFiles(files);
        event->acceptProposedAction();
    }

private:
    FrameWindow& m_owner;
};

FrameWindow::FrameWindow(std::u16string applicationTitle)
    : m_applicationTitle(std::move(applicationTitle))
    , m_main(std::make_unique<MainWidget>(*this))
{
    m_main->setCentralWidget(&widget());
    m_main->setWindowTitle(QString::fromStdU16String(m_applicationTitle));
}

// The central area goes with the main window; the base then finds its widget gone.
FrameWindow::~FrameWindow() = default;

QMainWindow& FrameWindow::mainWindow() const
{
    return *m_main;
}

void FrameWindow::setDocumentTitle(const std::u16string& document)
{
    const std::u16string title = document.empty() ? m_applicationTitle : document + u" - " + m_applicationTitle;
    m_main->setWindowTitle(QString::fromStdU16String(title));
}

std::u16string FrameWindow::title() const
{
    return m_main->windowTitle().toStdU16String();
}

void FrameWindow::requestClose()
{
    m_main->close();
}

bool FrameWindow::closeRequested()
{
    return !m_closeHandler || m_closeHandler();
}

void FrameWindow::setDropHandler(std::function<void(const std::filesystem::path&)> handler)
{
    m_dropHandler = std::move(handler);
    m_main->setAcceptDrops(m_dropHandler != nullptr);
}

void FrameWindow::dropFiles(const std::vector<std::filesystem::path>& files)
{
    if (!m_dropHandler)
        return;
    for (const auto& file : files)
        m_dropHandler(file);
}

void FrameWindow::setMinimumSize(int width, int height)
{
    m_main->setMinimumSize(width, height);
}

void FrameWindow::showFrame()
{
    m_main->show();
}

void FrameWindow::restoreAndActivate()
{
    if (m_main->isMinimized())
        m_main->showNormal();
    m_main->raise();
    m_main->activateWindow();
    if (QWidget* popup = QApplication::activeModalWidget(); popup && popup != m_main.get()) {
        popup->raise();
        popup->activateWindow();
    }
}

void FrameWindow::addView(Window& view)
{
    m_views.push_back(&view);
    recalcLayout();
}

void FrameWindow::recalcLayout()
{
    const QRect area = widget().rect();
    for (Window* view : m_views) {
        if (!view->widget().isHidden())
            view->widget().setGeometry(area);
    }
}

void FrameWindow::setTopBar(QWidget* bar)
{
    m_main->setMenuWidget(bar);
}

void FrameWindow::setBottomBar(QWidget* bar)
{
    auto* status = new QStatusBar(m_main.get());
    status->setSizeGripEnabled(false);
    status->setContentsMargins(0, 0, 0, 0);
    status->addWidget(bar, 1);
    m_main->setStatusBar(status);
}

void FrameWindow::addDockPane(DockPane& pane, UINT id, DockSide side, int width, int height, DockFeatures features)
{
    static constexpr Qt::DockWidgetArea AREAS[] = {Qt::LeftDockWidgetArea, Qt::TopDockWidgetArea,
        Qt::RightDockWidgetArea, Qt::BottomDockWidgetArea};
    auto* dock = new QDockWidget(QString::fromStdU16String(pane.caption()), m_main.get());
    dock->setObjectName(QString("Pane%1").arg(id));
    QDockWidget::DockWidgetFeatures flags = QDockWidget::DockWidgetMovable;
    if (features.floatable)
        flags |= QDockWidget::DockWidgetFloatable;
    if (features.closable)
        flags |= QDockWidget::DockWidgetClosable;
    dock->setFeatures(flags);
    dock->setWidget(&pane.widget());
    pane.widget().resize(width, height);
    const Qt::DockWidgetArea area = AREAS[static_cast<int>(side)];
    m_main->addDockWidget(area, dock);
    const bool across = side == DockSide::Left || side == DockSide::Right;
    if (!features.resizable)
        dock->setFixedSize(width, height);
    else
        m_main->resizeDocks({dock}, {across ? width : height}, across ? Qt::Horizontal : Qt::Vertical);
    m_docks.emplace_back(&pane, dock);
}

void FrameWindow::showDockPane(DockPane& pane, bool show)
{
    for (const auto& [docked, dock] : m_docks) {
        if (docked == &pane)
            dock->setVisible(show);
    }
}

bool FrameWindow::isDockPaneVisible(const DockPane& pane) const
{
    for (const auto& [docked, dock] : m_docks) {
        if (docked == &pane)
            return !dock->isHidden();
    }
    return false;
}

std::vector<std::uint8_t> FrameWindow::dockState() const
{
    const QByteArray state = m_main->saveState();
    return std::vector<std::uint8_t>(state.begin(), state.end());
}

bool FrameWindow::restoreDockState(const std::vector<std::uint8_t>& state)
{
    return m_main->restoreState(QByteArray(reinterpret_cast<const char*>(state.data()), qsizetype(state.size())));
}

void FrameWindow::onSize(int, int)
{
    recalcLayout();
}

} // namespace platform
