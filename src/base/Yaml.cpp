/*
 * Turns YAML text into a JSON tree by running libyaml's event stream through a stack of open
 * mappings and sequences. Parse hands the events to handlers that ask Slot where the next value
 * belongs, write it there and, once the value is complete, call Placed so that the enclosing
 * mapping expects a key again. Close finishes a collection: it applies merges, records positions
 * and stores the anchor. Positions are keyed by node address, so they are recorded when an address
 * has stopped moving, and LineOf, Where and OrderedItems later look nodes up by that same address.
 */
#include "base/Yaml.h"

#include <yaml.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>

#include <fmt/format.h>

namespace md {
namespace {

using Json = nlohmann::json;
using Mark = std::pair<int, int>;  // line, position in the document

// A player's settings.yaml is read too, so a file may not nest without end nor make a few
// aliases copy a tree again and again until memory runs out.
constexpr size_t MaxDepth = 128;
// A total for the whole document, not a limit per alias. Nested aliases multiply: a list of ten
// scalars counts 11 nodes, a list of ten aliases to it 111, and a list of ten aliases to that
// 1111.
constexpr size_t MaxAliasedNodes = 250'000;

// Counts the node itself and everything below it, so a scalar gives 1 and {a: [1, 2]} gives 4: the
// mapping, the list and two numbers. Keys are not counted.
size_t CountNodes(const Json& node) {
    size_t count = 1;
    if (node.is_structured())
        for (const Json& child : node) count += CountNodes(child);
    return count;
}

bool IsOneOf(std::string_view text, std::initializer_list<std::string_view> options) {
    for (std::string_view option : options)
        if (text == option) return true;
    return false;
}

// Digits with an optional sign, fraction and exponent; sets isFloat when it has either.
bool LooksNumeric(std::string_view text, bool& isFloat) {
    size_t at = 0;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) at++;
    size_t digits = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) at++, digits++;
    isFloat = false;
    if (at < text.size() && text[at] == '.') {
        isFloat = true;
        at++;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) at++, digits++;
    }
    // Digits on both sides of the dot are counted together, so "1." and ".5" pass while ".", "-"
    // and an empty text do not.
    if (digits == 0) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        isFloat = true;
        at++;
        if (at < text.size() && (text[at] == '-' || text[at] == '+')) at++;
        size_t exponentDigits = 0;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) at++, exponentDigits++;
        // An exponent needs digits of its own: "1e" and "1e+" stay strings.
        if (exponentDigits == 0) return false;
    }
    // The whole text must be used up. "1.2.3" stops at the second dot, three characters in, and is
    // therefore a string.
    return at == text.size();
}

// Tries the typed readings from the narrowest to the widest and falls back to the text itself, so
// a scalar that fits none of them is a string and not an error. A key with nothing after it
// arrives here as empty text and becomes null.
Json PlainScalar(std::string_view text) {
    if (text.empty() || IsOneOf(text, {"~", "null", "Null", "NULL"})) return nullptr;
    if (IsOneOf(text, {"true", "True", "TRUE"})) return true;
    if (IsOneOf(text, {"false", "False", "FALSE"})) return false;
    std::string_view magnitude = text;
    bool negative = false;
    // std::from_chars does not accept a leading '+', so the sign is cut off here and applied again
    // to the result.
    if (!magnitude.empty() && (magnitude[0] == '-' || magnitude[0] == '+')) {
        negative = magnitude[0] == '-';
        magnitude.remove_prefix(1);
    }
    if (IsOneOf(magnitude, {".inf", ".Inf", ".INF"}))
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    if (IsOneOf(text, {".nan", ".NaN", ".NAN"})) return std::numeric_limits<double>::quiet_NaN();
    // from_chars does not know the prefixes either, hence the offset of 2. "0x1F" gives 31, "0o17"
    // gives 15 and "-0x10" gives -16; "0xZZ" leaves characters unread and stays a string.
    if (magnitude.size() > 2 && magnitude[0] == '0' && (magnitude[1] == 'x' || magnitude[1] == 'o')) {
        int base = magnitude[1] == 'x' ? 16 : 8;
        int64_t value = 0;
        auto [end, error] = std::from_chars(magnitude.data() + 2, magnitude.data() + magnitude.size(), value, base);
        if (error == std::errc() && end == magnitude.data() + magnitude.size()) return negative ? -value : value;
        return std::string(text);
    }
    bool isFloat = false;
    if (!LooksNumeric(text, isFloat)) return std::string(text);
    // Leading zeros do not mean octal: "010" is 10. An integer whose magnitude does not fit
    // int64_t, such as 9223372036854775808, fails here and is read as a double below.
    if (!isFloat) {
        int64_t value = 0;
        auto [end, error] = std::from_chars(magnitude.data(), magnitude.data() + magnitude.size(), value);
        if (error == std::errc() && end == magnitude.data() + magnitude.size()) return negative ? -value : value;
    }
    double value = 0;
    std::from_chars(magnitude.data(), magnitude.data() + magnitude.size(), value);
    return negative ? -value : value;
}

// One open mapping or sequence while events arrive.
struct Frame {
    // Stays valid while the frame is open: a parent sequence gains no element until this child has
    // closed, and mapping entries do not move.
    Json* node;
    bool isMap;
    Mark mark;
    std::string anchor;
    std::string key;  // mapping: the key whose value comes next
    bool haveKey = false;
    bool mergeNext = false;                     // the pending key is "<<"
    std::vector<Mark> elementMarks;             // sequence: marks of the elements, set when it closes
    std::vector<std::unique_ptr<Json>> merges;  // mapping: values given under "<<"
    Mark mergeMark;
};

// Anchors, the alias total and the position counter belong to one document, so ParseYaml makes a
// new Builder for each text.
class Builder {
public:
    explicit Builder(YamlDocument& document) : document(document) {}

    void Parse(std::string_view text) {
        yaml_parser_t parser;
        yaml_parser_initialize(&parser);
        yaml_parser_set_input_string(&parser, reinterpret_cast<const unsigned char*>(text.data()), text.size());
        // The handlers report faults by throwing, so the parser and, further down, each event are
        // released by destructors. What is kept from an event must be copied before its iteration
        // ends, which is why Anchor returns a string and not the pointer.
        struct Cleanup {
            yaml_parser_t* parser;
            ~Cleanup() { yaml_parser_delete(parser); }
        } cleanup{&parser};
        int documents = 0;
        bool done = false;
        while (!done) {
            yaml_event_t event;
            if (!yaml_parser_parse(&parser, &event)) {
                int line = static_cast<int>(parser.problem_mark.line) + 1;
                std::string problem = parser.problem ? parser.problem : "unreadable YAML";
                if (parser.context) problem = fmt::format("{} {}", problem, parser.context);
                throw YamlError(fmt::format("{}:{}: {}", document.file, line, problem));
            }
            struct EventCleanup {
                yaml_event_t* event;
                ~EventCleanup() { yaml_event_delete(event); }
            } eventCleanup{&event};
            // libyaml counts lines from 0. The second number rises with every event, so it orders
            // nodes that share a line, as in {b: 1, a: 2}.
            Mark mark{static_cast<int>(event.start_mark.line) + 1, sequence++};
            switch (event.type) {
            case YAML_STREAM_END_EVENT: done = true; break;
            case YAML_DOCUMENT_START_EVENT:
                // A text without any document never gets here and leaves the root null.
                if (++documents > 1) Fail(mark.first, "only one document is read from a file");
                break;
            case YAML_SCALAR_EVENT: OnScalar(event, mark); break;
            case YAML_ALIAS_EVENT: OnAlias(event, mark); break;
            case YAML_MAPPING_START_EVENT: Open(true, mark, Anchor(event.data.mapping_start.anchor)); break;
            case YAML_SEQUENCE_START_EVENT: Open(false, mark, Anchor(event.data.sequence_start.anchor)); break;
            case YAML_MAPPING_END_EVENT:
            case YAML_SEQUENCE_END_EVENT: Close(); break;
            default: break;
            }
        }
    }

private:
    static std::string Anchor(const yaml_char_t* anchor) {
        return anchor ? std::string(reinterpret_cast<const char*>(anchor)) : std::string();
    }

    [[noreturn]] void Fail(int line, std::string_view message) {
        throw YamlError(fmt::format("{}:{}: {}", document.file, line, message));
    }

    // Where the next value goes: the root, the pending key of a mapping, the values merged into
    // a mapping, or the end of a sequence (whose elements move while it grows, so their marks
    // are set when it closes).
    Json* Slot(const Mark& mark) {
        if (stack.empty()) {
            document.rootLine = mark.first;
            return &document.root;
        }
        Frame& frame = *stack.back();
        if (frame.isMap) {
            // A merged value is kept out of the mapping until Close, because an explicit key
            // written after the "<<" must still win. The unique_ptr keeps the returned address
            // fixed while merges grows.
            if (frame.mergeNext) {
                frame.merges.push_back(std::make_unique<Json>());
                frame.mergeMark = mark;
                return frame.merges.back().get();
            }
            // The entry starts as null and the caller overwrites it. The message reads at->first
            // because frame.key may already have been moved from.
            auto [at, inserted] = frame.node->get_ref<Json::object_t&>().emplace(std::move(frame.key), nullptr);
            if (!inserted) Fail(mark.first, fmt::format("duplicate key \"{}\"", at->first));
            Json* slot = &at->second;
            document.marks.emplace(slot, mark);
            return slot;
        }
        frame.node->get_ref<Json::array_t&>().emplace_back(nullptr);
        frame.elementMarks.push_back(mark);
        return &frame.node->back();
    }

    // Runs when a value is complete: at once for a scalar or an alias, at Close for a collection.
    // Clearing haveKey makes the mapping take its next event as a key.
    void Placed() {
        if (stack.empty()) return;
        Frame& frame = *stack.back();
        if (frame.isMap) frame.haveKey = frame.mergeNext = false;
    }

    bool ExpectingKey() const { return !stack.empty() && stack.back()->isMap && !stack.back()->haveKey; }

    void OnScalar(const yaml_event_t& event, const Mark& mark) {
        std::string_view text(reinterpret_cast<const char*>(event.data.scalar.value), event.data.scalar.length);
        bool plain = event.data.scalar.style == YAML_PLAIN_SCALAR_STYLE;
        if (ExpectingKey()) {
            Frame& frame = *stack.back();
            // Only an unquoted << merges; a quoted one is an ordinary key. Keys skip PlainScalar,
            // so 1 and true as keys become "1" and "true".
            frame.mergeNext = plain && text == "<<";
            frame.key = std::string(text);
            frame.haveKey = true;
            return;
        }
        Json* slot = Slot(mark);
        *slot = plain ? PlainScalar(text) : Json(std::string(text));
        std::string anchor = Anchor(event.data.scalar.anchor);
        // Stores a copy, so reusing an anchor name later changes nothing in the aliases already
        // expanded.
        if (!anchor.empty()) anchors[anchor] = {*slot, 1};
        Placed();
    }

    void OnAlias(const yaml_event_t& event, const Mark& mark) {
        if (ExpectingKey()) Fail(mark.first, "an alias cannot be a key");
        std::string name = Anchor(event.data.alias.anchor);
        auto found = anchors.find(name);
        if (found == anchors.end()) Fail(mark.first, fmt::format("no anchor \"{}\"", name));
        // Added up and checked before the copy is made, so the copy that would pass the limit
        // never takes memory.
        aliasedNodes += found->second.second;
        if (aliasedNodes > MaxAliasedNodes) Fail(mark.first, "aliases copy too much");
        Json* slot = Slot(mark);
        *slot = found->second.first;
        // The nodes below the slot lie in heap storage that stays put even if the slot moves with
        // its sequence, so they can be marked right away.
        MarkChildren(*slot, mark);
        Placed();
    }

    void Open(bool isMap, const Mark& mark, std::string anchor) {
        if (ExpectingKey()) Fail(mark.first, "a key must be a plain value, not a mapping or a list");
        // 128 collections may be open at once; opening one more inside them fails.
        if (stack.size() >= MaxDepth) Fail(mark.first, "nested too deeply");
        Json* slot = Slot(mark);
        *slot = isMap ? Json::object() : Json::array();
        auto frame = std::make_unique<Frame>();
        frame->node = slot;
        frame->isMap = isMap;
        frame->mark = mark;
        frame->anchor = std::move(anchor);
        stack.push_back(std::move(frame));
    }

    // The frame is popped first, so that Placed acts on the parent, while the local pointer keeps
    // its marks and merges alive until the end.
    void Close() {
        std::unique_ptr<Frame> frame = std::move(stack.back());
        stack.pop_back();
        Json& node = *frame->node;
        if (frame->isMap) {
            for (auto& merge : frame->merges) Merge(node, *merge, frame->mergeMark);
        } else {
            for (size_t i = 0; i < node.size(); i++) document.marks[&node[i]] = frame->elementMarks[i];
        }
        // Recorded after the merges, so the copy and its count include merged keys. As the name is
        // not known before this point, a collection cannot take in itself through an alias.
        if (!frame->anchor.empty()) anchors[frame->anchor] = {node, CountNodes(node)};
        Placed();
    }

    // Keys given explicitly win over merged ones; among merged sources the first wins.
    void Merge(Json& into, Json& source, const Mark& mark) {
        if (source.is_array()) {
            for (Json& element : source) Merge(into, element, mark);
            return;
        }
        if (!source.is_object()) Fail(mark.first, "a merge key (<<) takes a mapping or a list of mappings");
        for (auto& [key, value] : source.items()) {
            // With a: 1 written in the mapping and the sources {a: 2, b: 3} and {b: 4}, a stays 1
            // and b becomes 3: the first source has already added b when the second one is looked
            // at.
            if (into.contains(key)) continue;
            Json& slot = into[key];
            slot = std::move(value);
            document.marks[&slot] = mark;
            MarkChildren(slot, mark);
        }
    }

    // A copied subtree is reported at the place that copied it.
    void MarkChildren(Json& node, const Mark& mark) {
        if (!node.is_structured()) return;
        for (Json& child : node) {
            document.marks[&child] = mark;
            MarkChildren(child, mark);
        }
    }

    YamlDocument& document;
    std::vector<std::unique_ptr<Frame>> stack;
    std::unordered_map<std::string, std::pair<Json, size_t>> anchors;  // with their node counts
    size_t aliasedNodes = 0;
    int sequence = 0;
};

}  // namespace

// The root is recognised by the address it has now, which keeps working after the document was
// moved.
int YamlDocument::LineOf(const nlohmann::json& node) const {
    if (&node == &root) return rootLine;
    auto found = marks.find(&node);
    return found == marks.end() ? 0 : found->second.first;
}

std::vector<std::pair<std::string, const nlohmann::json*>> YamlDocument::OrderedItems(
    const nlohmann::json& mapping) const {
    std::vector<std::pair<std::string, const nlohmann::json*>> items;
    if (!mapping.is_object()) return items;
    items.reserve(mapping.size());
    for (auto& [key, value] : mapping.items()) items.emplace_back(key, &value);
    // The position is that of the entry's value. A node without a mark gets 0 and sorts to the
    // front.
    auto position = [this](const nlohmann::json* node) {
        auto found = marks.find(node);
        return found == marks.end() ? 0 : found->second.second;
    };
    // Entries copied by one merge share a position; they keep the mapping's own order.
    std::vector<std::pair<int, size_t>> keys;
    keys.reserve(items.size());
    // For "b: 1" followed by "a: 2", the JSON order is a, b with positions 6 and 4. The pairs (6,
    // 0) and (4, 1) sort to (4, 1), (6, 0), which gives b, a again.
    for (size_t i = 0; i < items.size(); i++) keys.emplace_back(position(items[i].second), i);
    std::sort(keys.begin(), keys.end());
    std::vector<std::pair<std::string, const nlohmann::json*>> ordered;
    ordered.reserve(items.size());
    for (auto& [at, index] : keys) ordered.push_back(std::move(items[index]));
    return ordered;
}

std::string YamlDocument::Where(const nlohmann::json& node) const { return fmt::format("{}:{}", file, LineOf(node)); }

YamlDocument ParseYaml(std::string_view text, std::string file) {
    YamlDocument document;
    document.file = std::move(file);
    // Roughly one node per eight bytes of typical content; growing the table costs more.
    document.marks.reserve(text.size() / 8);
    Builder builder(document);
    builder.Parse(text);
    // Leaves without a copy of the tree, which would have other addresses than those in marks;
    // YamlDocument can be moved but not copied.
    return document;
}

YamlDocument LoadYaml(const std::filesystem::path& path, std::string displayName) {
    std::ifstream stream(path, std::ios::binary);
    // No line was read yet, so 0 fills the place of the line number and the message keeps its
    // usual form.
    if (!stream) throw YamlError(fmt::format("{}:0: cannot be read", displayName));
    std::ostringstream buffer;
    buffer << stream.rdbuf();
    return ParseYaml(buffer.str(), std::move(displayName));
}

}  // namespace md
