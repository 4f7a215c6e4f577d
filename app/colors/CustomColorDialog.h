#pragma once
// The "Custom Color" dialog (template 334): the user's own colours, edited with the red, green
// and blue boxes, the name box and the two pickers. Every Add, Modify and Delete rewrites the
// colour file at once and tells the window that opened it (WM_CUSTOM_COLORS_CHANGED).

#include "colors/ColorListDialog.h"
#include "model/color/ColorData.h"

#include <filesystem>
#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class HexagonColorPicker;
class LuminancePicker;
}

class CCustomColorDialog : public CColorListDialog {
public:
    static constexpr int IDD = 334;
    static constexpr int IDC_ADD = 1055;
    static constexpr int IDC_MODIFY = 1057;
    static constexpr int IDC_DELETE = 1034;
    static constexpr int IDC_COLOR_PICKER = 1069;
    static constexpr int IDC_LUMINANCE = 1070;
    static constexpr int IDC_COUNT = 1540;

    // notify: the window told of every change; 0 for none.
    explicit CCustomColorDialog(HWND notify = 0, QWidget* parent = nullptr);
    ~CCustomColorDialog() override;

    // Makes Documents/"Tavelnor" before the file is written.
    void SetFolderMaker(std::function<bool()> makeFolder) { m_makeFolder = std::move(makeFolder); }

    // Opens the dialog and runs it through the dialog runner.
    int run();
    void OnInitDialog();

    void OnListClick(int row);
    void OnListKeyDown(UINT key);
    void OnColorPicker();
    void OnLuminance();
    // One handler per box: 0 red, 1 green, 2 blue.
    void OnRgbChange(int channel);
    void OnAdd();
    void OnModify();
    void OnDelete();

    const std::vector<tagColorData>& Colors() const { return m_colors; }
    COLORREF Color() const { return RGB(m_red, m_green, m_blue); }
    QLineEdit& ChannelEdit(int channel) const { return *m_channels[std::size_t(channel)]; }
    QLineEdit& NameEdit() const { return *m_name; }
    platform::HexagonColorPicker& ColorPicker() const { return *m_picker; }
    platform::LuminancePicker& LuminancePicker() const { return *m_luminance; }

private:
    void SetupList();
    // "Add" below 80 colours, "Delete" and "Modify" with a marked item; then the item is
    // shown and the window that opened the dialog is told.
    void UpdateButtons(int show);
    void LoadSelected(int row);
    void UpdateCountText();
    // The boxes' values into red, green and blue under the range check 0..255; false when one is
    // refused: the message is shown and that box gets its old value back, selected.
    bool TakeValues();
    void ShowValues();
    // A picker's colour becomes the one edited.
    void ShowPickedColor(COLORREF color);
    void GetNameFromEdit(tagColorData& color);
    void Save();

    std::vector<tagColorData> m_colors;
    std::array<QLineEdit*, 3> m_channels;
    BYTE m_red = 255;
    BYTE m_green = 255;
    BYTE m_blue = 255;
    QLineEdit* m_name;
    platform::HexagonColorPicker* m_picker;
    platform::LuminancePicker* m_luminance;
    QLabel* m_count;
    QPushButton* m_add;
    QPushButton* m_modify;
    QPushButton* m_delete;
    std::filesystem::path m_path;
    HWND m_notify;
    std::function<bool()> m_makeFolder;
};
