/*
 * Runs one batch of machine work in a worker and shows its progress until the result is in. The
 * Add methods put items into the worker before the run; onInitDialog starts the worker and sets
 * the message handlers, and onFirstShow asks it to run. The worker's start, progress and finish
 * messages and the timer's ticks all go to m_progress, and the dialog closes when a finish or a
 * tick yields an end result. onDestroy then stops the worker, settles the result and opens the
 * item getters.
 */
#include "transfer/TransferDialog.h"

#include "desktop/Strings.h"
#include "model/machine/MachineLink.h"
#include "resource/FerrydeskStrings.h"
#include "system/Clock.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace {

constexpr UINT TIMER_PROGRESS = 1;
// One step a tick, so the 20 steps of an item take at least 100 ms.
constexpr platform::Milliseconds TICK{5};
constexpr platform::Milliseconds FULL_BAR_PAUSE{10};

// Title and text index of an operation: ops 1 to 3 and 5 to 8 have their own, any other the last.
UINT TextIndexOf(int op)
{
    switch (op) {
    case COMM_OP_LIST: return 0;
    case COMM_OP_SEND_FILES: return 1;
    case COMM_OP_RECEIVE_FILES: return 2;
    case COMM_OP_ERASE_FILES: return 3;
    case COMM_OP_CREATE_FOLDER: return 4;
    case COMM_OP_RENAME_FOLDER: return 5;
    case COMM_OP_DELETE_FOLDER: return 6;
    default: return 7;
    }
}

} // namespace

CTransferDialog::CTransferDialog(HANDLE device, WORD storage, const char16_t* folder, int op, platform::Window* parent)
    : DialogWindow(parent)
    , m_worker(device, storage, folder, op)
{
    QWidget& w = widget();
    w.setObjectName(QString::number(IDD_TRANSFER_DIALOG));
    auto* layout = new QVBoxLayout(&w);
    m_text = new QLabel(&w);
    m_bar = std::make_unique<platform::ProgressBar>(this);
    layout->addWidget(m_text);
    layout->addWidget(&m_bar->widget());
    w.setWindowTitle(QString::fromStdU16String(platform::loadString(IDS_TRANSFER_TITLE_OTHER)));
    m_text->setText(QStringLiteral("Please wait."));
}

CTransferDialog::~CTransferDialog() = default;

// Refuses once onDestroy has cleared m_accepting, and otherwise lets an item through only when it
// fits the worker's one operation, so that a batch holds one kind of item.
bool CTransferDialog::CanAdd(std::initializer_list<int> ops) const
{
    if (!m_accepting)
        return false;
    for (int op : ops) {
        if (m_worker.GetOperation() == op)
            return true;
    }
    return false;
}

void CTransferDialog::AddItem(std::unique_ptr<CCommunicationData> item) { m_worker.AddItem(std::move(item)); }

bool CTransferDialog::AddFile(const char16_t* path)
{
    if (!CanAdd({COMM_OP_SEND_FILES}))
        return false;
    auto item = std::make_unique<CCommunicationData>();
    if (!item->LoadFile(path))
        return false;
    AddItem(std::move(item));
    return true;
}

bool CTransferDialog::AddData(const char16_t* name, const void* data, DWORD size)
{
    if (!CanAdd({COMM_OP_SEND_FILES}) || !name || !*name)
        return false;
    auto item = std::make_unique<CCommunicationData>();
    if (!data || !item->SetData(static_cast<const BYTE*>(data), size))
        return false;
    item->SetName(name);
    AddItem(std::move(item));
    return true;
}

bool CTransferDialog::AddName(const char16_t* name)
{
    if (!CanAdd({COMM_OP_RECEIVE_FILES, COMM_OP_ERASE_FILES}) || !name || !*name)
        return false;
    auto item = std::make_unique<CCommunicationData>();
    item->SetName(name);
    AddItem(std::move(item));
    return true;
}

bool CTransferDialog::AddRename(const char16_t* oldName, const char16_t* newName)
{
    if (!CanAdd({COMM_OP_RENAME_FILE, COMM_OP_RENAME_FOLDER}) || !oldName || !*oldName || !newName || !*newName)
        return false;
    auto item = std::make_unique<CCommunicationData>();
    item->SetName(newName);
    item->SetOldName(oldName);
    AddItem(std::move(item));
    return true;
}

// Until onDestroy has stopped the worker and set m_closed, the item getters answer 0 or empty
// rather than reach into items it may be working on.
int CTransferDialog::GetItemCount() const { return m_closed ? m_worker.GetItemCount() : 0; }

std::u16string CTransferDialog::GetItemName(int index) const
{
    return m_closed ? m_worker.GetItemName(index) : std::u16string();
}

std::vector<BYTE> CTransferDialog::GetItemData(int index) const
{
    return m_closed ? m_worker.GetItemData(index) : std::vector<BYTE>();
}

std::u16string CTransferDialog::GetFailedName(int index) const
{
    if (index < 0 || std::size_t(index) >= m_failedNames.size())
        return {};
    return m_failedNames[std::size_t(index)];
}

std::u16string CTransferDialog::Text() const { return m_text->text().toStdU16String(); }

bool CTransferDialog::onInitDialog()
{
    if (!m_worker.Start())
        return false;
    m_worker.SetOwner(handle());
    m_result = COMM_OK;
    m_started = false;

    const UINT index = TextIndexOf(m_worker.GetOperation());
    // The title and text strings must have consecutive ids in the order of TextIndexOf: a send
    // takes the first id plus 1, a file rename the first plus 7.
    widget().setWindowTitle(QString::fromStdU16String(platform::loadString(IDS_TRANSFER_TITLE_FIRST + index)));
    m_text->setText(QString::fromStdU16String(platform::loadString(IDS_TRANSFER_TEXT_FIRST + index)));
    ShowProgress();

    // The timer starts with the worker's start message, not with the window, so a run that fails
    // before that message has no timer and ends at once in OnFinished.
    setHandler(WM_COMM_START, [this](const platform::Message& m) {
        setTimer(TIMER_PROGRESS, TICK);
        m_progress.OnStart(int(m.wParam), true);
        ShowProgress();
        return LRESULT(0);
    });
    setHandler(WM_COMM_PROGRESS, [this](const platform::Message& m) {
        m_progress.OnProgress(int(m.wParam));
        ShowProgress();
        return LRESULT(0);
    });
    setHandler(WM_COMM_FINISHED, [this](const platform::Message& m) {
        m_result = int(m.wParam);
        const auto result = m_progress.OnFinished(m_result);
        ShowProgress();
        // Without a timer OnFinished has jumped the bar to its end; the pause keeps the window a
        // moment longer with the bar full.
        if (result && !m_progress.HasTimer() && m_result == COMM_OK)
            platform::sleepFor(FULL_BAR_PAUSE);
        EndWhen(result);
        return LRESULT(0);
    });
    return true;
}

void CTransferDialog::onFirstShow()
{
    // The handlers are in place by now, so the worker's messages find them. m_started stays false
    // when the request is refused.
    m_started = m_worker.RequestRun(handle());
}

void CTransferDialog::onTimer(UINT id)
{
    if (id != TIMER_PROGRESS)
        return;
    const auto result = m_progress.OnTick();
    ShowProgress();
    EndWhen(result);
}

void CTransferDialog::EndWhen(std::optional<int> result)
{
    if (result)
        end(*result);
}

void CTransferDialog::ShowProgress()
{
    m_bar->setRange(m_progress.Low(), m_progress.High());
    m_bar->setPosition(m_progress.Position());
}

void CTransferDialog::onDestroy()
{
    // The order matters: a run that never started counts as cancelled, Stop comes before the
    // worker's result and names are read, and FailAllItems comes before GetFailedNames so that the
    // published list reflects it.
    if (!m_started)
        m_result = COMM_CANCELLED;
    m_worker.Stop();
    // A close before the result arrived keeps the worker's own final code, never a success that
    // was not reported.
    if (m_started && !m_progress.IsFinished())
        m_result = m_worker.GetResult();
    // A run that never started, or one that could not bind the library, tried no item.
    if (!m_started || m_result == COMM_LIBRARY_NOT_BOUND)
        m_worker.FailAllItems();
    killTimer(TIMER_PROGRESS);
    m_accepting = false;
    m_failedNames = m_worker.GetFailedNames();
    m_closed = true;
}
