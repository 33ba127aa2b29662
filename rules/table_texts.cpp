/*
 * Expands the notations in table texts with values from outside: placeholders in mails, markers in
 * dialogues and row numbers in names. Input that does not fit is mostly passed through or skipped
 * instead of raising an error.
 */
#include "rules/table_texts.h"

#include <nlohmann/json.hpp>

#include "rules/config_manager.h"
#include "rules/list_text.h"

namespace rules {
namespace {

// One pass over the template, so that nothing inside a value is taken for a placeholder.
std::string FillPlaceholders(std::string_view text, const std::string& values_json) {
  // With exceptions off, text that is not JSON gives a value without members, so the template
  // comes out unchanged.
  const auto values = nlohmann::json::parse(values_json, nullptr, false);
  std::string filled;
  while (!text.empty()) {
    const size_t close = text.starts_with('[') ? text.find(']') : std::string_view::npos;
    const auto value = close == std::string_view::npos ? values.end() : values.find(text.substr(1, close - 1));
    if (value != values.end() && (value->is_string() || value->is_number())) {
      filled += value->is_string() ? value->get<std::string>() : value->dump();
      text.remove_prefix(close + 1);
    } else {
      // Only one character is copied, so an unmatched "[" does not hide a placeholder after it: in
      // "[a[KEY]" the inner one is still filled.
      filled += text.front();
      text.remove_prefix(1);
    }
  }
  return filled;
}

}  // namespace

std::vector<DialogueLine> ParseDialogue(std::string_view desc, std::string_view item_name) {
  constexpr std::string_view kItem = "#item#";
  std::string text(desc);
  // This runs before the split because the marker itself contains "#". The search resumes behind
  // the inserted name, so a name that contains "#item#" cannot loop forever.
  for (size_t at = text.find(kItem); at != std::string::npos; at = text.find(kItem, at + item_name.size())) {
    text.replace(at, kItem.size(), item_name);
  }

  std::vector<DialogueLine> lines;
  const std::vector<std::string_view> fields = Split(text, '#');
  // "#1#Hi#2#Go" splits into "", "1", "Hi", "2" and "Go". Starting at 1 drops the text before the
  // first marker, and the bound ensures that a field follows each marker.
  for (size_t i = 1; i + 1 < fields.size(); ++i) {
    if (fields[i].size() != 1 || !ParseNumber<int>(fields[i])) continue;
    const bool is_player = fields[i] == "1";
    // Stepping `i` here consumes the text, so a line that is just "5" is not read as a marker.
    if (!fields[++i].empty()) lines.push_back({is_player, std::string(fields[i])});
  }
  return lines;
}

std::string GetDotName(const ConfigManager& config, std::string_view leader_name) {
  const std::vector<std::string_view> fields = Split(leader_name, '|');
  if (fields.size() != 2) return std::string(leader_name);
  // A field that is no number looks up row 0. The first row gives the surname and the second the
  // name.
  const NameRow* first = config.name_config.Find(ParseNumber<int>(fields[0]).value_or(0));
  const NameRow* second = config.name_config.Find(ParseNumber<int>(fields[1]).value_or(0));
  return (first ? first->surname : "") + (second ? second->name : "");
}

MailText FillMail(const ConfigManager& config, int tpl_id, const MailText& sent) {
  const MailRow* mail = config.mail_config.Find(tpl_id);
  if (mail == nullptr) return sent;
  return {FillPlaceholders(mail->title, sent.title), FillPlaceholders(mail->content, sent.content)};
}

}  // namespace rules
