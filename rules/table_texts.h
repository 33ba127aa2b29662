#pragma once

#include <string>
#include <string_view>
#include <vector>

// The small notations inside the tables' texts.
namespace rules {

class ConfigManager;

struct DialogueLine {
  bool is_player;
  std::string text;

  bool operator==(const DialogueLine&) const = default;
};

// Splits an event's `desc`. "#1#" opens a line of the player's side and any other digit one of the opponent's;
// "#item#" stands for `item_name`. Text before the first marker and empty lines are left out.
std::vector<DialogueLine> ParseDialogue(std::string_view desc, std::string_view item_name = {});

// A computer player's name arrives as two rows of the name table, like "5|9". Any text that has not exactly two
// fields is answered unchanged; a field that names no row adds nothing.
std::string GetDotName(const ConfigManager& config, std::string_view leader_name);

struct MailText {
  std::string title;
  std::string content;

  bool operator==(const MailText&) const = default;
};

// A mail as the player reads it. With a template, the texts as sent are JSON objects that hold the values of its
// "[KEY]" placeholders; without one they are shown as they are.
MailText FillMail(const ConfigManager& config, int tpl_id, const MailText& sent);

}  // namespace rules
