#include "platform/xml/Document.hpp"

#include <pugixml.hpp>

namespace xml {

std::variant<Element, Document::Error> Document::parse(std::string_view text) {
    auto document = std::make_shared<pugi::xml_document>();
    // Character and the five predefined entity references only; a document type declaration is
    // skipped, never followed.
    pugi::xml_parse_result result =
        document->load_buffer(text.data(), text.size(), pugi::parse_default);
    if (!result) {
        return Error{std::string(result.description()) + " at offset " +
                     std::to_string(result.offset)};
    }
    pugi::xml_node root = document->document_element();
    if (!root) {
        return Error{"no root element"};
    }
    return Element(std::shared_ptr<const pugi::xml_document>(document), root.internal_object());
}

}  // namespace xml
