#include "frame/ShellViews.h"

#include "document/HemlarkDoc.h"
#include "model/undo/Record.h"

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
    OnInitialUpdate();
}

CSelectViewShell::CSelectViewShell(platform::Window& parent, CHemlarkDoc& document)
    : platform::Window(&parent)
    , platform::DocumentView(document)
{
}
