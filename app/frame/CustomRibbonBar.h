#pragma once
// Tavelnor's ribbon: the layout of its categories, panels and elements, the application menu
// and the "Style" menu, and what the layout cannot hold by itself: the hoop gallery built from
// the machine type's hoop table, the font gallery of the monogram tools and the select mode in
// which only the design-select screen's category shows.

#include "desktop/Ribbon.h"

#include <string>
#include <vector>

class CHemlarkApp;

// The Select category's tag, which select mode looks for.
constexpr DWORD SELECT_CATEGORY_TAG = 1;

class CCustomRibbonBar : public platform::Ribbon {
public:
    static constexpr int HOOP_ITEM_WIDTH = 60;
    static constexpr int FONT_ITEM_WIDTH = 64;
    static constexpr int GALLERY_HEIGHT = 52;
    static constexpr int ALPHABET_FONTS = 11;
    static constexpr int CYRILLIC_FONTS = 3;

    // Lays the ribbon out from its table.
    explicit CCustomRibbonBar(const CHemlarkApp& app);

    // Once after the layout: both galleries, the Resize and Rotate boxes emptied, the Select
    // category tagged and hidden.
    void InitRibbon();
    // The hoop table's items, the default hoop's chosen.
    void RebuildHoopGallery();
    // The row with the code chosen, or none.
    void SelectHoop(int hoopCode);
    void BuildFontGallery();
    // On: only the Select category shows; off: the categories shown before, and the active one.
    void SetSelectMode(bool on);
    bool IsSelectMode() const { return m_selectMode; }

    platform::RibbonElement* GetHoopGallery() const { return m_hoopGallery; }
    platform::RibbonElement* GetFontGallery() const { return m_fontGallery; }
    const std::vector<std::u16string>& GetFontNames() const { return m_fontNames; }

private:
    void LoadLayout();
    void LoadMenus();

    const CHemlarkApp& m_app;
    std::vector<std::u16string> m_fontNames;
    platform::RibbonElement* m_hoopGallery = nullptr;
    platform::RibbonElement* m_fontGallery = nullptr;
    bool m_selectMode = false;
    platform::RibbonCategory* m_selectCategory = nullptr;
    // What select mode restores: the categories it hid and the one that was active.
    std::vector<int> m_hiddenCategories;
    int m_savedActive = -1;
};
