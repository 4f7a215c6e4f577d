#pragma once
// One design received from the digitizing application.

#include "system/types.h"

#include <span>
#include <string>
#include <utility>
#include <vector>

class CXmlRecvData {
public:
    CXmlRecvData(std::vector<BYTE> data, std::u16string name, bool value, bool modified)
        : m_data(std::move(data)), m_name(std::move(name)), m_value(value), m_modified(modified)
    {
    }

    std::span<const BYTE> GetData() const { return m_data; }
    UINT GetSize() const { return UINT(m_data.size()); }
    const std::u16string& GetName() const { return m_name; }
    // The flag attribute read "true" (in any case).
    bool GetValue() const { return m_value; }
    // The flag came as "modified" rather than "sent".
    bool IsModified() const { return m_modified; }

private:
    std::vector<BYTE> m_data;
    std::u16string m_name;
    bool m_value = false;
    bool m_modified = false;
};
