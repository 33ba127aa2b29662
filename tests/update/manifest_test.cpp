/*
 * Checks two pieces of update logic without starting the engine: the ordering of dotted versions,
 * and the sorting of a manifest's assets into accepted and refused ones.
 */
#include <gmock/gmock.h>

#include "engine/http/asset_update.h"

namespace engine {
namespace {

TEST(Manifest, VersionsCompareByTheirNumbersPartByPart) {
  const struct {
    const char* a;
    const char* b;
    bool later;
  } cases[] = {{"1.0.1", "1.0.0", true},  {"1.0.10", "1.0.9", true}, {"1.0.0", "1.0.0", false},
               {"1.0.0", "1.0.1", false}, {"1.1", "1.0.9", true},    {"1.0.0.1", "1.0.0", true},
               {"2", "10", false}};
  for (const auto& [a, b, later] : cases) EXPECT_EQ(IsLaterVersion(a, b), later) << a << " against " << b;
}

TEST(Manifest, AssetsWithAnEscapingPathOrABadDigestAreKeptAsRefused) {
  // Entries share this accepted digest, so a refusal comes from the path or the size alone.
  const std::string digest(64, 'a');
  const std::optional<Manifest> manifest = Manifest::Parse(R"({"version": "1.0.1", "assets": {
      "res/a.png": {"sha256": ")" + digest + R"(", "size": 3},
      "../escape.txt": {"sha256": ")" + digest + R"(", "size": 3},
      "/etc/passwd": {"sha256": ")" + digest + R"(", "size": 3},
      "res/b.png": {"sha256": "not hex", "size": 3},
      "res/c.png": {"sha256": ")" + digest + R"(", "size": -1},
      "res\\..\\..\\escape.txt": {"sha256": ")" + digest + R"(", "size": 3},
      "%2e%2e/escape.txt": {"sha256": ")" + digest + R"(", "size": 3},
      "res%2f..%2f..%2fescape.txt": {"sha256": ")" + digest +
                                                           R"(", "size": 3},
      "C:/escape.txt": {"sha256": ")" + digest + R"(", "size": 3},
      "res/./": {"sha256": ")" + digest + R"(", "size": 3}}})");
  ASSERT_TRUE(manifest);
  // One bad entry does not fail the parse: of ten entries, one is kept and nine are listed as
  // refused.
  EXPECT_EQ(manifest->assets.size(), 1U);
  EXPECT_TRUE(manifest->assets.contains("res/a.png"));
  EXPECT_THAT(manifest->refused,
              testing::UnorderedElementsAre("../escape.txt", "/etc/passwd", "res/b.png", "res/c.png",
                                            "res\\..\\..\\escape.txt", "%2e%2e/escape.txt",
                                            "res%2f..%2f..%2fescape.txt", "C:/escape.txt", "res/./"));
  // In contrast to a bad asset, a missing version or broken JSON yields no manifest at all.
  EXPECT_FALSE(Manifest::Parse(R"({"assets": {}})")) << "no version";
  EXPECT_FALSE(Manifest::Parse("{"));
}

}  // namespace
}  // namespace engine
