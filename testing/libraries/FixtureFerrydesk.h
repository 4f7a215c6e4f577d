#pragma once
// What the fixture transfer dialogs library records of its dialog calls, and its test exports.

#include "system/types.h"

#include <cstdint>

constexpr int FIXTURE_FERRYDESK_TEXT_CAPACITY = 260;
constexpr std::uint32_t FIXTURE_FERRYDESK_DATA_CAPACITY = 1u << 20;

// The last call of one export; texts and data are cut at the capacities. The folder, storage and
// ready-to-sew values are recorded as they came in; the "out" values are what the library wrote
// back.
struct FixtureFerrydeskCall {
    int calls;
    HWND parent;
    int mode;
    BYTE machineId;
    int code; // ShowErrorMessage
    BOOL offerReadyToSew;
    DWORD folderBytes;
    int storageIn;
    int readyToSewIn;
    std::uint32_t size;
    BYTE data[FIXTURE_FERRYDESK_DATA_CAPACITY];
    char16_t fileName[FIXTURE_FERRYDESK_TEXT_CAPACITY];
    char16_t folderIn[FIXTURE_FERRYDESK_TEXT_CAPACITY];
};

// Which export a record or script is for.
enum FixtureFerrydeskExport : int {
    FIXTURE_MANAGE_DIALOG = 0,
    FIXTURE_WRITE_SEND_DIALOG = 1,
    FIXTURE_SHOW_ERROR_MESSAGE = 2,
    FIXTURE_FERRYDESK_EXPORTS = 3,
};

// What WriteSendDialog writes back through its in/out arguments.
struct FixtureFerrydeskWriteBack {
    char16_t folder[FIXTURE_FERRYDESK_TEXT_CAPACITY];
    int storage;
    int readyToSew;
};

extern "C" {
using FixtureFerrydeskLastCallFunction = const FixtureFerrydeskCall* (*)(int which);
// The next calls of that export return result; WriteSendDialog writes writeBack when not null.
using FixtureFerrydeskScriptFunction = void (*)(int which, int result, const FixtureFerrydeskWriteBack* writeBack);
// Forgets every record and script.
using FixtureFerrydeskResetFunction = void (*)();
}
