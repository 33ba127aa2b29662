#pragma once

#include "rules/constants.h"
#include "server/core/routes.h"

namespace pb {
class UpdateResourceList;
}

namespace server {

int64_t Balance(Context& context, rules::RESOURCE_TYPE type);

// Refuses with `refusal` when anything is short. Pushes the new amounts.
void Spend(Context& context, rules::REWARD_SOURCE source, const rules::Price& price,
           const char* refusal = "not_enough_resource");
// The same, for a push whose cause is already filled in.
void Spend(Context& context, pb::UpdateResourceList push, const rules::Price& price, const char* refusal);
// A gain that is not shown as a reward. Pushes the new amounts.
void Earn(Context& context, rules::REWARD_SOURCE source, const rules::Price& gains);
// Tells nobody: for a gain that the client adds by itself, or learns of in a reward list.
void Deposit(Context& context, rules::RESOURCE_TYPE type, int64_t amount);

void AddWalletRoutes(Routes& routes);

}  // namespace server
