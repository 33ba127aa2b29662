#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "server/core/context.h"

namespace server {

// Which function answers which request. A feature adds its own:
//
//   void UpgradeBag(Context& context, const pb::UpgradeBag& request, pb::UpgradeBagRet& reply) {
//     Require(level < kTopLevel, "bag_already_max_level");  // Check,
//     context.Edit<state::Bag>().set_level(level + 1);      // then do.
//   }
//   void AddBagRoutes(Routes& routes) { routes.On(UpgradeBag); }
//
// A reply's `result` is "success" unless the function sets another word or refuses.
class Routes {
 public:
  struct Route {
    const protocol::Message* reply_prototype;
    bool needs_session;
    std::function<void(Context&, const protocol::Message& request, protocol::Message& reply)> answer;
    // Of a request with a session: whether it must wait until the player has created a leader.
    bool needs_leader = true;
  };
  using Hook = std::function<void(Context&)>;

  // A plain HTTP call, outside the game's protocol. It runs in a transaction like any request.
  struct WebCall {
    // What follows the route's prefix.
    std::string path;
    std::string body;
    // Where the caller reached this server, as in "http://127.0.0.1:47610/".
    std::string base_url;
    // The caller's network address; empty when it did not come over the network.
    std::string address;
  };
  // Answers the body, or nothing for "not found". A refusal answers {"code": 1, "error": its word}.
  using WebRoute = std::function<std::optional<std::string>(Context&, const WebCall&)>;

  template <class Request, class Reply>
  void On(void (*answer)(Context&, const Request&, Reply&), bool needs_session = true) {
    const auto untyped = [answer](Context& context, const protocol::Message& request, protocol::Message& reply) {
      answer(context, static_cast<const Request&>(request), static_cast<Reply&>(reply));
    };
    if (!requests.emplace(Request::descriptor(), Route{&Reply::default_instance(), needs_session, untyped})
             .second) {
      throw std::logic_error("two routes for " + Request::descriptor()->name());
    }
  }

  std::map<const protocol::MessageType*, Route> requests;
  // By the start of the path, such as "/account/signin".
  std::map<std::string, WebRoute> web;

  // Before every request with a session: what time has done since the last, such as the turn of the
  // day. It stands, and its pushes go out, also when the request is then refused.
  std::vector<Hook> before_each;
  // After every request with a session that was not refused.
  std::vector<Hook> after_each;
};

// The list of all features.
void AddFeatures(Routes& routes);

}  // namespace server
