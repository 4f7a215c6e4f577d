#pragma once
// Base64 of the design exchange: the encoder writes lines of 64 characters, each ended by CR LF;
// the decoder takes the text with line breaks, blanks and tabs anywhere and nothing else.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

std::string EncodeBase64(std::span<const std::uint8_t> bytes);

// Nothing for a character outside the alphabet, a '=' anywhere but at the end of the last group,
// or a last group that is cut short.
std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text);
