#pragma once
// Tavelnor's string table: the English texts built in, replaced by a language library when one
// is loaded. The program makes it current on its window thread.

namespace platform {
class Strings;
}

platform::Strings& TavelnorStrings();
