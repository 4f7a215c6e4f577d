#pragma once
// One snapshot of what the main frame's commands are enabled, ticked and marked by, taken at
// each update round so that the rules read plain values.

#include "system/types.h"

struct FrameState {
    bool editScreen = false; // print preview off and the edit view shown
    bool selectScreen = false; // print preview off and the design-select view shown
    bool editViewShown = false;
    bool printPreview = false;
    bool sewingOrderMode = false;
    int nodeCount = 0;
    int selectedCount = 0;
    bool selectionTakesArc = false;
    bool selectionIsLettering = false;
    bool dataManager = false;
    int zoom = 100;
    bool canUndo = false;
    bool canRedo = false;
    bool designListShown = false;
    bool hasPicture = false;
    bool backgroundImageShown = false;
    bool fitInWindow = false;
    int fontGalleryItem = 0;
    bool groupView = false;
    bool fitToDesign = false;
    bool showInformation = false;
    int monogramLayout = 0;
    UINT look = 0;
    bool statusBarShown = true;
};
