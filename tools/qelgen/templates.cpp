#include "templates.h"

#include <set>
#include <stdexcept>

namespace qelgen {

namespace {

// A function's static, so that the templates of every file, defined while the program starts, find it made.
std::vector<const char*>& TemplateList() {
    static std::vector<const char*> list;
    return list;
}

}  // namespace

const char* Template(const char* text) {
    TemplateList().push_back(text);
    return text;
}

const std::vector<const char*>& AllTemplates() { return TemplateList(); }

std::string Render(const std::string& text, const Vars& vars) {
    std::string out;
    std::set<std::string> used;
    std::size_t pos = 0;
    while (true) {
        auto open = text.find("{{", pos);
        if (open == std::string::npos) break;
        // In a run of braces the placeholder is the last two, so a C++ brace can stand right before one.
        while (open + 2 < text.size() && text[open + 2] == '{') ++open;
        const auto close = text.find("}}", open);
        if (close == std::string::npos) throw std::logic_error("unclosed placeholder in template");
        const std::string name = text.substr(open + 2, close - open - 2);
        const auto it = vars.find(name);
        if (it == vars.end()) throw std::logic_error("template placeholder {{" + name + "}} has no value");
        out.append(text, pos, open - pos);
        out += it->second;
        used.insert(name);
        pos = close + 2;
    }
    out.append(text, pos, std::string::npos);
    for (const auto& [name, value] : vars)
        if (!used.count(name)) throw std::logic_error("template value " + name + " is used by no placeholder");
    return out;
}

}  // namespace qelgen
