#pragma once
// The main frame's command table: for every id the rule that enables it, what it ticks or
// marks, and the kind of undo step its action records. The rules read a FrameState only.

#include "desktop/CommandTarget.h"
#include "frame/FrameState.h"

#include <span>

enum class FrameRule {
    Always,
    EditScreen,
    SelectScreen,
    PrintView, // the edit view or the print preview that takes its place
    WriteDesign,
    FileManager,
    Selection,
    AnyNodes, // the edit screen outside sewing-order mode
    Undo,
    Redo,
    SingleSelection,
    Arc,
    Spacing,
    SewingOrder,
    ZoomIn,
    ZoomOut,
    BackColor,
    BackImage,
    FontSize,
    GroupView,
};

enum class FrameMark {
    None,
    PrintPreview,
    SewingOrder,
    FitInWindow,
    DesignList,
    StatusBar,
    BackImage,
    LayoutHorizontal,
    LayoutVertical,
    GroupView,
    FitToDesign,
    ShowInformation,
    Look,
};

struct FrameCommand {
    UINT id;
    FrameRule rule;
    FrameMark mark;
    int undoKind; // RECORD_NONE: the action records no step
};

std::span<const FrameCommand> FrameCommands();
// Null for an id outside the table.
const FrameCommand* FindFrameCommand(UINT id);
platform::CommandState FrameCommandState(const FrameCommand& command, const FrameState& state);
