/*
 * Serves the message board and the comments, both kept as lists of Post in Posts records: topics
 * with nested replies under one key, comments under a key per target. New topics, replies and
 * comments all pass through Write, which checks the author and the text, limits the rate and trims
 * the list before adding. Posts store their author's name and icon, so showing them needs no
 * lookup of the author. A player's topic reported by three players drops out of sight but stays in
 * the list.
 */
#include "server/social/board.h"

#include <fmt/core.h>

#include <ranges>

#include "protocol/bbs.pb.h"
#include "rules/config_manager.h"
#include "rules/list_text.h"
#include "rules/strict_utf8.h"
#include "server/adventure/mazes.h"
#include "server/core/sessions.h"
#include "server/shops/vip.h"
#include "server/social/people.h"
#include "server/state/social.pb.h"

namespace server {
namespace {

using state::Post;
using PostList = google::protobuf::RepeatedPtrField<Post>;

constexpr char kBoard[] = "board";
// One clock per player covers topics, replies and comments together, as Write keeps it in Poster.
constexpr int64_t kSecondsBetweenPosts = 10;
// Of topics, of a topic's replies, and of a target's comments.
constexpr int kPostsKept = 50;
constexpr int kReportsThatHide = 3;

bool IsGameMasters(const Post& post) { return post.user_id() == rules::kGameMasterId; }
// Reports on a game master's topic are recorded but never hide it.
bool IsHidden(const Post& topic) { return !IsGameMasters(topic) && topic.reported_by_size() >= kReportsThatHide; }
// Write appends replies in time order, so the last one is the newest activity. A post without
// replies counts by its own time.
int64_t LastTime(const Post& topic) {
  return topic.replies().empty() ? topic.time() : topic.replies().rbegin()->time();
}

void Sign(Context& context, Post& post, const pb::FriendInfo& author) {
  post.set_user_id(author.user_id());
  post.set_name(author.name());
  post.set_icon(context.tables().mercenary_config.At(author.leader_mercenary()).sprite);
}

// The first look at the board fills it, so that nobody finds it empty.
PostList& Topics(Context& context) {
  const bool is_new = !context.records().Has<state::Posts>(kBoard);
  PostList& topics = *context.records().Edit<state::Posts>(kBoard).mutable_posts();
  if (!is_new) return topics;

  constexpr int64_t kSecondsApart = 1700;
  topics = context.data().Get<state::Posts>("board").posts();
  // adopt adds the gap before it stamps, so the first post gets now minus 83300 seconds and a
  // fiftieth gets exactly now. Replies are stamped right after their topic, which keeps them later
  // than it.
  int64_t time = context.now() - kSecondsApart * kPostsKept;
  const auto adopt = [&](Post& post) {
    post.set_id(context.records().NextId("post"));
    post.set_time(time += kSecondsApart);
    if (!post.has_user_id()) Sign(context, post, AnyComputerPlayer(context));
  };
  for (Post& topic : topics) {
    adopt(topic);
    for (Post& reply : *topic.mutable_replies()) adopt(reply);
  }
  return topics;
}

bool MayPost(Context& context) {
  return HasAdventurerPass(context) || IsMazeClear(context, rules::kMessageBoardMazeId);
}

// The checks come before the first change, so a refused text uses up neither the waiting time nor
// a place in the list. The returned reference points into the list given.
Post& Write(Context& context, PostList& list, const std::string& content) {
  const std::optional<pb::FriendInfo> author = Describe(context, context.user_id());
  Require(author && MayPost(context), "failure");
  // What one player writes, every other reads: text that is not UTF-8 goes no further.
  Require(rules::DecodeStrictUtf8(content).has_value(), "failure");
  Require(content.find_first_not_of(" \t\r\n") != std::string::npos, "failure");
  // The byte limit comes first and turns away very long text before BoardLength measures it; a
  // UTF-8 character has at most four bytes.
  Require(content.size() <= size_t{4} * rules::INPUT_MAX_BBS && rules::BoardLength(content) <= rules::INPUT_MAX_BBS,
          "max_length");
  // After a post at second 100, one at 109 is refused and one at 110 is accepted.
  Require(context.now() >= context.Get<state::Poster>().last_post_time() + kSecondsBetweenPosts, "time_limit");

  context.Edit<state::Poster>().set_last_post_time(context.now());
  if (list.size() >= kPostsKept) {
    // false sorts before true, so a player's post last active at 900 goes before a game master's
    // from 100. Within either group the longest inactive goes first.
    list.erase(std::ranges::min_element(
        list, {}, [](const Post& post) { return std::pair(IsGameMasters(post), LastTime(post)); }));
  }
  Post& post = *list.Add();
  post.set_id(context.records().NextId("post"));
  post.set_time(context.now());
  post.set_content(content);
  Sign(context, post, *author);
  return post;
}

// Posts written by players carry only content, so every language falls back to it.
const std::string& TextOf(Context& context, const Post& post) {
  return InLanguage(context, post.content(), post.has_en() ? post.en() : post.content(),
                    post.has_th() ? post.th() : post.content());
}

void Show(Context& context, const Post& post, pb::Topic& topic) {
  topic.set_id(post.id());
  topic.set_userid(post.user_id());
  topic.set_username(post.name());
  topic.set_usericon(post.icon());
  topic.set_time(post.time());
  topic.set_content(TextOf(context, post));
  topic.set_isreported(std::ranges::count(post.reported_by(), context.user_id()) > 0);
  topic.set_lasttime(LastTime(post));
  // Plain loops rather than a reversed view, which clang 14 cannot make of a protobuf field.
  // NOLINTNEXTLINE(modernize-loop-convert)
  for (auto reply = post.replies().rbegin(); reply != post.replies().rend(); ++reply) {
    pb::TopicReply& shown = *topic.add_replys();
    shown.set_username(reply->name());
    shown.set_content(TextOf(context, *reply));
  }
}

void Show(Context& context, const Post& post, pb::Comment& comment) {
  comment.set_id(post.id());
  comment.set_username(post.name());
  comment.set_content(post.content());
  comment.set_islike(std::ranges::count(post.liked_by(), context.user_id()) > 0);
  comment.set_likenum(post.liked_by_size());
}

Post& FindPost(PostList& list, int64_t id) {
  const auto post = std::ranges::find(list, id, &Post::id);
  Require(post != list.end(), "id_not_exist");
  return *post;
}

void BbsQuery(Context& context, const pb::BbsQuery& /*request*/, pb::BbsQueryRet& reply) {
  for (const Post& topic : Topics(context)) {
    if (IsHidden(topic)) continue;
    Show(context, topic, *reply.add_topics());
    if (topic.user_id() == context.user_id() ||
        std::ranges::count(topic.replies(), context.user_id(), &Post::user_id) > 0)
      reply.add_mytopicids(topic.id());
  }
}

void BbsNew(Context& context, const pb::BbsNew& request, pb::BbsNewRet& reply) {
  Show(context, Write(context, Topics(context), request.content()), *reply.mutable_topic());
}

void BbsReply(Context& context, const pb::BbsReply& request, pb::BbsReplyRet& reply) {
  Post& topic = FindPost(Topics(context), request.id());
  Require(!IsHidden(topic), "is_reported");
  // The new reply also moves the topic's LastTime on, so a topic that is still answered is dropped
  // later.
  Write(context, *topic.mutable_replies(), request.content());
  reply.set_id(request.id());
  reply.set_content(request.content());
}

void BbsReport(Context& context, const pb::BbsReport& request, pb::BbsReportRet& /*reply*/) {
  Require(MayPost(context), "failure");
  Post& topic = FindPost(Topics(context), request.id());
  // Counted once per player, so hiding a topic takes three different players.
  if (std::ranges::count(topic.reported_by(), context.user_id()) == 0) topic.add_reported_by(context.user_id());
}

// Type 2 and target 15 give "2/15"; the slash keeps these keys apart from the board's own.
std::string CommentsKey(int type, int target_id) { return fmt::format("{}/{}", type, target_id); }

// The target has to exist in the tables before Edit is reached, so made-up ids get no record.
PostList& Comments(Context& context, int type, int target_id) {
  const rules::ConfigManager& tables = context.tables();
  Require((type == NumberOf(rules::COMMENT_TYPE::mercenary) && tables.mercenary_config.Find(target_id)) ||
              (type == NumberOf(rules::COMMENT_TYPE::maze) && tables.adventure_maze_config.Find(target_id)),
          "id_not_exist");
  return *context.records().Edit<state::Posts>(CommentsKey(type, target_id)).mutable_posts();
}

void CommentQuery(Context& context, const pb::CommentQuery& request, pb::CommentQueryRet& reply) {
  reply.set_type(request.type());
  reply.set_id(request.id());
  const auto& comments = context.records().Get<state::Posts>(CommentsKey(request.type(), request.id()));
  // NOLINTNEXTLINE(modernize-loop-convert)
  for (auto post = comments.posts().rbegin(); post != comments.posts().rend(); ++post)
    Show(context, *post, *reply.add_comments());
}

void NewComment(Context& context, const pb::NewComment& request, pb::NewCommentRet& reply) {
  reply.set_type(request.type());
  // Type and id go into the reply first because the next step reads them back from it. Text that
  // is no number becomes 0 and must pass the same table check as another id.
  reply.set_id(rules::ParseNumber<int>(request.id()).value_or(0));
  Show(context, Write(context, Comments(context, reply.type(), reply.id()), request.content()),
       *reply.mutable_comment());
}

void CommentLike(Context& context, const pb::CommentLike& request, pb::CommentLikeRet& /*reply*/) {
  PostList& comments = Comments(context, request.type(), rules::ParseNumber<int>(request.id()).value_or(0));
  auto& fans = *FindPost(comments, request.cid()).mutable_liked_by();
  // Removing before adding keeps one like per player however often it is sent, and a cancel
  // without a like changes nothing.
  fans.erase(std::remove(fans.begin(), fans.end(), context.user_id()), fans.end());
  if (!request.iscancel()) *fans.Add() = context.user_id();
}

}  // namespace

void AddBoardRoutes(Routes& routes) {
  routes.On(BbsQuery);
  routes.On(BbsNew);
  routes.On(BbsReply);
  routes.On(BbsReport);
  routes.On(CommentQuery);
  routes.On(NewComment);
  routes.On(CommentLike);
}

}  // namespace server
