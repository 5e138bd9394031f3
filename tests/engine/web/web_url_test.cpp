/*
 * Runs one table of references through both ResolveUrl, which takes the base on each call, and a
 * UrlResolver built once from that base, so that a difference between the two shows up as a failed
 * case.
 */
#include "engine/web/web_url.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(WebUrl, RelativeReferencesResolveAgainstTheBaseAndTheFastPathAgrees) {
  struct Case {
    std::string reference, resolved;
  };
  // The base ends in a file name and a query, and both drop out when a relative path is merged:
  // images/a.png replaces catalogue.json?v=2 and keeps /cat/.
  const std::string base = "http://127.0.0.1:8080/cat/catalogue.json?v=2";
  const std::vector<Case> cases = {
      {"images/a.png", "http://127.0.0.1:8080/cat/images/a.png"},
      {"/images/a.png", "http://127.0.0.1:8080/images/a.png"},
      {"../up.png", "http://127.0.0.1:8080/up.png"},
      {"./here.png", "http://127.0.0.1:8080/cat/here.png"},
      {"//cdn.example.org/a.png", "http://cdn.example.org/a.png"},
      {"https://cdn.example.org/x/a.png", "https://cdn.example.org/x/a.png"},
      {"file:///etc/passwd", "file:///etc/passwd"},
      {"a.png?size=2", "http://127.0.0.1:8080/cat/a.png?size=2"},
      {"", ""},
  };
  const UrlResolver resolver(base);
  for (const Case& c : cases) {
    EXPECT_EQ(ResolveUrl(base, c.reference), c.resolved) << c.reference;
    EXPECT_EQ(resolver.Resolve(c.reference), c.resolved) << c.reference;
  }
  // A base that is no address resolves only absolute references.
  EXPECT_EQ(UrlResolver("not an address").Resolve("images/a.png"), "");
  EXPECT_EQ(UrlResolver("").Resolve("https://h.example/a.png"), "https://h.example/a.png");
}

}  // namespace
}  // namespace engine
