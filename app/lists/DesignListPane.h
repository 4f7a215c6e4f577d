#pragma once
// The "Design List" docking pane: the design list inset by one pixel with a frame around it.

#include "desktop/DockPane.h"
#include "lists/DesignListCtrl.h"

class CHemlarkFrame;

class CDesignListPane : public platform::DockPane {
public:
    static constexpr UINT LIST_ID = 158;

    explicit CDesignListPane(CHemlarkFrame* frame, platform::Window* parent = nullptr);

    CDesignListCtrl& GetList() { return m_list; }
    // Whether the pane's visibility changes are the user's (kept in the frame's setting).
    void SetUserChange(bool user) { m_userChange = user; }
    bool IsUserChange() const { return m_userChange; }

    void AdjustLayout();

protected:
    void onSize(int width, int height) override;
    void onPaint(platform::WindowSurface& dc) override;
    void onFocus(bool gained) override;
    void onShowWindow(bool shown) override;

private:
    CHemlarkFrame* m_frame;
    CDesignListCtrl m_list;
    bool m_userChange = false;
};
