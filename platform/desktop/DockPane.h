#pragma once
// A pane with a caption that the main frame docks beside its views. Showing and hiding it
// reaches onShowWindow.

#include "desktop/Window.h"

#include <string>

namespace platform {

class DockPane : public Window {
public:
    explicit DockPane(std::u16string caption, Window* parent = nullptr);

    const std::u16string& caption() const { return m_caption; }

private:
    std::u16string m_caption;
};

} // namespace platform
