#pragma once

#include <string>
#include <vector>

#include "host/content/ContentCheck.h"
#include "host/core/Component.h"
#include "host/core/Ref.h"

namespace host {
class Text;
}

namespace game {

/// The big announcement on screen: a word of praise, a wave number or any text, popped in and
/// hidden again after a delay.
class ScreenWords : public host::Component {
    RW_COMPONENT(ScreenWords)
public:
    static void Describe(host::TypeBuilder& t);

    /// A random word of praise, hidden after 1 s.
    void ShowPositive();
    /// `text`, hidden `hideDelay` seconds after the show starts.
    void ShowCustom(const std::string& text, float hideDelay);
    /// "WAVE " and `num`, hidden after 1 s.
    void ShowWave(int num);
    void Hide();

private:
    void CheckContent(host::ContentCheck& check) const;
    void Show(const std::string& text, float showDuration, float hideDelay);

    std::vector<std::string> _positiveWords;
    std::vector<std::string> _negativeWords;
    host::Ref<host::Text> _textMesh;
};

}  // namespace game
