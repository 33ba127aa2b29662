/*
 * Keeps the player's token counts and reports them to the client. The query and the push after a
 * change share Report, so both send the amount held, not the difference.
 */
#include "server/carnival/tokens.h"

#include "rules/config_manager.h"
#include "server/state/carnival.pb.h"

namespace server {
namespace {

void Report(Context& context, int token_id, pb::QueryTokenRet& report) {
  pb::TokenInfo& token = *report.add_item_list();
  token.set_item_id(token_id);
  token.set_count(TokensHeld(context, token_id));
}

void QueryToken(Context& context, const pb::QueryToken& /*request*/, pb::QueryTokenRet& reply) {
  for (const rules::CarnivalTokenRow& row : context.tables().carnival_token_config) Report(context, row.ID, reply);
}

}  // namespace

int64_t TokensHeld(Context& context, int token_id) {
  const auto& counts = context.Get<state::Tokens>().counts();
  // The lookup comes first because at() requires the key to exist.
  return counts.contains(token_id) ? counts.at(token_id) : 0;
}

// The balance is not compared here, so a caller that takes tokens checks TokensHeld beforehand.
void AddTokens(Context& context, int token_id, int64_t count) {
  (*context.Edit<state::Tokens>().mutable_counts())[token_id] += count;
  pb::QueryTokenRet push;
  Report(context, token_id, push);
  context.Push(push);
}

void AddTokenRoutes(Routes& routes) { routes.On(QueryToken); }

}  // namespace server
