#include "frame/ShellViews.h"

#include "document/HemlarkDoc.h"
#include "model/undo/Record.h"

#include <cstdlib>

CEditViewShell::CEditViewShell(platform::Window& parent, CHemlarkDoc& document)
    : CEmbView(&parent)
    , platform::DocumentView(document)
    , m_document(document)
{
}

void CEditViewShell::onInitialUpdate()
{
    CRecordList& records = m_document.GetRecords();
    records.RemoveAll();
    records.Add(RECORD_INITIAL);
    const RECT& hoop = m_document.GetHoopRect();
    SetAreaExtents(std::abs(hoop.left), std::abs(hoop.top), std::abs(hoop.right), std::abs(hoop.bottom));
    OnInitialUpdate();
}

CSelectViewShell::CSelectViewShell(platform::Window& parent, CHemlarkDoc& document)
    : platform::Window(&parent)
    , platform::DocumentView(document)
{
}
