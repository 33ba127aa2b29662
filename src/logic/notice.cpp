/*
 * Keeps the last announcement in the server's reply and flags it as new by its publish time.
 */
#include "logic/notice.h"

#include "protocol/notice.pb.h"
#include "util/network.h"

namespace game {

void Notice::Init() {
  notice_info_ = {};
  can_open_notice_ = has_new_notice_ = false;
  network_.RegisterEvent([this](const pb::QueryNoticeInfoRet& reply) { OnNotices(reply); });
}

void Notice::OnNotices(const pb::QueryNoticeInfoRet& reply) {
  if (reply.notice_info().empty()) return;
  const pb::NoticeInfo& last = *reply.notice_info().rbegin();
  notice_info_ = {last.title(), last.img(), last.desc(), last.time()};

  Configuration& settings = services_.configuration;
  const auto published = static_cast<double>(last.time());
  // Any difference counts, an earlier time too. The test must precede the save below, or the times
  // would always match.
  if (settings.GetNoticePublishTime() != published) can_open_notice_ = has_new_notice_ = true;
  settings.SetNoticePublishTime(published);
  settings.Save();
}

}  // namespace game
