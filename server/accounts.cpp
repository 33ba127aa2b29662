/*
 * Signs players in: a name and password, or a secret held by a device, is turned into an account
 * id and a fresh sign-in token, answered as JSON. Two kinds of record carry the state:
 * `AccountName` leads from a name or device key to an account id, and `Account` holds the display
 * name, password hash and token digests. Registering, signing in and binding all end in
 * `SignedIn`, which issues the token. A device account starts without a password, and binding
 * gives it one while its id stays the same.
 */
#include "server/accounts.h"

#include <fmt/core.h>

#include "server/core/json.h"
#include "server/core/secrets.h"
#include "server/state/accounts.pb.h"

namespace server {
namespace {

constexpr size_t kShortestPassword = 6;
constexpr size_t kShortestProof = 16;
constexpr int kTokensKept = 8;

// "Ann" and "ANN" both give "ann". The cast to unsigned char is needed because `tolower` is
// undefined for negative values, which bytes from 128 up have where char is signed.
std::string NameKey(std::string name) {
  for (char& letter : name) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  return name;
}

// An id holds a character that no name may, so the two cannot be mistaken for each other.
std::string NewAccount(Context& context) { return fmt::format("acct:{}", context.records().NextId("account")); }

void SetCredentials(Context& context, const std::string& account_id, const std::string& name,
                    const std::string& password) {
  // The bound of 128 comes first because `isalnum` depends on the locale and could accept higher
  // bytes. A colon is not in the set, which keeps names apart from account ids and from the device
  // keys made in `SignInByDevice`.
  const auto allowed = [](unsigned char letter) {
    return (letter < 128 && std::isalnum(letter)) ||
           std::string_view("@_.-+").find(static_cast<char>(letter)) != std::string_view::npos;
  };
  Require(!name.empty() && name.size() <= kLongestName && std::ranges::all_of(name, allowed), "invalid_char");
  Require(password.size() >= kShortestPassword, "short_password");
  // All three checks stand before the first `Edit`, so a refusal here touches neither the name nor
  // the account. The lookup ignores case, so "Ann" is refused once "ann" exists.
  Require(!FindAccount(context, name), "name_taken");

  // The key is the lowered name, but the account keeps the spelling as given for display.
  context.records().Edit<state::AccountName>(NameKey(name)).set_account_id(account_id);
  auto& account = context.records().Edit<state::Account>(account_id);
  account.set_name(name);
  account.set_password_hash(HashOfNewPassword(context, password));
}

std::string SignedIn(Context& context, const std::string& account_id) {
  const std::string token = NewSignInToken(context, account_id);
  const std::string& name = context.records().Get<state::Account>(account_id).name();
  return Json{{"code", 0}, {"uid", account_id}, {"ssoToken", token}, {"uname", name}}.dump();
}

std::string Register(Context& context, const Json& call) {
  return SignedIn(context, RegisterAccount(context, Text(call, "name"), Text(call, "password")));
}

std::string SignIn(Context& context, const Json& call) {
  const std::optional<std::string> account_id = FindAccount(context, Text(call, "name"));
  // An unknown name and a wrong password get the same answer, so the reply does not tell whether
  // the name exists. The test of `account_id` must come first, as it guards the dereference after
  // it.
  Require(account_id && HasPassword(context, *account_id, Text(call, "password")), "wrong_password");
  return SignedIn(context, *account_id);
}

// A guest, or a pretend social account: whoever shows the same secret of the device is the same person.
std::string SignInByDevice(Context& context, const Json& call) {
  const std::string provider = Text(call, "provider");
  Require(provider == "mobile" || provider == "facebook" || provider == "google", "unknown_provider");
  Require(Text(call, "proof").size() >= kShortestProof, "wrong_password");

  // The device's secret enters the key as a digest, so the record does not hold the secret itself.
  // The provider is part of the key: the same proof under "mobile" and "google" leads to two
  // accounts.
  auto& known = context.records().Edit<state::AccountName>(provider + ":" + Digest(Text(call, "proof")));
  // Once a guest is bound to a password, the device alone opens a new one.
  if (!known.has_account_id() || context.records().Get<state::Account>(known.account_id()).has_password_hash()) {
    // This replaces the link from the device. An account that has been bound keeps its own record
    // and is reached by name and password from then on.
    known.set_account_id(NewAccount(context));
    // For the id "acct:17" the number is "17", and a guest on "mobile" is shown as
    // "wanderer17@mobile". No `AccountName` record is written for this name, so `FindAccount` does
    // not find the guest by it.
    const std::string number = known.account_id().substr(known.account_id().find(':') + 1);
    context.records().Edit<state::Account>(known.account_id()).set_name("wanderer" + number + "@" + provider);
  }
  return SignedIn(context, known.account_id());
}

std::string Bind(Context& context, const Json& call) {
  const std::string account_id = Text(call, "uid");
  // The uid comes from the caller, so the token has to prove it before anything about the account
  // is read or changed.
  Require(HasToken(context, account_id, Text(call, "ssoToken")), "not_signed_in");
  // The presence of a password hash is what marks an account as bound; `SignInByDevice` tests the
  // same field.
  Require(!context.records().Get<state::Account>(account_id).has_password_hash(), "already_bound");
  SetCredentials(context, account_id, Text(call, "name"), Text(call, "password"));
  return SignedIn(context, account_id);
}

std::string ListServers(Context& context, const Routes::WebCall& call) {
  Json servers = Json::array();
  for (const auto& server : context.data().Get<state::ServerListData>("servers").servers()) {
    servers.push_back({{"id", server.id()},
                       {"regionId", std::to_string(server.id())},
                       {"serverName", server.name()},
                       {"serverStatus", server.status()},
                       {"serverUrl", call.base_url}});
  }
  // With `replace`, bytes of a server name that are not valid UTF-8 become the replacement
  // character; the default handler would throw and the whole list would be lost. The -1 asks for
  // compact output.
  return Json{{"servers", servers}}.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

std::optional<std::string> FindAccount(Context& context, const std::string& name) {
  const auto& known = context.records().Get<state::AccountName>(NameKey(name));
  return known.has_account_id() ? std::optional(known.account_id()) : std::nullopt;
}

std::string RegisterAccount(Context& context, const std::string& name, const std::string& password) {
  std::string account_id = NewAccount(context);
  SetCredentials(context, account_id, name, password);
  return account_id;
}

// Server 3 and "acct:17" give "3/acct:17", so one account can have a separate character on each
// server.
std::string CharacterKey(int server_id, const std::string& account_id) {
  return fmt::format("{}/{}", server_id, account_id);
}

std::string NewSignInToken(Context& context, const std::string& account_id) {
  std::string token = NewToken();
  auto& account = context.records().Edit<state::Account>(account_id);
  account.add_token_digests(Digest(token));
  // New digests are appended, so index 0 is the oldest. The ninth sign-in drops the first token
  // and leaves eight. Removing one is enough because one is added per call.
  if (account.token_digests_size() > kTokensKept) account.mutable_token_digests()->DeleteSubrange(0, 1);
  return token;
}

bool HasPassword(Context& context, const std::string& account_id, const std::string& password) {
  return PasswordMatches(context, password, context.records().Get<state::Account>(account_id).password_hash());
}

// The stored digests are compared with the digest of the token shown. A token pushed out by later
// sign-ins no longer matches.
bool HasToken(Context& context, const std::string& account_id, const std::string& token) {
  return std::ranges::count(context.records().Get<state::Account>(account_id).token_digests(), Digest(token)) > 0;
}

void AddAccountRoutes(Routes& routes) {
  routes.web["/account/register"] = JsonRoute(Register);
  routes.web["/account/signin"] = JsonRoute(SignIn);
  routes.web["/account/device"] = JsonRoute(SignInByDevice);
  routes.web["/account/bind"] = JsonRoute(Bind);
  // This one is registered without `JsonRoute` because it needs the call itself, whose `base_url`
  // it gives out as the address of each server.
  routes.web["/account/servers"] = ListServers;
}

}  // namespace server
