/*
 * Collects the names that C++ headers declare and the identifiers that templates use, working on
 * tokens rather than on a full parse. Both entry points first cut the text into tokens. For a
 * header, the scanner then gathers tokens into statements, keeps a stack of the open scopes, and
 * at each semicolon or brace passes the statement on to be reduced to the names it declares;
 * function bodies are jumped over. For a template, the non-keyword identifiers are taken as they
 * come, and those that touch a following placeholder are recorded as prefixes too. Results are
 * added to an object the caller owns.
 */
#include "declarations.h"

#include "naming.h"

#include <cctype>
#include <vector>

namespace qelgen {
namespace {

// Literals and numbers are of kind Other and keep their full text, quotes included, so a string
// holding just a brace does not compare equal to the brace itself.
struct Token {
    enum Kind { Identifier, Punctuation, Placeholder, Other } kind;
    std::string text;
    bool gluedToNext = false;  // nothing stands between it and the next token
};

// The cast matters here and below: the cctype functions have undefined behaviour for a negative
// char, which a byte above 127 is where char is signed.
bool IsIdentifierStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// C++ tokens, without comments, literals and preprocessor lines, which declare nothing a generated name can meet
// (the macros are listed apart). With placeholders, "{{name}}" is one token, as Render reads it.
std::vector<Token> Tokenize(const std::string& s, bool placeholders) {
    std::vector<Token> out;
    std::size_t i = 0;
    const std::size_t n = s.size();
    // Expects i on the opening quote and leaves it past the closing one. A newline ends the
    // literal as well, so an unpaired quote costs at most the rest of its line. With the text cut
    // off, i can end up beyond n, which is why later reads test i < n first; substr clamps the
    // length.
    auto skipQuoted = [&](char quote) {
        for (++i; i < n && s[i] != quote && s[i] != '\n'; ++i)
            if (s[i] == '\\') ++i;
        ++i;
    };
    auto push = [&](Token::Kind kind, std::size_t from) {
        out.push_back({kind, s.substr(from, i - from), i < n && !std::isspace(static_cast<unsigned char>(s[i]))});
    };
    while (i < n) {
        const char c = s[i];
        const std::size_t from = i;
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        // Comments are recognised before quotes, as an apostrophe in a comment would otherwise
        // open a character literal.
        if (s.compare(i, 2, "//") == 0) {
            i = s.find('\n', i);
            if (i == std::string::npos) i = n;
            continue;
        }
        if (s.compare(i, 2, "/*") == 0) {
            i = s.find("*/", i + 2);
            i = i == std::string::npos ? n : i + 2;
            continue;
        }
        // A backslash advances by two, which carries the loop over an escaped newline and on into
        // the continued line.
        if (c == '#') {  // a directive, continued lines included
            while (i < n && s[i] != '\n') i += s[i] == '\\' ? 2 : 1;
            continue;
        }
        if (c == '"' || c == '\'') {
            skipQuoted(c);
            push(Token::Other, from);
            continue;
        }
        if (placeholders && s.compare(i, 2, "{{") == 0) {
            // In a run of braces the placeholder is the last two, as Render reads them.
            while (i + 2 < n && s[i + 2] == '{') {
                ++i;
                out.push_back({Token::Punctuation, "{", false});
            }
            const std::size_t close = s.find("}}", i);
            i = close == std::string::npos ? n : close + 2;
            push(Token::Placeholder, from);
            continue;
        }
        if (IsIdentifierStart(c)) {
            while (i < n && IsIdentifierChar(s[i])) ++i;
            if (i < n && s[i] == '"' && s.compare(from, i - from, "R") == 0) {  // a raw string
                const std::size_t open = s.find('(', i);
                // Here i is on the quote, so the text between it and the parenthesis is the
                // delimiter: for R"ab(...)ab" the closing sequence is )ab". Quotes and backslashes
                // inside have no meaning, hence the separate path from skipQuoted.
                const std::string close = ")" + s.substr(i + 1, open - i - 1) + "\"";
                const std::size_t end = open == std::string::npos ? std::string::npos : s.find(close, open);
                i = end == std::string::npos ? n : end + close.size();
                push(Token::Other, from);
                continue;
            }
            push(Token::Identifier, from);
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            while (i < n && (IsIdentifierChar(s[i]) || s[i] == '.' || s[i] == '\'')) ++i;
            // The loop above also takes the digit separator: in 1'000 the apostrophe would
            // otherwise start a character literal.
            push(Token::Other, from);
        } else {
            // "::" stays whole so that the tests for a single ":" (base clause, bit-field, access
            // label) do not match a qualified name, and "->" so that its ">" does not close a "<"
            // group. ">>" becomes two tokens, which lets nested template arguments close one by
            // one.
            i += s.compare(i, 2, "::") == 0 || s.compare(i, 2, "->") == 0 ? 2 : 1;
            push(Token::Punctuation, from);
        }
    }
    return out;
}

bool Is(const Token& t, const char* text) { return t.text == text; }
// Leaving out keywords is what lets the searches for a declared name pass over words such as int,
// const or decltype.
bool IsName(const Token& t) { return t.kind == Token::Identifier && !naming::IsKeyword(t.text); }
bool IsClassKey(const Token& t) { return Is(t, "class") || Is(t, "struct") || Is(t, "union"); }
bool IsAccess(const Token& t) { return Is(t, "public") || Is(t, "protected") || Is(t, "private"); }

using Tokens = std::vector<Token>;

// The index just past the group that opens at i ((), [], {} or <>).
std::size_t SkipGroup(const Tokens& t, std::size_t i) {
    // t[i] must be an opening bracket. Only brackets of that same kind are counted: from the start
    // of "( a ( b ) ) c" the result is 6, the index of c. A group that is never closed yields
    // t.size().
    const std::string open = t[i].text;
    const std::string close = open == "(" ? ")" : open == "[" ? "]" : open == "{" ? "}" : ">";
    int depth = 0;
    for (; i < t.size(); ++i) {
        if (t[i].text == open) ++depth;
        else if (t[i].text == close && --depth == 0) return i + 1;
    }
    return i;
}

// Holds the caller's collection by reference and adds to it, so several headers can be scanned
// into one collection. Class members are recorded in the same way as names at namespace level.
class Scanner {
public:
    Scanner(const std::string& source, HeaderDeclarations& into) : source_(source), into_(into) {}

    void Run(const Tokens& t) {
        struct Scope {
            bool enumeration;
            std::string nameSpace;
        };
        // The bottom entry stands for the file itself and is never popped, so scopes.back() stays
        // valid even after a surplus closing brace.
        std::vector<Scope> scopes = {{false, ""}};
        Tokens statement;
        for (std::size_t i = 0; i < t.size();) {
            // Enumerators consumes the whole body with its closing brace, so the scope is popped
            // here and not in the branch for "}".
            if (scopes.back().enumeration) {
                i = Enumerators(t, i);
                scopes.pop_back();
                continue;
            }
            const Token& token = t[i];
            if (Is(token, ";")) {
                Declare(statement, scopes.back().nameSpace);
                statement.clear();
                ++i;
            } else if (Is(token, "}")) {
                Declare(statement, scopes.back().nameSpace);
                statement.clear();
                if (scopes.size() > 1) scopes.pop_back();
                ++i;
            } else if (Is(token, "{")) {
                // Normalised before the tests below, as the class in "template <class T>" would
                // otherwise pass for the key of a class declaration.
                const Tokens head = Normalized(statement);
                statement.clear();
                const std::string nameSpace = scopes.back().nameSpace;
                // The order of these branches matters: "enum class Color" also contains a class
                // key, so the enum test has to come before the class test. An unnamed namespace
                // keeps the name of the enclosing one.
                if (const auto ns = Find(head, "namespace"); ns < head.size()) {
                    const bool named = ns + 1 < head.size() && IsName(head[ns + 1]);
                    if (named) Add(head[ns + 1].text);
                    scopes.push_back({false, named ? head[ns + 1].text : nameSpace});
                    ++i;
                } else if (!head.empty() && Is(head[0], "extern") && head.size() <= 2) {  // extern "C" { ... }
                    scopes.push_back({false, nameSpace});
                    ++i;
                } else if (const auto e = Find(head, "enum"); e < head.size()) {
                    // An unnamed enumeration adds no name of its own, but its enumerators are
                    // still collected through the pushed scope.
                    if (const std::string name = TypeName(head, e); !name.empty()) Add(name);
                    scopes.push_back({true, nameSpace});
                    ++i;
                } else if (const auto k = ClassKey(head); k < head.size()) {
                    if (const std::string name = TypeName(head, k); !name.empty()) {
                        Add(name);
                        into_.classNamespaces.emplace(name, nameSpace);
                    }
                    scopes.push_back({false, nameSpace});
                    ++i;
                } else {
                    // A function body or a braced initialiser: what it holds is not declared in this scope.
                    Declare(head, nameSpace, true);
                    // Jumps over the body as one group, so local variables and nested braces never
                    // reach the statement.
                    i = SkipGroup(t, i);
                    if (Find(head, "=") < head.size())
                        while (i < t.size() && !Is(t[i], ";")) ++i;
                }
            } else {
                statement.push_back(token);
                ++i;
            }
        }
        Declare(statement, scopes.back().nameSpace);
    }

private:
    void Add(const std::string& name) { into_.names.emplace(name, source_); }

    // The index of the first depth-0 token spelled text, or size() when there is none.
    static std::size_t Find(const Tokens& t, const char* text) {
        // Depth keeps an "=" of a default argument or a ":" within parentheses from being taken
        // for one of the statement itself. The text sought must not be a bracket, because brackets
        // are consumed by the counting.
        int depth = 0;
        for (std::size_t i = 0; i < t.size(); ++i) {
            if (Is(t[i], "(") || Is(t[i], "[") || Is(t[i], "<")) ++depth;
            else if (Is(t[i], ")") || Is(t[i], "]") || Is(t[i], ">")) --depth;
            else if (depth == 0 && Is(t[i], text)) return i;
        }
        return t.size();
    }

    // A class key that heads a class declaration, not one inside a parameter list.
    static std::size_t ClassKey(const Tokens& t) {
        for (std::size_t i = 0; i < t.size(); ++i) {
            if (Is(t[i], "(")) return t.size();
            if (IsClassKey(t[i])) return i;
        }
        return t.size();
    }

    // The class or enumeration name after the key at k: the last identifier before a base clause, template
    // arguments or the end (export macros stand before it).
    static std::string TypeName(const Tokens& t, std::size_t k) {
        std::string name;
        for (std::size_t i = k + 1; i < t.size(); ++i) {
            // In "class EXPORT Foo final : public Bar" the candidates are EXPORT and then Foo;
            // stopping at final leaves Foo and keeps Bar out.
            if (Is(t[i], ":") || Is(t[i], "<") || Is(t[i], "{") || Is(t[i], "final")) break;
            if (IsName(t[i])) name = t[i].text;
        }
        return name;
    }

    // Without what declares nothing itself: template heads, attributes, access labels, friend.
    static Tokens Normalized(const Tokens& t) {
        Tokens out;
        for (std::size_t i = 0; i < t.size();) {
            if (Is(t[i], "template") && i + 1 < t.size() && Is(t[i + 1], "<")) {
                i = SkipGroup(t, i + 1);
            } else if (Is(t[i], "[") && i + 1 < t.size() && Is(t[i + 1], "[")) {
                i = SkipGroup(t, i);
            } else if (IsAccess(t[i]) && i + 1 < t.size() && Is(t[i + 1], ":")) {
                // Labels end in a colon and not in a semicolon, so they arrive at the front of the
                // next member's statement.
                i += 2;
            } else if (Is(t[i], "friend")) {
                ++i;
            } else {
                out.push_back(t[i++]);
            }
        }
        return out;
    }

    // The names a statement declares; beforeBody: it ends where a function body begins.
    void Declare(const Tokens& raw, const std::string& nameSpace, bool beforeBody = false) {
        const Tokens t = beforeBody ? raw : Normalized(raw);
        if (t.empty() || Is(t[0], "static_assert")) return;
        if (Is(t[0], "using")) {
            if (t.size() > 1 && Is(t[1], "namespace")) return;
            const std::size_t end = Find(t, "=");
            // Walks back from the "=" or, without one, from the end: "using A = B;" gives A, and
            // "using Base::Size;" gives Size. Index 0, the word using, is not visited.
            for (std::size_t i = end; i-- > 1;)
                if (IsName(t[i])) return Add(t[i].text);
            return;
        }
        std::size_t from = 0;
        if (const auto k = ClassKey(t); k < t.size() || (Is(t[0], "enum"))) {
            // An elaborated or opaque declaration, perhaps followed by declarators (struct tm* p;).
            const std::size_t key = k < t.size() ? k : 0;
            const std::string name = TypeName(t, key);
            if (name.empty()) return;
            Add(name);
            if (k < t.size()) into_.classNamespaces.emplace(name, nameSpace);
            from = key + 1;
            while (from < t.size() && !Is(t[from], ":") && t[from].text != name) ++from;
            ++from;
        }
        // Declarators, split at depth-0 commas.
        int depth = 0;
        std::size_t start = from;
        // Runs one step past the last token so that the final declarator is passed on too. In "int
        // a, b = f(1, 2), c" the comma between 1 and 2 is at depth 1, which leaves three
        // declarators.
        for (std::size_t i = from; i <= t.size(); ++i) {
            if (i < t.size()) {
                if (Is(t[i], "(") || Is(t[i], "[") || Is(t[i], "<") || Is(t[i], "{")) ++depth;
                else if (Is(t[i], ")") || Is(t[i], "]") || Is(t[i], ">") || Is(t[i], "}")) --depth;
            }
            if (i == t.size() || (depth == 0 && Is(t[i], ","))) {
                Declarator(Tokens(t.begin() + static_cast<long>(start), t.begin() + static_cast<long>(i)));
                start = i + 1;
            }
        }
    }

    void Declarator(Tokens t) {
        // Tested before the cut at "=", which is part of the name in operator=. Operators add no
        // name.
        if (Find(t, "operator") < t.size()) return;
        t.resize(std::min(Find(t, "="), Find(t, ":")));  // an initialiser, a bit-field width, member initialisers
        for (std::size_t i = 0; i < t.size(); ++i) {
            if (Is(t[i], "[")) break;
            if (!Is(t[i], "(")) continue;
            // The name in front of the first parenthesis is the declared one, so parameter names
            // after it are not recorded.
            if (i > 0 && IsName(t[i - 1])) return Add(t[i - 1].text);  // a function, or a macro that makes one
            if (i + 1 < t.size() && (Is(t[i + 1], "*") || Is(t[i + 1], "&"))) {  // (*pointer)(...)
                const std::size_t end = SkipGroup(t, i);
                for (std::size_t j = end - 1; j-- > i + 1;)
                    if (IsName(t[j])) return Add(t[j].text);
                return;
            }
            // The loop's own increment makes up for the minus one, so the scan goes on right after
            // the group.
            i = SkipGroup(t, i) - 1;  // decltype(...), alignas(...)
        }
        for (std::size_t i = t.size(); i-- > 0;) {
            if (Is(t[i], "[")) continue;
            if (IsName(t[i])) return Add(t[i].text);
        }
    }

    // The enumerators of the body opening at i, up to its closing brace; returns the index past it.
    std::size_t Enumerators(const Tokens& t, std::size_t i) {
        // True just at the beginning of an item, so an initialiser adds nothing: in "A = B, C" the
        // names are A and C.
        bool itemStart = true;
        int depth = 0;
        for (; i < t.size(); ++i) {
            if (Is(t[i], "(") || Is(t[i], "[") || Is(t[i], "{")) {
                ++depth;
            } else if (Is(t[i], ")") || Is(t[i], "]")) {
                --depth;
            } else if (Is(t[i], "}")) {
                // The value before the decrement is tested: 0 means the brace closes the
                // enumeration, more means it closes a nested pair.
                if (depth-- == 0) return i + 1;
            } else if (depth == 0 && Is(t[i], ",")) {
                itemStart = true;
                continue;
            } else if (itemStart && IsName(t[i])) {
                Add(t[i].text);
            }
            itemStart = false;
        }
        return i;
    }

    // A copy of the label that is stored with each declared name.
    std::string source_;
    HeaderDeclarations& into_;
};

}  // namespace

void ScanHeader(const std::string& text, const std::string& source, HeaderDeclarations& into) {
    // Placeholders are off, since "{{" in a header is ordinary C++, as in a nested initialiser.
    Scanner(source, into).Run(Tokenize(text, false));
}

void ScanTemplate(const std::string& text, TemplateIdentifiers& into) {
    const Tokens tokens = Tokenize(text, true);
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (!IsName(tokens[i])) continue;
        // Uses count as well as declarations, including names local to a function body in the
        // template.
        into.names.insert(tokens[i].text);
        // "Get{{Name}}" records Get as a prefix besides its entry in names; "Get {{Name}}" records
        // it in names alone.
        if (tokens[i].gluedToNext && i + 1 < tokens.size() && tokens[i + 1].kind == Token::Placeholder)
            into.prefixes.insert(tokens[i].text);
    }
}

}  // namespace qelgen
