#pragma once
// The two views of the main frame until the full ones replace them: the edit view is the design
// view base, which starts each document with a fresh undo history; the design-select view
// shows nothing yet.

#include "desktop/Document.h"
#include "desktop/view/EmbView.h"

class CHemlarkDoc;

class CEditViewShell : public CEmbView, public platform::DocumentView {
public:
    CEditViewShell(platform::Window& parent, CHemlarkDoc& document);

    void onInitialUpdate() override;

    COLORREF GetAreaColor() const { return m_areaColor; }
    void SetAreaColor(COLORREF color) { m_areaColor = color; }

protected:
    bool HasDocument() const override { return true; }

private:
    CHemlarkDoc& m_document;
};

class CSelectViewShell : public platform::Window, public platform::DocumentView {
public:
    CSelectViewShell(platform::Window& parent, CHemlarkDoc& document);
};
