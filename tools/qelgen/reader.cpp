/*
 * Turns schema text into a Schema line by line, and loads the lists of macros and headers. Reader
 * holds the state of one pass: the line number that Fail puts in messages, the growing schema_,
 * and the bits in seen_ for the current entity block. Read checks a raw line before trimming it,
 * takes its first word and hands the rest to the matching Read function, which cuts it up with the
 * small helpers and passes names through Name. The first fault throws, so a caller gets a whole
 * Schema or none. Names are checked for form here, not for being declared or repeated.
 */
#include "reader.h"

#include "naming.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace qelgen {
namespace {

// Blanks alone give an empty string. '\r' counts as a blank, so CRLF and LF files read alike.
std::string Trim(const std::string& s) {
    const auto begin = s.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return "";
    const auto end = s.find_last_not_of(" \t\r");
    return s.substr(begin, end - begin + 1);
}

std::vector<std::string> Split(const std::string& s, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, separator)) parts.push_back(Trim(part));
    // getline yields no part after a final separator, so it is added here: "a,b," becomes a, b and
    // an empty part, which List then refuses. An empty string gives no parts at all.
    if (!s.empty() && s.back() == separator) parts.push_back("");
    return parts;
}

std::vector<std::string> Words(const std::string& s) {
    std::vector<std::string> words;
    std::istringstream in(s);
    std::string word;
    while (in >> word) words.push_back(word);
    return words;
}

// The spelt-out ranges keep the answer independent of the locale.
bool IsName(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return !(s[0] >= '0' && s[0] <= '9');
}

// One pass over one stream, which must outlive the reader because in_ is a reference. Read moves
// the schema out at the end, so a Reader serves for one call.
class Reader {
public:
    Reader(std::istream& in, std::string sourceName) : in_(in) { schema_.sourceName = std::move(sourceName); }

    Schema Read() {
        std::string raw;
        // Points into schema_.entities, whose elements may move on push_back. It stays valid
        // because a new 'entity' line, like any other line outside the block, resets it before
        // anything is added.
        EntityDecl* entity = nullptr;
        while (std::getline(in_, raw)) {
            ++line_;
            // Must come before the skip below, since comment lines are held to the same
            // characters.
            CheckCharacters(raw);
            const std::string text = Trim(raw);
            if (text.empty() || text[0] == '#') continue;
            const auto [keyword, rest] = Head(text);
            if (keyword == "schema" || keyword == "enumeration" || keyword == "select" || keyword == "entity" ||
                keyword == "inverse")
                CheckDeclarationStart(raw, keyword);
            // Lines that belong to an entity block. Blank and comment lines may stand among them;
            // anything else ends the block, and a missing line is then reported at the line that
            // ended it.
            const bool entityLine = keyword == "supertypes:" || keyword == "own:" || keyword == "table:";
            if (!entityLine && entity) {
                CheckComplete(*entity);
                entity = nullptr;
            }
            if (keyword == "schema") {
                // Lines count from 1, so 0 means that no schema line has been read.
                if (schema_.line) Fail("second 'schema' line; the first is line " + std::to_string(schema_.line));
                schema_.name = Name(rest);
                schema_.line = line_;
            } else if (keyword == "enumeration") {
                ReadEnumeration(rest);
            } else if (keyword == "select") {
                ReadSelect(rest);
            } else if (keyword == "entity") {
                schema_.entities.push_back(EntityDecl{});
                entity = &schema_.entities.back();
                entity->name = Name(rest);
                entity->line = line_;
                // Without this, the bits of the previous block would make the first line of this
                // one look like a repeat.
                seen_ = 0;
            } else if (entityLine) {
                if (!entity) Fail("'" + keyword + "' outside an entity block");
                ReadEntityLine(*entity, keyword, rest);
            } else if (keyword == "inverse") {
                ReadInverse(rest);
            } else {
                Fail("unknown line '" + text + "'");
            }
        }
        // No further line closes the last block, so it is checked here.
        if (entity) CheckComplete(*entity);
        if (schema_.name.empty()) Fail("no 'schema' line");
        // schema_ is a member, so a plain return would copy it.
        return std::move(schema_);
    }

private:
    [[noreturn]] void Fail(const std::string& message) const {
        throw SchemaError(schema_.sourceName + ":" + std::to_string(line_) + ": " + message);
    }

    void CheckComplete(const EntityDecl& entity) const {
        // 7 is 1 + 2 + 4, the bits ReadEntityLine sets. With supertypes: and own: alone, seen_ is
        // 3 and the block is refused.
        if (seen_ != 7) Fail("entity " + entity.name + " needs one each of supertypes:, own: and table:");
    }

    // schema/CMakeLists.txt lists the generated files from the declaration lines, which it reads with file(STRINGS):
    // that takes any byte but a printable ASCII character or a tab for a line break, so a comment could hide a
    // declaration that only the build would see. A line break's carriage return is allowed.
    void CheckCharacters(const std::string& raw) const {
        const std::size_t end = !raw.empty() && raw.back() == '\r' ? raw.size() - 1 : raw.size();
        for (std::size_t i = 0; i < end; ++i) {
            // Where char is signed, byte 0xC3 would otherwise be negative and print sign-extended.
            const auto c = static_cast<unsigned char>(raw[i]);
            if ((c < 0x20 || c > 0x7e) && c != '\t') {
                char byte[8];
                std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned>(c));
                Fail("byte " + std::string(byte) + " at column " + std::to_string(i + 1) +
                     ": the schema file holds printable ASCII characters and tabs only");
            }
        }
    }

    // The build reads a declaration as '^entity NAME', '^select NAME:' and '^enumeration NAME:' (the colon is
    // checked with the name); a line it would read otherwise must not be read here either. schema and inverse
    // lines keep the same form.
    void CheckDeclarationStart(const std::string& raw, const std::string& keyword) const {
        // Index of the name's first character, 7 for 'entity'. The tests below run left to right,
        // so raw[at] is read only when the line is long enough.
        const std::size_t at = keyword.size() + 1;
        if (raw.compare(0, at, keyword + " ") != 0 || raw.size() == at || raw[at] == ' ' || raw[at] == '\t')
            Fail("a declaration line begins with '" + keyword + " ' at its first column, one space after the keyword, as "
                 "the build's list of generated files reads it");
    }

    // The colon stays with the keyword: 'own: x REAL' gives 'own:' and 'x REAL', while 'own:x
    // REAL' gives 'own:x', which Read refuses as unknown.
    static std::pair<std::string, std::string> Head(const std::string& text) {
        const auto space = text.find_first_of(" \t");
        if (space == std::string::npos) return {text, ""};
        return {text.substr(0, space), Trim(text.substr(space))};
    }

    // Returns s unchanged, so that a value can be checked where it is stored. 100 characters pass,
    // 101 fail.
    std::string Name(const std::string& s) const {
        if (!IsName(s)) Fail("'" + s + "' is not a name");
        if (s.size() > naming::kMaxNameLength)
            Fail("the name " + s.substr(0, 20) + "... has " + std::to_string(s.size()) + " characters, more than the " +
                 std::to_string(naming::kMaxNameLength) + " the generated files' names can carry");
        return s;
    }

    // "NAME: a, b, c"
    std::pair<std::string, std::vector<std::string>> NamedList(const std::string& rest) const {
        const auto colon = rest.find(':');
        if (colon == std::string::npos) Fail("expected 'NAME: ...'");
        const std::string name = rest.substr(0, colon);
        // Head has trimmed rest, so only blanks before the colon can make a difference: 'A: x'
        // passes, 'A : x' fails.
        if (name != Trim(name))
            Fail("the colon must follow the name " + Trim(name) + " directly, as the build's list of generated files reads it");
        return {Name(name), List(Trim(rest.substr(colon + 1)))};
    }

    // Both 'none' and an empty string give an empty list. The form of the items is left to the
    // callers.
    std::vector<std::string> List(const std::string& s) const {
        if (s == "none") return {};
        auto items = Split(s, ',');
        for (const auto& item : items)
            if (item.empty()) Fail("empty item in list '" + s + "'");
        return items;
    }

    void ReadEnumeration(const std::string& rest) {
        auto [name, literals] = NamedList(rest);
        // Called for its check alone; the result is not needed.
        for (const auto& literal : literals) Name(literal);
        schema_.enumerations.push_back({name, literals, line_});
    }

    void ReadSelect(const std::string& rest) {
        auto [name, items] = NamedList(rest);
        SelectDecl select{name, {}, line_};
        for (const auto& item : items) {
            const auto words = Words(item);
            // The size tests come first so that words[1][0] exists. 'ADDRESS E' gives ADDRESS with
            // kind 'E'.
            if (words.size() != 2 || words[1].size() != 1 || std::string("EST").find(words[1][0]) == std::string::npos)
                Fail("select alternative '" + item + "' is not 'NAME E|S|T'");
            select.alternatives.push_back({Name(words[0]), words[1][0]});
        }
        schema_.selects.push_back(std::move(select));
    }

    void ReadEntityLine(EntityDecl& entity, const std::string& keyword, const std::string& rest) {
        // One bit for each kind of line, so the three may come in any order but none twice.
        const int bit = keyword == "supertypes:" ? 1 : keyword == "own:" ? 2 : 4;
        if (seen_ & bit) Fail("second '" + keyword + "' in entity " + entity.name);
        seen_ |= bit;
        if (keyword == "supertypes:") {
            for (const auto& s : List(rest)) entity.supertypes.push_back(Name(s));
            return;
        }
        // Group 0 is explicit, group 1 inverse. '| y REAL' gives an empty group 0, so an entity
        // may have inverse attributes alone.
        const auto groups = Split(rest, '|');
        if (groups.size() > 2) Fail("more than one '|' in " + keyword);
        for (std::size_t g = 0; g < groups.size(); ++g) {
            const bool inverse = g == 1;
            const auto items = List(groups[g]);
            // Both 'x REAL |' and 'x REAL | none' end up here.
            if (inverse && items.empty()) Fail("empty inverse group after '|'");
            for (const auto& item : items) {
                if (keyword == "table:") {
                    (inverse ? entity.tableInverse : entity.tableExplicit).push_back(Name(item));
                    continue;
                }
                const auto words = Words(item);
                // The mark is a word of its own: 'x REAL(r)' has two words, and Name then refuses
                // 'REAL(r)'.
                const bool marked = words.size() == 3 && words[2] == "(r)";
                if (words.size() != 2 && !marked) Fail("attribute '" + item + "' is not 'name KIND [(r)]'");
                entity.own.push_back({Name(words[0]), Name(words[1]), marked, inverse});
            }
        }
    }

    // "TARGET.attr <- SOURCE.attr"
    void ReadInverse(const std::string& rest) {
        // The arrow needs blanks around it: 'A.b<-C.d' is a single word and fails.
        const auto words = Words(rest);
        if (words.size() != 3 || words[1] != "<-") Fail("expected 'TARGET.attribute <- CLASS.attribute'");
        const auto target = Dotted(words[0]);
        const auto source = Dotted(words[2]);
        schema_.inverses.push_back({target.first, target.second, source.first, source.second, line_});
    }

    std::pair<std::string, std::string> Dotted(const std::string& s) const {
        // Splits at the first dot; for 'A.b.c' the attribute would be 'b.c', which Name refuses.
        const auto dot = s.find('.');
        if (dot == std::string::npos) Fail("'" + s + "' is not 'CLASS.attribute'");
        return {Name(s.substr(0, dot)), Name(s.substr(dot + 1))};
    }

    std::istream& in_;
    Schema schema_;
    int line_ = 0;
    int seen_ = 0;  // which entity lines the current block has had
};

}  // namespace

Schema ReadSchema(std::istream& in, const std::string& sourceName) { return Reader(in, sourceName).Read(); }

HeaderMacros ReadHeaderMacros(std::istream& in, const std::string& sourceName) {
    HeaderMacros macros;
    macros.source = sourceName;
    const std::string define = "#define ";
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        std::string name;
        // The name ends at a space or parenthesis: '#define MAX(a,b) x' gives MAX. With neither,
        // as in '#define NAME', substr stops at the line's end. Any other line leaves name empty,
        // which IsName refuses. The schema's length limit does not apply here.
        if (line.compare(0, define.size(), define) == 0)
            name = line.substr(define.size(), line.find_first_of(" (", define.size()) - define.size());
        if (!IsName(name))
            throw SchemaError(sourceName + ":" + std::to_string(number) + ": not a '#define NAME ...' line");
        macros.names.insert(name);
    }
    return macros;
}

namespace {

// what names the file's role for the message when path is a directory.
std::ifstream OpenInput(const std::string& path, const std::string& what) {
    // A directory opens as a stream on some systems and then reads as empty.
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) throw SchemaError(path + ": is a directory, not " + what);
    std::ifstream in(path);
    if (!in) throw SchemaError(path + ": cannot open");
    return in;
}

}  // namespace

HeaderMacros ReadHeaderMacrosFile(const std::string& path) {
    std::ifstream in = OpenInput(path, "a list of macros");
    return ReadHeaderMacros(in, path);
}

HeaderDeclarations ReadHeaderListFile(const std::string& path) {
    std::ifstream list = OpenInput(path, "a list of headers");
    HeaderDeclarations declarations;
    std::string header;
    for (int number = 1; std::getline(list, header); ++number) {
        if (!header.empty() && header.back() == '\r') header.pop_back();
        if (header.empty()) continue;
        std::error_code error;
        std::ifstream in;
        // For a missing path or a directory the stream stays closed, so the check below reports
        // these like a file that cannot be opened.
        if (std::filesystem::is_regular_file(header, error)) in.open(header, std::ios::binary);
        if (!in.is_open()) throw SchemaError(path + ":" + std::to_string(number) + ": cannot read " + header);
        ScanHeader(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), header, declarations);
    }
    return declarations;
}

Schema ReadSchemaFile(const std::string& path) {
    std::ifstream in = OpenInput(path, "a schema file");
    return ReadSchema(in, path);
}

}  // namespace qelgen
