#pragma once
// What the File Manager checks before it moves a file: a file it sends must suit the machine,
// a name it receives must stay inside the PC folder.

#include <string>
#include <string_view>

constexpr std::size_t SEND_BASE_NAME_LIMIT = 10;
constexpr int SEND_LAYER_LIMIT = 200;
constexpr int SEND_WORD_LIMIT = 200000;

// The first check a file to send fails, in the order they are made.
enum class SendCheck { Passed, NameTooLong, NotFound, FileError, TooManyLayers, TooManyWords };

// The checks of a file to send (path) under its name: the base name's length, that it opens,
// and outside the ".ord+" mode that its design or stitch pattern reads within the limits.
SendCheck CheckFileToSend(const std::u16string& path, std::u16string_view name, int listMode);

// A received name that is one plain component of a PC path: not empty, "." or "..", without
// "/", "\", NUL or another control character.
bool IsPlainFileName(std::u16string_view name);
