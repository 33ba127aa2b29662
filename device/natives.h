#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/geometry.h"

namespace device {

// What the native side passes to a callback: one text, mostly JSON. Only an App Store purchase has a code.
struct NativeAnswer {
  std::string text;
  std::optional<int> code;
};

// Always called on the game's thread, between frames.
using NativeCallback = std::function<void(const NativeAnswer&)>;

using NativeValue = std::variant<std::monostate, int, float, std::string, NativeCallback>;

// The two ways to a static method of the device's own classes. Each answers the method's result,
// or nothing when the method did not run.
class StaticBridges {
 public:
  virtual ~StaticBridges() = default;

  // `descriptor` gives the argument and result types, as in "(Ljava/lang/String;I)V".
  virtual std::optional<NativeValue> android_static_call(const std::string& class_path, const std::string& method,
                                                         const std::vector<NativeValue>& arguments,
                                                         const std::string& descriptor) = 0;
  virtual std::optional<NativeValue> ios_static_call(const std::string& class_name, const std::string& method) = 0;
};

// The app's own natives, on every platform.
class Quelt {
 public:
  virtual ~Quelt() = default;

  // A file of the build itself, never a downloaded one.
  virtual std::optional<std::string> getDataFromFile(const std::string& path) = 0;
  virtual void exitGame() = 0;
  // Draws that picture into the side margins of the running scene.
  virtual void createBorder(const std::string& image) = 0;
  // A whole touch at a point in frame pixels from the top left, delivered before this returns.
  virtual void simTouch(engine::Vec2 pixel) = 0;

  // A build may lack these two; then they answer false and nothing.
  virtual bool nslog(const std::string& /*text*/) { return false; }
  virtual std::optional<int> getApiVersion() { return std::nullopt; }
};

// The natives through which iPhone, iPad and Mac reach the account SDK, the store and the
// attribution services. Each answers through the callback registered under its name.
class AppleQuelt {
 public:
  virtual ~AppleQuelt() = default;

  virtual void registerHandler(const std::string& name, NativeCallback callback) = 0;

  // Two empty texts open the SDK's own login view.
  virtual void login(const std::string& user, const std::string& password) = 0;
  virtual void register_(const std::string& user, const std::string& password) = 0;
  virtual void loginGuest() = 0;
  virtual void loginFacebook() = 0;
  virtual void bind(const std::string& email, const std::string& password) = 0;
  virtual void exit() = 0;
  virtual void getServerList() = 0;
  virtual void setServerId(const std::string& region_id) = 0;
  virtual void showFloatWin(const std::string& role_id, int position) = 0;
  virtual void hideFloatWin() = 0;

  virtual void purchase(const std::string& product_id, const std::string& partner_order_id, int quantity) = 0;

  virtual void reportConversion(const std::string& action_type) = 0;
  virtual void reportPartytrack(int event_id) = 0;
  virtual void reportPartytrackPayment(const std::string& item, int count, float price,
                                       const std::string& currency) = 0;
  virtual void reportAppFlyer(const std::string& event, const std::string& value) = 0;
};

}  // namespace device
