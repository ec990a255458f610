#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "platform/xml/Element.hpp"

namespace xml {

// Parses XML text into an element tree. Nothing outside the text is ever read: no document type
// declarations or external entities are processed, and nothing is fetched.
class Document {
public:
    struct Error {
        std::string message;
    };

    // The root element, or why the text is not a well-formed document with one.
    static std::variant<Element, Error> parse(std::string_view text);
};

}  // namespace xml
