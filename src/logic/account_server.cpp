#include "logic/account_server.h"

#include <openssl/evp.h>
#include <openssl/sha.h>

#include <array>
#include <regex>
#include <span>

#include "logic/json_fields.h"

namespace game {
namespace {

using Bytes = std::span<const unsigned char>;

Bytes BytesOf(const std::string& text) {
  return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

std::string Base64(Bytes bytes) {
  std::string text(bytes.size() / 3 * 4 + 5, '\0');
  text.resize(
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size())));
  return text;
}

std::string Sha1Text(const std::string& text) {
  std::array<unsigned char, SHA_DIGEST_LENGTH> digest{};
  SHA1(BytesOf(text).data(), text.size(), digest.data());
  return Base64(digest);
}

// The public half of a fresh Diffie-Hellman key.
std::string NewExchangeValue() {
  const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_PKEY_Q_keygen(nullptr, nullptr, "X25519"),
                                                                EVP_PKEY_free);
  std::array<unsigned char, 32> value{};
  size_t size = value.size();
  if (!key || EVP_PKEY_get_raw_public_key(key.get(), value.data(), &size) != 1)
    throw engine::Error("cannot make a key");
  return Base64(value);
}

bool IsPrivate(const std::string& address) {
  return std::regex_match(address, std::regex(R"(https://.*|http://(127\.0\.0\.1|localhost|\[::1\])(:\d+)?/.*)"));
}

std::string Dump(const nlohmann::json& body) {
  return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string AccountServer::Address() const {
  const ChannelInfo& channel = services_.platform_manager.GetChannelInfo();
  return services_.system.ResolveUrl(channel.account_server.value_or(services_.build_settings.account_server));
}

std::string AccountServer::PasswordDigest() const {
  return Sha1Text(account_.password + services_.build_settings.common_salt);
}

void AccountServer::SignIn(std::string name, std::string password, std::function<void(const Account&)> on_success) {
  account_ = {std::move(name), std::move(password)};
  on_success_ = std::move(on_success);
  services_.http_client.Post(Address() + "v1/signinsalt.json", "signinsalt", Dump({{"account", account_.name}}),
                             [this](int status, const std::string& body) { OnSalt(status, body); });
}

void AccountServer::OnSalt(int status, const std::string& body) {
  const nlohmann::json reply = json::Parse(body);
  if (status != 200 || !reply.contains("salt")) return;
  if (!json::Flag(reply, "is_new")) return ResetPassword(json::Text(reply, "access_token").value_or(""));
  services_.http_client.Post(
      Address() + "v1/signin.json", "signin",
      Dump({{"account", account_.name}, {"passwd", PasswordDigest()}, {"salt", reply["salt"]}}),
      [this](int result_status, const std::string& result) {
        OnResult(result_status, result, "account_register_invalid_pwd");
      });
}

void AccountServer::ResetPassword(const std::string& access_token) {
  // This call carries the password itself.
  if (!IsPrivate(Address())) {
    Log("a password reset goes only to https or loopback");
    return Prompt("account_connect_failure");
  }
  const std::string seed = NewExchangeValue();
  const nlohmann::json call = {{"account", account_.name},
                               {"passwd", Sha1Text(PasswordDigest() + seed)},
                               {"seed", seed},
                               {"token", access_token},
                               {"originpwd", Base64(BytesOf(account_.password))}};
  services_.http_client.Post(
      Address() + "v1/resetpwd.json", "resetpwd", Dump(call),
      [this](int status, const std::string& body) { OnResult(status, body, "account_register_already_exist"); });
}

void AccountServer::OnResult(int status, const std::string& body, const char* refusal_prompt) {
  const nlohmann::json reply = json::Parse(body);
  if (status != 200 || !reply.is_object()) return Prompt("account_connect_failure");
  if (reply.contains("errcode")) {
    if (const std::optional<int> code = json::Number(reply, "errcode"); code && (*code == 40001 || *code == 40002))
      Prompt(refusal_prompt);
    return;
  }
  account_.openid = json::Text(reply, "openid").value_or("");
  account_.access_token = json::Text(reply, "access_token").value_or("");
  account_.is_admin = json::Flag(reply, "is_admin");
  on_success_(account_);
}

}  // namespace game
