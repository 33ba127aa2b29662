/*
 * Registers callbacks by the platform's own route and builds the type descriptor that an Android
 * static call needs. Registration on Android is itself such a call, so it passes through
 * CallAndroid, while Apple systems take the callback directly.
 */
#include "util/script_helper.h"

namespace game {
namespace {

// In the order of the value's alternatives. A callback crosses the bridge as an integer handle.
const char* TypeCode(const device::NativeValue& value) {
  // Indexed by the variant's alternative. The assertion below checks only the count, so a
  // reordering of the alternatives has to be repeated here by hand.
  constexpr const char* kCodes[] = {"V", "I", "F", "Ljava/lang/String;", "I"};
  static_assert(std::size(kCodes) == std::variant_size_v<device::NativeValue>);
  return kCodes[value.index()];
}

}  // namespace

std::optional<bool> ScriptHelper::registerHandler(device::NativeCallback callback, const std::string& name) const {
  // True means that the bridge gave an answer at all; its content is not looked at.
  if (system_.isAndroid())
    return CallAndroid("ScriptHelper", "registerScriptHandler", {std::move(callback), name}).has_value();
  if (!system_.isApple()) return std::nullopt;
  device_.apple_quelt().registerHandler(name, std::move(callback));
  return true;
}

std::optional<device::NativeValue> ScriptHelper::CallAndroid(const std::string& class_name,
                                                             const std::string& method,
                                                             const std::vector<device::NativeValue>& arguments,
                                                             const device::NativeValue& result) const {
  // For a callback and a name with the default result this gives "(ILjava/lang/String;)V", since a
  // default-made variant holds its first alternative, whose code is V.
  std::string descriptor = "(";
  for (const device::NativeValue& argument : arguments) descriptor += TypeCode(argument);
  return device_.bridges().android_static_call("app/native/" + class_name, method, arguments,
                                               descriptor + ")" + TypeCode(result));
}

}  // namespace game
