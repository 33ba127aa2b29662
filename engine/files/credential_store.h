#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {

// Protected storage for passwords, by account name.
class CredentialStore {
 public:
  virtual ~CredentialStore() = default;

  virtual void Store(const std::string& account, const std::string& password) = 0;
  virtual std::optional<std::string> Find(const std::string& account) = 0;
};

// The desktop's secret service, under the given name. Where there is none, nothing is kept.
std::unique_ptr<CredentialStore> OpenSystemCredentialStore(std::string service);

// Keeps passwords for the run only.
class MemoryCredentialStore : public CredentialStore {
 public:
  void Store(const std::string& account, const std::string& password) override { passwords_[account] = password; }
  std::optional<std::string> Find(const std::string& account) override {
    const auto entry = passwords_.find(account);
    return entry == passwords_.end() ? std::nullopt : std::optional(entry->second);
  }

 private:
  std::map<std::string, std::string> passwords_;
};

}  // namespace engine
