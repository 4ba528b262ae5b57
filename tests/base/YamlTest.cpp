/*
 * Parses short texts and checks the JSON values that come out, together with what the document
 * keeps beside them: the line of each node and the order of keys. The later tests cover anchors
 * and merges, the wording of faults, and the limits on depth and copying.
 */
#include <gtest/gtest.h>

#include "base/Yaml.h"

namespace md {

TEST(Yaml, PlainScalarsAreTypedAndQuotedOnesStayText) {
    YamlDocument doc = ParseYaml(R"(
count: 12
negative: -3
hex: 0x1F
ratio: 0.25
exponent: 1e3
yes: true
no: False
nothing: ~
empty:
quoted: "12"
single: 'true'
word: slime
version: 1.0.0
block: |
  two
  lines
)",
                                 "test.yaml");
    const auto& root = doc.root;
    EXPECT_TRUE(root["count"].is_number_integer());
    EXPECT_EQ(root["count"], 12);
    EXPECT_EQ(root["negative"], -3);
    // 1 * 16 + 15.
    EXPECT_EQ(root["hex"], 31);
    EXPECT_TRUE(root["ratio"].is_number_float());
    EXPECT_DOUBLE_EQ(root["ratio"].get<double>(), 0.25);
    EXPECT_DOUBLE_EQ(root["exponent"].get<double>(), 1000);
    EXPECT_EQ(root["yes"], true);
    EXPECT_EQ(root["no"], false);
    EXPECT_TRUE(root["nothing"].is_null());
    EXPECT_TRUE(root["empty"].is_null());
    EXPECT_EQ(root["quoted"], "12");
    EXPECT_EQ(root["single"], "true");
    EXPECT_EQ(root["word"], "slime");
    // Two dots make it no number, so it stays text without quotes.
    EXPECT_EQ(root["version"], "1.0.0");
    // The block loses its indentation but keeps its line breaks, the last one included.
    EXPECT_EQ(root["block"], "two\nlines\n");
}

TEST(Yaml, EveryNodeKnowsItsLine) {
    YamlDocument doc = ParseYaml("a: 1\nlist:\n  - x\n  - {k: [1, 2]}\n  - - deep\nflow: [3,\n  4]\n", "f.yaml");
    const auto& root = doc.root;
    EXPECT_EQ(doc.LineOf(root), 1);
    EXPECT_EQ(doc.LineOf(root["a"]), 1);
    EXPECT_EQ(doc.LineOf(root["list"]), 3);
    EXPECT_EQ(doc.LineOf(root["list"][0]), 3);
    EXPECT_EQ(doc.LineOf(root["list"][1]), 4);
    EXPECT_EQ(doc.LineOf(root["list"][1]["k"][1]), 4);
    EXPECT_EQ(doc.LineOf(root["list"][2][0]), 5);
    // Inside brackets an item has the line it stands on, here one below the key.
    EXPECT_EQ(doc.LineOf(root["flow"][1]), 7);
    EXPECT_EQ(doc.Where(root["flow"][1]), "f.yaml:7");
    // A moved document keeps its lines.
    YamlDocument moved = std::move(doc);
    // From here nodes are taken from moved.root, as root still refers into the document that was
    // moved from.
    EXPECT_EQ(moved.LineOf(moved.root["list"][1]["k"][0]), 4);
    EXPECT_EQ(moved.LineOf(moved.root), 1);
}

TEST(Yaml, MappingsKeepTheirWrittenOrder) {
    YamlDocument doc = ParseYaml("zeta: 1\nalpha: 2\nmid: {y: 1, b: 2}\n", "f.yaml");
    // A plain nlohmann::json object iterates in sorted order, which would be alpha, mid, zeta; the
    // written order has to come from the document.
    auto items = doc.OrderedItems(doc.root);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].first, "zeta");
    EXPECT_EQ(items[1].first, "alpha");
    EXPECT_EQ(items[2].first, "mid");
    auto inner = doc.OrderedItems(doc.root["mid"]);
    EXPECT_EQ(inner[0].first, "y");
}

TEST(Yaml, AnchorsAliasesAndMergeKeys) {
    YamlDocument doc = ParseYaml(R"(
base: &base
  speed: 1.5
  size: [1, 2]
copy: *base
name: &n slime
again: *n
derived:
  <<: *base
  speed: 3
both:
  <<: [{a: 1}, {a: 2, b: 2}]
)",
                                 "f.yaml");
    const auto& root = doc.root;
    EXPECT_EQ(root["copy"], root["base"]);
    EXPECT_EQ(root["again"], "slime");
    // A key written in the mapping wins over the merged one, whose speed is 1.5; size comes from
    // the merge alone.
    EXPECT_EQ(root["derived"]["speed"], 3);
    EXPECT_EQ(root["derived"]["size"], nlohmann::json::array({1, 2}));
    EXPECT_EQ(doc.LineOf(root["derived"]["size"]), 9);  // where the merge is
    // In a list of merges the earlier one wins: a is 1 from the first, and only b comes from the
    // second.
    EXPECT_EQ(root["both"]["a"], 1);
    EXPECT_EQ(root["both"]["b"], 2);
    EXPECT_FALSE(root["derived"].contains("<<"));
}

TEST(Yaml, FaultsNameFileAndLine) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"a: 1\nb: [1, 2\n", "bad.yaml:3:"},
        {"a: 1\na: 2\n", "bad.yaml:2: duplicate key \"a\""},
        {"a: *nowhere\n", "bad.yaml:1: no anchor \"nowhere\""},
        {"a: 1\n---\nb: 2\n", "bad.yaml:2: only one document"},
        {"? [1, 2]\n: x\n", "bad.yaml:1: a key must be a plain value"},
    };
    for (const Case& c : cases) {
        try {
            ParseYaml(c.text, "bad.yaml");
            // Reached only when nothing was thrown.
            ADD_FAILURE() << "no fault for: " << c.text;
        } catch (const YamlError& error) {
            // rfind from position 0 can match only at the start, so 0 means that the message
            // begins with the expected text.
            EXPECT_EQ(std::string(error.what()).rfind(c.expected, 0), 0u) << error.what();
        }
    }
}

TEST(Yaml, AFileCannotNestWithoutEndOrMultiplyItselfByAliases) {
    std::string deep = "a: " + std::string(200, '[') + std::string(200, ']') + "\n";
    // Each level holds ten copies of the one before: ten levels would be 10^10 nodes.
    std::string laughs = "l0: &l0 [x, x, x, x, x, x, x, x, x, x]\n";
    // l0 holds 10 texts, l1 100 and l9 10^10, so the parser has to give up while it copies, not
    // after.
    for (int level = 1; level < 10; level++)
        laughs += fmt::format("l{0}: &l{0} [*l{1}, *l{1}, *l{1}, *l{1}, *l{1}, *l{1}, *l{1}, *l{1}, *l{1}, *l{1}]\n",
                              level, level - 1);
    EXPECT_THROW(ParseYaml(deep, "deep.yaml"), YamlError);
    try {
        ParseYaml(laughs, "laughs.yaml");
        ADD_FAILURE() << "the aliases were all copied";
    } catch (const YamlError& error) {
        // The message is checked too, so that a fault of another kind cannot pass for this limit.
        EXPECT_NE(std::string(error.what()).find("aliases copy too much"), std::string::npos) << error.what();
    }
    // With the 200 levels refused above, this places the limit on depth between the two.
    EXPECT_NO_THROW(ParseYaml("a: " + std::string(100, '[') + std::string(100, ']') + "\n", "fine.yaml"));
}

TEST(Yaml, AnEmptyFileIsNull) { EXPECT_TRUE(ParseYaml("", "e.yaml").root.is_null()); }

}  // namespace md
