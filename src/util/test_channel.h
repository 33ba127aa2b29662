#pragma once

#include "engine/files/file_system.h"

namespace game {

// Writes a manifest into the update folder that points at the test channel. Answers false, and
// changes nothing, on the development channel and without a manifest that names a channel.
bool EnterTestChannel(engine::FileSystem& files);

// The resource version that the manifest in use names: a downloaded one, else the build's own.
// Empty without one.
std::string ManifestVersion(engine::FileSystem& files);

// Removes the update folder with everything that was downloaded. Answers whether it is gone.
bool LeaveTestChannel(engine::FileSystem& files);

}  // namespace game
