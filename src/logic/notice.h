#pragma once

#include <string>

#include "logic/mirror.h"

namespace pb {
class QueryNoticeInfoRet;
}

namespace game {

struct NoticeInfo {
  std::string title;
  std::string img;
  std::string desc;
  int64_t time = 0;
};

// The server's announcement, and whether this device has seen it on this server.
class Notice final : public Mirror {
 public:
  using Mirror::Mirror;

  void Init();

  const NoticeInfo& GetNoticeInfo() const { return notice_info_; }
  // A new one has come since login.
  bool OpenNotice() const { return can_open_notice_; }
  // A new one has come, and has not been shown.
  bool HasNewNotice() const { return has_new_notice_; }
  void SetNewNotice(bool is_new) { has_new_notice_ = is_new; }

 private:
  void OnNotices(const pb::QueryNoticeInfoRet& reply);

  NoticeInfo notice_info_;
  bool can_open_notice_ = false;
  bool has_new_notice_ = false;
};

}  // namespace game
