#pragma once
// A scripted stand-in for the machine link library: a table of its twenty exports over one fake
// machine. Every call is logged as "Export path"; its result is looked up by that text (COMM_OK
// when not scripted). Blocks handed out are counted until they are freed.

#include "model/workers/UsbLibrary.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class CFakeMachineLink {
public:
    struct tagEntry {
        std::string name;
        bool folder = false;
    };

    // The one fake of the process while it lives.
    CFakeMachineLink();
    ~CFakeMachineLink();
    CFakeMachineLink(const CFakeMachineLink&) = delete;
    CFakeMachineLink& operator=(const CFakeMachineLink&) = delete;

    const tagMachineLinkExports* Exports() const { return &m_exports; }

    static std::vector<BYTE> Listing(const std::vector<tagEntry>& entries);

    std::map<std::u16string, int> results; // by call text
    std::map<std::u16string, std::vector<BYTE>> files; // UploadFile answers by path
    std::map<std::u16string, std::vector<BYTE>> listings; // UploadList answers by path
    std::vector<BYTE> otherListing = Listing({}); // the answer for any other path
    std::vector<BYTE> dataBlock; // UploadData's answer
    BYTE dataFlags = 0;
    std::function<void(const std::u16string& call)> onCall; // runs before the result is looked up

    std::vector<std::u16string> calls;
    std::vector<std::vector<BYTE>> downloaded; // DownloadFile and DownloadData payloads
    std::vector<WORD> dataIds;
    int liveBlocks = 0;

    static CFakeMachineLink& Current();
    int Call(std::u16string text);
    void* Block(const std::vector<BYTE>& bytes);

private:
    tagMachineLinkExports m_exports;
};
