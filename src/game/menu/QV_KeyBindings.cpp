/*
 * Runs one key choice at a time and redraws the rows from the input's key map. Rebind opens a
 * capture and keeps its ticket; Update polls that ticket until a key arrives, a click gives up or
 * another capture replaces it. A nonzero ticket_ marks an open choice, and StopChoosing clears it
 * together with choosing_.
 */
#include "game/menu/QV_KeyBindings.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/KeyMapStore.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

namespace cw {

void QV_KeyBindings::Rebind(const std::string& key) {
    if (key.empty()) return;
    ticket_ = Input::Of(engine()).CaptureNextKey();
    choosing_ = key;
    askedInFrame_ = engine().timeState().frameCount;
}

void QV_KeyBindings::ResetAll() {
    Input& in = Input::Of(engine());
    // Cancel first: StopChoosing zeroes the ticket needed here.
    if (ticket_) in.CancelKeyCapture(ticket_);
    StopChoosing();
    in.ClearKeyMap();
    KeyMapStore::Save(in, PrefStore::Of(engine()));
}

void QV_KeyBindings::StopChoosing() {
    ticket_ = 0;
    choosing_.clear();
}

void QV_KeyBindings::Awake() {
    // Colours are taken before ShowKeys first paints over them, one entry per row in row order.
    for (const QV_KeyBindingRow& row : rows) shown_.push_back({row.image ? row.image->color : waitingColor});
}

void QV_KeyBindings::OnEnable() { ShowKeys(); }

void QV_KeyBindings::Update() {
    Input& in = Input::Of(engine());
    if (ticket_ && !in.KeyCaptureOpen(ticket_)) StopChoosing();  // something else asked for a key
    if (ticket_) {
        if (const std::string key = in.TakeCapturedKey(ticket_); !key.empty()) {
            if (std::find(reservedKeys.begin(), reservedKeys.end(), key) == reservedKeys.end()) {
                // Noted before the remap, which may move other rows' keys. If "w" takes the key
                // "s" had, the "s" row differs afterwards and is marked; the chosen row is
                // skipped.
                std::vector<std::string> before;
                for (const QV_KeyBindingRow& row : rows) before.push_back(in.KeyFor(row.key));
                in.RemapKey(choosing_, key);
                KeyMapStore::Save(in, PrefStore::Of(engine()));
                const float until = engine().timeState().unscaledTime + tradedSeconds;
                for (size_t i = 0; i < rows.size() && i < shown_.size(); ++i)
                    if (rows[i].key != choosing_ && in.KeyFor(rows[i].key) != before[i]) shown_[i].tradedUntil = until;
            }
            StopChoosing();
        } else if (in.pointer().pressed && engine().timeState().frameCount > askedInFrame_) {
            in.CancelKeyCapture(ticket_);
            StopChoosing();
        }
    }
    ShowKeys();
}

void QV_KeyBindings::ShowKeys() {
    const Input& in = Input::Of(engine());
    const float now = engine().timeState().unscaledTime;
    for (size_t i = 0; i < rows.size(); ++i) {
        const QV_KeyBindingRow& row = rows[i];
        const bool waiting = row.key == choosing_;
        if (UIImage* image = row.image.get(); image && i < shown_.size())
            image->color = waiting ? waitingColor : now < shown_[i].tradedUntil ? tradedColor : shown_[i].color;
        Text* t = row.label.get();
        if (!t) continue;
        std::string line = waiting ? waitingText : in.KeyLabel(row.key);
        if (t->text != line) t->text = std::move(line);
    }
}

void QV_KeyBindings::OnDisable() {
    if (ticket_) Input::Of(engine()).CancelKeyCapture(ticket_);
    StopChoosing();
}

}  // namespace cw
