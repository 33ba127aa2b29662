#pragma once

#include <map>
#include <string>
#include <string_view>

#include "util/i18n.h"

namespace rules {
struct MercenaryRow;
}

// Small texts that many screens write the same way.
namespace game::panel_util {

// "999", "1.15K", "1.99M", "1B": cut, never rounded up.
std::string ConvertUnit(double value, bool minus = false);

// "1:01:01", from the seconds rounded up. Without hours they are dropped, not carried into the minutes.
std::string GetTimeStr(double seconds, bool hide_hours = false);

// How long ago, in days, hours or minutes that have turned since.
std::string GetLastLoginTimeStr(const I18n& i18n, double now, double last_login);

// Replaces each "{KEY}" in one pass, so that braces in a value stay.
std::string FormatParameters(std::string_view text, const std::map<std::string, FormatArg>& values);

// Puts the sign after every n-th character.
std::string autoNewLine(std::string_view text, int n, std::string_view sign);

std::string PortraitOf(const rules::MercenaryRow& mercenary);

}  // namespace game::panel_util
