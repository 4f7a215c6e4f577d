#pragma once
// The Folders pane's toolbar strip: made without buttons of its own, its commands updated
// through its owner (else its parent), and not offered in the frame's toolbar list.

#include "desktop/Window.h"

namespace platform {
class CommandTarget;
}

class CFolderToolBar : public platform::Window {
public:
    static constexpr UINT ID = 59392;
    static constexpr int HEIGHT = 26;

    CFolderToolBar(platform::Window* parent, platform::CommandTarget* parentTarget);

    void SetOwner(platform::CommandTarget* owner) { m_owner = owner; }
    // Where its buttons' commands and their states are asked.
    platform::CommandTarget* GetCommandTarget() const { return m_owner ? m_owner : m_parentTarget; }
    bool IsOfferedInToolbarList() const { return false; }
    int GetFixedHeight() const { return HEIGHT; }

protected:
    void onPaint(platform::WindowSurface& dc) override;

private:
    platform::CommandTarget* m_parentTarget;
    platform::CommandTarget* m_owner = nullptr;
};
