#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "util/audio_manager.h"
#include "util/logger.h"

namespace game {

// The settings file `info`. Setters change only the copy in memory; `Save` writes it whole. The
// password is never in it: that goes to the device's credential store.
class Configuration {
 public:
  struct AccountAndPassword {
    std::optional<std::string> account;
    std::optional<std::string> password;
  };

  Configuration(const System& system, const LaunchOptions& launch, const Logger& logger, const AudioMgr& audio,
                engine::CredentialStore& credentials, device::PlatformSDK& sdk);

  // Loads the file. What is missing or damaged in it takes its default.
  void Init();
  void Save() const;
  const std::filesystem::path& GetConfigPath() const { return path_; }

  void SetAccountInfo(const std::string& account, const std::string& password);
  AccountAndPassword GetAccoutAndPwd() const;
  // The device's UUID until one is set.
  const std::string& GetGuestAccount();
  void SetGuestAccount(std::string account_id) { saved_.guest_account = std::move(account_id); }

  int GetServerId() const { return saved_.server_id; }
  void SetServerId(int server_id) { saved_.server_id = server_id; }
  const std::string& GetServerName() const { return server_name_; }
  void SetServerName(std::string name) { server_name_ = std::move(name); }
  // Once it holds five, only the fifth follows the newest server.
  const std::vector<int>& GetLoginedServerList() const { return saved_.logined_server_list; }
  void SetLoginedServerID(int server_id);

  const std::string& GetVersion() const { return saved_.version; }
  void SetVersion(std::string version) { saved_.version = std::move(version); }

  // The getters ask the audio switches, not the file.
  bool GetMusicMute() const { return !audio_.openBg(); }
  bool GetEffectMute() const { return !audio_.openEffect(); }
  void SetMusicMute(bool mute) { saved_.music_mute = mute; }
  void SetEffectMute(bool mute) { saved_.effect_mute = mute; }

  // Of the current server; 0 when there is none.
  double GetNoticePublishTime() const { return OfThisServer(saved_.notice_publish_time); }
  void SetNoticePublishTime(double seconds) { saved_.notice_publish_time[saved_.server_id] = seconds; }
  double GetFlushBBSTime() const { return OfThisServer(saved_.flush_bbs_time); }
  void SetFlushBBSTime(double seconds) { saved_.flush_bbs_time[saved_.server_id] = seconds; }

  // In this run.
  bool HasViewedTransmigration() const { return viewed_transmigration_; }
  void SetViewTransmigrationTime(double seconds);

  bool IsCheatMode();
  void SetCheatMode(bool on) { saved_.cheatMode = on; }

  // `field` is an account id followed by an achievement id. True until it has been reported.
  bool isAchieveFirst(const std::string& field) {
    return saved_.achievements.try_emplace(field, true).first->second;
  }
  void setAchieveFirst(const std::string& field, bool first) { saved_.achievements[field] = first; }

 private:
  using TimeByServer = std::map<int, double>;

  struct Saved {
    std::optional<std::string> account = "";
    std::string guest_account;
    int server_id = 1;
    std::string version;
    bool music_mute = false;
    bool effect_mute = false;
    TimeByServer notice_publish_time;
    TimeByServer flush_bbs_time;
    std::vector<int> logined_server_list;
    std::optional<double> view_transmigration_time;
    std::optional<bool> cheatMode;
    std::map<std::string, bool> achievements;
    // The fields this build does not know, as JSON text: Save writes them back as they were read.
    std::string others;
  };

  double OfThisServer(const TimeByServer& times) const;

  const Logger& logger_;
  const AudioMgr& audio_;
  engine::CredentialStore& credentials_;
  device::PlatformSDK& sdk_;
  std::filesystem::path path_;
  Saved saved_;
  std::string server_name_;
  bool viewed_transmigration_ = false;
};

}  // namespace game
