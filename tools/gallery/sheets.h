#pragma once

#include <filesystem>

namespace gallery {

// Saves contact sheets of the baked art in `folder`.
void WriteSheets(const std::filesystem::path& folder);

}  // namespace gallery
