// The channel's steps: bulk blocks, the name step and its wait, name conversion and the read step.

#include "MachineLinkFixture.h"

#include "machinelink/CordhatchExports.h"
#include "machinelink/MachineChannel.h"
#include "system/CodePage.h"

#include <algorithm>
#include <cstring>

namespace {

// Restores the ANSI code page a test changes.
class CodePageGuard {
public:
    // The initializer reads the current page before the body replaces it; the other way round the
    // old page would be lost.
    explicit CodePageGuard(unsigned codePage) : m_previous(platform::ansiCodePage())
    {
        platform::setAnsiCodePage(codePage);
    }
    ~CodePageGuard() { platform::setAnsiCodePage(m_previous); }

private:
    unsigned m_previous;
};

std::u16string Path(const std::string& ascii)
{
    // Each char is widened as it stands, which is right for ASCII only: a byte above 0x7F is not
    // converted from any code page.
    return std::u16string(ascii.begin(), ascii.end());
}

} // namespace

using MachineChannel = MachineLinkTest;

TEST_F(MachineChannel, WritesWholeBlocksWithTheLastOneZeroPadded)
{
    // 513 bytes are one full block and a second one with a single data byte and 511 zeros.
    const auto data = Pattern(513);
    ASSERT_EQ(DownloadFile(m_device, STORAGE_BUILT_IN, u"\\EMB\\a.pes", data.data(), 513), COMM_OK);
    const auto blocks = machine().lastPayloadBlocks();
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0], std::vector<BYTE>(data.begin(), data.begin() + 512));
    std::vector<BYTE> last(512, 0);
    last[0] = data[512];
    EXPECT_EQ(blocks[1], last);
    // The stored file has 513 bytes again, because its length comes from the size sent with the
    // write command and not from the number of blocks.
    EXPECT_EQ(builtIn().readFile("\\EMB\\a.pes"), data);
}

TEST_F(MachineChannel, WritingNothingSendsNothing)
{
    CMachineChannel channel;
    ASSERT_TRUE(channel.Attach(m_device));
    // With size 0 the data pointer is not needed, so null is allowed and the step succeeds.
    EXPECT_TRUE(channel.WriteBulk(0, nullptr));
    EXPECT_TRUE(machine().protocolErrors().empty());
}

TEST_F(MachineChannel, AShortOrFailedTransferResetsTheDevice)
{
    // 600 bytes make block 0 with 512 and block 1 with 88, which is why 87 and 88 are the values
    // tried for the last block.
    builtIn().writeFile("\\EMB\\big.pes", Pattern(600));
    const auto data = Pattern(600);
    struct Case {
        const char* name;
        DWORD code;
        // Counted from 0 within the transfer that belongs to the code.
        unsigned block;
        std::optional<std::size_t> moved; // nothing: the transfer fails
        int status;
    } const cases[] = {
        {"511 bytes for a full block", IOCTL_MACHINE_READ_FILE, 0, 511, COMM_READ_FAILED},
        {"last block one byte short", IOCTL_MACHINE_READ_FILE, 1, 87, COMM_READ_FAILED},
        {"last block exactly its share", IOCTL_MACHINE_READ_FILE, 1, 88, COMM_OK},
        {"failed read", IOCTL_MACHINE_READ_FILE, 0, std::nullopt, COMM_READ_FAILED},
        {"write moves fewer than its payload", IOCTL_MACHINE_WRITE_FILE, 1, 87, COMM_WRITE_FAILED},
        {"write moves its payload of a padded block", IOCTL_MACHINE_WRITE_FILE, 1, 88, COMM_OK},
        {"failed write of the name", IOCTL_MACHINE_WRITE_NAME, 0, std::nullopt, COMM_WRITE_FAILED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.moved)
            script().shortTransfer(c.code, c.block, *c.moved);
        else
            script().failTransfer(c.code, c.block);
        const unsigned resets = machine().resets();
        void* block = nullptr;
        int size = 0;
        // Only the read cases go through UploadFile. The case that fails on the name block belongs
        // to the write and so runs DownloadFile.
        const int status = c.code == IOCTL_MACHINE_READ_FILE
            ? UploadFile(m_device, STORAGE_BUILT_IN, u"\\EMB\\big.pes", &block, &size)
            : DownloadFile(m_device, STORAGE_BUILT_IN, u"\\EMB\\new.pes", data.data(), 600);
        EXPECT_EQ(status, c.status);
        // A failed transfer resets the device exactly once. A padded write block that moves just
        // its 88 payload bytes is a success and causes no reset.
        EXPECT_EQ(machine().resets() - resets, c.status == COMM_OK ? 0u : 1u);
        if (block) {
            EXPECT_EQ(std::vector<BYTE>(static_cast<BYTE*>(block), static_cast<BYTE*>(block) + size), data);
            GlobalHeapFree(&block);
        }
    }
}

TEST_F(MachineChannel, NamesUpTo0xFFFEBytesAreSentWithTheirLengthPlusOne)
{
    // The folder prefix takes 5 bytes, so the whole path is exactly 0xFFFE bytes long.
    const std::string longest = "\\EMB\\" + std::string(0xFFFE - 5, 'a');
    // The machine takes the name and then refuses to erase a file it does not have.
    EXPECT_EQ(EraseFile(m_device, STORAGE_BUILT_IN, Path(longest).c_str()), MACHINE_REFUSED);
    EXPECT_EQ(machine().lastName(), longest);
    const auto header = machine().lastInput(IOCTL_MACHINE_FILE_NAME);
    // Bytes 0 and 1 hold storage 1, bytes 2 and 3 the length plus one: 0xFFFE + 1 = 0xFFFF. One
    // more byte of name would not fit this 16-bit field.
    EXPECT_EQ(header, (std::array<BYTE, 4>{1, 0, 0xFF, 0xFF}));

    const unsigned sent = machine().requestCount(IOCTL_MACHINE_FILE_NAME);
    EXPECT_EQ(EraseFile(m_device, STORAGE_BUILT_IN, Path(longest + "a").c_str()), COMM_BAD_NAME);
    // The count is unchanged, so the name that is too long was turned down before any request for
    // it.
    EXPECT_EQ(machine().requestCount(IOCTL_MACHINE_FILE_NAME), sent);
}

TEST_F(MachineChannel, NamesConvertStrictlyAndNothingIsSentForABadOne)
{
    // 0xD800 is a high surrogate with no low surrogate after it, so it stands for no character and
    // cannot be converted.
    const char16_t unpaired[] = {u'\\', u'E', 0xD800, 0};
    struct Case {
        const char* name;
        const char16_t* path;
        const char16_t* newName;
    } const cases[] = {
        {"null path", nullptr, u"b.pes"},
        {"empty path", u"", u"b.pes"},
        {"kanji in 1252", u"\\EMB\\\u6f22.pes", u"b.pes"},
        {"unpaired surrogate", unpaired, u"b.pes"},
        {"null new name", u"\\EMB\\a.pes", nullptr},
        {"empty new name", u"\\EMB\\a.pes", u""},
        {"unmappable new name", u"\\EMB\\a.pes", u"\u0100"},
    };
    builtIn().writeFile("\\EMB\\a.pes", Pattern(3));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RenameFile(m_device, STORAGE_BUILT_IN, c.path, c.newName), COMM_BAD_NAME);
    }
    // The zero covers the rows with a good path and a bad new name as well: both names must be
    // converted before the first request goes out.
    EXPECT_EQ(machine().requestCount(IOCTL_MACHINE_FILE_NAME), 0u);

    // The same characters pass where the ANSI code page holds them.
    CodePageGuard japanese(platform::CODE_PAGE_JAPANESE);
    // In the Japanese code page the character U+6F22 is the byte pair 8A BF, so the test file is
    // named by bytes and the call by UTF-16.
    ASSERT_EQ(builtIn().writeFile("\\EMB\\\x8A\xBF.pes", Pattern(3)), true);
    EXPECT_EQ(RenameFile(m_device, STORAGE_BUILT_IN, u"\\EMB\\\u6f22.pes", u"\u6f22\u6f22.pes"), COMM_OK);
    EXPECT_TRUE(builtIn().isFile("\\EMB\\\x8A\xBF\x8A\xBF.pes"));
}

TEST_F(MachineChannel, NameStepRefusalsMapTheStateOrTheStorage)
{
    // State 0/0 has no status of its own, so the storage decides: the USB drive gives
    // MACHINE_NO_USB_DRIVE, built-in memory MACHINE_NAME_REFUSED. States 4/0 and 0/5 are named and
    // win over the storage.
    struct Case {
        WORD storage;
        BYTE type, kind;
        int status;
    } const cases[] = {
        {STORAGE_BUILT_IN, 0, 0, MACHINE_NAME_REFUSED},
        {STORAGE_USB_DRIVE, 0, 0, MACHINE_NO_USB_DRIVE},
        {STORAGE_USB_DRIVE2, 0, 9, MACHINE_NAME_REFUSED},
        {STORAGE_USB_DRIVE, 4, 0, MACHINE_SEWING},
        {STORAGE_BUILT_IN, 0, 5, MACHINE_FILE_BUSY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "storage " << c.storage << " state " << int(c.type) << "/" << int(c.kind));
        script().refuse(IOCTL_MACHINE_LIST_NAME, c.type, c.kind);
        void* list = nullptr;
        int size = 0;
        EXPECT_EQ(UploadList(m_device, c.storage, u"\\EMB", &list, &size), c.status);
        EXPECT_EQ(list, nullptr);
    }
    // The machine's own refusal of a missing flash drive.
    machine().setUsbDrive(false);
    void* list = nullptr;
    int size = 0;
    EXPECT_EQ(UploadList(m_device, STORAGE_USB_DRIVE, u"\\EMB", &list, &size), MACHINE_NO_USB_DRIVE);
}

TEST_F(MachineChannel, NameStepAsksAgainAHundredTimesAtMost)
{
    builtIn().writeFile("\\EMB\\a.pes", Pattern(3));
    // 99 "not yet" answers and one acceptance use up exactly the 100 requests allowed.
    script().notYet(IOCTL_MACHINE_FILE_NAME, 99);
    EXPECT_EQ(SelectFile(m_device, STORAGE_BUILT_IN, u"\\EMB\\a.pes"), COMM_OK);
    EXPECT_EQ(machine().requestCount(IOCTL_MACHINE_FILE_NAME), 100u);

    script().notYet(IOCTL_MACHINE_FILE_NAME, 100, 7);
    EXPECT_EQ(SelectFile(m_device, STORAGE_BUILT_IN, u"\\EMB\\a.pes"), COMM_TIMEOUT);
    // The second call also stops after 100 requests, this time without an acceptance.
    EXPECT_EQ(machine().requestCount(IOCTL_MACHINE_FILE_NAME), 200u);
    // The one select request is from the first call; after a timeout in the name step the action
    // is not sent.
    EXPECT_EQ(machine().requestCount(IOCTL_MACHINE_SELECT_FILE), 1u);
}

TEST_F(MachineChannel, NameWaitIsBoundedAndJudgesBit7)
{
    builtIn().writeFile("\\EMB\\a.pes", Pattern(3));
    struct Case {
        const char* name;
        // The last value is repeated when the list runs out, so {2} keeps the machine working for
        // all 100 polls.
        std::vector<BYTE> progress;
        WORD storage;
        int status;
        std::size_t polls;
    } const cases[] = {
        {"working twice, then taken", {2, 2, 0}, STORAGE_BUILT_IN, COMM_OK, 3},
        // The machine drops a name it failed to take, so the read after it is refused.
        {"a failure value is not judged", {100}, STORAGE_BUILT_IN, MACHINE_REFUSED, 1},
        {"bit 7 on storage 1", {2, 0x80}, STORAGE_BUILT_IN, MACHINE_NAME_REFUSED, 2},
        {"bit 7 on storage 2", {0xC5}, STORAGE_USB_DRIVE, MACHINE_NO_USB_DRIVE, 1},
        {"working for ever", {2}, STORAGE_BUILT_IN, COMM_TIMEOUT, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The values are attached to the name request, so they feed the wait after the name and
        // not a later completion.
        script().completion(IOCTL_MACHINE_READ_NAME, c.progress);
        const unsigned before = machine().requestCount(IOCTL_MACHINE_GET_STATUS);
        void* data = nullptr;
        int size = 0;
        EXPECT_EQ(UploadFile(m_device, c.storage, u"\\EMB\\a.pes", &data, &size), c.status);
        // Only the status queries of this case count. Bit 7 ends the wait on the poll that shows
        // it: {2, 0x80} takes two polls.
        EXPECT_EQ(machine().requestCount(IOCTL_MACHINE_GET_STATUS) - before, c.polls);
        GlobalHeapFree(&data);
    }
}

TEST_F(MachineChannel, EveryPollSleepsOnTheClock)
{
    script().notYet(IOCTL_MACHINE_LIST_READ, 5).completion(IOCTL_MACHINE_LIST_NAME, {2, 2, 0});
    void* list = nullptr;
    int size = 0;
    ASSERT_EQ(UploadList(m_device, STORAGE_BUILT_IN, u"\\EMB", &list, &size), COMM_OK);
    // Three progress polls, five not-yet answers.
    EXPECT_EQ(pauses(), 8u);
    // 8 pauses of 300 ms are 2400 ms. The poll that answers 0 pauses too, while the accepted read
    // adds no pause.
    EXPECT_EQ(m_clock.elapsed(), platform::Milliseconds(8 * 300));
    GlobalHeapFree(&list);
}

TEST_F(MachineChannel, ReadStepCapsTheAnnouncedLength)
{
    builtIn().writeFile("\\EMB\\a.pes", Pattern(600));
    struct Case {
        const char* name;
        // The length is what the machine claims in its reply, independent of the 600 bytes in the
        // file. Zero and anything above 16 MiB are turned down before a buffer is used.
        std::uint32_t announced;
        int status;
    } const cases[] = {
        {"nothing announced", 0, COMM_NO_MEMORY},
        {"more than 16 MiB", (16u << 20) + 1, COMM_NO_MEMORY},
        {"more than the machine sends", 1000, COMM_READ_FAILED},
        {"less than the file", 100, COMM_OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script().announceLength(IOCTL_MACHINE_READ_FILE, c.announced);
        void* data = nullptr;
        // -1 is no possible size, so an output written by a failed call would show.
        int size = -1;
        EXPECT_EQ(UploadFile(m_device, STORAGE_BUILT_IN, u"\\EMB\\a.pes", &data, &size), c.status);
        if (c.status == COMM_OK) {
            EXPECT_EQ(size, int(c.announced));
            // When less than the file is announced, just those first 100 bytes are read and
            // returned.
            EXPECT_EQ(0, std::memcmp(data, Pattern(600).data(), c.announced));
        } else {
            EXPECT_EQ(data, nullptr);
            EXPECT_EQ(size, -1) << "outputs are left alone";
        }
        GlobalHeapFree(&data);
    }
}

TEST_F(MachineChannel, ReadStepRefusalsAndNotYetAnswers)
{
    builtIn().writeFile("\\EMB\\a.pes", Pattern(10));
    void* data = nullptr;
    int size = 0;
    // State 4/0 would be MACHINE_SEWING in the name step. Here it is ignored, and the length,
    // exactly at the limit, makes it MACHINE_REFUSED.
    script().answer(IOCTL_MACHINE_READ_FILE, {0, 4, 0, MACHINE_SMALL_FILE_LIMIT});
    EXPECT_EQ(UploadFile(m_device, STORAGE_BUILT_IN, u"\\EMB\\a.pes", &data, &size), MACHINE_REFUSED);
    // One byte over the limit turns the same refusal into MACHINE_MEMORY_FULL.
    script().answer(IOCTL_MACHINE_READ_FILE, {0, 0, 0, MACHINE_SMALL_FILE_LIMIT + 1});
    EXPECT_EQ(UploadFile(m_device, STORAGE_BUILT_IN, u"\\EMB\\a.pes", &data, &size), MACHINE_MEMORY_FULL);
    EXPECT_EQ(UploadFile(m_device, STORAGE_BUILT_IN, u"\\EMB\\none.pes", &data, &size), MACHINE_REFUSED);
    EXPECT_EQ(UploadList(m_device, STORAGE_BUILT_IN, u"\\EMB\\none", &data, &size), MACHINE_REFUSED);

    // The 100th request is accepted, the last one allowed.
    script().notYet(IOCTL_MACHINE_LIST_READ, 99);
    ASSERT_EQ(UploadList(m_device, STORAGE_BUILT_IN, u"\\EMB", &data, &size), COMM_OK);
    // Freeing also sets the pointer back to null, which the last check of this test depends on.
    GlobalHeapFree(&data);
    script().notYet(IOCTL_MACHINE_LIST_READ, 100);
    EXPECT_EQ(UploadList(m_device, STORAGE_BUILT_IN, u"\\EMB", &data, &size), COMM_TIMEOUT);
    EXPECT_EQ(data, nullptr);
}
