#pragma once

#include <functional>
#include <optional>
#include <string>

#include "util/script_helper.h"

namespace game {

struct Services;

// The Google Play achievements, in the order of the build's ids and of their texts.
enum class PlayAchievement {
  ACHIEVE_FIRST_CHARGE,
  ACHIEVE_FIRST_4WINS,
  ACHIEVE_FIRST_FLOWER,
  ACHIEVE_FIRST_POINT,
  ACHIEVE_FIRST_TRANS,
  ACHIEVE_FIRST_FIRE,
  ACHIEVE_FIRST_LIMIT,
  ACHIEVE_FIRST_MAKE,
  ACHIEVE_FIRST_10FRIENDS,
  ACHIEVE_FIRST_10W,
};

// The one way to the account SDK, the store and the attribution services, whichever platform has
// them. Answers come through the callbacks, between frames.
class Platform {
 public:
  using Callback = device::NativeCallback;
  // Whether the native side was reached; nothing on a platform that has none.
  using Reached = std::optional<bool>;

  explicit Platform(Services& services);

  // Whether this platform has a native side at all: phones have one, desktops none.
  bool HasNativeSide() const;

  Reached login(const std::string& user, const std::string& password, Callback callback);
  Reached register_(const std::string& user, const std::string& password, Callback callback);
  Reached loginGuest(Callback callback);
  Reached loginFacebook(Callback callback);
  Reached showLoginView(Callback on_login, Callback on_register, Callback on_facebook, Callback on_guest);
  Reached bindEmail(const std::string& email, const std::string& password, Callback callback);
  Reached exit(Callback callback = nullptr);
  Reached getServerList(Callback callback);
  Reached setServerId(const std::string& region_id);
  Reached showFloatWin(const std::string& role_id, int position);
  Reached hideFloatWin();

  Reached purchase(const std::string& product_id, int price, int rate, const std::string& partner_order_id,
                   Callback callback);
  Reached setPurchaseListener(Callback callback);

  // Empty when the bridge fails.
  std::optional<std::string> getOpenUDID() const;
  int getBridgeApiVersion() const;

  Reached reportConversion(const std::string& action_type);
  Reached reportPartytrack(int event_id);
  Reached reportPartytrackPayment(const std::string& item, int count, float price, const std::string& currency);
  Reached reportAppsFlyer(const std::string& event, const std::string& value);
  int PARTYTRACK_REGISTRATION() const { return partytrack_.registration; }
  int PARTYTRACK_LEVEL14() const { return partytrack_.level14; }

  // Sends it once for each account, and prompts its name.
  Reached unlockAchievement(PlayAchievement achievement);
  Reached unlockAchievement(const std::string& id);
  Reached showAchievements();
  bool isAchieveFirst(const std::string& id);
  void setAchieveFirst(const std::string& id, bool first);
  // Asked for the signed-in account's id, which the achievement flags belong to.
  void SetOpenIdSource(std::function<std::string()> source) { openid_ = std::move(source); }

 private:
  enum class Gate { kOpen, kLevel2 };
  using AppleCall = std::function<void(device::AppleQuelt&)>;

  // Without `apple`, the Apple family answers false.
  Reached Call(Gate gate, const std::string& android_method, const std::vector<device::NativeValue>& arguments,
               const AppleCall& apple);
  bool Passes(Gate gate) const;
  void OnAchievementAnswer(const std::string& text);

  Services& services_;
  ScriptHelper script_helper_;
  BuildSettings::PartytrackIds partytrack_;
  std::function<std::string()> openid_ = [] { return ""; };
};

}  // namespace game
