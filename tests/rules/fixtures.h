#pragma once

#include <functional>
#include <string>

#include "rules/config_manager.h"
#include "rules/csv.h"

namespace rules {

inline constexpr const char* kLanguageFolders[] = {"src", "res_en", "res_th"};

// Reads files below one language folder of the bundle.
ConfigManager::ReadFile BundleReader(const std::string& folder = "res_en");

// The shipped tables, in English.
const ConfigManager& Shipped();

// Reads the shipped tables (or what `base` reads) with one of them changed.
ConfigManager::ReadFile Edited(const std::string& table, const std::function<void(Csv&)>& edit,
                               const ConfigManager::ReadFile& base = BundleReader());
void SetCell(Csv& csv, int id, const std::string& column, const std::string& text);

}  // namespace rules
