#include "platform/xml/Element.hpp"

#include <pugixml.hpp>

namespace xml {

std::string Element::name() const {
    return pugi::xml_node(node_).name();
}

std::vector<Element> Element::children(std::string_view name) const {
    std::vector<Element> found;
    for (pugi::xml_node child : pugi::xml_node(node_).children()) {
        if (child.type() == pugi::node_element && name == child.name()) {
            found.push_back(Element(document_, child.internal_object()));
        }
    }
    return found;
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
