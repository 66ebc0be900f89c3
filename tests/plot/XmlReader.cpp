// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/plot/XmlReader.h"

#include <stdexcept>

namespace {

// Reads an XML document by recursive descent over one string view with a single forward position.
// Document() takes the optional declaration and then one root element, Element() calls itself for
// a child, and both leave at_ just past what they consumed. A failed check throws from Require()
// with the current byte offset, so the caller gets a whole tree or none. ReadXml() runs the parser
// once and hands over the tree, whose values are then looked up through the XmlElement accessors.
class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::unique_ptr<XmlElement> Document() {
        // A declaration counts only at byte 0. After leading blanks, Element() would meet its '?'
        // where a name must start and throw.
        if (text_.starts_with("<?xml")) {
            const std::size_t end = text_.find("?>");
            Require(end != std::string_view::npos, "unterminated declaration");
            at_ = end + 2;
        }
        SkipSpace();
        auto root = Element();
        SkipSpace();
        Require(at_ == text_.size(), "content after the root element");
        return root;
    }

private:
    void Require(bool condition, const char* what) const {
        if (!condition)
            throw std::runtime_error(std::string(what) + " at byte " + std::to_string(at_));
    }

    void SkipSpace() {
        while (at_ < text_.size() && std::string_view(" \t\r\n").find(text_[at_]) != std::string_view::npos)
            ++at_;
    }

    std::string Name() {
        const std::size_t start = at_;
        while (at_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[at_])) ||
                                      std::string_view(":-_.").find(text_[at_]) != std::string_view::npos))
            ++at_;
        Require(at_ > start, "name expected");
        return std::string(text_.substr(start, at_ - start));
    }

    // Replaces entities in one pass, so a replacement is not scanned again. at_ stays put
    // meanwhile, so an error names the byte where raw begins. Only an attribute value can trip the
    // '<' check, since Element() cuts character data before the next '<'.
    std::string Resolve(std::string_view raw) const {
        std::string out;
        for (std::size_t i = 0; i < raw.size(); ++i) {
            Require(raw[i] != '<', "'<' in character data");
            if (raw[i] != '&') {
                out += raw[i];
                continue;
            }
            const std::size_t end = raw.find(';', i);
            Require(end != std::string_view::npos, "unterminated entity");
            const std::string_view entity = raw.substr(i + 1, end - i - 1);
            if (entity == "amp")
                out += '&';
            else if (entity == "lt")
                out += '<';
            else if (entity == "gt")
                out += '>';
            else if (entity == "quot")
                out += '"';
            else if (entity == "apos")
                out += '\'';
            else
                Require(false, "unknown entity");
            // In "a&lt;b" the entity runs from index 1 to end = 4, and the loop's increment goes
            // on at 5.
            i = end;
        }
        return out;
    }

    std::unique_ptr<XmlElement> Element() {
        Require(at_ < text_.size() && text_[at_] == '<', "'<' expected");
        ++at_;
        auto element = std::make_unique<XmlElement>();
        element->name = Name();
        for (;;) {
            SkipSpace();
            Require(at_ < text_.size(), "unterminated tag");
            if (text_.substr(at_, 2) == "/>") {
                at_ += 2;
                return element;
            }
            if (text_[at_] == '>')
                break;
            const std::string key = Name();
            Require(text_.substr(at_, 2) == "=\"", "'=\"' expected");
            at_ += 2;
            const std::size_t end = text_.find('"', at_);
            Require(end != std::string_view::npos, "unterminated attribute");
            Require(!element->attributes.contains(key), "attribute given twice");
            element->attributes[key] = Resolve(text_.substr(at_, end - at_));
            at_ = end + 1;
        }
        ++at_;
        for (;;) {
            const std::size_t next = text_.find('<', at_);
            Require(next != std::string_view::npos, "unterminated element");
            // Text before, between and after children is joined into one string, so where a child
            // stood in it is not kept.
            element->text += Resolve(text_.substr(at_, next - at_));
            at_ = next;
            if (text_.substr(at_, 2) == "</") {
                at_ += 2;
                Require(Name() == element->name, "mismatched end tag");
                Require(at_ < text_.size() && text_[at_] == '>', "'>' expected");
                ++at_;
                return element;
            }
            // at_ is on the child's '<' here, and the call returns with it just past the child's
            // end.
            element->children.push_back(Element());
        }
    }

    std::string_view text_;
    // Never exceeds text_.size(), so substr(at_, 2) near the end yields a short view that fails
    // its comparison instead of throwing std::out_of_range.
    std::size_t at_ = 0;
};

} // namespace

const std::string& XmlElement::Attribute(const std::string& key) const {
    const auto found = attributes.find(key);
    if (found == attributes.end())
        throw std::runtime_error("<" + name + "> has no attribute " + key);
    return found->second;
}

// std::stod throws std::invalid_argument when the value does not start with a number.
double XmlElement::Number(const std::string& key) const {
    return std::stod(Attribute(key));
}

// The tree holds its own strings, so it may outlive the text behind document.
std::unique_ptr<XmlElement> ReadXml(std::string_view document) {
    return Parser(document).Document();
}
