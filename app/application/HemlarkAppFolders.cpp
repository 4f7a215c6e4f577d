/*
 * Builds the program's folder and file paths from the process paths, the machine type and the
 * interface language. The R5XF has its own names and every other machine type takes those of the
 * R5XAU, so the results follow m_machineType at the time of the call. CreateTavelnorFolder has to
 * succeed before CreateEditionFolders can, because the edition folders are made one level deep
 * inside it.
 */
#include "application/HemlarkApp.h"

#include "model/color/DesignCategoryNames.h"
#include "system/HiddenFiles.h"
#include "system/Paths.h"
#include "system/Utf16.h"

#include <cstdio>

namespace fs = std::filesystem;

namespace {

constexpr char TAVELNOR_FOLDER[] = "Tavelnor";
constexpr const char* EDITION_FOLDERS[] = {"R5XAU", "R5XF"};

// Category indexes of the R5XF's folders: calibration last.
constexpr int R5XF_CATEGORIES[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 10};
// Other machines take categories 0 to 10 in index order, so the folder number is the index plus
// one.
constexpr int OTHER_CATEGORY_COUNT = 11;

// An empty path and a failed query both count as no folder; the error code keeps the check from
// throwing.
bool IsFolder(const fs::path& path)
{
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

fs::path TavelnorFolder()
{
    const fs::path& documents = platform::processPaths().documents;
    return documents.empty() ? fs::path() : documents / TAVELNOR_FOLDER;
}

// The number is the place in the folder list and the category the index into the name table; they
// differ for some R5XF folders. Number 3 gives the prefix "03_".
std::u16string CategoryFolderName(int number, int category)
{
    char prefix[8];
    std::snprintf(prefix, sizeof prefix, "%02d_", number);
    return platform::utf8ToUtf16(prefix) + g_DesignCategoryNames[category];
}

} // namespace

fs::path CHemlarkApp::GetCommonFilesFolder() const
{
    const fs::path& folder = platform::processPaths().commonData;
    return IsFolder(folder) ? folder : fs::path();
}

fs::path CHemlarkApp::GetBuiltinDataFilePath() const
{
    const fs::path folder = GetCommonFilesFolder();
    if (folder.empty())
        return {};
    return folder / (m_machineType == MACHINE_TYPE_R5XF ? "R5XFv1.dat" : "R5XAUv1.dat");
}

// Only joins the path: the folder itself may not exist yet.
fs::path CHemlarkApp::GetEditionFolder() const
{
    const fs::path folder = TavelnorFolder();
    if (folder.empty())
        return {};
    return folder / (m_machineType == MACHINE_TYPE_R5XF ? "R5XF" : "R5XAU");
}

// Appends to out without clearing it. On the R5XF the eleventh folder is "11_" with name 11 and
// the last "14_" with name 10; on other machines name 10 gets "11_".
void CHemlarkApp::GetCategoryFolderNames(std::vector<std::u16string>& out) const
{
    if (m_machineType == MACHINE_TYPE_R5XF) {
        int number = 1;
        for (const int category : R5XF_CATEGORIES)
            out.push_back(CategoryFolderName(number++, category));
        return;
    }
    for (int i = 0; i < OTHER_CATEGORY_COUNT; ++i)
        out.push_back(CategoryFolderName(i + 1, i));
}

// On false, out keeps its old value. Whether the folder exists is not checked.
bool CHemlarkApp::GetDataFilesFolder(fs::path& out) const
{
    const fs::path& folder = platform::processPaths().dataFiles;
    if (folder.empty())
        return false;
    out = folder;
    return true;
}

bool CHemlarkApp::CreateEditionFolders() const
{
    const fs::path tavelnor = TavelnorFolder();
    if (!IsFolder(tavelnor))
        return false;
    for (const char* edition : EDITION_FOLDERS) {
        const fs::path folder = tavelnor / edition;
        // A folder that is already there is left as it is, its hidden state included.
        if (IsFolder(folder))
            continue;
        std::error_code ec;
        if (!fs::create_directory(folder, ec) || !platform::setHidden(folder))
            return false;
    }
    return true;
}

bool CHemlarkApp::CreateTavelnorFolder() const
{
    const fs::path folder = TavelnorFolder();
    if (folder.empty())
        return false;
    std::error_code ec;
    // The return value is no use here, since it is also false for a folder that already exists;
    // the check below decides.
    fs::create_directory(folder, ec);
    return IsFolder(folder);
}

fs::path CHemlarkApp::GetHelpPath() const
{
    // Built whole: a program folder of any length keeps its help file.
    return platform::processPaths().program / (IsJapaneseInterface() ? "TavelnorHelpJR5X.chm" : "TavelnorHelpR5X.chm");
}
