#include "ui/common/panel_util.h"

#include <fmt/core.h>

#include <cmath>

#include "engine/base/utf8.h"
#include "rules/tables/mercenaries.h"
#include "util/client_constants.h"

namespace game::panel_util {

std::string ConvertUnit(double value, bool minus) {
  using namespace client_constants::UNIT;
  const char* sign = minus ? "-" : "";
  for (const auto& [unit, letter] : {std::pair(B, "B"), {M, "M"}, {K, "K"}}) {
    const double units = value / static_cast<double>(unit);
    // The small addend keeps 1150 at 1.15, which the division leaves a hair below.
    if (units >= 1) return Format("%s%s%s", {sign, std::floor((units + 1e-9) * 100) / 100, letter});
  }
  return Format("%s%s", {sign, value});
}

std::string GetTimeStr(double seconds, bool hide_hours) {
  const auto whole = static_cast<int64_t>(std::ceil(std::clamp(seconds, 0.0, 1e15)));
  const std::string minutes = fmt::format("{:02}:{:02}", whole % 3600 / 60, whole % 60);
  return hide_hours ? minutes : fmt::format("{}:{}", whole / 3600, minutes);
}

std::string GetLastLoginTimeStr(const I18n& i18n, double now, double last_login) {
  for (const auto& [unit, key] :
       {std::pair(86400, "last_login_time_day"), {3600, "last_login_time_hour"}, {60, "last_login_time_minute"}}) {
    const double turned = std::ceil(now / unit) - std::ceil(last_login / unit);
    if (turned > 0) return i18n.Format(key, {turned});
  }
  return i18n.Get("last_login_time_second");
}

std::string FormatParameters(std::string_view text, const std::map<std::string, FormatArg>& values) {
  std::string result;
  while (!text.empty()) {
    const size_t close = text.front() == '{' ? text.find('}') : text.npos;
    const auto value = close == text.npos ? values.end() : values.find(std::string(text.substr(1, close - 1)));
    result += value == values.end() ? std::string(1, text.front()) : Format("%s", {value->second});
    text.remove_prefix(value == values.end() ? 1 : close + 1);
  }
  return result;
}

std::string autoNewLine(std::string_view text, int n, std::string_view sign) {
  std::string result;
  for (int count = 0; const std::string_view character : engine::utf8::Split(text)) {
    result += character;
    if (n > 0 && ++count % n == 0) result += sign;
  }
  return result;
}

std::string PortraitOf(const rules::MercenaryRow& mercenary) {
  return client_constants::MERCENARY_ROLE_IMG_PATH + mercenary.sprite + ".png";
}

}  // namespace game::panel_util
