#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "logic/mirror.h"
#include "rules/constants.h"

namespace pb {
class BbsNewRet;
class BbsQueryRet;
class BbsReplyRet;
class CommentQueryRet;
class NewCommentRet;
}  // namespace pb

namespace game {

struct TopicModel {
  struct Discuss {
    int64_t id = 0;
    std::string uid;
    std::string role;
    // A mercenary's sprite.
    std::string icon;
    std::string date;
    std::string discuss;
    // Whether the Mine tab lists it.
    bool mine = false;
    bool has_reported = false;
  };
  struct Reply {
    std::string role;
    std::string reply;
  };

  int replyCount() const { return static_cast<int>(reply.size()); }

  Discuss discuss;
  // Newest first.
  std::vector<Reply> reply;
};

struct CommentModel {
  int64_t id = 0;
  std::string role;
  std::string comment;
  bool likeTick = false;
  int likeNum = 0;
};

namespace event {

struct UpdateBbsMainPanel {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::update_bbs_main_panel;

  bool even_if_hidden = false;
};

struct UpdateBbsDetailPanel {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::update_bbs_detail_panel;

  std::shared_ptr<const TopicModel> topic;
};

struct NewBbs {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::new_bbs;
};

struct UpdateCommentNum {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::update_comment_num;

  rules::COMMENT_TYPE type;
  int target_id = 0;
  int num = 0;
};

struct UpdateCommentPanel {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::update_comment_panel;

  rules::COMMENT_TYPE type;
  int target_id = 0;
  std::vector<CommentModel> comments;
};

}  // namespace event

// The message board, and the comments on mercenaries and mazes. Anyone reads; writing takes the posting right.
class Bbs final : public Mirror {
 public:
  Bbs(Services& services, Adventure& adventure, Troop& troop, Vip& vip)
      : Mirror(services), adventure_(adventure), troop_(troop), vip_(vip) {}

  void Init();

  // The game masters' topics first.
  const std::vector<std::shared_ptr<TopicModel>>& bbs_list() const { return bbs_list_; }
  // The topics with news for the player, until the Mine tab opens.
  const std::vector<int64_t>& new_mine() const { return new_mine_; }
  void ClearNewMine() { new_mine_.clear(); }
  // Empty until they have come.
  std::vector<CommentModel> comment_list(rules::COMMENT_TYPE type, int target_id) const;

  // Prompts when the answer is no.
  bool IsAuthorized() const;

  void Query();
  void NewDiscuss(const std::string& content);
  void Reply(int64_t id, const std::string& content);
  void DiscussReport(int64_t id);

  // Asks once for each target, unless that fails.
  void CommentQuery(rules::COMMENT_TYPE type, int target_id);
  void NewComment(rules::COMMENT_TYPE type, int target_id, const std::string& content);
  void CommentLike(rules::COMMENT_TYPE type, int target_id, int64_t comment_id);

 private:
  using Target = std::pair<rules::COMMENT_TYPE, int>;
  struct Comments {
    // The network's count of failures when the query went out: it is outstanding while that stands.
    std::optional<int> asked_at;
    bool answered = false;
    std::vector<CommentModel> list;
  };

  // Prompts for any other word.
  bool Succeeded(const std::string& result) const;
  void OnBoard(const pb::BbsQueryRet& reply);
  void OnNewTopic(const pb::BbsNewRet& reply);
  void OnReplied(const pb::BbsReplyRet& reply);
  void OnComments(const pb::CommentQueryRet& reply);
  void OnNewComment(const pb::NewCommentRet& reply);
  void AnnounceComments(const Target& target);

  std::vector<std::shared_ptr<TopicModel>> bbs_list_;
  std::vector<int64_t> new_mine_;
  // How many topics are the game masters'.
  int gm_lindex_ = 0;
  // Like `Comments::asked_at`, for the board.
  std::optional<int> query_statue_;
  std::map<Target, Comments> comment_list_;

  Adventure& adventure_;
  Troop& troop_;
  Vip& vip_;
};

}  // namespace game
