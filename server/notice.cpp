#include "server/notice.h"

#include "server/state/accounts.pb.h"
#include "server/state/notice.pb.h"

namespace server {
namespace {

void QueryNoticeInfo(Context& context, const pb::QueryNoticeInfo& /*request*/, pb::QueryNoticeInfoRet& reply) {
  const auto& notice = context.data().Get<state::NoticeData>("notice");
  const std::string& lang = context.Get<state::Session>().lang();
  *reply.add_notice_info() = lang == "en" ? notice.en() : lang == "th" ? notice.th() : notice.tw();
}

}  // namespace

void AddNoticeRoutes(Routes& routes) { routes.On(QueryNoticeInfo); }

}  // namespace server
