/*
 * Turns JSON text into a document, or into a ContentError that says where the text went wrong.
 * Read loads the bytes and hands them to Parse, which checks nesting first and then runs the
 * library parser. Library exceptions are caught there and reworded, with Place converting byte
 * offsets to positions.
 */
#include "platform/content/JsonFile.h"

#include <fstream>
#include <sstream>

#include "platform/content/ContentError.h"

namespace cw {
namespace {

std::string Place(const std::string& text, size_t offset) {
    size_t line = 1, col = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') ++line, col = 1;
        else ++col;
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

// Checked before parsing so the failure can say where; strings are skipped, brackets in them count for nothing.
void CheckDepth(const std::string& text, const std::string& file) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The 64th open level passes and the 65th throws.
            if (++depth > JsonFile::kMaxDepth)
                throw ContentError(file + ": " + Place(text, i) + ": arrays and objects nest deeper than " +
                                   std::to_string(JsonFile::kMaxDepth) + " levels");
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
}

}  // namespace

nlohmann::json JsonFile::Parse(const std::string& text, const std::string& file) {
    CheckDepth(text, file);
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        const std::string what = e.what();
        // Drops the library's prefix, which carries its own position; e.byte counts from 1, hence
        // the subtraction above Place's zero-based offset.
        const size_t syntax = what.find("syntax error");
        throw ContentError(file + ": " + Place(text, e.byte ? e.byte - 1 : 0) + ": " +
                           (syntax == std::string::npos ? what : what.substr(syntax)));
    } catch (const nlohmann::json::exception& e) {
        // A number beyond double range ("number overflow parsing '1e400'"); the message quotes it.
        std::string what = e.what();
        const size_t bracket = what.find("] ");
        if (bracket != std::string::npos) what = what.substr(bracket + 2);
        const size_t open = what.find('\''), close = what.rfind('\'');
        size_t at = std::string::npos;
        // This exception has no byte offset, so the place is found by searching the text for the
        // quoted number.
        if (open != std::string::npos && close > open) at = text.find(what.substr(open + 1, close - open - 1));
        throw ContentError(file + ": " + (at == std::string::npos ? "" : Place(text, at) + ": ") + what +
                           " (beyond the range of a double)");
    }
}

nlohmann::json JsonFile::Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(path + ": cannot open the file");
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) throw ContentError(path + ": cannot read the file");
    return Parse(text.str(), path);
}

}  // namespace cw
