/*
 * Keeps a local copy of the board's topics and of the comments on each target, and turns the
 * server's replies into changes of that copy followed by UI events. Posts, replies to topics and
 * new comments show up once the server confirms them, while reports and likes change the copy as
 * the request goes out. The topic handlers share one layout rule: the game master's topics fill
 * the first `gm_lindex_` places of `bbs_list_`, and the rest follow. `Init` has to run first,
 * since it registers the handlers that fill everything.
 */
#include "logic/bbs.h"

#include <fmt/chrono.h>

#include "logic/adventure.h"
#include "logic/bounded.h"
#include "logic/troop.h"
#include "logic/vip.h"
#include "protocol/bbs.pb.h"
#include "rules/config_manager.h"
#include "util/network.h"

namespace game {
namespace {

using rules::COMMENT_TYPE;

// Builds the shared model that `bbs_list_` holds and that the detail panel's event also carries,
// so a later change to a topic is visible through both.
std::shared_ptr<TopicModel> ModelOf(const pb::Topic& topic, bool mine) {
  const auto time = static_cast<std::time_t>(topic.time());
  std::tm local{};
  localtime_r(&time, &local);
  // A converted date has a day from 1 to 31, so the 0 left from the zeroed struct marks a time
  // that could not be converted, and the date stays empty.
  const std::string date = local.tm_mday == 0 ? "" : fmt::format("{:%Y-%m-%d %H:%M:%S}", local);
  auto model = std::make_shared<TopicModel>();
  // Positional: the values must follow the field order of `TopicModel::Discuss`. Several
  // neighbours are strings, so a swapped pair would still compile.
  model->discuss = {topic.id(),      topic.userid(), topic.username(),  topic.usericon(), date,
                    topic.content(), mine,           topic.isreported()};
  for (const pb::TopicReply& reply : topic.replys()) model->reply.push_back({reply.username(), reply.content()});
  return model;
}

// The like count is held to 0 through 2^24, which leaves room for the one that `CommentLike` adds
// locally.
CommentModel ModelOf(const pb::Comment& comment) {
  return {comment.id(), comment.username(), comment.content(), comment.islike(), Counted(comment.likenum())};
}

// Projection for `std::ranges::find` over the topics; it dereferences the pointer, so the list
// must hold no null.
int64_t IdOf(const std::shared_ptr<TopicModel>& topic) { return topic->discuss.id; }

// What the board's refused requests tell the player; any other refusal shows an empty prompt.
constexpr Refusal kRefusals[] = {
    {"failure", "bbs_notalking"},       {"id_not_exist", "token_error"}, {"is_reported", "discuss_reported"},
    {"max_length", "max_length_chars"}, {"time_limit", "tick_limit"},
};

}  // namespace

void Bbs::Init() {
  bbs_list_.clear();
  new_mine_.clear();
  gm_lindex_ = 0;
  // An empty optional equals no failure count, so the first `Query` after this goes out.
  query_statue_.reset();
  comment_list_.clear();
  network_.RegisterEvent([this](const pb::BbsQueryRet& reply) { OnBoard(reply); });
  network_.RegisterEvent([this](const pb::BbsNewRet& reply) { OnNewTopic(reply); });
  network_.RegisterEvent([this](const pb::BbsReplyRet& reply) { OnReplied(reply); });
  // The answers to reports and likes are ignored, because `DiscussReport` and `CommentLike` have
  // already changed the local copy.
  network_.RegisterEvent([](const pb::BbsReportRet&) {});
  network_.RegisterEvent([this](const pb::CommentQueryRet& reply) { OnComments(reply); });
  network_.RegisterEvent([this](const pb::NewCommentRet& reply) { OnNewComment(reply); });
  network_.RegisterEvent([](const pb::CommentLikeRet&) {});
}

// Looks up with `find`, so that reading a target never asked for adds no entry. The caller gets a
// copy, which later replies do not change.
std::vector<CommentModel> Bbs::comment_list(COMMENT_TYPE type, int target_id) const {
  const auto comments = comment_list_.find({type, target_id});
  return comments == comment_list_.end() ? std::vector<CommentModel>() : comments->second.list;
}

// Either condition is enough. `NewDiscuss`, `Reply` and `NewComment` call it before they build a
// request; reporting and liking do without it.
bool Bbs::IsAuthorized() const {
  if (vip_.IsAdventurerRunning() || adventure_.IsMazeClear(rules::kMessageBoardMazeId)) return true;
  Prompt("feature_unlock", {tables().adventure_maze_config.At(rules::kMessageBoardMazeId).name});
  return false;
}

void Bbs::Query() {
  // Equal counts mean that a query is still outstanding, so this one is dropped. Asked at 3
  // failures, it may be sent again once the count reaches 4, or once `OnBoard` resets the mark.
  if (query_statue_ == network_.failures()) return;
  query_statue_ = network_.failures();
  network_.Send(pb::BbsQuery{});
}

void Bbs::NewDiscuss(const std::string& content) {
  if (!IsAuthorized()) return;
  pb::BbsNew request;
  request.set_content(content);
  network_.Send(request);
}

void Bbs::Reply(int64_t id, const std::string& content) {
  if (!IsAuthorized()) return;
  pb::BbsReply request;
  request.set_id(id);
  request.set_content(content);
  network_.Send(request);
}

void Bbs::DiscussReport(int64_t id) {
  if (const auto topic = std::ranges::find(bbs_list_, id, IdOf); topic != bbs_list_.end())
    (*topic)->discuss.has_reported = true;
  pb::BbsReport request;
  request.set_id(id);
  network_.Send(request);
}

void Bbs::CommentQuery(COMMENT_TYPE type, int target_id) {
  Comments& comments = comment_list_[{type, target_id}];
  // Unlike the board, an answered target is not asked for again until `Init` drops its entry; from
  // then on `OnNewComment` and `CommentLike` keep the list current.
  if (comments.answered || comments.asked_at == network_.failures()) return;
  comments.asked_at = network_.failures();
  pb::CommentQuery request;
  request.set_type(NumberOf(type));
  request.set_id(target_id);
  network_.Send(request);
}

void Bbs::NewComment(COMMENT_TYPE type, int target_id, const std::string& content) {
  if (!IsAuthorized()) return;
  pb::NewComment request;
  request.set_type(NumberOf(type));
  request.set_id(std::to_string(target_id));
  request.set_content(content);
  network_.Send(request);
}

// Toggles the like. A comment missing from the local list is sent as a plain like, with no local
// change.
void Bbs::CommentLike(COMMENT_TYPE type, int target_id, int64_t comment_id) {
  pb::CommentLike request;
  request.set_type(NumberOf(type));
  request.set_id(std::to_string(target_id));
  request.set_cid(comment_id);
  request.set_iscancel(false);
  std::vector<CommentModel>& list = comment_list_[{type, target_id}].list;
  if (const auto comment = std::ranges::find(list, comment_id, &CommentModel::id); comment != list.end()) {
    // Must read the tick before the next line flips it: the server is told to cancel when the
    // comment was liked until now. Ticked with 5 likes, it sends a cancel and becomes unticked
    // with 4.
    request.set_iscancel(comment->likeTick);
    comment->likeTick = !comment->likeTick;
    comment->likeNum += comment->likeTick ? 1 : -1;
  }
  network_.Send(request);
}

// The reply handlers leave at once on false, so a refused request changes no local state.
bool Bbs::Succeeded(const std::string& result) const {
  if (result == "success") return true;
  if (!PromptFor(result, kRefusals)) graphic_.DispatchEvent(event::ShowPromptPanel::Ready(""));
  return false;
}

// Replaces the whole board, so topics added locally since the last answer survive only if the
// reply lists them too.
void Bbs::OnBoard(const pb::BbsQueryRet& reply) {
  query_statue_.reset();
  new_mine_.clear();
  bbs_list_.clear();
  gm_lindex_ = 0;

  // Pointers into the reply are sorted instead of the messages; they stay valid because the reply
  // outlives this call.
  std::vector<const pb::Topic*> topics;
  for (const pb::Topic& topic : reply.topics()) topics.push_back(&topic);
  // Descending by game master, then `order`, then `lasttime`: the game master's topic with order 0
  // still precedes a player's with order 9. Full ties keep the server's order.
  std::ranges::stable_sort(topics, std::greater(), [](const pb::Topic* topic) {
    return std::tuple(topic->userid() == rules::kGameMasterId, topic->order(), topic->lasttime());
  });
  const double flush_time = services_.configuration.GetFlushBBSTime();
  for (const pb::Topic* topic : topics) {
    if (topic->userid() == rules::kGameMasterId) ++gm_lindex_;
    // The player's own topic counts as news here if its time is at or after the configured flush
    // time; an older one is listed with `mine` false.
    const bool mine =
        std::ranges::count(reply.mytopicids(), topic->id()) > 0 && static_cast<double>(topic->time()) >= flush_time;
    if (mine) new_mine_.push_back(topic->id());
    bbs_list_.push_back(ModelOf(*topic, mine));
  }
  graphic_.DispatchEvent(event::UpdateBbsMainPanel{});
  graphic_.DispatchEvent(event::NewBbs{});
}

void Bbs::OnNewTopic(const pb::BbsNewRet& reply) {
  if (!Succeeded(reply.result())) return;
  // Goes right below the game master's block: with `gm_lindex_` at 2, the new topic takes index 2
  // and is third. The count itself stays, as the block has not grown.
  bbs_list_.insert(bbs_list_.begin() + gm_lindex_, ModelOf(reply.topic(), true));
  new_mine_.push_back(reply.topic().id());
  graphic_.DispatchEvent(event::UpdateBbsMainPanel{});
  graphic_.DispatchEvent(event::NewBbs{});
}

void Bbs::OnReplied(const pb::BbsReplyRet& reply) {
  if (!Succeeded(reply.result())) return;
  const auto place = std::ranges::find(bbs_list_, reply.id(), IdOf);
  if (place == bbs_list_.end()) return;
  // Holds the topic by value, because erasing its place would otherwise drop the list's reference
  // and leave `place` unusable.
  const std::shared_ptr<TopicModel> topic = *place;
  topic->reply.insert(topic->reply.begin(), {troop_.GetLeaderName(), reply.content()});
  topic->discuss.mine = true;
  bbs_list_.erase(place);
  // Moves the topic to the top of its own block. Erasing a player's topic leaves the block above
  // intact, so `gm_lindex_` is still a valid position after it.
  bbs_list_.insert(bbs_list_.begin() + (topic->discuss.uid == rules::kGameMasterId ? 0 : gm_lindex_), topic);
  // Several replies to one topic must leave a single entry for it.
  if (std::ranges::count(new_mine_, reply.id()) == 0) new_mine_.push_back(reply.id());

  graphic_.DispatchEvent(event::UpdateBbsDetailPanel{topic});
  graphic_.DispatchEvent(event::UpdateBbsMainPanel{.even_if_hidden = true});
  graphic_.DispatchEvent(event::NewBbs{});
}

void Bbs::OnComments(const pb::CommentQueryRet& reply) {
  const Target target = {static_cast<COMMENT_TYPE>(reply.type()), reply.id()};
  // Overwrites the whole entry: old comments go, `asked_at` becomes empty, and `answered` stops
  // further queries.
  Comments& comments = comment_list_[target] = {.answered = true};
  for (const pb::Comment& comment : reply.comments()) comments.list.push_back(ModelOf(comment));
  AnnounceComments(target);
}

void Bbs::OnNewComment(const pb::NewCommentRet& reply) {
  if (!Succeeded(reply.result())) return;
  const Target target = {static_cast<COMMENT_TYPE>(reply.type()), reply.id()};
  // May create the entry if the target was never queried. `answered` then stays false, so a later
  // `CommentQuery` still fetches the full list.
  std::vector<CommentModel>& list = comment_list_[target].list;
  list.insert(list.begin(), ModelOf(reply.comment()));
  AnnounceComments(target);
  if (target.first == COMMENT_TYPE::mercenary) Prompt("comment_success");
  if (target.first == COMMENT_TYPE::maze) Prompt("comment_success_2");
}

// Sends the count before the list is moved into the second event; after the move its size could no
// longer be relied on.
void Bbs::AnnounceComments(const Target& target) {
  const auto& [type, target_id] = target;
  std::vector<CommentModel> list = comment_list(type, target_id);
  graphic_.DispatchEvent(event::UpdateCommentNum{type, target_id, static_cast<int>(list.size())});
  graphic_.DispatchEvent(event::UpdateCommentPanel{type, target_id, std::move(list)});
}

}  // namespace game
