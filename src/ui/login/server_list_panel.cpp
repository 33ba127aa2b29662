/*
 * Shows the servers in two tabs and reports the one the player picks. LoadList copies the list
 * from Login, and Show fills the rows from that copy and keeps the caller's callback. Every row
 * comes from MakeRow and carries its server's id as a tag, so a click hides the panel, looks the
 * id up and hands the server to the callback. Call Init once, then LoadList before Show, or the
 * rows have nothing to draw from.
 */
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
  // The tag is how a clicked row finds its server again, so it is set even when the entry has no
  // status.
  row.SetTag(server.id);
  row.Find<engine::Text>("name").SetString(server.name);
  // An entry that tells no status leaves the row's status, and its author, as the row last showed them.
  if (!server.status) return;
  const int status = *server.status;
  const bool known = status >= ServerInfo::kNew && status <= ServerInfo::kShutDown;
  // An author's name takes the place of the status text. Otherwise a known status of 3 reads index
  // 2, "server_status_busy", and a status out of range falls back to index 0, "server_status_new".
  row.Find<engine::Text>("status").SetString(server.author ? i18n.Format("server_author", {*server.author})
                                                           : i18n.Get(kStatusKeys[known ? status - 1 : 0]));
  row.Find<engine::Image>("icon").SetPicture(status == ServerInfo::kShutDown ? "login/red_soul_crystal.png"
                                                                             : "login/green_soul_crystal.png");
}

void ServerListPanel::Init() {
  const auto place = [this](auto& rows, std::initializer_list<float> heights) {
    for (const float y : heights) {
      rows.push_back(MakeRow());
      rows.back()->SetPosition({300, y});
      Find("server_node1").AddChild(rows.back());
    }
  };
  // These heights also fix how many rows Show can fill: two new servers and five recent ones, 88
  // apart like the rows of the other tab.
  place(new_rows_, {686, 598});
  place(recent_rows_, {464, 376, 288, 200, 112});
  // The ring's slot is used as an index into all_rows_, so rows must be added in slot order and by
  // nothing else. Its entry is an index into servers_.
  ring_.emplace(
      Find<engine::ScrollView>("server_sview1"), kRing, [this](int) { return all_rows_.emplace_back(MakeRow()); },
      [this](int slot, int entry) { LoadServerRow(*all_rows_[slot], servers_[entry], i18n()); });

  OnClick("tab1", [this] { SelectTab(true); });
  OnClick("tab2", [this] { SelectTab(false); });
  OnClick("close_btn", [this] { Hide(); });
}

std::shared_ptr<engine::Widget> ServerListPanel::MakeRow() {
  std::shared_ptr<engine::Widget> row = engine::Clone(Find("template"));
  row->SetName("server_row");
  // The tag is read at the click, not now, because a row is reused for other servers. The handler
  // holds a plain reference, so it does not keep the row alive.
  OnClick(*row, [this, &tagged = *row] {
    Hide();
    if (const ServerInfo* server = Lookup(tagged.tag())) on_choice_(*server);
  });
  return row;
}

void ServerListPanel::LoadList() {
  servers_ = mirrors().login->GetServerList();
  // Entries are added or overwritten but never removed. After a list of 1 and 2 and then one of 2
  // and 3, servers_ holds 2 and 3 while lookup_ knows all three.
  for (const ServerInfo& server : servers_) lookup_[server.id] = server;
}

// Returns null for an unknown id. The pointer stays valid through later loads, since map entries
// do not move, but a reload may change what it points to.
const ServerInfo* ServerListPanel::Lookup(int id) const {
  const auto entry = lookup_.find(id);
  return entry == lookup_.end() ? nullptr : &entry->second;
}

void ServerListPanel::Show(std::function<void(const ServerInfo&)> on_choice) {
  on_choice_ = std::move(on_choice);
  // A new-server row, once filled, stays for the rest of the visit, though a later list has fewer new ones.
  auto next_new = new_rows_.begin();
  for (const ServerInfo& server : servers_) {
    if (next_new == new_rows_.end()) break;
    // A server without a status never equals kNew, so it is passed over too.
    if (server.status != ServerInfo::kNew) continue;
    LoadServerRow(**next_new, server, i18n());
    (*next_new++)->SetVisible(true);
  }
  const std::vector<int> recent = services().configuration.GetLoginedServerList();
  for (size_t i = 0; i < recent_rows_.size(); ++i) {
    // Row i belongs to recent id i. With ids 4 and 9, of which 9 is unknown, the first row shows
    // server 4 and the other four are hidden.
    const ServerInfo* server = i < recent.size() ? Lookup(recent[i]) : nullptr;
    recent_rows_[i]->SetVisible(server != nullptr);
    if (server != nullptr) LoadServerRow(*recent_rows_[i], *server, i18n());
  }
  Find("server_node1/no_recent").SetVisible(std::ranges::none_of(recent_rows_, [](const auto& row) {
    return row->visible();
  }));
  ring_->Reset(static_cast<int>(servers_.size()));
  SelectTab(true);
  Panel::Show();
}

// Only switches what is seen; Show has already filled both tabs.
void ServerListPanel::SelectTab(bool recommended) {
  engine::Node& chosen = Find(recommended ? "tab1" : "tab2");
  engine::Node& other = Find(recommended ? "tab2" : "tab1");
  chosen.SetColor(panel_util::BlendTint(true));
  other.SetColor(panel_util::BlendTint(false));
  chosen.SetZ(1);
  other.SetZ(0);
  Find("server_node1").SetVisible(recommended);
  Find("server_sview1").SetVisible(!recommended);
}

}  // namespace game
