/*
 * Keeps the undo history as full snapshots and moves through it by restoring a neighbour of the
 * current one. The index and the modification counter step together, but trimming old records
 * shifts only the index, as the counter measures the distance from the saved state.
 */
#include "model/undo/RecordList.h"

#include "model/undo/RecordHost.h"

#include <cstddef>
#include <new>
#include <utility>

CRecordList::CRecordList(CRecordHost& host)
    : m_host(host)
{
}

CRecordList::~CRecordList() = default;

const CRecord* CRecordList::GetRecord(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_records[std::size_t(index)].get();
}

void CRecordList::CutAfterCurrent()
{
    // At index 2 of 5 records this keeps 3; at index -1 it keeps none.
    const std::size_t keep = std::size_t(m_index + 1);
    if (keep >= m_records.size())
        return;
    // Below 0 the counter points past the current record: the saved state is among those cut.
    if (m_counter < 0)
        m_savedReachable = false;
    m_records.resize(keep);
}

void CRecordList::Add(int kind)
{
    std::unique_ptr<CRecord> record;
    try {
        record = std::make_unique<CRecord>();
        if (!record->Save(m_host))
            return;
        // Makes room while failure is still harmless: push_back then cannot throw after the redo
        // records have been cut.
        m_records.reserve(m_records.size() + 1);
    } catch (const std::bad_alloc&) {
        return;
    }
    record->SetKind(kind);
    CutAfterCurrent();
    m_records.push_back(std::move(record));
    ++m_index;
    ++m_counter;
    // With a limit of 101, the 102nd record drops the oldest and the index goes from 101 back to
    // 100.
    while (m_limit > 0 && GetCount() > m_limit) {
        m_records.erase(m_records.begin());
        --m_index;
    }
}

void CRecordList::AddOrReplace(int kind)
{
    CRecord* current = m_index >= 0 && m_index < GetCount() ? m_records[std::size_t(m_index)].get() : nullptr;
    if (!current || current->GetKind() != kind) {
        Add(kind);
        return;
    }
    if (!current->Save(m_host))
        return;
    // The record of the saved state now holds another state.
    if (m_counter == 0)
        m_savedReachable = false;
    CutAfterCurrent();
}

bool CRecordList::Undo()
{
    return Step(-1);
}

bool CRecordList::Redo()
{
    return Step(+1);
}

bool CRecordList::Step(int direction)
{
    const int i = m_index + direction;
    if (i < 0 || i >= GetCount())
        return false;
    if (!m_records[std::size_t(i)]->Restore(m_host))
        return false;
    m_index = i;
    m_counter += direction;
    m_host.SetModified(!IsAtSavedState());
    return true;
}

void CRecordList::RemoveAll()
{
    m_records.clear();
    m_index = -1;
    // The first Add then brings both index and counter to 0, which makes that record the saved
    // state.
    m_counter = -1;
    m_savedReachable = true;
}

void CRecordList::ResetCounter()
{
    m_counter = 0;
    m_savedReachable = true;
}
