#pragma once
// The "Colors" dialog (template 328): one node's colour blocks on the left, the colours of a
// thread chart or the user's own on the right. A click on a colour gives it to the selected
// block, and the node in the document at once; Cancel puts the working copy back, and the
// caller's ApplyColors then restores the node.

#include "colors/ColorLayerListCtrl.h"
#include "colors/ColorListDialog.h"
#include "model/stitch/EmbData.h"

#include <QRect>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

class CEmbNode;
class QComboBox;
class QPushButton;

class CColorChangeDialog : public CColorListDialog {
public:
    static constexpr int IDD = 328;
    static constexpr int IDC_LAYER_LIST = 1053;
    static constexpr int IDC_EDIT = 1054;
    static constexpr int IDC_CHART = 1056;
    static constexpr int CUSTOM_ENTRY = -1; // combo item data of "Custom Color"
    static constexpr int EDIT_BUTTON_ROOM = 20; // the list is this much shorter in custom mode
    static constexpr int LAYER_LIST_LEFT = 19;
    static constexpr int LAYER_LIST_TOP = 17;
    static constexpr int LAYER_LIST_WIDTH = 260;
    static constexpr int LAYER_LIST_HEIGHT = 292;

    explicit CColorChangeDialog(QWidget* parent = nullptr);
    ~CColorChangeDialog() override;

    void SetNode(CEmbNode* node);
    // The active view of the frame, redrawn after each recolouring; none: the node is not
    // recoloured while the dialog is open.
    void SetActiveView(std::function<void()> invalidateView) { m_invalidateView = std::move(invalidateView); }
    // Made before the custom colour file is written (Documents/"Tavelnor").
    void SetFolderMaker(std::function<bool()> makeFolder) { m_makeFolder = std::move(makeFolder); }

    // Opens the dialog and runs it through the dialog runner.
    int run();
    bool OnInitDialog();

    // The working copy's colours onto target (ApplyColorsTo); nothing for a null target.
    void ApplyColors(CEmbData* target);

    void OnChartSelected();
    void OnChartColumnClick(int column);
    void OnChartClick();
    void OnChartKeyDown(UINT key);
    void OnEditCustomColors();
    void OnCancel();
    LRESULT OnCustomColorsChanged(LPARAM show);

    // Columns 1 and 3 by decimal value, 2 by code unit; ascending or descending.
    static int CompareChartItems(const std::u16string& a, const std::u16string& b, int column, bool ascending);

    CColorLayerListCtrl& LayerList() { return m_layers; }
    QComboBox& ChartCombo() { return *m_chart; }
    const CEmbData& WorkingCopy() const { return m_working; }
    bool IsCustomMode() const { return m_customMode; }
    HWND NotifyHandle() const { return m_notify.handle(); }

    void reject() override { OnCancel(); }

private:
    void SetupChartColumns(bool custom);
    // The charts of the folder's makers, then "Custom Color".
    void FillCombo(const std::filesystem::path& dataFiles);
    void ReadUserColorsIntoList();
    void ApplyChartColorToLayer();
    void RefreshLayerRow(int row);
    void SetListHeight(int height);

    CColorLayerListCtrl m_layers;
    QComboBox* m_chart;
    std::vector<std::filesystem::path> m_chartPaths;
    QPushButton* m_edit;
    int m_sortColumn = -1;
    bool m_sortAscending = false;
    CEmbNode* m_node = nullptr;
    CEmbData m_saved;
    bool m_customMode = false;
    CEmbData m_working;
    QRect m_listRect;
    std::vector<tagColorData> m_userColors;
    std::function<void()> m_invalidateView;
    std::function<bool()> m_makeFolder;
    platform::Window m_notify; // receives WM_CUSTOM_COLORS_CHANGED
};
