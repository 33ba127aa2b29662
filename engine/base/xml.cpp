/*
 * Loads XML files and parses words and numbers from their text, turning failures into `Error` with
 * a message that shows what was wrong.
 */
#include "engine/base/xml.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/files/file_system.h"

namespace engine {

pugi::xml_document ReadXml(const FileSystem& files, const std::string& file, std::string_view root_name) {
  const std::string text = files.Require(file);
  pugi::xml_document document;
  if (const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size()); !result) {
    const auto line = 1 + std::ranges::count(std::string_view(text).substr(0, result.offset), '\n');
    throw Error(fmt::format("{}: line {}: {}", file, line, result.description()));
  }
  // An empty `root_name` accepts any root.
  if (!root_name.empty() && document.document_element().name() != root_name) {
    throw Error(fmt::format("{}: the root is not <{}>", file, root_name));
  }
  return document;
}

std::vector<std::string_view> SplitWords(std::string_view text) {
  std::vector<std::string_view> words;
  for (size_t start = 0; (start = text.find_first_not_of(' ', start)) != std::string_view::npos;) {
    // For the last word `find` gives npos, and `substr` clips the huge length to what is left.
    // Only spaces separate words.
    words.push_back(text.substr(start, text.find(' ', start) - start));
    start += words.back().size();
  }
  return words;
}

float ParseNumber(std::string_view text) {
  // `from_chars` takes a minus sign but no plus.
  const std::string_view digits = text.starts_with('+') ? text.substr(1) : text;
  float value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Parsing "12px" stops after 12, so the end is compared too. "inf" and "nan" parse without error
  // and are refused here.
  if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) {
    throw Error(fmt::format("\"{}\" is not a number", text));
  }
  return value;
}

}  // namespace engine
