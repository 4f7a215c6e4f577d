#pragma once
// One folder or file of the place a file list shows.

#include <cstdint>
#include <string>

class CFileItem {
public:
    static constexpr std::int32_t STATE_FILE = -1; // a file whose thumbnail is not made yet
    static constexpr std::int32_t STATE_FOLDER = 0;

    CFileItem(std::int32_t state, std::int32_t hoop, std::u16string name)
        : m_state(state)
        , m_hoop(hoop)
        , m_name(std::move(name))
    {
    }
    virtual ~CFileItem() = default;

    std::int32_t m_state;
    std::int32_t m_hoop; // HOOP_GEOMETRY index; 0 for folders
    std::int32_t m_reserved = 0;
    std::int32_t m_image = 0; // picture in the list's image list
    std::int16_t m_reserved2 = 0;
    std::u16string m_name; // without the folder
};
