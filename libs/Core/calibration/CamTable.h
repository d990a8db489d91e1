#pragma once

#include <string>
#include <string_view>

// The cam table: text (.cam) as users write it, and the image (.cmx) that the controller loads.

namespace Vantorel::Stratova {

/// The image of a cam text. A fault is an ErrorRecord of the codes CamPointCountMismatch to InvalidCamKeyword, whose
/// argument is `name`.
std::string ConvertCamText(std::string_view text, std::string_view name);

}  // namespace Vantorel::Stratova
