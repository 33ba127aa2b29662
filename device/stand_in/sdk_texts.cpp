/*
 * Reads and parses the text file anew on each call; a missing file, broken JSON or a non-string
 * entry yields the key.
 */
#include "device/stand_in/sdk_texts.h"

#include <nlohmann/json.hpp>

namespace device {

std::string SdkText(engine::Engine& engine, const std::string& key) {
  const auto texts = nlohmann::json::parse(engine.files().Read("util/sdk_texts.json").value_or(""), nullptr, false);
  const auto text = texts.find(key);
  return text != texts.end() && text->is_string() ? text->get<std::string>() : key;
}

}  // namespace device
