#pragma once

#include <functional>

namespace game {

// The hot update's check of the resources on the update server, which the login scene runs before
// it offers the sign-in buttons. It restarts the client itself when a downloaded update needs it.
class AssetsMgr {
 public:
  virtual ~AssetsMgr() = default;

  // Calls `on_done` once the check ends without a restart: nothing to update, an update that needs
  // no restart, or a failure.
  virtual void run(std::function<void()> on_done) = 0;
};

}  // namespace game
