#pragma once
// The acknowledgements that must travel with anything made from the Hershey fonts.

#include <optional>
#include <string>
#include <string_view>

namespace fontgen {

// The "hershey-license" paragraph of a Debian copyright file, its lines as they stand there;
// nothing when the file has none.
std::optional<std::string> HersheyLicence(std::string_view copyright);

} // namespace fontgen
