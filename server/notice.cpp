/*
 * Answers a notice query with one entry, for which InLanguage is handed the three language texts
 * of the stored notice data.
 */
#include "server/notice.h"

#include "server/core/sessions.h"
#include "server/state/notice.pb.h"

namespace server {
namespace {

void QueryNoticeInfo(Context& context, const pb::QueryNoticeInfo& /*request*/, pb::QueryNoticeInfoRet& reply) {
  const auto& notice = context.data().Get<state::NoticeData>("notice");
  *reply.add_notice_info() = InLanguage(context, notice.tw(), notice.en(), notice.th());
}

}  // namespace

void AddNoticeRoutes(Routes& routes) { routes.On(QueryNoticeInfo); }

}  // namespace server
