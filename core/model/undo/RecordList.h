#pragma once
// The undo history of a document: snapshots oldest first, the index of the one that matches
// the document, and a modification counter that is 0 when the document equals its last saved
// or opened state.

#include "model/undo/Record.h"

#include <memory>
#include <vector>

class CRecordHost;

// The document keeps at most this many records.
constexpr int UNDO_RECORD_LIMIT = 101;

class CRecordList {
public:
    explicit CRecordList(CRecordHost& host);
    virtual ~CRecordList();
    CRecordList(const CRecordList&) = delete;
    CRecordList& operator=(const CRecordList&) = delete;

    // Restore the record before or after the current one; nothing moves when there is none or
    // it cannot be restored.
    virtual bool Undo();
    virtual bool Redo();
    // A new snapshot after the current record, in place of any records that followed it.
    virtual void Add(int kind);
    // Re-takes the current record when it has this kind (a series of such steps is one
    // record), else Add.
    virtual void AddOrReplace(int kind);

    void RemoveAll();
    // The document was saved: its current state is the saved one.
    void ResetCounter();

    // Most records kept; 0 (or less) keeps every record.
    void SetLimit(int limit) { m_limit = limit; }
    int GetLimit() const { return m_limit; }
    int GetCount() const { return int(m_records.size()); }
    int GetIndex() const { return m_index; }
    int GetCounter() const { return m_counter; }
    const CRecord* GetRecord(int index) const;
    // The counter is back at 0 and the saved state was not cut away or overwritten since.
    bool IsAtSavedState() const { return m_savedReachable && m_counter == 0; }

private:
    // Restores the record one step (-1 or +1) from the current one and makes it current.
    bool Step(int direction);
    // Deletes the records after the current one.
    void CutAfterCurrent();

    CRecordHost& m_host;
    int m_limit = 0;
    std::vector<std::unique_ptr<CRecord>> m_records;
    int m_index = -1;
    int m_counter = -1;
    bool m_savedReachable = true;
};
