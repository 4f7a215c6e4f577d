/*
 * Fills the editor's folder tree with its pictures and its two roots, and keeps the children of
 * the machine root in line with the connection. Create loads the pictures and then calls
 * FillRoots; RefreshMachine later swaps the machine's children according to what the probe
 * answers.
 */
#include "folders/EmbFolderTreeCtrl.h"

#include "desktop/ImageList.h"
#include "desktop/Strings.h"
#include "resources/StringIds.h"
#include "resources/TavelnorBitmaps.h"
#include "usb/UsbManager.h"

namespace {

// The manager is looked up at each call, so the probe may be installed before one exists; until
// then the answer is no.
bool UsbManagerHoldsDevice() { return g_UsbManager && g_UsbManager->HasDevice(); }

} // namespace

CEmbFolderTreeCtrl::CEmbFolderTreeCtrl(platform::Window* parent, MachineProbe machineOpen)
    : CFolderTreeCtrl(parent)
    , m_machineOpen(machineOpen ? std::move(machineOpen) : MachineProbe(UsbManagerHoldsDevice))
{
}

// The base class outlives m_images during destruction, so the picture list is taken off the
// control while it still exists.
CEmbFolderTreeCtrl::~CEmbFolderTreeCtrl() { setImageList(nullptr); }

bool CEmbFolderTreeCtrl::Create()
{
    const QImage bitmap = LoadTavelnorBitmap(BITMAP_ID);
    if (bitmap.isNull())
        return false;
    // Kept local until the bitmap has been added. If that fails, m_images and the control stay as
    // they were.
    auto images = std::make_unique<platform::ImageList>(PICTURE_WIDTH, bitmap.height(), TRANSPARENT_COLOR);
    if (images->add(bitmap) < 0)
        return false;
    m_images = std::move(images);
    setImageList(m_images.get());
    FillRoots();
    return true;
}

int CEmbFolderTreeCtrl::GetKindImage(int kind) const { return FolderKindTreeImage(kind); }

void CEmbFolderTreeCtrl::FillRoots()
{
    model().deleteAll();
    // The old handles died with the deleted items, so they are zeroed before the roots are
    // inserted again.
    m_machineRoot = m_pcRoot = m_otherRoot = 0;
    m_machineShown = false;
    InsertRoot(FOLDER_KIND_MACHINE, platform::loadString(IDS_FOLDER_MACHINE), true);
    InsertRoot(FOLDER_KIND_PC, platform::loadString(IDS_FOLDER_PC), false);
    for (const int kind : {FOLDER_KIND_DESKTOP, FOLDER_KIND_DOCUMENTS, FOLDER_KIND_DESIGN_FOLDER})
        InsertPcChild(kind, platform::loadString(FolderKindCaption(kind)));
    model().expand(m_pcRoot);
    model().select(m_pcRoot);
}

void CEmbFolderTreeCtrl::RefreshMachine(bool onlyIfChanged)
{
    // Asked once, so that the comparison, the children inserted and the remembered state all rest
    // on the same answer.
    const bool open = m_machineOpen();
    if (onlyIfChanged && open == m_machineShown)
        return;
    // Drawing stays off while the children are swapped; a return added before setRedraw(true)
    // would leave the tree frozen.
    setRedraw(false);
    model().deleteChildren(m_machineRoot);
    if (open) {
        InsertMachineChild(FOLDER_KIND_BUILT_IN, platform::loadString(IDS_FOLDER_BUILT_IN));
        InsertMachineChild(FOLDER_KIND_MACHINE_USB, platform::loadString(IDS_FOLDER_MACHINE_USB));
    } else {
        InsertMachineChild(FOLDER_KIND_NOT_CONNECTED, platform::loadString(IDS_FOLDER_NOT_CONNECTED));
    }
    m_machineShown = open;
    setRedraw(true);
}
