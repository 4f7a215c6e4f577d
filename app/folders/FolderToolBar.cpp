/*
 * Fills the strip with the button face colour, and keeps the parent's command target for as long
 * as no owner is set.
 */
#include "folders/FolderToolBar.h"

#include "desktop/SystemColors.h"
#include "desktop/WindowSurface.h"

CFolderToolBar::CFolderToolBar(platform::Window* parent, platform::CommandTarget* parentTarget)
    : platform::Window(parent)
    , m_parentTarget(parentTarget)
{
}

void CFolderToolBar::onPaint(platform::WindowSurface& dc)
{
    dc.setMappingMode(platform::MappingMode::Pixel);
    dc.fillRect({0, 0, dc.width(), dc.height()}, platform::systemColor(platform::SystemColor::ButtonFace));
}
