/*
 * Reads the source text of an enum's member list into names and numbers, counting as the language
 * does.
 */
#include "rules/enum.h"

#include <string>

#include "rules/list_text.h"

namespace rules::detail {

std::vector<EnumMember> ParseEnum(std::string_view declaration) {
  std::vector<EnumMember> members;
  int next = 0;
  for (std::string_view member : Split(declaration, ',')) {
    member.remove_prefix(member.find_first_not_of(' '));
    if (const size_t sign = member.find('='); sign != std::string_view::npos) {
      next = std::stoi(std::string(member.substr(sign + 1)));
    }
    std::string_view name = member.substr(0, member.find_first_of(" ="));
    if (name.ends_with('_')) name.remove_suffix(1);
    // Counting goes on from the last written value: "a, b = 5, c" gives 0, 5 and 6.
    members.push_back({name, next++});
  }
  return members;
}

}  // namespace rules::detail
