/*
 * Turns script text into checked lines sorted by time, then plays them into a running engine.
 * Parsing is all or nothing: the first bad line ends it with an error. The runner walks the list
 * with one index, which works because the list is sorted, and is called before each frame. Objects
 * and components are looked up when a line runs, so a script may name things that do not exist at
 * start. A line that fails is counted and the script goes on.
 */
#include "app/Script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/content/Instantiate.h"
#include "platform/content/Messages.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/CharConv.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"

namespace cw::app {
namespace {

// Finite numbers only: a NaN time never comes due, a NaN axis drives the car into NaN.
bool ParseFloat(const std::string& s, float& out) {
    return ParseAll(s.data(), s.data() + s.size(), out) && std::isfinite(out);
}

// Splits on blanks; a double-quoted token keeps its blanks.
bool Tokenize(const std::string& line, std::vector<std::string>& out, std::vector<bool>& quoted) {
    // out and quoted grow together, so quoted[k] tells whether out[k] was in quotes. A quote
    // counts only at the start of a token: a"b is one plain token with the quote in it.
    size_t i = 0;
    while (i < line.size()) {
        // The cast matters: isspace is undefined for a negative char, which a UTF-8 byte can be. A
        // carriage return counts as blank, so files with CRLF line ends parse too.
        if (isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        if (line[i] == '"') {
            std::string tok;
            ++i;
            while (i < line.size() && line[i] != '"') {
                if (line[i] == '\\' && i + 1 < line.size()) {
                    ++i;
                    tok += line[i] == 'n' ? '\n' : line[i];
                } else {
                    tok += line[i];
                }
                ++i;
            }
            if (i >= line.size()) return false;
            ++i;
            out.push_back(tok);
            quoted.push_back(true);
        } else {
            size_t j = i;
            while (j < line.size() && !isspace(static_cast<unsigned char>(line[j]))) ++j;
            out.push_back(line.substr(i, j - i));
            quoted.push_back(false);
            i = j;
        }
    }
    return true;
}

bool SplitMember(const std::string& s, std::string& type, std::string& member) {
    // The last dot splits, so A.B.c gives type A.B and member c; .c, A. and a name with no dot are
    // refused.
    const size_t dot = s.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == s.size()) return false;
    type = s.substr(0, dot);
    member = s.substr(dot + 1);
    return true;
}


// Takes the first component whose type name is exactly this one; the name of a base class does not
// match. Components without type info are passed over, so typeInfo() is not null on a result.
Component* FindComponent(SceneObject& obj, const std::string& type) {
    for (auto& c : obj.components())
        if (c->typeInfo() && c->typeInfo()->name == type) return c.get();
    return nullptr;
}

}  // namespace

std::optional<std::vector<ScriptLine>> ParseScript(const std::string& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file + ": cannot open the script";
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    return ParseScriptText(text.str(), file, error);
}

std::optional<std::vector<ScriptLine>> ParseScriptText(const std::string& script, const std::string& file,
                                                       std::string& error) {
    std::istringstream in(script);
    std::vector<ScriptLine> lines;
    std::string text;
    int n = 0;
    while (std::getline(in, text)) {
        ++n;
        const size_t hash = text.find('#');
        // A # begins a comment only if no quote comes before it, so "#1" stays whole. With no
        // quote on the line, find gives npos, which is greater than hash.
        if (hash != std::string::npos && text.find('"') > hash) text = text.substr(0, hash);
        std::vector<std::string> tok;
        std::vector<bool> quoted;
        auto fail = [&](const std::string& what) {
            error = file + ":" + std::to_string(n) + ": " + what;
            return std::nullopt;
        };
        if (!Tokenize(text, tok, quoted)) return fail("unterminated quoted string");
        if (tok.empty()) continue;
        ScriptLine l;
        l.lineNumber = n;
        float t;
        if (!ParseFloat(tok[0], t) || t < 0)
            return fail("expected the time in seconds (a finite number >= 0) first, got \"" + tok[0] + "\"");
        l.time = t;
        // Must come before args is computed: that subtraction is unsigned and would wrap for a
        // lone time.
        if (tok.size() < 2) return fail("expected a verb after the time");
        l.verb = tok[1];
        const size_t args = tok.size() - 2;
        if (l.verb == "quit") {
            if (args != 0) return fail("quit takes no arguments");
        } else if (l.verb == "button") {
            if (args != 1) return fail("expected: T button NAME");
            l.name = tok[2];
        } else if (l.verb == "axis") {
            if (args != 3) return fail("expected: T axis NAME VALUE DURATION");
            l.name = tok[2];
            if (!ParseFloat(tok[3], l.value)) return fail("axis VALUE must be a finite number, got \"" + tok[3] + "\"");
            if (!ParseFloat(tok[4], l.duration) || l.duration < 0)
                return fail("axis DURATION must be finite seconds >= 0, got \"" + tok[4] + "\"");
        } else if (l.verb == "call" || l.verb == "print") {
            const bool call = l.verb == "call";
            if (args != 2 && !(call && args == 3))
                return fail(call ? "expected: T call PATH TYPE.OPERATION [ARG]" : "expected: T print PATH TYPE.FIELD");
            l.path = tok[2];
            if (!SplitMember(tok[3], l.name, l.member))
                return fail("expected TYPE." + std::string(call ? "OPERATION" : "FIELD") + ", got \"" + tok[3] + "\"");
            if (args == 3) {
                const std::string& a = tok[4];
                int i;
                float f;
                // The order picks the type: 12 fits an int, 1.5 stops the int parse at the dot and
                // becomes a float, and 3000000000 overflows a 32-bit int and becomes a float too.
                // Quotes are tested first, so "12" and "true" stay strings.
                if (quoted[4]) l.arg = a;
                else if (a == "true" || a == "false") l.arg = (a == "true");
                else if (auto r = std::from_chars(a.data(), a.data() + a.size(), i); r.ec == std::errc() && r.ptr == a.data() + a.size()) l.arg = i;
                else if (ParseFloat(a, f)) l.arg = f;
                else return fail("ARG must be an int, a finite float, true/false or a quoted string, got \"" + a + "\"");
            }
        } else if (l.verb == "click" || l.verb == "screenshot") {
            if (args != 1) return fail("expected: T " + l.verb + (l.verb == "click" ? " PATH" : " FILE"));
            (l.verb == "click" ? l.path : l.name) = tok[2];
        } else {
            return fail("unknown verb \"" + l.verb + "\" (expected click, button, axis, call, print, screenshot, quit)");
        }
        lines.push_back(std::move(l));
    }
    // Lines may be written out of order. Equal times keep their file order, so 5, 1, 5 runs as 1,
    // the first 5, the second 5. The comparison needs times without NaN, which ParseFloat has
    // ensured.
    std::stable_sort(lines.begin(), lines.end(), [](const ScriptLine& a, const ScriptLine& b) { return a.time < b.time; });
    return lines;
}

bool ScriptRunner::RunDue(Engine& engine, double time) {
    // Ended holds are cleared before new lines run, so an axis line that is due just as the
    // previous hold on that axis ends keeps its new value.
    for (size_t i = 0; i < holds_.size();) {
        if (time >= holds_[i].until) {
            Input::Of(engine).ClearAxisOverride(holds_[i].name);
            holds_.erase(holds_.begin() + i);
        } else {
            ++i;
        }
    }
    // The caller adds up frame times, so the margin lets a line at 1.0 run when the sum has
    // reached only 0.9999999995. After a long frame the loop catches up on each line that came
    // due.
    while (next_ < lines_.size() && lines_[next_].time <= time + 1e-9) {
        // The index moves on before the line runs, so a line is not repeated even if running it
        // throws.
        const ScriptLine& l = lines_[next_++];
        if (l.verb == "quit") return false;
        Run(engine, l);
        // The hold counts from the moment the line ran, not from its written time: run at 1.01
        // with duration 0.5, it ends at 1.51. Duration 0 is cleared by the next call, so it lasts
        // one frame.
        if (l.verb == "axis") holds_.push_back({l.name, time + l.duration});
    }
    return true;
}

void ScriptRunner::Run(Engine& engine, const ScriptLine& l) {
    auto fail = [&](const std::string& what) {
        ++failures_;
        // Said even without --log: a script that did not do what it says must not pass quietly.
        std::cerr << "script line " << l.lineNumber << ": " << what << std::endl;
    };
    if (l.verb == "button") {
        Input::Of(engine).PressButton(l.name);
    } else if (l.verb == "axis") {
        Input::Of(engine).SetAxisOverride(l.name, l.value);
    } else if (l.verb == "screenshot") {
        screenshotRequests.push_back(l.name);
    } else if (l.verb == "click") {
        std::string why;
        if (!click) return fail("click: this run has no UI input");
        if (!click(engine, l.path, why)) fail(why);
    } else if (l.verb == "call" || l.verb == "print") {
        SceneObject* obj = FindObjectByPath(engine.scene(), l.path);
        if (!obj) return fail("no active object at \"" + l.path + "\"");
        Component* c = FindComponent(*obj, l.name);
        if (!c) return fail("\"" + l.path + "\" has no " + l.name + " component");
        if (l.verb == "call") {
            if (!CallOperation(*c, l.member, l.arg)) ++failures_;
            return;
        }
        if (auto* t = dynamic_cast<Transform*>(c)) {  // the pose is not a registered field
            Vec3 v;
            if (l.member == "position") v = t->position();
            else if (l.member == "localPosition") v = t->localPosition();
            else if (l.member == "eulerAngles") v = math::ToEuler(t->rotation());
            else return fail("Transform has no field \"" + l.member + "\" (position, localPosition, eulerAngles)");
            std::cout << l.path << " Transform." << l.member << " = " << v.x << " " << v.y << " " << v.z << std::endl;
            return;
        }
        // enabled is a fallback: it reads the component's own flag only when the type registers no
        // field of that name.
        const FieldInfo* f = c->typeInfo()->FindField(l.member);
        if (!f && l.member != "enabled") return fail(l.name + " has no field \"" + l.member + "\"");
        const std::string value = f ? f->print(c->typeInfo()->self(c)) : (c->enabled() ? "true" : "false");
        std::cout << l.path << " " << l.name << "." << l.member << " = " << value << std::endl;
    }
}

}  // namespace cw::app
