#pragma once
// What the letter tools ask of the application: the main frame's window that takes their
// lettering, the active document's hoop, the interface language and the data-file folder.

#include "system/types.h"

#include <filesystem>

struct tagHoopGeometry;

class CLetterHost {
public:
    virtual ~CLetterHost() = default;

    // 0 when there is no main frame.
    virtual HWND GetMainWindow() const = 0;
    // The hoop of the active document; null without an active document.
    virtual const tagHoopGeometry* GetActiveHoop() const = 0;
    virtual bool IsJapaneseInterface() const = 0;
    virtual std::filesystem::path GetDataFilesFolder() const = 0;
};
