#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_document;
struct xml_node_struct;
}  // namespace pugi

namespace xml {

// One element of a parsed document. It keeps its document alive, so it may outlive the parse.
class Element {
public:
    std::string name() const;
    // Child elements with exactly this name, in document order, the first `limit` of them.
    std::vector<Element> children(std::string_view name, std::size_t limit = SIZE_MAX) const;
    // How many child elements have exactly this name.
    std::size_t countChildren(std::string_view name) const;
    // The attribute's text; absent when the element has no attribute of that exact name.
    std::optional<std::string> attribute(std::string_view name) const;

private:
    friend class Document;
    Element(std::shared_ptr<const pugi::xml_document> document, pugi::xml_node_struct* node)
        : document_(std::move(document)), node_(node) {}

    std::shared_ptr<const pugi::xml_document> document_;
    pugi::xml_node_struct* node_;
};

}  // namespace xml
