#pragma once
// Opens an address in the user's web browser. Tests put a recorder in the browser's place.

#include <string>
#include <vector>

namespace platform {

// False when the address is empty or no browser took it.
bool openUrl(const std::u16string& url);

// Records the addresses opened in place of the browser, for its lifetime (window thread only).
class ScriptedUrls {
public:
    ScriptedUrls();
    ~ScriptedUrls();
    ScriptedUrls(const ScriptedUrls&) = delete;
    ScriptedUrls& operator=(const ScriptedUrls&) = delete;

    const std::vector<std::u16string>& opened() const { return m_opened; }

private:
    friend bool openUrl(const std::u16string& url);

    ScriptedUrls* m_previous;
    std::vector<std::u16string> m_opened;
};

} // namespace platform
