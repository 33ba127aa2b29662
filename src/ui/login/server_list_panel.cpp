#include "ui/login/server_list_panel.h"

#include <algorithm>

#include "engine/widget/image.h"
#include "engine/widget/text.h"
#include "logic/login.h"
#include "ui/common/panel_util.h"
#include "util/client_constants.h"

namespace game {

void LoadServerRow(engine::Node& row, const ServerInfo& server, const I18n& i18n) {
  constexpr const char* kStatusKeys[] = {"server_status_new", "server_status_normal", "server_status_busy",
                                         "server_status_shutdown"};
  const bool known = server.status >= ServerInfo::kNew && server.status <= ServerInfo::kShutDown;
  row.SetTag(server.id);
  row.Find<engine::Text>("name").SetString(server.name);
  row.Find<engine::Text>("status").SetString(server.author ? i18n.Format("server_author", {*server.author})
                                                           : i18n.Get(kStatusKeys[known ? server.status - 1 : 0]));
  row.Find<engine::Image>("icon").SetPicture(
      server.status == ServerInfo::kShutDown ? "login/red_soul_crystal.png" : "login/green_soul_crystal.png");
}

void ServerListPanel::Init() {
  const auto place = [this](auto& rows, std::initializer_list<float> heights) {
    for (const float y : heights) {
      rows.push_back(MakeRow());
      rows.back()->SetPosition({300, y});
      Find("server_node1").AddChild(rows.back());
    }
  };
  place(new_rows_, {686, 598});
  place(recent_rows_, {464, 376, 288, 200, 112});
  ring_.emplace(
      Find<engine::ScrollView>("server_sview1"),
      RowRing::Shape{.pitch = 88, .x = 260, .first_drop = 60, .max_rows = 9, .extra_height = 32},
      [this](int) { return all_rows_.emplace_back(MakeRow()); },
      [this](int slot, int entry) { LoadServerRow(*all_rows_[slot], servers_[entry], i18n()); });

  OnClick("tab1", [this] { SelectTab(true); });
  OnClick("tab2", [this] { SelectTab(false); });
  OnClick("close_btn", [this] { Hide(); });
}

std::shared_ptr<engine::Widget> ServerListPanel::MakeRow() {
  std::shared_ptr<engine::Widget> row = engine::Clone(Find("template"));
  row->SetName("server_row");
  OnClick(*row, [this, &tagged = *row] {
    Hide();
    on_choice_(*std::ranges::find(servers_, tagged.tag(), &ServerInfo::id));
  });
  return row;
}

void ServerListPanel::Fill(const std::vector<std::shared_ptr<engine::Widget>>& rows,
                           const std::vector<const ServerInfo*>& servers) {
  for (size_t i = 0; i < rows.size(); ++i) {
    rows[i]->SetVisible(i < servers.size() && servers[i] != nullptr);
    if (rows[i]->visible()) LoadServerRow(*rows[i], *servers[i], i18n());
  }
}

void ServerListPanel::Show(std::function<void(const ServerInfo&)> on_choice) {
  on_choice_ = std::move(on_choice);
  const Login& login = *mirrors().login;
  servers_ = login.GetServerList();

  std::vector<const ServerInfo*> newest;
  for (const ServerInfo& server : servers_) {
    if (server.status == ServerInfo::kNew) newest.push_back(&server);
  }
  std::vector<const ServerInfo*> recent;
  for (const int id : services().configuration.GetLoginedServerList()) recent.push_back(login.GetServerInfo(id));
  Fill(new_rows_, newest);
  Fill(recent_rows_, recent);
  Find("server_node1/no_recent").SetVisible(std::ranges::none_of(recent_rows_, [](const auto& row) {
    return row->visible();
  }));
  ring_->Reset(static_cast<int>(servers_.size()));
  SelectTab(true);
  Panel::Show();
}

void ServerListPanel::SelectTab(bool recommended) {
  Find(recommended ? "tab1" : "tab2").SetColor(panel_util::BlendTint(true));
  Find(recommended ? "tab2" : "tab1").SetColor(panel_util::BlendTint(false));
  Find("server_node1").SetVisible(recommended);
  Find("server_sview1").SetVisible(!recommended);
}

}  // namespace game
