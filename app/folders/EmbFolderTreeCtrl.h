#pragma once
// The Folders tree of the editor: the pictures of bitmap 337, Machine with the machine's
// memories while one is open (else "Not connected"), and PC with Desktop, Documents, the Design
// Folder and the drives.

#include "folders/FolderTreeCtrl.h"

#include <functional>
#include <memory>

namespace platform {
class ImageList;
}

class CEmbFolderTreeCtrl : public CFolderTreeCtrl {
public:
    static constexpr UINT BITMAP_ID = 337;
    static constexpr int PICTURE_WIDTH = 16;
    static constexpr COLORREF TRANSPARENT_COLOR = RGB(255, 0, 0);

    // Whether a machine is open; by default whether the USB manager holds a device.
    using MachineProbe = std::function<bool()>;

    explicit CEmbFolderTreeCtrl(platform::Window* parent = nullptr, MachineProbe machineOpen = {});
    ~CEmbFolderTreeCtrl() override;

    // Loads the pictures and fills the roots; false without the bitmap.
    bool Create();

    int GetKindImage(int kind) const override;
    void FillRoots();
    void RefreshMachine(bool onlyIfChanged) override;

private:
    MachineProbe m_machineOpen;
    std::unique_ptr<platform::ImageList> m_images;
};
