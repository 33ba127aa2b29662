#pragma once

#include <optional>
#include <string>
#include <vector>

#include "util/system.h"

namespace game {

// Registers callbacks with the native side, and makes the Android bridge's calls.
class ScriptHelper {
 public:
  ScriptHelper(device::Device& device, const System& system) : device_(device), system_(system) {}

  // Answers whether the native side took it; nothing on Windows and Linux, which have none.
  std::optional<bool> registerHandler(device::NativeCallback callback, const std::string& name) const;

  // A static method of app/native/CLASS. The descriptor follows from the arguments and from
  // `result`, which is a value of the result's type.
  std::optional<device::NativeValue> CallAndroid(const std::string& class_name, const std::string& method,
                                                 const std::vector<device::NativeValue>& arguments = {},
                                                 const device::NativeValue& result = {}) const;

 private:
  device::Device& device_;
  const System& system_;
};

}  // namespace game
