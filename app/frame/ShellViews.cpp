#include "frame/ShellViews.h"

#include "document/HemlarkDoc.h"

CSelectViewShell::CSelectViewShell(platform::Window& parent, CHemlarkDoc& document)
    : platform::Window(&parent)
    , platform::DocumentView(document)
{
}
