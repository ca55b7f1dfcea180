/*
 * Reads animation controllers from JSON, prepares them for playback and samples their keyframes.
 * FromJson walks the document from layers through ParseState to ParseTrack, rejecting unknown
 * fields and reporting problems by their JSON path, and then hands the filled controller to Link.
 * Link also serves controllers built in code: it sorts keys and events, resolves names to indices
 * and numbers the animated channels. Sample searches keys by time, so tracks filled in by hand
 * must go through Link first, while a controller from FromJson is ready to use.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/anim/Animator.h"
#include "platform/content/Content.h"
#include "platform/content/ContentError.h"
#include "platform/content/Reflect.h"

namespace cw {

// A linear search that gives the first match or -1; Link relies on getting the first one to detect
// duplicate names.
int AnimatorController::Layer::Find(const std::string& stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

// Hashes are 0 until Link fills them in. Link rejects equal names but not equal hashes, so if two
// names ever shared a hash, the earlier state would be found.
int AnimatorController::Layer::Find(int hash) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].hash == hash) return static_cast<int>(i);
    return -1;
}

// Clamps outside the key range and otherwise blends the two keys around t: with keys at 1 and 3, t
// = 2 gives the midpoint. Rotations are blended as plain Euler numbers, so going from 350 to 10
// degrees passes through 180, not 0.
Vec3 AnimatorController::Track::Sample(float t) const {
    if (keys.empty()) return Vec3(0);
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // First key after t; the one before it starts the segment.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    // The two range checks above leave t strictly between the first and last key times, so in
    // sorted keys the iterator is neither begin nor end and both neighbours exist. Of several
    // inner keys at the same time, the last one starts the segment.
    const Key& b = *it;
    const Key& a = *(it - 1);
    // The time comparison keeps the division below from ever dividing by zero.
    if (interpolation == Interpolation::Step || b.time <= a.time) return a.value;
    return math::Lerp(a.value, b.value, (t - a.time) / (b.time - a.time));
}

// Works in place and throws at the first problem, so a controller whose Link threw is only partly
// prepared.
void AnimatorController::Link(const std::string& file) {
    // Starting from an empty list lets a controller be linked again after its tracks were edited.
    channels_.clear();
    std::map<std::pair<std::string, Property>, int> index;
    for (size_t li = 0; li < layers.size(); ++li) {
        Layer& layer = layers[li];
        const std::string lp = "/layers/" + std::to_string(li);
        for (size_t si = 0; si < layer.states.size(); ++si) {
            State& s = layer.states[si];
            const std::string sp = lp + "/states/" + std::to_string(si);
            if (s.name.empty()) throw ContentError(file + ": " + sp + "/name: a state needs a name");
            // Find returns the first holder of a name, so a state that gets another index back is
            // a repeat: with "Hit" at 0 and 2, state 2 finds 0 and fails.
            if (layer.Find(s.name) != static_cast<int>(si))
                throw ContentError(file + ": " + sp + "/name: a second state named \"" + s.name + "\" in this layer");
            s.hash = Animator::StringToHash(s.name);
            float last = 0;
            for (Track& t : s.tracks) {
                // A stable sort keeps keys of equal time in their given order, which decides the
                // values before and after a jump.
                std::stable_sort(t.keys.begin(), t.keys.end(),
                                 [](const Key& a, const Key& b) { return a.time < b.time; });
                if (!t.keys.empty()) last = std::max(last, t.keys.back().time);
                // The list's current size is the index a new pair would get; a pair seen before
                // keeps its old index. The map spans the whole controller, so tracks in different
                // states and layers that move the same property of the same path share one
                // channel.
                auto [it, added] = index.try_emplace({t.path, t.property}, static_cast<int>(channels_.size()));
                if (added) channels_.push_back({t.path, t.property});
                t.channel = it->second;
            }
            std::stable_sort(s.events.begin(), s.events.end(),
                             [](const Event& a, const Event& b) { return a.time < b.time; });
            // Zero means that no length was given. Tracks ending at 1.5 and 2 seconds make a
            // length of 2; a state without keys stays at 0.
            if (s.length <= 0) s.length = last;
            s.nextIndex = -1;
            if (!s.next.empty()) {
                // Every state of the layer is already in the list, so a state may name one that
                // comes after it, or itself.
                s.nextIndex = layer.Find(s.next);
                if (s.nextIndex < 0)
                    throw ContentError(file + ": " + sp + "/next: no state \"" + s.next + "\" in layer \"" +
                                       layer.name + "\"");
            }
        }
        // A layer without states is let through here, as it has no index to check; FromJson
        // refuses such a layer earlier.
        if (!layer.states.empty() && (layer.defaultState < 0 || layer.defaultState >= int(layer.states.size())))
            throw ContentError(file + ": " + lp + "/default: no such state");
    }
}

namespace {

// Depends on ctx.Fail not returning, since the pointer is dereferenced straight after it.
const nlohmann::json& Need(const nlohmann::json& j, const char* key, LoadContext& ctx, const std::string& path) {
    const nlohmann::json* m = json::Member(j, key);
    if (!m) ctx.Fail(path, std::string("expected \"") + key + "\"");
    return *m;
}

// Catches misspelt optional fields, which would otherwise be ignored and leave the default in
// place. The return inside the lambda only ends the check of one member, not the whole walk.
void CheckKeys(const nlohmann::json& j, std::initializer_list<const char*> allowed, LoadContext& ctx,
               const std::string& path) {
    json::ForEachMember(j, ctx, path, [&](const std::string& key, const nlohmann::json&) {
        for (const char* a : allowed)
            if (key == a) return;
        ctx.Fail(path + "/" + key, "unknown field \"" + key + "\"");
    });
}

AnimatorController::Track ParseTrack(const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
    CheckKeys(j, {"path", "property", "interpolation", "relative", "keys"}, ctx, p);
    AnimatorController::Track t;
    // Without a path the track moves the animator's own object.
    if (const auto* path = json::Member(j, "path")) t.path = json::GetString(*path, ctx, p + "/path");
    const std::string prop = json::GetString(Need(j, "property", ctx, p), ctx, p + "/property");
    if (prop == "position")
        t.property = AnimatorController::Property::Position;
    else if (prop == "rotation")
        t.property = AnimatorController::Property::Rotation;
    else if (prop == "scale")
        t.property = AnimatorController::Property::Scale;
    else
        ctx.Fail(p + "/property", "expected \"position\", \"rotation\" or \"scale\", got \"" + prop + "\"");
    if (const auto* interp = json::Member(j, "interpolation")) {
        const std::string s = json::GetString(*interp, ctx, p + "/interpolation");
        if (s == "linear")
            t.interpolation = AnimatorController::Interpolation::Linear;
        else if (s == "step")
            t.interpolation = AnimatorController::Interpolation::Step;
        else
            ctx.Fail(p + "/interpolation", "expected \"linear\" or \"step\", got \"" + s + "\"");
    }
    if (const auto* rel = json::Member(j, "relative")) t.relative = json::GetBool(*rel, ctx, p + "/relative");
    const auto& keys = Need(j, "keys", ctx, p);
    const size_t n = json::ArraySize(keys, ctx, p + "/keys");
    if (n == 0) ctx.Fail(p + "/keys", "expected at least one key");
    float previous = 0;
    for (size_t i = 0; i < n; ++i) {
        const std::string kp = p + "/keys/" + std::to_string(i);
        auto f = json::GetFloats(json::At(keys, i), 4, ctx, kp);
        if (f[0] < 0) ctx.Fail(kp + "/0", "a key time cannot be negative");
        // Equal times are allowed: keys at 0, 1, 1 and 2 make a linear track jump at 1. The error
        // path ends in /0 because the time is the first number of a key.
        if (i > 0 && f[0] < previous) ctx.Fail(kp + "/0", "key times must not decrease");
        previous = f[0];
        t.keys.push_back({f[0], Vec3(f[1], f[2], f[3])});
    }
    return t;
}

AnimatorController::State ParseState(const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
    CheckKeys(j, {"name", "length", "speed", "loop", "next", "tracks", "events"}, ctx, p);
    AnimatorController::State s;
    s.name = json::GetString(Need(j, "name", ctx, p), ctx, p + "/name");
    if (const auto* v = json::Member(j, "length")) {
        s.length = json::GetFloat(*v, ctx, p + "/length");
        // An explicit 0 passes and has the same effect as leaving the field out: Link takes the
        // last key time.
        if (s.length < 0) ctx.Fail(p + "/length", "a length cannot be negative");
    }
    if (const auto* v = json::Member(j, "speed")) {
        s.speed = json::GetFloat(*v, ctx, p + "/speed");
        if (s.speed < 0) ctx.Fail(p + "/speed", "a speed cannot be negative");
    }
    if (const auto* v = json::Member(j, "loop")) s.loop = json::GetBool(*v, ctx, p + "/loop");
    if (const auto* v = json::Member(j, "next")) s.next = json::GetString(*v, ctx, p + "/next");
    if (s.loop && !s.next.empty()) ctx.Fail(p + "/next", "a looping state never ends, so it cannot have a next state");
    if (const auto* tracks = json::Member(j, "tracks")) {
        const size_t n = json::ArraySize(*tracks, ctx, p + "/tracks");
        for (size_t i = 0; i < n; ++i)
            s.tracks.push_back(ParseTrack(json::At(*tracks, i), ctx, p + "/tracks/" + std::to_string(i)));
    }
    if (const auto* events = json::Member(j, "events")) {
        const size_t n = json::ArraySize(*events, ctx, p + "/events");
        // Events may be listed in any order, as Link sorts them by time.
        for (size_t i = 0; i < n; ++i) {
            const std::string ep = p + "/events/" + std::to_string(i);
            const auto& e = json::At(*events, i);
            CheckKeys(e, {"time", "message"}, ctx, ep);
            AnimatorController::Event ev;
            ev.time = json::GetFloat(Need(e, "time", ctx, ep), ctx, ep + "/time");
            ev.message = json::GetString(Need(e, "message", ctx, ep), ctx, ep + "/message");
            s.events.push_back(std::move(ev));
        }
    }
    return s;
}

}  // namespace

std::unique_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& doc, const std::string& file) {
    LoadContext ctx(file, nullptr);
    if (!doc.is_object()) ctx.Fail("", "expected an object with \"layers\", got " + json::Describe(doc));
    CheckKeys(doc, {"layers"}, ctx, "");
    auto c = std::make_unique<AnimatorController>();
    const auto& layers = Need(doc, "layers", ctx, "");
    const size_t n = json::ArraySize(layers, ctx, "/layers");
    if (n == 0) ctx.Fail("/layers", "expected at least one layer");
    for (size_t li = 0; li < n; ++li) {
        const std::string lp = "/layers/" + std::to_string(li);
        const auto& lj = json::At(layers, li);
        CheckKeys(lj, {"name", "default", "states"}, ctx, lp);
        Layer layer;
        // The index stands in for a missing name, so Link's messages can still tell which layer
        // they mean.
        layer.name = "Layer " + std::to_string(li);
        if (const auto* v = json::Member(lj, "name")) layer.name = json::GetString(*v, ctx, lp + "/name");
        const auto& states = Need(lj, "states", ctx, lp);
        const size_t ns = json::ArraySize(states, ctx, lp + "/states");
        if (ns == 0) ctx.Fail(lp + "/states", "expected at least one state");
        for (size_t si = 0; si < ns; ++si)
            layer.states.push_back(ParseState(json::At(states, si), ctx, lp + "/states/" + std::to_string(si)));
        // Has to follow the states, because the name is looked up among those just parsed. Without
        // the field, the first state is the default.
        if (const auto* v = json::Member(lj, "default")) {
            const std::string d = json::GetString(*v, ctx, lp + "/default");
            layer.defaultState = layer.Find(d);
            if (layer.defaultState < 0) ctx.Fail(lp + "/default", "no state \"" + d + "\" in this layer");
        }
        c->layers.push_back(std::move(layer));
    }
    // Runs once all layers are in, so the channel numbers cover the whole controller before anyone
    // receives it.
    c->Link(file);
    return c;
}

void AnimatorController::RegisterKind(TypeRegistry& types) {
    types.AddAssetKind({"animator", "anim", ".json", [](Content& content, const std::string& path, const std::string&) {
                            return std::unique_ptr<Asset>(AnimatorController::FromJson(*content.ReadJson(path), path));
                        }});
}

}  // namespace cw
