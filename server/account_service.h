#pragma once

#include "server/core/routes.h"

namespace server {

// The stand-in for a publisher's account service that a client reaches without the SDK, under
// "/account-server/v1/". It shares the accounts of "/account/", and answers as that service does:
// JSON with an `errcode` for a refusal.
void AddAccountServiceRoutes(Routes& routes);

}  // namespace server
