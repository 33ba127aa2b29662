#pragma once

#include "server/core/routes.h"

namespace server {

void AddTokenRoutes(Routes& routes);

int64_t TokensHeld(Context& context, int token_id);
// Or takes them. The client learns of its tokens only by the push that this makes.
void AddTokens(Context& context, int token_id, int64_t count);

}  // namespace server
