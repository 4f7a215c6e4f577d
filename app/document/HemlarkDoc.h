#pragma once
// The one design the editor shows: the placed designs and lettering in sewing order, the hoop
// they lie in, an optional background picture and the undo history. Every insert of designs
// (Open, the design-select screen, the digitizer exchange) passes the limits here.

#include "desktop/Document.h"
#include "desktop/CommandIds.h"
#include "model/edit/EmbCtrl.h"
#include "model/stitch/EmbNode.h"
#include "model/undo/PictureData.h"
#include "model/undo/RecordHost.h"
#include "model/undo/RecordList.h"
#include "system/types.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

class CEmbData;
class CHemlarkApp;
class CHemlarkFrame;

// The document's limits.
constexpr int DOC_PATTERN_LIMIT = 50;
constexpr int DOC_STITCH_LIMIT = 200000;
constexpr int DOC_LAYER_LIMIT = 200;

// Load and insert errors (the last error).
constexpr int LOAD_ERR_STIPPLING = -1;
constexpr int LOAD_ERR_CUTWORK = -2;
constexpr int LOAD_ERR_HOOP = -3;
constexpr int LOAD_ERR_PATTERNS = -4;
constexpr int LOAD_ERR_STITCHES = -5;
constexpr int LOAD_ERR_LAYERS = -6;
constexpr int LOAD_ERR_DECODE = -7;
constexpr int LOAD_ERR_MEMORY = -8;
constexpr int LOAD_ERR_NO_DATA = -9;
constexpr int LOAD_ERR_TYPE = -10;

// Design-list update kinds the edit view reads when the views are updated.
constexpr int UPDATE_HINT_NONE = 0;
constexpr int UPDATE_HINT_TEXTS = 1;
constexpr int UPDATE_HINT_REBUILD = 2;

class CHemlarkDoc : public platform::Document, public CRecordHost {
public:
    explicit CHemlarkDoc(CHemlarkApp& app);
    ~CHemlarkDoc() override;

    // Null: no main frame.
    void SetFrame(CHemlarkFrame* frame) { m_frame = frame; }
    CHemlarkFrame* GetFrame() const { return m_frame; }

    // Framework overrides.
    bool onNewDocument() override;
    bool onOpenDocument(const std::filesystem::path& path) override;
    void serialize(platform::Archive& archive) override;
    bool saveModified() override;

    void ResetContents();
    bool LoadFromFile(const std::filesystem::path& path);
    bool ReadDesignBuffer(std::span<const BYTE> data, int type);
    // False when the design was refused (its message shown).
    bool InsertDesign(std::span<const BYTE> data, int type);
    bool AddPatterns(std::span<const BYTE> data, int type);
    void AddNode(std::unique_ptr<CEmbNode> node);
    bool SetHoop(int hoopCode) override;
    bool FitsHoop(const RECT& rect) const;
    bool CanAddStitches(int count) const;
    bool CanAddLayers(int count) const;
    bool CheckSaveLimits(const CEmbData& flat) const;
    void RemoveBackgroundPicture();
    bool HasScaledPattern() const;
    bool SaveToFile(const std::filesystem::path& path);
    int ShowLoadError(HWND owner, int code) const;

    void OnFileOpen();
    void OnFileSave();
    void OnFileSaveAs();

    CEmbCtrl& GetNodeList() { return m_nodes; }
    const CEmbCtrl& GetNodeList() const { return m_nodes; }
    CRecordList& GetRecords() { return m_records; }
    const RECT& GetHoopRect() const { return m_hoopRect; }
    bool IsHoopChanged() const { return m_hoopChanged; }
    void SetHoopChanged(bool changed) { m_hoopChanged = changed; }
    void SetUserBackgroundColor(bool set) { m_userBackgroundColor = set; }
    bool IsPictureChanged() const { return m_pictureChanged; }
    void SetPictureChanged(bool changed) { m_pictureChanged = changed; }
    int GetUpdateHint() const { return m_updateHint; }
    void SetUpdateHint(int hint) { m_updateHint = hint; }
    bool GetSaveResult() const { return m_saveResult; }
    bool GetLoadResult() const { return m_loadResult; }
    int GetLastError() const { return m_lastError; }

    // CRecordHost.
    bool HasActiveView() const override;
    std::span<const std::unique_ptr<CEmbNode>> GetNodes() const override { return m_nodes.GetNodes(); }
    void DeleteAllNodes() override { m_nodes.DeleteAll(); }
    void AppendNode(std::unique_ptr<CEmbNode> node) override { m_nodes.AppendNode(std::move(node)); }
    bool HasLightNode() const override { return m_nodes.HasLightNode(); }
    int GetHoopCode() const override { return m_hoopCode; }
    void UpdateHoopGallery() override;
    COLORREF GetAreaColor() const override;
    void SetAreaColor(COLORREF color) override;
    bool HasUserBackgroundColor() const override { return m_userBackgroundColor; }
    const tagPictureData& GetPicture() const override { return m_picture; }
    void SetPicture(const tagPictureData& picture) override { m_picture = picture; }
    void ClearViewPicture() override;
    void LoadViewPicture(const tagPictureData& picture) override;
    void RedrawBuffer() override;
    void SetModified(bool modified) override { setModified(modified); }

private:
    // The edit screen is up: a main frame, print preview off, the edit view shown.
    bool OnEditScreen() const;
    HWND MainWindow() const;
    // Opens the file dialog and saves to the path chosen.
    void SaveAs();
    void SaveTo(const std::filesystem::path& path);
    // The read-only or unreadable file that Save cannot replace in place.
    bool NeedsSaveAs() const;
    // The background picture of a file just read: kept when it equals the old one, else it
    // replaces the old one unless the user keeps that.
    void TakePicture(std::vector<BYTE> bytes, std::int32_t valueA, std::int32_t valueB);
    bool Fail(int code);
    void RegisterCommands();

    CHemlarkApp& m_app;
    CHemlarkFrame* m_frame = nullptr;
    CEmbCtrl m_nodes;
    RECT m_hoopRect;
    int m_hoopCode;
    bool m_hoopChanged = false;
    bool m_userBackgroundColor = false;
    bool m_pictureChanged = false;
    tagPictureData m_picture;
    int m_updateHint = UPDATE_HINT_NONE;
    bool m_saveResult = true;
    bool m_loadResult = true;
    CRecordList m_records;
    int m_lastError = 0;
};
