#pragma once

#include <map>
#include <optional>
#include <vector>

#include "lib/row_ring.h"
#include "logic/sdk_answers.h"
#include "ui/panel.h"

namespace game {

// Fills a node that has a "name", an "icon" and a "status", and tags it with the server's id.
void LoadServerRow(engine::Node& row, const ServerInfo& server, const I18n& i18n);

// The server picker: a tab of new and recently used servers, and a tab of all.
class ServerListPanel : public Panel {
 public:
  using Panel::Panel;

  // The all-servers tab: nine rows 88 apart at x 260, the first 60 below the top of a content as tall as its
  // servers or the view; a row moves once the head has gone half a row past its mark.
  static constexpr RowRing::Rule kRing = RowRing::EvenRows(9, 88, 260, 60, /*backward_inclusive=*/false);

  void Init() override;
  // Takes the list that the sign-in brought. Servers of an earlier list of this visit stay known.
  void LoadList();
  const ServerInfo* Lookup(int id) const;
  void Show(std::function<void(const ServerInfo&)> on_choice);

 private:
  std::shared_ptr<engine::Widget> MakeRow();
  void SelectTab(bool recommended);

  std::function<void(const ServerInfo&)> on_choice_;
  std::map<int, ServerInfo> lookup_;
  std::vector<ServerInfo> servers_;
  std::vector<std::shared_ptr<engine::Widget>> new_rows_;
  std::vector<std::shared_ptr<engine::Widget>> recent_rows_;
  std::vector<std::shared_ptr<engine::Widget>> all_rows_;
  std::optional<RowRing> ring_;
};

}  // namespace game
