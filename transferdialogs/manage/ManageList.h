#pragma once
// One of the File Manager's two lists, handing its clicks, Enter and right-clicks to the
// dialog. Everything the list does on its own that may run a transfer dialog (the end of a
// label edit renames on the machine) runs inside the dialog's hold, as the dialog's commands do.

#include "desktop/KeyCodes.h"

#include <QWidget>

#include <functional>

template <class List>
class CManageList : public List {
public:
    using Held = std::function<void(const std::function<void()>&)>;

    explicit CManageList(platform::Window* parent)
        : List(parent)
    {
    }

    std::function<void()> onClick;
    // A double click, or Enter while the list has the focus.
    std::function<void()> onOpen;
    // A right click: the point on the screen.
    std::function<void(POINT)> onMenu;
    Held hold;

protected:
    void onClicked(const platform::ListHit& hit) override
    {
        List::onClicked(hit);
        if (onClick)
            onClick();
    }
    void onDoubleClicked(const platform::ListHit& hit) override
    {
        List::onDoubleClicked(hit);
        if (onOpen)
            onOpen();
    }
    void onRightClicked(const platform::ListHit& hit, POINT point) override
    {
        List::onRightClicked(hit, point);
        if (!onMenu)
            return;
        const QPoint screen = this->widget().mapToGlobal(QPoint(point.x, point.y));
        onMenu(POINT {screen.x(), screen.y()});
    }
    bool onKeyDown(UINT key) override
    {
        if (key != platform::KEY_RETURN || !onOpen)
            return List::onKeyDown(key);
        onOpen();
        return true;
    }
    void onEndLabelEdit(int row, const std::optional<std::u16string>& text) override
    {
        if (!hold) {
            List::onEndLabelEdit(row, text);
            return;
        }
        hold([&] { List::onEndLabelEdit(row, text); });
    }
};
