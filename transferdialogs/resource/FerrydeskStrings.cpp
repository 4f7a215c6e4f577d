/*
 * Holds the built-in English texts by numeric id and hands out the one platform::Strings object
 * made from them. Callers reach the texts through FerrydeskStrings(), which builds the object on
 * its first call and returns the same one from then on. Message ids are computed from a result
 * code or an operation number, so a text's id matters as much as its wording. Ids with a constant
 * in the header are still written here as plain numbers up to 13700, and the two have to agree.
 */
#include "resource/FerrydeskStrings.h"

#include "desktop/Strings.h"

namespace {

// Shared by 12522, 12524 and 12527: three machine codes that the user sees as the same state. A
// change here changes all three messages.
constexpr char16_t BUSY[] = u"The machine is temporary busy.\nStart data transfer later.";
// The general text for machine codes without a more precise message: 12520, 12521, 12543 and
// 12544.
constexpr char16_t MACHINE_FAILED[] = u"Data transfer failed due to an error on the machine.";
// Used for a code below 0x8000 (12512), for two machine codes (12533 and 12534) and for 13700.
constexpr char16_t NOT_FOUND[] = u"Files are not found.";
// One text for the eight operations, 13500 to 13507. Each operation keeps its own entry, so that
// base + operation finds a text and a language can word them differently.
constexpr char16_t WAIT[] = u"Please wait...";

// Entries stand in rising id order with gaps. Machine code 0x8003 gives 12520 + 3 = 12523, the
// sewing message; operation 1 takes its title from 13001 and its text from 13501. Moving an entry
// to another id therefore changes which code or operation shows it. 13511 starts with a space
// because it reads on from a name put before it. The limits named in 13527, 13528 and 13529 are
// plain words here, so a changed limit needs its text changed too. The last group uses the enum's
// names and follows when that enum is renumbered.
const platform::StringEntry ENGLISH[] = {
    {12500, u"No defined error."},
    {12501, u"Connect the machine and PC with the USB cable.\nMake sure that the machine is turned on before "
            u"connecting with the PC."},
    {12502, u"This application does not support the connected machine."},
    {12503, u"Communication time out."},
    {12504, u"Communication is aborted."},
    {12505, u"Failed to initialize communication port."},
    {12506, u"Reconnect the USB cable."},
    {12507, u"Received broken packet."},
    {12508, u"Failed to send a packet."},
    {12509, u"Invalid command is received."},
    {12510, u"Failed to allocate memory."},
    {12511, u"The broken file was found."},
    {12512, NOT_FOUND},
    {12513, u"The USB driver was not found. Install the USB driver."},
    {12520, MACHINE_FAILED},
    {12521, MACHINE_FAILED},
    {12522, BUSY},
    {12523, u"The machine is now sewing.\nStart communication after the sewing is finished."},
    {12524, BUSY},
    {12525, u"The machine is winding a bobbin.\nStart communication after the bobbin winding is finished."},
    {12526, u"The machine is locked.\nStart communication after unlock the machine."},
    {12527, BUSY},
    {12528, u"Message is displayed on the machine.\nClose the message before starting data transfer."},
    {12529, u"Help window is open on the machine.\nClose the help window before starting data transfer."},
    {12530, u"Setting mode window is open on the machine.\nClose the setting mode window before starting data "
            u"transfer."},
    {12531, u"Dialog box is open on the machine.\nClose the dialog box before starting data transfer."},
    {12532, u"The machine is opening/saving a file.\nStart data transfer after opening/saving the file is completed."},
    {12533, NOT_FOUND},
    {12534, NOT_FOUND},
    {12535, u"USB flash drive is not connected to the machine."},
    {12536, u"The file cannot be saved. Short of memory space in the machine"},
    {12537, u"The machine failed to save the file."},
    {12538, u"The machine failed to open the file."},
    {12539, u"The machine failed to delete the file."},
    {12540, u"The machine failed to rename the file."},
    {12541, u"The machine failed to select the file."},
    {12542, u"The machine failed to create the folder."},
    {12543, MACHINE_FAILED},
    {12544, MACHINE_FAILED},
    {12545, u"Data transfer failed because the mode of the PC and the machine is different."},
    {12546, u"Data transfer is interrupted.\nMove the carriage to the home position, and start the data transfer."},
    {12547, u"The straight stitch needle plate is attached. Replace it with the zigzag stitch needle plate and start "
            u"data transfer."},
    {12548, u"The machine is set for dual feed sewing. Cancel dual feed setting and start data transfer."},
    {12549, u"Needle plate is not attached to the machine. Start data transfer after attaching the needle plate to "
            u"the machine."},
    {12550, u"The needle is in the down position. Start data transfer after raising the needle."},
    {12551, u"The machine is set for twin needle sewing. Cancel twin needle setting and start data transfer."},
    {12552, u"Resume the last sewn pattern, or cancel pattern resuming and start data transfer."},
    {13000, u"Design List"},
    {13001, u"Send Designs"},
    {13002, u"Receive Designs"},
    {13003, u"Delete Designs"},
    {13004, u"Create Folder"},
    {13005, u"Rename"},
    {13006, u"Delete Folder"},
    {13007, u"Transferring Data"},
    {13010, u"Name"},
    {13020, u"Documents"},
    {13021, u"Computer"},
    {13022, u"Desktop"},
    {13023, u"Machine"},
    {13024, u"Built-in"},
    {13025, u"USB flash drive"},
    {13026, u"USB flash drive 2"},
    {13027, u"Not connected"},
    {13030, u"Confirm Deleting"},
    {13031, u"Save As"},
    {13032, u"Error"},
    {13033, u"Confirm"},
    {13034, u"Communication Error"},
    {13040, u"New Folder"},
    {13500, WAIT},
    {13501, WAIT},
    {13502, WAIT},
    {13503, WAIT},
    {13504, WAIT},
    {13505, WAIT},
    {13506, WAIT},
    {13507, WAIT},
    {13510, u"Are you sure you want to delete the selected file(s)/folder(s)?"},
    {13511, u" already exists.\nDo you want to replace it?"},
    {13512, u"Connect the machine or USB flash drive to the PC. \nMake sure that the machine is turned on before "
            u"connecting with the PC."},
    {13513, u"Connect USB flash drive to the PC."},
    {13514, u"Connect the machine to the PC. \nMake sure that the machine is turned on before connecting with the "
            u"PC."},
    {13520, u"Enter a file/foder name."},
    {13521, u"You must type a file/folder name."},
    {13523, u"A file/folder name cannot contain any of the following characters:\n \\ / : * ? \" < > |"},
    {13524, u"This file/folder name is a reserved device name.\nPlease choose another name."},
    {13525, u"Exceeding maximum CS."},
    {13526, u"There is an error in a file."},
    {13527, u"Number of layers (sections) exceeds the limit (200 layers)."},
    {13528, u"Stitch counts exceed the limit (200,000 stitches)."},
    {13529, u"The maximum file/folder name length is 10 characters."},
    {13530, u"There was no file to delete."},
    {13700, NOT_FOUND},
    // The File Manager's inline texts.
    {IDS_MANAGE_TITLE, u"File Manager"},
    {IDS_MANAGE_SEND, u">>"},
    {IDS_MANAGE_RECEIVE, u"<<"},
    {IDS_MANAGE_OPEN, u"Open"},
    {IDS_MANAGE_UP, u"Up"},
    {IDS_MANAGE_STYLE, u"Style"},
    {IDS_MANAGE_DELETE, u"Delete"},
    {IDS_MANAGE_MAKE_FOLDER, u"Make a folder"},
    {IDS_MANAGE_CLOSE, u"Close"},
    {IDS_MANAGE_OK, u"OK"},
    {IDS_MANAGE_BUTTON1, u"Button1"},
    {IDS_MANAGE_MENU_OPEN, u"Open"},
    {IDS_MANAGE_MENU_RENAME, u"Rename"},
    {IDS_MANAGE_MENU_DELETE, u"Delete"},
    {IDS_MANAGE_MENU_CHECK_ALL, u"Check all"},
    {IDS_MANAGE_MENU_UNCHECK_ALL, u"Uncheck all"},
    {IDS_MANAGE_MENU_MAKE_FOLDER, u"Make a Folder"},
};

} // namespace

// Returns a reference to the shared object, not a copy, so texts replaced through it are replaced
// for every later caller.
platform::Strings& FerrydeskStrings()
{
    // Built from ENGLISH when control first gets here and kept until the program or library ends.
    // Concurrent first calls still build it once, but that guarantee covers the construction, not
    // later changes made through the reference.
    static platform::Strings strings(ENGLISH);
    return strings;
}
