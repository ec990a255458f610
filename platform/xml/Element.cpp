/*
 * Answers queries by walking the pugixml nodes anew on each call and copying text out. Child
 * elements share ownership of the document, which keeps their raw node pointers valid.
 */
#include "platform/xml/Element.hpp"

#include <pugixml.hpp>

namespace xml {

std::string Element::name() const {
    return pugi::xml_node(node_).name();
}

namespace {

// Text nodes have an empty name in pugixml, so without the type check an empty `name` would match
// them.
bool named(const pugi::xml_node& node, std::string_view name) {
    return node.type() == pugi::node_element && name == node.name();
}

}  // namespace

std::vector<Element> Element::children(std::string_view name, std::size_t limit) const {
    std::vector<Element> found;
    for (pugi::xml_node child : pugi::xml_node(node_).children()) {
        // Tested before the push, so a limit of 0 gives an empty list.
        if (found.size() == limit) {
            break;
        }
        if (named(child, name)) {
            found.push_back(Element(document_, child.internal_object()));
        }
    }
    return found;
}

std::size_t Element::countChildren(std::string_view name) const {
    std::size_t count = 0;
    for (pugi::xml_node child : pugi::xml_node(node_).children()) {
        count += named(child, name) ? 1 : 0;
    }
    return count;
}

std::optional<std::string> Element::attribute(std::string_view name) const {
    for (pugi::xml_attribute a : pugi::xml_node(node_).attributes()) {
        if (name == a.name()) {
            return std::string(a.value());
        }
    }
    return std::nullopt;
}

}  // namespace xml
