#pragma once

#include <google/protobuf/descriptor.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "protocol/codec.h"

// Messages as the server would never send them, for the tests that spoil the client's replies.
namespace robust {

// The values of one spoiled form; a field's number picks among them, so that fields differ.
struct Spoiling {
  std::string name;
  int64_t number;
  double real;
  std::string text;
};

inline const Spoiling kSpoilings[] = {
    {"nothing", 0, 0, ""},
    {"negative", -1, -1, "-1"},
    {"largest", std::numeric_limits<int64_t>::max(), std::numeric_limits<double>::infinity(), "99999999"},
    {"smallest", std::numeric_limits<int64_t>::min(), std::numeric_limits<double>::quiet_NaN(), "%s%d%n<b>../x"},
    {"unknown ids", 987'654, 1e300, "no such thing"},
};

// Every type that a batch can carry.
std::vector<const google::protobuf::Descriptor*> ReplyTypes();
// A message of that type, every field filled by the spoiling, three levels deep; empty for "nothing".
std::unique_ptr<protocol::Message> Spoiled(const google::protobuf::Descriptor& type, const Spoiling& spoiling);

}  // namespace robust
