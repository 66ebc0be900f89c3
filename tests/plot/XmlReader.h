// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small reader for the XML the plots are written in: a declaration, elements with quoted
// attributes, character data and the five predefined entities. Anything else, or markup that
// is not well formed, throws std::runtime_error.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct XmlElement {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::string text; // the character data directly inside, entities resolved
    std::vector<std::unique_ptr<XmlElement>> children;

    const std::string& Attribute(const std::string& key) const;
    double Number(const std::string& key) const;
    // Every element below this one, depth first, in document order.
    void Visit(const auto& visitor) const {
        for (const auto& child : children) {
            visitor(*child);
            child->Visit(visitor);
        }
    }
};

std::unique_ptr<XmlElement> ReadXml(std::string_view document);
