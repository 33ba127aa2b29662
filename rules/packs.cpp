/*
 * Builds the list of diamond packs with their store names and finds a pack again from such a name.
 * FindPack searches the lists that PacksOf makes, so a change to the naming in Identifier reaches
 * both directions at once.
 */
#include "rules/packs.h"

namespace rules {
namespace {

// The separators differ by store as well as by edition: pack 1 with 120 diamonds is "4702_01_120"
// for Thai on Google Play and "4702_0_1_120" elsewhere.
std::string Identifier(Edition edition, bool google_play, const Pack& pack) {
  const std::string index = std::to_string(pack.product_id);
  const std::string diamonds = "_" + std::to_string(pack.num);
  switch (edition) {
    case Edition::kDefault: return (google_play ? "4701_" : "4701_0_") + index + diamonds;
    case Edition::kThai: return (google_play ? "4702_0" : "4702_0_") + index + diamonds;
    case Edition::kTaiwanNew: break;
  }
  return (google_play ? "4703_" : "4703_0") + index + "crag2" + diamonds;
}

}  // namespace

std::vector<Pack> PacksOf(Edition edition, std::string_view store) {
  std::vector<Pack> packs = {{1, "", 120, 1.99},   {2, "", 300, 4.99},   {3, "", 600, 9.99},
                             {4, "", 1200, 19.99}, {5, "", 3000, 49.99}, {6, "", 6000, 99.99}};
  const bool google_play = store == PAY_GOOGLE_PLAY;
  // This has to precede the naming loop, because `num` is part of the name: the result is
  // "4701_1_60".
  if (google_play && edition == Edition::kDefault) packs.front() = {1, "", 60, 0.99};
  for (Pack& pack : packs) pack.app_purchase_name = Identifier(edition, google_play, pack);
  return packs;
}

std::optional<Pack> FindPack(std::string_view store, std::string_view app_purchase_name) {
  if (store != PAY_GOOGLE_PLAY && store != PAY_APP_STORE) return std::nullopt;
  for (const Edition edition : {Edition::kDefault, Edition::kThai, Edition::kTaiwanNew}) {
    for (const Pack& pack : PacksOf(edition, store)) {
      if (pack.app_purchase_name == app_purchase_name) return pack;
    }
  }
  return std::nullopt;
}

}  // namespace rules
