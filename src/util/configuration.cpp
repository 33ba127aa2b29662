/*
 * Keeps the player's settings in memory between one read of a JSON file and each whole rewrite of
 * it. Init takes the known fields out of the parsed object one after another, so that whatever
 * remains can be sorted into achievements and unknown fields. Save goes the other way, starting
 * from the unknown fields and laying the known ones over them. Init resets everything first, so
 * values set before it are lost. Passwords pass through to the credential store and are not held
 * here.
 */
#include "util/configuration.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>

#include "engine/files/file_system.h"

namespace game {
namespace {

using Json = nlohmann::json;

constexpr size_t kMostServers = 5;
// Past this id, a list with a place for every server would be mostly gaps, and a map is written.
constexpr int kLargestListedId = 10'000;

// The last case joins plain strings, so the writable path must already end in a separator for the
// file to land inside that folder.
std::filesystem::path PathFor(const System& system, const LaunchOptions& launch) {
  switch (system.TARGET_PLATFORM()) {
    case device::TargetPlatform::kWindows: return launch.working_folder / "src/info";
    case device::TargetPlatform::kLinux: return launch.working_folder / "info";
    default: return system.WRITABLE_PATH() + "info";
  }
}

// Takes a field out of the file's object; one of another type counts as missing.
template <class T>
std::optional<T> Take(Json& file, const char* name) {
  // A missing name reads as null, which fits none of the types asked for. The field is erased even
  // when its type is wrong, so a misfit is dropped and does not survive among the unknown fields.
  const Json value = file.value(name, Json());
  file.erase(name);
  // A double also accepts a stored integer, since Seconds writes whole numbers that way; an int
  // refuses 3.0.
  const bool fits = std::is_same_v<T, double> ? value.is_number()
                    : std::is_same_v<T, int>  ? value.is_number_integer()
                                              : value.type() == Json(T()).type();
  return fits ? std::optional(value.get<T>()) : std::nullopt;
}

std::map<int, double> TakeTimes(Json& file, const char* name) {
  std::map<int, double> times;
  const Json stored = file.value(name, Json());
  file.erase(name);
  if (!stored.is_structured()) return times;
  for (const auto& [key, value] : stored.items()) {
    int id = 0;
    if (std::from_chars(key.data(), key.data() + key.size(), id).ec != std::errc() || !value.is_number()) continue;
    // The keys of an array count from 0 and server ids from 1: [5, null, 7] gives 5 for server 1
    // and 7 for server 3. The null that fills a gap is no number and was skipped above.
    times[stored.is_array() ? id + 1 : id] = value;
  }
  return times;
}

// Writes 1500.0 as 1500. The bound keeps the cast within int64_t and turns infinity away; NaN
// fails the comparison too, and both stay doubles.
Json Seconds(double seconds) {
  constexpr double kLargestWhole = 1e15;
  return std::abs(seconds) < kLargestWhole && seconds == std::floor(seconds) ? Json(static_cast<int64_t>(seconds))
                                                                             : Json(seconds);
}

// Place n of the list, counted from 1, is for server n.
Json ToJson(const std::map<int, double>& times) {
  // The map is sorted, so its ends are the smallest and largest id. An id below 1 has no place in
  // a list and forces the object form. Writing past the end of a JSON array fills the gap with
  // nulls, so times for servers 1 and 3 become a list of three.
  const bool as_list = times.empty() || (times.begin()->first > 0 && times.rbegin()->first <= kLargestListedId);
  Json stored = as_list ? Json::array() : Json::object();
  for (const auto& [id, seconds] : times)
    (as_list ? stored[id - 1] : stored[std::to_string(id)]) = Seconds(seconds);
  return stored;
}

}  // namespace

Configuration::Configuration(const System& system, const LaunchOptions& launch, const Logger& logger,
                             const AudioMgr& audio, engine::CredentialStore& credentials, device::PlatformSDK& sdk)
    : logger_(logger), audio_(audio), credentials_(credentials), sdk_(sdk), path_(PathFor(system, launch)) {}

void Configuration::Init() {
  saved_ = {};
  server_name_.clear();
  viewed_transmigration_ = false;

  if (std::error_code error; !std::filesystem::exists(path_, error) && !error)
    std::ignore = engine::WriteFile(path_, "");
  // The key=value files of earlier builds are no JSON, and so leave the defaults standing.
  Json file = Json::parse(engine::ReadFile(path_).value_or(""), nullptr, false);
  // Stopping here leaves the account as an empty string, while an object without an account leaves
  // it unset, and Save then omits the field.
  if (!file.is_object()) return;

  saved_.account = Take<std::string>(file, "account");
  saved_.guest_account = Take<std::string>(file, "guest_account").value_or("");
  saved_.server_id = Take<int>(file, "server_id").value_or(1);
  saved_.version = Take<std::string>(file, "version").value_or("");
  saved_.music_mute = Take<bool>(file, "music_mute").value_or(false);
  saved_.effect_mute = Take<bool>(file, "effect_mute").value_or(false);
  saved_.notice_publish_time = TakeTimes(file, "notice_publish_time");
  saved_.flush_bbs_time = TakeTimes(file, "flush_bbs_time");
  // The list may also come as a map, by place: its ids are taken in the order of their places.
  Json logined = file.value("logined_server_list", Json());
  file.erase("logined_server_list");
  if (logined.is_object()) {
    // JSON object keys come in text order, where "10" precedes "2"; the integer key restores the
    // numeric order.
    std::map<int, Json> by_place;
    for (const auto& [key, id] : logined.items()) {
      int place = 0;
      const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), place);
      if (error == std::errc() && end == key.data() + key.size()) by_place.emplace(place, id);
    }
    logined = Json::array();
    for (const auto& [place, id] : by_place) logined.push_back(id);
  }
  if (logined.is_array()) {
    for (const Json& id : logined) {
      // Going through the setter drops repeated ids and holds the list to its limit, whatever the
      // file contained.
      if (id.is_number_integer()) SetLoginedServerID(id);
    }
  }
  saved_.view_transmigration_time = Take<double>(file, "view_transmigration_time");
  saved_.cheatMode = Take<bool>(file, "cheatMode");
  // Earlier builds kept the password here.
  if (const auto password = Take<std::string>(file, "password"); password && saved_.account) {
    credentials_.Store(*saved_.account, *password);
  }
  // Every boolean still left counts as an achievement, so this must come after all the named
  // fields have been taken; otherwise the mute switches would be caught as well.
  for (const auto& [field, first] : file.items()) {
    if (first.is_boolean()) saved_.achievements[field] = first;
  }
  // Erased in a second pass, because erasing during the walk over the object would disturb the
  // iteration.
  for (const auto& [field, first] : saved_.achievements) file.erase(field);
  if (!file.empty()) saved_.others = file.dump();
}

void Configuration::Save() const {
  // The order decides who wins: named fields are written last and replace an achievement or
  // unknown field of the same name.
  Json file = saved_.others.empty() ? Json::object() : Json::parse(saved_.others, nullptr, false);
  for (const auto& [field, first] : saved_.achievements) file[field] = first;
  if (saved_.account) file["account"] = *saved_.account;
  file["guest_account"] = saved_.guest_account;
  file["server_id"] = saved_.server_id;
  file["version"] = saved_.version;
  file["music_mute"] = saved_.music_mute;
  file["effect_mute"] = saved_.effect_mute;
  file["notice_publish_time"] = ToJson(saved_.notice_publish_time);
  file["flush_bbs_time"] = ToJson(saved_.flush_bbs_time);
  file["logined_server_list"] = saved_.logined_server_list;
  if (saved_.view_transmigration_time) file["view_transmigration_time"] = Seconds(*saved_.view_transmigration_time);
  if (saved_.cheatMode) file["cheatMode"] = *saved_.cheatMode;
  // A file that cannot be written leaves the settings in memory for the run, without a word.
  std::ignore = engine::WriteFile(path_, file.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void Configuration::SetAccountInfo(const std::string& account, const std::string& password) {
  saved_.account = account;
  credentials_.Store(account, password);
}

// Without an account name both parts are empty and the store is not asked.
Configuration::AccountAndPassword Configuration::GetAccoutAndPwd() const {
  if (!saved_.account || saved_.account->empty()) return {};
  return {saved_.account, credentials_.Find(*saved_.account)};
}

// The UUID is remembered in the settings, so the next Save writes it. If the device gives none,
// the name stays empty and the next call asks again.
const std::string& Configuration::GetGuestAccount() {
  if (saved_.guest_account.empty()) saved_.guest_account = sdk_.getUUID().value_or("");
  return saved_.guest_account;
}

void Configuration::SetLoginedServerID(int server_id) {
  std::vector<int>& list = saved_.logined_server_list;
  if (std::ranges::count(list, server_id) > 0) return;
  // The newest entry gives way, not the oldest: adding 6 and then 7 to 1, 2, 3, 4, 5 leaves 1, 2,
  // 3, 4, 7. An id already listed keeps its place.
  if (list.size() == kMostServers) list.pop_back();
  list.push_back(server_id);
}

// The time is saved, but the flag is not: Init clears it even when the file holds a time.
void Configuration::SetViewTransmigrationTime(double seconds) {
  saved_.view_transmigration_time = seconds;
  viewed_transmigration_ = true;
}

// Asking settles an unset mode to false, and from then on Save writes the field.
bool Configuration::IsCheatMode() {
  saved_.cheatMode = saved_.cheatMode.value_or(false);
  return *saved_.cheatMode;
}

double Configuration::OfThisServer(const TimeByServer& times) const {
  // A lookup with find adds no entry, so merely asking does not put a time of 0 into the file.
  const auto entry = times.find(saved_.server_id);
  return entry == times.end() ? 0 : entry->second;
}

}  // namespace game
