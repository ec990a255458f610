/*
 * Checks how the XML wrapper finds children and attributes, and how it reports text it cannot
 * parse. Document::parse returns a variant of Element or Error; most tests go through parsed(),
 * which expects success, while those about bad or odd input look at the variant themselves.
 */
#include <gtest/gtest.h>

#include "platform/xml/Document.hpp"

namespace {

// ADD_FAILURE records the message without ending the function, as a fatal ASSERT cannot be used
// where a value is returned. On an error std::get then throws, which ends the test.
xml::Element parsed(std::string_view text) {
    auto result = xml::Document::parse(text);
    if (auto* error = std::get_if<xml::Document::Error>(&result)) {
        ADD_FAILURE() << error->message;
    }
    return std::get<xml::Element>(result);
}

TEST(DocumentTest, ChildrenByExactNameInDocumentOrder) {
    auto root = parsed(R"(<Root><IDs n="1"/><ids n="x"/><Other><IDs n="nested"/></Other>
                          <IDs n="2"/></Root>)");
    EXPECT_EQ(root.name(), "Root");
    // Two of the four similar elements match: lower-case ids differs in case, and the nested one
    // is a grandchild.
    auto ids = root.children("IDs");
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[0].attribute("n"), "1");
    EXPECT_EQ(ids[1].attribute("n"), "2");
}

TEST(DocumentTest, ChildrenUpToALimitAndTheirCount) {
    auto root = parsed(R"(<Root><IDs n="1"/><ids/><IDs n="2"/><Other/><IDs n="3"/></Root>)");
    auto first = root.children("IDs", 2);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].attribute("n"), "1");
    EXPECT_EQ(first[1].attribute("n"), "2");
    EXPECT_EQ(root.children("IDs", 5).size(), 3u);
    // A limit of 0 means none, not unlimited.
    EXPECT_TRUE(root.children("IDs", 0).empty());
    EXPECT_EQ(root.countChildren("IDs"), 3u);
    EXPECT_EQ(root.countChildren("ids"), 1u);
    EXPECT_EQ(root.countChildren("Missing"), 0u);
}

TEST(DocumentTest, AbsentAndEmptyAttributesDiffer) {
    auto root = parsed(R"(<r empty="" spaced=" a , b " Case="1"/>)");
    EXPECT_EQ(root.attribute("empty"), "");
    EXPECT_EQ(root.attribute("spaced"), " a , b ");
    // An absent attribute is an empty optional, which is not equal to the "" of a present one.
    EXPECT_FALSE(root.attribute("missing").has_value());
    EXPECT_FALSE(root.attribute("case").has_value());
    EXPECT_EQ(root.attribute("Case"), "1");
}

TEST(DocumentTest, ElementsOutliveTheParse) {
    // The root is a temporary that is gone after this statement, so the kept elements must hold on
    // to whatever they read from.
    std::vector<xml::Element> kept = parsed(R"(<r><IDs a="kept"/></r>)").children("IDs");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].attribute("a"), "kept");
}

TEST(DocumentTest, EntitiesOfADocumentTypeAreNeverExpanded) {
    auto result = xml::Document::parse(
        R"(<!DOCTYPE r [<!ENTITY secret SYSTEM "file:///etc/hostname">]><r a="&secret;"/>)");
    // Refusing the whole document is accepted as well. If it parses, the value may be empty or the
    // reference as written, but no replacement text.
    if (auto* root = std::get_if<xml::Element>(&result)) {
        auto value = root->attribute("a").value_or("");
        EXPECT_TRUE(value.empty() || value == "&secret;") << value;
    }
}

TEST(DocumentTest, TextThatIsNotXmlIsAnError) {
    // In turn: nothing, plain text, an unclosed tag, mismatched tags and an unquoted attribute
    // value.
    for (std::string_view text : {"", "not xml at all", "<open>", "<a></b>", "<a x=1/>"}) {
        auto result = xml::Document::parse(text);
        ASSERT_TRUE(std::holds_alternative<xml::Document::Error>(result)) << text;
        EXPECT_FALSE(std::get<xml::Document::Error>(result).message.empty());
    }
}

}  // namespace
