/*
 * Checks how a machine's type and kind codes map to one status: types 1 to 9 settle it alone,
 * while 0 and the tested types from 10 up leave it to the kind.
 */
#include "model/machine/MachineState.h"
#include "model/machine/MachineLink.h"

#include <gtest/gtest.h>

TEST(MachineState, TypesDecideFirstThenKinds)
{
    // The codes stay ints so that the trace prints numbers; a BYTE would be streamed as a
    // character.
    struct Case {
        int type, kind, status;
    } const cases[] = {
        {1, 0, MACHINE_BUSY}, {3, 4, MACHINE_BUSY}, {5, 0, MACHINE_BUSY}, {5, 6, MACHINE_BUSY},
        {6, 255, MACHINE_BUSY}, {9, 1, MACHINE_BUSY}, {2, 3, MACHINE_FAULT}, {4, 0, MACHINE_SEWING},
        {7, 2, MACHINE_OCCUPIED}, {8, 5, MACHINE_WINDING},
        {0, 0, MACHINE_ERROR}, {0, 1, MACHINE_LOCKED}, {0, 2, MACHINE_MESSAGE_SHOWN}, {0, 3, MACHINE_HELP_OPEN},
        {0, 4, MACHINE_SETTINGS_OPEN},
        // Kinds 5 and 6 are not in the order of their codes.
        {0, 5, MACHINE_FILE_BUSY}, {0, 6, MACHINE_DIALOG_OPEN},
        {0, 7, MACHINE_ERROR}, {0, 255, MACHINE_ERROR},
        {10, 1, MACHINE_LOCKED}, {10, 5, MACHINE_FILE_BUSY}, {255, 6, MACHINE_DIALOG_OPEN}, {200, 0, MACHINE_ERROR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " kind " << c.kind);
        // Type 1 with kind 0 gives busy, although kind 0 under type 0 gives an error.
        EXPECT_EQ(MachineStateToStatus(BYTE(c.type), BYTE(c.kind)), c.status);
    }
}
