// The actions after a name or a data id: their refusals and the codes of their completion.

#include "MachineLinkFixture.h"

#include "machinelink/CordhatchExports.h"

#include <functional>

namespace {

// Fixture with a table of eight operations, each with a way to run it and a check of its effect.
// Tests walk the whole table or pick one operation by name, and call Prepare before a run that
// needs its objects in place.
class MachineActions : public MachineLinkTest {
protected:
    struct Operation {
        const char* name;
        // The request whose refusal or completion a test scripts for this operation.
        DWORD action;
        std::function<int()> run;
        std::function<bool()> done; // what the machine holds afterwards
    };

    // Every operation finds what it acts on, whatever the one before it did.
    void Prepare()
    {
        // The targets of the renames and of the folder creation are removed, and their sources put
        // back. Without this a second run would meet an existing b.pes, dir2 or new, or find a.pes
        // or dir gone.
        builtIn().eraseFile("\\EMB\\b.pes");
        builtIn().writeFile("\\EMB\\a.pes", Pattern(10));
        builtIn().deleteFolder("\\EMB\\dir2");
        builtIn().deleteFolder("\\EMB\\new");
        builtIn().createFolder("\\EMB", "dir");
    }

    // The lambdas use m_data, which is declared further down and is not yet built at this point.
    // That works because they reach it through this and read it only when run.
    const std::vector<Operation> operations = {
        {"DownloadFile", IOCTL_MACHINE_WRITE_FILE,
         [this] { return DownloadFile(m_device, STORAGE_BUILT_IN, u"\\EMB\\w.pes", m_data.data(), DWORD(m_data.size())); },
         [this] { return builtIn().readFile("\\EMB\\w.pes") == m_data; }},
        {"EraseFile", IOCTL_MACHINE_ERASE_FILE, [this] { return EraseFile(m_device, STORAGE_BUILT_IN, u"\\EMB\\a.pes"); },
         [this] { return !builtIn().isFile("\\EMB\\a.pes"); }},
        {"RenameFile", IOCTL_MACHINE_RENAME_FILE,
         [this] { return RenameFile(m_device, STORAGE_BUILT_IN, u"\\EMB\\a.pes", u"b.pes"); },
         [this] { return builtIn().isFile("\\EMB\\b.pes") && !builtIn().isFile("\\EMB\\a.pes"); }},
        {"SelectFile", IOCTL_MACHINE_SELECT_FILE, [this] { return SelectFile(m_device, STORAGE_BUILT_IN, u"\\EMB\\a.pes"); },
         [this] { return machine().selectedFile() == std::pair<WORD, std::string>{STORAGE_BUILT_IN, "\\EMB\\a.pes"}; }},
        {"CreateFolder", IOCTL_MACHINE_CREATE_FOLDER,
         [this] { return CreateFolder(m_device, STORAGE_BUILT_IN, u"\\EMB", u"new"); },
         [this] { return builtIn().isFolder("\\EMB\\new"); }},
        {"RenameFolder", IOCTL_MACHINE_RENAME_FOLDER,
         [this] { return RenameFolder(m_device, STORAGE_BUILT_IN, u"\\EMB\\dir", u"dir2"); },
         [this] { return builtIn().isFolder("\\EMB\\dir2") && !builtIn().isFolder("\\EMB\\dir"); }},
        {"DeleteFolder", IOCTL_MACHINE_DELETE_FOLDER, [this] { return DeleteFolder(m_device, STORAGE_BUILT_IN, u"\\EMB\\dir"); },
         [this] { return !builtIn().isFolder("\\EMB\\dir"); }},
        {"DownloadData", IOCTL_MACHINE_DATA_OUT,
         [this] { return DownloadData(m_device, MACHINE_DATA_ID_RETURNED_DESIGN, m_data.data(), DWORD(m_data.size())); },
         [this] { return machine().dataBlock(MACHINE_DATA_ID_RETURNED_DESIGN) == m_data; }},
    };

    const Operation& Find(const char* name) const
    {
        // Comparing as string_view compares the characters; two const char pointers would compare
        // addresses.
        for (const Operation& op : operations)
            if (std::string_view(op.name) == name)
                return op;
        // A misspelt name in a test table stops the test instead of running nothing.
        throw std::logic_error(name);
    }

    // 700 bytes take a full block and a second one with 188 bytes, so both kinds of block are
    // sent.
    std::vector<BYTE> m_data = Pattern(700);
};

} // namespace

TEST_F(MachineActions, EachOperationActsOnTheMachine)
{
    for (const Operation& op : operations) {
        SCOPED_TRACE(op.name);
        Prepare();
        // The status alone is not enough: done() then looks at the machine to see that the effect
        // took place.
        EXPECT_EQ(op.run(), COMM_OK);
        EXPECT_TRUE(op.done());
    }
    EXPECT_TRUE(machine().violations().empty());
    EXPECT_TRUE(machine().protocolErrors().empty());
}

TEST_F(MachineActions, CompletionValuesMapPerOperation)
{
    // Values below 100 are success, and 128 or more is the operation's general failure. In
    // between, 102 is special for DownloadFile only, and 103..109 for SelectFile and DownloadData
    // only: 104 names the plate for SelectFile but is MACHINE_FOLDER_FAILED for CreateFolder.
    struct Case {
        const char* operation;
        BYTE value;
        int status;
    } const cases[] = {
        {"DownloadFile", 99, COMM_OK},
        {"DownloadFile", 100, MACHINE_SAVE_FAILED},
        {"DownloadFile", 101, MACHINE_SAVE_FAILED},
        {"DownloadFile", 102, MACHINE_MEMORY_FULL},
        {"DownloadFile", 105, MACHINE_SAVE_FAILED},
        {"DownloadFile", 127, MACHINE_SAVE_FAILED},
        {"DownloadFile", 128, MACHINE_SAVE_FAILED},
        {"DownloadFile", 0xFF, MACHINE_SAVE_FAILED},
        {"EraseFile", 100, MACHINE_DELETE_FAILED},
        {"EraseFile", 127, MACHINE_DELETE_FAILED},
        {"EraseFile", 200, MACHINE_DELETE_FAILED},
        {"RenameFile", 0, COMM_OK},
        {"RenameFile", 102, MACHINE_RENAME_FAILED},
        {"RenameFile", 130, MACHINE_RENAME_FAILED},
        {"SelectFile", 101, MACHINE_SELECT_FAILED},
        {"SelectFile", 102, MACHINE_SELECT_FAILED},
        {"SelectFile", 103, MACHINE_CARRIAGE_NOT_HOME},
        {"SelectFile", 104, MACHINE_STRAIGHT_PLATE},
        {"SelectFile", 105, MACHINE_DUAL_FEED},
        {"SelectFile", 106, MACHINE_NO_NEEDLE_PLATE},
        {"SelectFile", 107, MACHINE_NEEDLE_DOWN},
        {"SelectFile", 108, MACHINE_TWIN_NEEDLE},
        {"SelectFile", 109, MACHINE_RESUME_PENDING},
        {"SelectFile", 110, MACHINE_SELECT_FAILED},
        {"SelectFile", 128, MACHINE_SELECT_FAILED},
        {"CreateFolder", 100, MACHINE_FOLDER_FAILED},
        {"CreateFolder", 104, MACHINE_FOLDER_FAILED},
        {"RenameFolder", 109, MACHINE_RENAME_FAILED},
        {"DeleteFolder", 103, MACHINE_DELETE_FAILED},
        {"DeleteFolder", 0x81, MACHINE_DELETE_FAILED},
        {"DownloadData", 50, COMM_OK},
        {"DownloadData", 100, MACHINE_DATA_FAILED},
        {"DownloadData", 102, MACHINE_DATA_FAILED},
        {"DownloadData", 103, MACHINE_CARRIAGE_NOT_HOME},
        {"DownloadData", 109, MACHINE_RESUME_PENDING},
        {"DownloadData", 110, MACHINE_DATA_FAILED},
        {"DownloadData", 0x80, MACHINE_DATA_FAILED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.operation << " completing with " << int(c.value));
        const Operation& op = Find(c.operation);
        Prepare();
        // The value is attached to the action, so the wait after the name runs normally and only
        // the completion is affected.
        script().completion(op.action, {c.value});
        EXPECT_EQ(op.run(), c.status);
    }
}

TEST_F(MachineActions, CompletionWaitIsBounded)
{
    const Operation& op = Find("EraseFile");
    Prepare();
    script().completion(op.action, {2, 2, 0});
    unsigned polls = machine().requestCount(IOCTL_MACHINE_GET_STATUS);
    EXPECT_EQ(op.run(), COMM_OK);
    // One poll for the wait after the name, then three for the completion values 2, 2 and 0.
    EXPECT_EQ(machine().requestCount(IOCTL_MACHINE_GET_STATUS) - polls, 1u + 3u);

    Prepare();
    script().completion(op.action, {2});
    polls = machine().requestCount(IOCTL_MACHINE_GET_STATUS);
    EXPECT_EQ(op.run(), COMM_TIMEOUT);
    // Again one poll for the name. The completion has its own limit of 100, which the name's wait
    // does not use up.
    EXPECT_EQ(machine().requestCount(IOCTL_MACHINE_GET_STATUS) - polls, 1u + 100u);

    // The name, its wait, the erase, then the progress query fails.
    Prepare();
    script().failRequest(4);
    EXPECT_EQ(op.run(), COMM_IO_FAILED);
}

TEST_F(MachineActions, TheActionAfterANameIsRefusedWhateverTheState)
{
    for (const Operation& op : operations) {
        // These two are refused by other rules: the file write by its size, the data write always
        // as MACHINE_MEMORY_FULL.
        if (op.action == IOCTL_MACHINE_WRITE_FILE || op.action == IOCTL_MACHINE_DATA_OUT)
            continue;
        SCOPED_TRACE(op.name);
        Prepare();
        // State 4/1 is given to show that it has no influence: at this step a refusal is
        // MACHINE_REFUSED, whatever the state bytes say.
        script().refuse(op.action, 4, 1);
        EXPECT_EQ(op.run(), MACHINE_REFUSED);
    }
}

TEST_F(MachineActions, ARefusedFileIsTooLargeAboveHalfAMebibyte)
{
    // The limit itself still counts as small, so the change of status lies between
    // MACHINE_SMALL_FILE_LIMIT and one byte more.
    struct Case {
        DWORD size;
        int status;
    } const cases[] = {
        {600, MACHINE_REFUSED},
        {MACHINE_SMALL_FILE_LIMIT, MACHINE_REFUSED},
        {MACHINE_SMALL_FILE_LIMIT + 1, MACHINE_MEMORY_FULL},
        {600000, MACHINE_MEMORY_FULL},
    };
    // One buffer as long as the largest case serves all of them; each case passes only its own
    // size.
    const std::vector<BYTE> data(600000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        script().refuse(IOCTL_MACHINE_WRITE_FILE, 0, 0);
        EXPECT_EQ(DownloadFile(m_device, STORAGE_BUILT_IN, u"\\EMB\\w.pes", data.data(), c.size), c.status);
    }
    // The machine's own refusal of what does not fit its memory.
    const std::vector<BYTE> huge(machine_sim::BUILT_IN_CAPACITY + 1);
    // No refusal is scripted here, so the simulated machine must turn down the size by itself.
    EXPECT_EQ(DownloadFile(m_device, STORAGE_BUILT_IN, u"\\EMB\\w.pes", huge.data(), DWORD(huge.size())),
              MACHINE_MEMORY_FULL);
}

TEST_F(MachineActions, NothingToSendSendsNothing)
{
    const BYTE one = 1;
    // A null pointer with a size and a valid pointer with size 0 are both nothing to do. Neither
    // is an error of the connection.
    EXPECT_EQ(DownloadFile(m_device, STORAGE_BUILT_IN, u"\\EMB\\w.pes", nullptr, 10), COMM_NOTHING_TO_DO);
    EXPECT_EQ(DownloadFile(m_device, STORAGE_BUILT_IN, u"\\EMB\\w.pes", &one, 0), COMM_NOTHING_TO_DO);
    EXPECT_EQ(DownloadData(m_device, 2, nullptr, 10), COMM_NOTHING_TO_DO);
    EXPECT_EQ(DownloadData(m_device, 2, &one, 0), COMM_NOTHING_TO_DO);
    // An argument check comes before the handle's first request.
    EXPECT_EQ(DownloadFile(0, STORAGE_BUILT_IN, u"\\EMB\\w.pes", nullptr, 10), COMM_NOTHING_TO_DO);
    // Not even the name or the data id was sent, so the arguments are checked before the sequence
    // starts.
    EXPECT_EQ(machine().requestCount(IOCTL_MACHINE_WRITE_NAME), 0u);
    EXPECT_EQ(machine().requestCount(IOCTL_MACHINE_DATA_OUT_ID), 0u);
}

// For state 0/0 the low byte of the id decides: 0x0003 and 0x0103 both count as 3 and give
// MACHINE_MODE_MISMATCH, 0x0004 gives MACHINE_NAME_REFUSED. States 4/0 and 0/3 have a status of
// their own, which goes first.
TEST_F(MachineActions, DataIdRefusalsFollowTheMode)
{
    const BYTE block[4] = {1, 2, 3, 4};
    struct Case {
        WORD id;
        BYTE type, kind;
        int status;
    } const cases[] = {
        {0x0003, 0, 0, MACHINE_MODE_MISMATCH},
        {0x0103, 0, 0, MACHINE_MODE_MISMATCH},
        {0x0004, 0, 0, MACHINE_NAME_REFUSED},
        {0x0002, 4, 0, MACHINE_SEWING},
        {0x0005, 0, 3, MACHINE_HELP_OPEN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        script().refuse(IOCTL_MACHINE_DATA_OUT_ID, c.type, c.kind);
        EXPECT_EQ(DownloadData(m_device, c.id, block, 4), c.status);
        // The upload repeats the same refusal, since both directions must judge an id alike.
        script().refuse(IOCTL_MACHINE_DATA_IN_ID, c.type, c.kind);
        void* data = nullptr;
        int size = 0;
        EXPECT_EQ(UploadData(m_device, c.id, &data, &size, nullptr), c.status);
    }
    // The last row's id 0x0005 fills only the first byte; the upper word stays 0.
    EXPECT_EQ(machine().lastInput(IOCTL_MACHINE_DATA_OUT_ID), (std::array<BYTE, 4>{5, 0, 0, 0}));
    script().refuse(IOCTL_MACHINE_DATA_OUT, 0, 0);
    // The id is accepted this time and the size is refused. That is always MACHINE_MEMORY_FULL,
    // although id 2 refused in the step before would be a mode mismatch.
    EXPECT_EQ(DownloadData(m_device, 2, block, 4), MACHINE_MEMORY_FULL);
}
