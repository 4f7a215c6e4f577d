#pragma once
// The design-select view until the full one replaces it: it shows nothing yet.

#include "desktop/Document.h"
#include "desktop/Window.h"

class CHemlarkDoc;

class CSelectViewShell : public platform::Window, public platform::DocumentView {
public:
    CSelectViewShell(platform::Window& parent, CHemlarkDoc& document);
};
