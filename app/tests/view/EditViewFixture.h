#pragma once
// An edit view on a document with a fake frame and a linked design list, offscreen, at 254 dpi
// (a pixel is a design unit at zoom 100) with the hoop centre in the middle of the window; and
// Qt's input events sent to a window.

#include "document/DocumentFixtures.h"

#include "lists/DesignListCtrl.h"
#include "model/edit/EmbCtrl.h"
#include "view/HemlarkView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QWheelEvent>
#include <QWidget>

#include <memory>

namespace view_test {

constexpr platform::Resolution UNIT_PIXELS {254, 254};
constexpr int WINDOW = 600;

inline void SendMouse(QWidget& w, QEvent::Type type, Qt::MouseButton button, POINT p,
    Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    const QPointF at(p.x, p.y);
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, at, w.mapToGlobal(at), button, held, mods);
    QApplication::sendEvent(&w, &e);
}

inline void Press(QWidget& w, POINT p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    SendMouse(w, QEvent::MouseButtonPress, b, p, m);
}
inline void Release(QWidget& w, POINT p, Qt::MouseButton b = Qt::LeftButton) { SendMouse(w, QEvent::MouseButtonRelease, b, p); }
inline void Move(QWidget& w, POINT p, Qt::MouseButton held = Qt::LeftButton)
{
    const QPointF at(p.x, p.y);
    QMouseEvent e(QEvent::MouseMove, at, w.mapToGlobal(at), Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

inline void Key(QWidget& w, QEvent::Type type, int key, bool repeat = false)
{
    QKeyEvent e(type, key, Qt::NoModifier, QString(), repeat);
    QApplication::sendEvent(&w, &e);
}

inline void Wheel(QWidget& w, POINT p, int delta, Qt::KeyboardModifiers mods)
{
    const QPointF at(p.x, p.y);
    QWheelEvent e(at, w.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, mods, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&w, &e);
}

inline void Gesture(QWidget& w, Qt::NativeGestureType type, POINT p, double value)
{
    const QPointF at(p.x, p.y);
    QNativeGestureEvent e(type, QPointingDevice::primaryPointingDevice(), 2, at, at, w.mapToGlobal(at), value, {});
    QApplication::sendEvent(&w, &e);
}

// The list with its drag timer's tick and its row drawing callable.
class TestList : public CDesignListCtrl {
public:
    using CDesignListCtrl::CDesignListCtrl;
    using CDesignListCtrl::onDrawRow;
    void Tick() { onTimer(DRAG_TIMER); }
};

struct ViewSetup {
    explicit ViewSetup(const char* name, platform::Resolution screen = UNIT_PIXELS)
        : doc(name)
        , list(nullptr, screen)
        , view(doc.document, nullptr, screen)
    {
        CHemlarkView::ResetLastResizeValue();
        doc.frame.designList = &list;
        list.SetFrame(&doc.frame);
        list.widget().resize(300, 400);
        view.widget().resize(WINDOW, WINDOW);
        view.widget().show();
        QApplication::processEvents(); // the window is exposed: paints reach it
        view.onInitialUpdate();
        view.onActivate(true);
        Center();
    }

    // The hoop centre in the middle of the window.
    void Center()
    {
        const POINT origin = view.GetDesignOrigin();
        const POINT scroll = view.scrollPosition();
        view.scrollToPosition({scroll.x + origin.x - WINDOW / 2, scroll.y + origin.y - WINDOW / 2});
    }

    CEmbNode* Add(std::unique_ptr<CEmbNode> node)
    {
        CEmbNode* raw = node.get();
        Nodes().AppendNode(std::move(node));
        Nodes().ClearSelection();
        doc.document.SetUpdateHint(UPDATE_HINT_REBUILD);
        view.onUpdate(nullptr, 0);
        Paint();
        return raw;
    }

    CEmbCtrl& Nodes() { return doc.document.GetNodeList(); }
    QWidget& Widget() { return view.widget(); }
    // The pixel of a design point at zoom 100.
    POINT Pixel(int x, int y) const
    {
        const POINT origin = view.GetDesignOrigin();
        return {origin.x + x, origin.y - y};
    }
    // Paints now, which also places the current node's handles.
    void Paint() { view.widget().repaint(); }
    int LastKind()
    {
        const CRecordList& r = doc.document.GetRecords();
        return r.GetRecord(r.GetIndex())->GetKind();
    }
    int RecordCount() { return doc.document.GetRecords().GetCount(); }

    document_test::DocumentSetup doc;
    TestList list;
    CHemlarkView view;
};

} // namespace view_test
