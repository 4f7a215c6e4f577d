#pragma once
// One item of a machine transfer: the bytes to send or those received, and the name it goes
// by (for a rename, the new name and the current one).

#include "system/types.h"

#include <span>
#include <string>
#include <vector>

class CCommunicationData {
public:
    // Replaces the bytes with a copy; false (nothing changes) for no data, size 0 or no memory.
    bool SetData(const BYTE* data, UINT size);
    // Reads a whole file and takes its name (with its extension, without its folder). False
    // for no path; otherwise the item is emptied first, and false when the file cannot be read,
    // is empty, or is too long for a 32-bit size.
    bool LoadFile(const char16_t* path);

    std::span<const BYTE> GetData() const { return m_data; }
    UINT GetSize() const { return UINT(m_data.size()); }

    void SetName(std::u16string name) { m_name = std::move(name); }
    void SetOldName(std::u16string oldName) { m_oldName = std::move(oldName); }
    std::u16string GetName() const { return m_name; }
    std::u16string GetOldName() const { return m_oldName; }

private:
    std::vector<BYTE> m_data;
    std::u16string m_name;
    std::u16string m_oldName; // renames only
};
