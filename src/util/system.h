#pragma once

#include <string>
#include <string_view>

#include "device/device.h"
#include "util/build_settings.h"
#include "util/process_state.h"

namespace engine {
class Engine;
}

namespace game {

inline constexpr std::string_view CHANNEL_TEST_INNER = "TEST_INNER";
inline constexpr std::string_view CHANNEL_GOOGLEPLAY = "GOOGLEPLAY";
inline constexpr std::string_view CHANNEL_TEST_3PARTY = "TEST_3PARTY";
inline constexpr std::string_view CHANNEL_APP_STORE = "APP_STORE";
inline constexpr std::string_view CHANNEL_APP_STORE_TH = "APP_STORE_TH";
inline constexpr std::string_view CHANNEL_GOOGLEPLAY_TH = "GOOGLEPLAY_TH";
inline constexpr std::string_view CHANNEL_TEST_3PARTY_TH = "TEST_3PARTY_TH";
inline constexpr std::string_view CHANNEL_TEST_OBT_TH = "TEST_OBT_TH";
inline constexpr std::string_view CHANNEL_APP_STORE_KR = "APP_STORE_KR";
inline constexpr std::string_view CHANNEL_GOOGLEPLAY_KR = "GOOGLEPLAY_KR";
inline constexpr std::string_view CHANNEL_TEST_3PARTY_KR = "TEST_3PARTY_KR";
inline constexpr std::string_view CHANNEL_APP_STORE_JP = "APP_STORE_JP";
inline constexpr std::string_view CHANNEL_GOOGLEPLAY_JP = "GOOGLEPLAY_JP";
inline constexpr std::string_view CHANNEL_TEST_3PARTY_JP = "TEST_3PARTY_JP";
inline constexpr std::string_view CHANNEL_APP_STORE_TW = "APP_STORE_TW";
inline constexpr std::string_view CHANNEL_GOOGLEPLAY_TW = "GOOGLEPLAY_TW";
inline constexpr std::string_view CHANNEL_TEST_3PARTY_TW = "TEST_3PARTY_TW";

inline constexpr std::string_view LANG_TW = "tw";
inline constexpr std::string_view LANG_EN = "en";
inline constexpr std::string_view LANG_TH = "th";
inline constexpr std::string_view LANG_CN = "cn";
inline constexpr std::string_view LANG_KR = "ko";
inline constexpr std::string_view LANG_JP = "ja";

// The key-value key of the player's choice of language.
inline constexpr char kSavedLanguageKey[] = "curr_language";

enum class LoginType { kNone, kDev, kDefault, kUniform };

struct ChannelConfig {
  enum class Family { kNone, kInner, kTaiwan, kTaiwanNew, kThai, kKorean, kJapanese };

  std::string_view id;
  Family family = Family::kNone;
  bool achieve = false;
  bool enable_pay = false;
  LoginType logintype = LoginType::kNone;
  std::string_view name;
};

// Null for a text that is not one of the channel ids.
const ChannelConfig* FindChannelConfig(std::string_view id);

// The facts of the build and the device. Making it settles the channel and the language, and sets
// the engine's search path to match.
class System {
 public:
  static constexpr bool ASK_DOWNLOAD = false;

  System(engine::Engine& engine, device::Device& device, const BuildSettings& settings,
         const LaunchOptions& launch);

  const std::string& CHANNEL() const { return channel_; }
  // All unset when the channel file names no channel.
  const ChannelConfig& getChannelInfo() const { return channel_config_; }
  LoginType getLoginType() const { return channel_config_.logintype; }
  bool isUniform() const { return getLoginType() == LoginType::kUniform; }
  bool isAchieve() const { return channel_config_.achieve; }
  bool isTailand() const { return channel_config_.family == ChannelConfig::Family::kThai; }
  bool isTaiwan() const { return channel_config_.family == ChannelConfig::Family::kTaiwan; }
  bool isTaiwanNew() const { return channel_config_.family == ChannelConfig::Family::kTaiwanNew; }
  bool isDev() const { return channel_config_.family == ChannelConfig::Family::kInner; }

  device::TargetPlatform TARGET_PLATFORM() const { return device_.platform(); }
  bool isAndroid() const { return TARGET_PLATFORM() == device::TargetPlatform::kAndroid; }
  bool isIOS() const;
  // iPhone, iPad or Mac.
  bool isApple() const { return isIOS() || TARGET_PLATFORM() == device::TargetPlatform::kMac; }
  bool isPhone() const { return isAndroid() || isIOS(); }
  bool isWindowsOrMac() const;
  bool OPEN_UPDATE() const { return !isWindowsOrMac(); }
  int getApiVersion() const { return device_.quelt().getApiVersion().value_or(1); }
  // Ends in a separator.
  const std::string& WRITABLE_PATH() const { return writable_path_; }

  const std::string& LANG() const { return lang_; }
  const std::string& getLanguage() const { return lang_; }
  // Empty for a device language that the game has no code for.
  std::string_view getSystemLanguage() const;
  // Saves another language and leaves the app; it shows from the next start.
  void switchLanguage(std::string_view code);

  // The development server's address; an address without a scheme lies below it.
  std::string ResolveUrl(const std::string& address) const;

  // Where requests go. Logging in through the account SDK sets it to the chosen server.
  std::string SERVER_URL;

 private:
  std::string_view DecideLanguage() const;
  std::string DeviceLocale() const;
  void initSearchPaths();

  engine::Engine& engine_;
  device::Device& device_;
  std::string development_url_;
  std::string channel_;
  ChannelConfig channel_config_;
  std::string writable_path_;
  std::string lang_;
};

}  // namespace game
