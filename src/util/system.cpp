/*
 * Works out the channel, the language and the file search paths of this run. The constructor
 * settles them in that order, because the language depends on the channel's row and the paths
 * contain the language. Switching the language saves the new code and exits the game, so the next
 * start builds its paths from it.
 */
#include "util/system.h"

#include "engine/engine.h"
#include "engine/files/key_value_store.h"

namespace game {
namespace {

using enum ChannelConfig::Family;
using device::TargetPlatform;

// A row is found by its first column, and the first match wins, so each id should stand here once.
constexpr ChannelConfig channel_config[] = {
    {CHANNEL_TEST_INNER, kInner, false, false, LoginType::kDev, "dev"},
    {CHANNEL_GOOGLEPLAY, kTaiwan, false, true, LoginType::kDefault, "google"},
    {CHANNEL_TEST_3PARTY, kTaiwan, false, true, LoginType::kDefault, "tw3p"},
    {CHANNEL_APP_STORE, kTaiwan, false, true, LoginType::kDefault, "appstore"},
    {CHANNEL_APP_STORE_TH, kThai, false, true, LoginType::kDefault, "appstore_th"},
    {CHANNEL_GOOGLEPLAY_TH, kThai, false, true, LoginType::kDefault, "google_th"},
    {CHANNEL_TEST_3PARTY_TH, kThai, false, false, LoginType::kDefault, "3p_th"},
    {CHANNEL_TEST_OBT_TH, kThai, false, true, LoginType::kDefault, "obt_th"},
    {CHANNEL_APP_STORE_KR, kKorean, false, true, LoginType::kUniform, "appstore_kr"},
    {CHANNEL_GOOGLEPLAY_KR, kKorean, true, true, LoginType::kUniform, "google_kr"},
    {CHANNEL_TEST_3PARTY_KR, kKorean, false, true, LoginType::kUniform, "3p_kr"},
    {CHANNEL_APP_STORE_JP, kJapanese, false, true, LoginType::kUniform, "appstore_jp"},
    {CHANNEL_GOOGLEPLAY_JP, kJapanese, true, true, LoginType::kUniform, "google_jp"},
    {CHANNEL_TEST_3PARTY_JP, kJapanese, false, true, LoginType::kUniform, "3p_jp"},
    {CHANNEL_APP_STORE_TW, kTaiwanNew, false, true, LoginType::kUniform, "appstore_tw"},
    {CHANNEL_GOOGLEPLAY_TW, kTaiwanNew, true, true, LoginType::kUniform, "google_tw"},
    {CHANNEL_TEST_3PARTY_TW, kTaiwanNew, false, true, LoginType::kUniform, "3p_tw"},
};

std::string_view FromAndroidLocale(std::string_view locale) {
  constexpr std::pair<std::string_view, std::string_view> kLocales[] = {
      {"zh_CN", LANG_CN}, {"zh_TW", LANG_TW}, {"th_TH", LANG_TH}, {"ko_KR", LANG_KR}, {"ja_JP", LANG_JP}};
  for (const auto& [known, code] : kLocales) {
    if (locale == known) return code;
  }
  // The five locales above must match exactly, while "en_US" and "en_GB" both count as English.
  // Others, such as "fr_FR", give an empty text, which the constructor later turns into LANG_TW.
  return locale.find("en_") != std::string_view::npos ? LANG_EN : "";
}

// Every language that an Apple tag could mean.
std::vector<std::string_view> FromAppleTag(std::string_view tag) {
  if (tag == "zh-Hant-CN" || tag == "zh-TW" || tag == "zh-HK") return {LANG_TW};
  std::vector<std::string_view> codes;
  // A code may match anywhere in the tag, so several can be collected, in this order and not in
  // the tag's. The order matters because one caller takes the first and another the last.
  for (const std::string_view code : {LANG_EN, LANG_TH, LANG_KR, LANG_JP}) {
    if (tag.find(std::string(code) + "-") != std::string_view::npos) codes.push_back(code);
  }
  return codes;
}

}  // namespace

const ChannelConfig* FindChannelConfig(std::string_view id) {
  // The pointer leads into the constant table, so it stays valid for the whole run. Null means an
  // unknown id.
  const auto* row = std::ranges::find(channel_config, id, &ChannelConfig::id);
  return row == std::end(channel_config) ? nullptr : row;
}

// A launch option wins over src/channel.txt, and the inner test channel stands in when neither is
// there. The argument of value_or is evaluated in any case, so the file is read even when the
// option is set.
System::System(engine::Engine& engine, device::Device& device, const BuildSettings& settings,
               const LaunchOptions& launch)
    : SERVER_URL(launch.server_url.value_or(settings.SERVER_URL)),
      engine_(engine),
      device_(device),
      development_url_(SERVER_URL),
      channel_(launch.channel.value_or(
          engine.files().Read("src/channel.txt").value_or(std::string(CHANNEL_TEST_INNER)))),
      writable_path_(engine.files().writable_folder() / "") {
  // An unknown channel leaves channel_config_ at its default values.
  if (const ChannelConfig* config = FindChannelConfig(channel_)) channel_config_ = *config;
  // A saved choice wins over the device's language. DecideLanguage can come back empty, for
  // instance on Android with an unlisted locale, hence the second fallback.
  lang_ = engine.key_values().GetString(kSavedLanguageKey);
  if (lang_.empty()) lang_ = DecideLanguage();
  if (lang_.empty()) lang_ = LANG_TW;
  initSearchPaths();
}

bool System::isIOS() const {
  return TARGET_PLATFORM() == TargetPlatform::kIphone || TARGET_PLATFORM() == TargetPlatform::kIpad;
}

bool System::isWindowsOrMac() const {
  return TARGET_PLATFORM() == TargetPlatform::kWindows || TARGET_PLATFORM() == TargetPlatform::kMac;
}

std::string System::DeviceLocale() const {
  device::StaticBridges& bridges = device_.bridges();
  // Whatever is not Android takes the iOS bridge. getSystemLanguage and DecideLanguage both turn
  // other systems away before they call this.
  const std::optional<device::NativeValue> answer =
      isAndroid()
          ? bridges.android_static_call("app/native/ScriptHelper", "getCurrLanguage", {}, "()Ljava/lang/String;")
          : bridges.ios_static_call("ScriptHelper", "getCurrLanguage");
  // No answer, or one that is not a string, counts as an empty locale, which matches no language.
  const std::string* locale = answer ? std::get_if<std::string>(&*answer) : nullptr;
  return locale ? *locale : "";
}

std::string_view System::getSystemLanguage() const {
  if (isAndroid()) return FromAndroidLocale(DeviceLocale());
  if (!isApple()) return LANG_TW;
  const std::vector<std::string_view> codes = FromAppleTag(DeviceLocale());
  // Takes the last candidate, where DecideLanguage takes the first, so the two can differ for a
  // tag with several matches.
  return codes.empty() ? "" : codes.back();
}

std::string_view System::DecideLanguage() const {
  if (isTaiwan() || isTaiwanNew() || isDev()) return LANG_TW;
  // These channels know only Thai and English. A Windows build gets LANG_TW from getSystemLanguage
  // and therefore ends up in English.
  if (isTailand()) return getSystemLanguage() == LANG_TH ? LANG_TH : LANG_EN;
  if (!isApple()) return getSystemLanguage();
  const std::vector<std::string_view> codes = FromAppleTag(DeviceLocale());
  return codes.empty() ? LANG_TW : codes.front();
}

void System::switchLanguage(std::string_view code) {
  // Choosing the current language again must not close the game.
  if (code == lang_) return;
  lang_ = code;
  // Saved before the exit, since the next start reads this key ahead of the device's locale.
  engine_.key_values().SetString(kSavedLanguageKey, lang_);
  device_.quelt().exitGame();
}

std::string System::ResolveUrl(const std::string& address) const {
  // An address with a scheme passes unchanged. Any other is appended as it stands, so the base has
  // to end in a slash.
  return address.find("://") == std::string::npos ? development_url_ + address : address;
}

void System::initSearchPaths() {
  const std::string updates = writable_path_ + "updates/";
  std::error_code ignored;  // A hot update reports it when it cannot write there.
  std::filesystem::create_directories(updates, ignored);

  const bool arm64 = device_.UseArm64();
  std::vector<std::string> paths{updates};
  // The updates folder's entries come first and the build's own second, and on arm64 the folder
  // ending in 64 stands ahead of the plain one. That makes 13 paths on arm64, the updates folder
  // itself included, and 11 elsewhere.
  for (const std::string& base : {updates, std::string()}) {
    const std::string language = base + "res_" + lang_;
    if (arm64) paths.push_back(language + "64");
    paths.insert(paths.end(), {language, language + "/ui", base + (arm64 ? "src64" : "src"),
                               base.empty() ? "res/" : base + "res", base + "res/ui"});
  }

  // Printed before the list is handed over, because the move below leaves it without its contents.
  engine_.console().Print("---- search paths ----");
  for (const std::string& path : paths) engine_.console().Print(path);
  engine_.console().Print("----------------------");
  engine_.files().SetSearchPaths(std::move(paths));
}

}  // namespace game
