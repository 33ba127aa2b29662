#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace device {

struct SigninResult {
  static constexpr char kName[] = "signin_result";

  // 0 started, 1 succeeded, 2 failed, 3 cancelled, 4 in progress.
  int status = 0;
  // An account platform's name or number.
  std::variant<std::string, int> platform;
  std::string openid;
  std::string access_token;
};

struct SignoutResult {
  static constexpr char kName[] = "signout_result";

  // 1 means that there is nothing to do.
  int status = 0;
};

struct PaymentResult {
  static constexpr char kName[] = "payment_result";
  enum Status {
    purchase_not_available,
    recv_product_list,
    product_list_empty,
    purchase_start,
    purchase_success,
    purchase_error,
    purchase_canceled,
    purchase_retstored,
  };

  int status = 0;
  // With the product list: "id,price" pairs joined by "|".
  std::string product_list;
  // With a successful purchase.
  std::string trade_no;
  std::string receipt;
  std::string product_id;
  int quantity = 0;
};

using SdkEvent = std::variant<SigninResult, SignoutResult, PaymentResult>;

// The publisher's account and store SDK. An SDK may lack the members that have a body here: then
// they answer nothing or false, and the caller keeps a default of its own.
class PlatformSDK {
 public:
  virtual ~PlatformSDK() = default;

  virtual void registerEventHandler(std::function<void(const SdkEvent&)> handler) = 0;
  virtual bool hasAccountPlatform(const std::variant<std::monostate, int, std::string>& platform) = 0;
  virtual bool hasPayPlatform(std::optional<int> platform) = 0;
  virtual void initFeedback(const std::string& analytics_key) = 0;
  virtual bool removeTransactionObserver() = 0;

  virtual std::optional<std::string> getUUID() { return std::nullopt; }
  virtual std::optional<std::string> getDeviceType() { return std::nullopt; }
  virtual std::optional<std::string> getExtrasConfig(const std::string& /*name*/) { return std::nullopt; }
  virtual bool setUserInfo(const std::string& /*info*/) { return false; }
  virtual bool isFunctionSupported(int /*function*/) { return false; }
  virtual bool callFunction(int /*function*/) { return false; }
  // Answers whether the SDK showed its own exit dialog.
  virtual bool showExit() { return false; }
  virtual bool exit() { return false; }
  virtual bool signOut() { return false; }
  virtual bool hideAdBanner() { return false; }

  virtual bool addTransactionObserver() { return false; }
  // Store product ids joined by ";".
  virtual bool queryProductList(const std::string& /*product_ids*/) { return false; }
  virtual bool buyProduct(std::optional<int> /*pay_platform*/, int /*quantity*/, const std::string& /*order*/) {
    return false;
  }
  virtual bool finishTransaction(const std::string& /*trade_no*/) { return false; }
};

// Analytics and attribution. Every call does nothing unless a device's own object says otherwise.
class Analytics {
 public:
  virtual ~Analytics() = default;

  virtual void startWithAppkey(const std::string& /*key*/, const std::string& /*channel*/) {}
  virtual void startAdSensor(const std::string& /*key*/, const std::string& /*channel*/) {}
  virtual void startAdTracking(const std::string& /*key*/, const std::string& /*channel*/) {}
  virtual void startLevel(const std::string& /*level*/) {}
  virtual void finishLevel(const std::string& /*level*/) {}
  virtual void failLevel(const std::string& /*level*/) {}
  virtual void triggerEvent(const std::string& /*name*/, const std::vector<std::string>& /*values*/) {}
  virtual void buyBloodDiamond(double /*price*/, int /*pay_platform*/, int64_t /*amount*/) {}
  virtual void useBloodDiamond(const std::string& /*source*/, int64_t /*amount*/, double /*price*/) {}
};

// Asynchronous HTTP with one completion callback for all requests. Bodies are bytes.
class HttpClient {
 public:
  using Callback = std::function<void(int status, const std::string& tag, const std::string& body)>;

  virtual ~HttpClient() = default;

  virtual void init(Callback callback) = 0;
  // Calls back only on status 200.
  virtual void get(const std::string& url, const std::string& tag) = 0;
  // Calls back once whatever happens; the status is 0 when no response came.
  virtual void post(const std::string& url, const std::string& body, const std::string& tag) = 0;
};

}  // namespace device
