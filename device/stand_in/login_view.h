#pragma once

#include "device/stand_in/account_sdk.h"

namespace device {

// The stand-in SDK's own sign-in form, which the "uniform" channels use instead of the game's. It
// lies over the running scene until someone is signed in or it is closed.
void OpenLoginView(engine::Engine& engine, AccountSdk& accounts);

}  // namespace device
