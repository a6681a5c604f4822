/*
 * Checks the escaping on its own first, then the assembled title bar script. The script tests
 * search for exact source lines of titlebar.js, so rewording those lines there means changing them
 * here as well.
 */
#include "host/scripts/titlebar_script.hpp"

#include <gtest/gtest.h>

namespace vemo::host {
namespace {

TEST(JsonStringLiteral, EscapesWhatCouldEndTheStringOrTheScriptElement) {
  // Expected values are raw strings, so their backslashes are literal output characters. The NUL
  // case passes its length, 3 + 1 + 4 + 1 = 9, because a view built from the pointer alone would
  // end at the NUL.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"Vemo Calendar", R"("Vemo Calendar")"},
      {"Say \"hi\"", R"("Say \"hi\"")"},
      {"back\\slash", R"("back\\slash")"},
      {"</script><script>alert(1)</script>",
       R"("\u003c/script\u003e\u003cscript\u003ealert(1)\u003c/script\u003e")"},
      {"<!-- x", R"("\u003c!-- x")"},
      {"a & b", R"("a \u0026 b")"},
      {"line\nbreak\r\t", R"("line\nbreak\r\t")"},
      {std::string_view("nul\0bell\x07", 9), R"("nul\u0000bell\u0007")"},
      {"sep\u2028para\u2029", R"("sep\u2028para\u2029")"},
      {"Koledar · čšž – ’…", R"("Koledar · čšž – ’…")"},
      {"", R"("")"},
  };
  for (const auto& [text, literal] : cases) EXPECT_EQ(jsonStringLiteral(text), literal) << text;
}

TEST(TitlebarScript, WritesTheProductNameAsOneLiteralIntoTheBootCall) {
  const std::string name = R"(Vemo "Cal" </script> \ ')";
  const std::string script = titlebarScript(name);
  EXPECT_EQ(script.find("@PLUME_PRODUCT_NAME@"), std::string::npos);
  // The placeholder's single quotes are replaced along with it, so the name's apostrophe can stay
  // unescaped inside double quotes.
  EXPECT_NE(script.find(R"(const productName = "Vemo \"Cal\" \u003c/script\u003e \\ '";)"),
            std::string::npos);
  EXPECT_EQ(script.find("</script"), std::string::npos);
  // One placeholder out and one literal in accounts for the whole difference in length, so the
  // rest of the template is unchanged in size.
  EXPECT_EQ(script.size(),
            titlebarScriptTemplate().size() - std::string_view("'@PLUME_PRODUCT_NAME@'").size() +
                jsonStringLiteral(name).size());
}

TEST(TitlebarScript, KeepsTheOriginCheckFirstAndTheBootLast) {
  const std::string script = titlebarScript("Vemo Calendar");
  const std::size_t originCheck = script.find("if (window.top !== window || !onAppOrigin) return;");
  const std::size_t mount = script.find("function mountPlumeTitlebar(");
  const std::size_t boot = script.find("const productName = \"Vemo Calendar\";");
  // These come before the comparisons because npos is the largest value: a missing boot line would
  // pass as the last one.
  ASSERT_NE(originCheck, std::string::npos);
  ASSERT_NE(mount, std::string::npos);
  ASSERT_NE(boot, std::string::npos);
  EXPECT_LT(originCheck, mount);
  EXPECT_LT(mount, boot);
}

}  // namespace
}  // namespace vemo::host
