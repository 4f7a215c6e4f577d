#pragma once
// What the frame's colour commands do: Colors (32786), Edit Custom Color (32824) and the
// background colour (32800). The frame checks its screens and enabling; these run the dialogs.

#include "system/types.h"

#include <functional>
#include <optional>

class CHemlarkDoc;

// Colors: with exactly one selected node the colour change dialog on it. OK records a colour
// step, marks the document modified and rebuilds the views; Cancel puts the node's colours
// back and updates the views. With several selected nodes a message says why nothing happens.
// invalidateView redraws the edit view while the dialog is open; makeFolder makes
// Documents/"Tavelnor". True when the document changed.
bool RunColorChangeCommand(CHemlarkDoc& document, HWND owner, std::function<void()> invalidateView,
    std::function<bool()> makeFolder);

// Edit Custom Color: the custom colour dialog, telling the owner of its changes.
void RunCustomColorCommand(HWND owner, std::function<bool()> makeFolder);

// The background colour: the colouring dialog from the current colour; the colour chosen when
// OK gave a different one.
std::optional<COLORREF> ChooseBackgroundColor(COLORREF current);
