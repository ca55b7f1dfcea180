// The controls panel: a row for each key the player may move, whose button asks for the key to
// play its part and whose label names the key playing it now. A choice waits for the next key;
// a reserved key (Esc), a click or the panel closing gives it up. Keys trade places (see Input's
// key map): a row whose key a choice took shows its new key in tradedColor for a moment. The map
// is kept in the store.
#pragma once

#include <string>
#include <vector>

#include "platform/content/ReflectFwd.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"

namespace cw {

class Text;
class UIImage;

struct QV_KeyBindingRow {
    std::string key;  // the part, by the name of its own key ("w")
    Ref<Text> label;
    Ref<UIImage> image;  // optional: the button, in waitingColor while its key is chosen

    static void Reflect(TypeBuilder<QV_KeyBindingRow>& t);
};

class QV_KeyBindings : public Component {
public:
    std::vector<QV_KeyBindingRow> rows;
    std::string waitingText = "PRESS A KEY";
    Color waitingColor{0.85f, 0.45f, 0.08f, 1};
    Color tradedColor{0.2f, 0.5f, 0.85f, 1};
    float tradedSeconds = 1.5f;  // of real time: the pause menu stops the game's clock
    // Keys no part may move to, which give a choice up instead: Esc and Enter, say, which have
    // to keep backing out of and clicking in the menus.
    std::vector<std::string> reservedKeys{"escape"};

    void Open() { gameObject().SetActive(true); }
    void Close() { gameObject().SetActive(false); }
    void Rebind(const std::string& key);
    void ResetAll();
    // The part whose key is being chosen; empty when none is.
    const std::string& choosing() const { return choosing_; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<QV_KeyBindings>& t);

private:
    void StopChoosing();
    void ShowKeys();
    struct Shown {
        Color color;            // the row's image as the panel has it
        float tradedUntil = 0;  // unscaled time
    };
    std::vector<Shown> shown_;  // one for each row
    std::string choosing_;
    int ticket_ = 0;
    long askedInFrame_ = 0;
};

}  // namespace cw
