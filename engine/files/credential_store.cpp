/*
 * Keeps passwords in the desktop's secret service through libsecret, filed under a schema named
 * after the service and looked up by account. The calls block until the service answers.
 */
#include "engine/files/credential_store.h"

#include <libsecret/secret.h>

#include "engine/base/utf8.h"

namespace engine {
namespace {

class SecretService : public CredentialStore {
 public:
  // `schema_` is made from `service_`, so `service_` must stay declared first.
  explicit SecretService(std::string service)
      : service_(std::move(service)),
        schema_(secret_schema_new(service_.c_str(), SECRET_SCHEMA_NONE, "account", SECRET_SCHEMA_ATTRIBUTE_STRING,
                                  nullptr),
                secret_schema_unref) {}

  void Store(const std::string& account, const std::string& password) override {
    // Attributes must be UTF-8; for any other account name nothing is stored, and `Find` answers
    // nothing.
    if (!utf8::IsValid(account)) return;
    // Storing again for the same account replaces the password. The final null ends the attribute
    // list.
    secret_password_store_sync(schema_.get(), SECRET_COLLECTION_DEFAULT, service_.c_str(), password.c_str(),
                               nullptr, nullptr, "account", account.c_str(), nullptr);
  }

  std::optional<std::string> Find(const std::string& account) override {
    if (!utf8::IsValid(account)) return std::nullopt;
    // The result belongs to the caller and needs libsecret's own free function, which also wipes
    // it. It is null both when nothing matches and when the lookup fails.
    const std::unique_ptr<char, decltype(&secret_password_free)> password(
        secret_password_lookup_sync(schema_.get(), nullptr, nullptr, "account", account.c_str(), nullptr),
        secret_password_free);
    return password ? std::optional<std::string>(password.get()) : std::nullopt;
  }

 private:
  std::string service_;
  std::unique_ptr<SecretSchema, decltype(&secret_schema_unref)> schema_;
};

}  // namespace

std::unique_ptr<CredentialStore> OpenSystemCredentialStore(std::string service) {
  return std::make_unique<SecretService>(std::move(service));
}

}  // namespace engine
