#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "Vell/Async/Routine.h"
#include "Vell/Core/Component.h"
#include "Vell/UI/Text.h"

namespace Oru::Core::UI::Components {

// Shows a label's text one visible character at a time. Rich-text tags are
// copied whole and closed at every step; "[speed=x]" tags change the wait
// from there on and are never shown.
class Typewriter : public Vell::Cloneable<Typewriter> {
public:
    Typewriter() = default;
    Typewriter(const Typewriter&) = default;

    // Set until the typing ends or is skipped, also when the routine was stopped with its object.
    bool IsSkippable() const { return static_cast<bool>(_coroutine); }
    bool IgnoreTimeScale() const { return _ignoreTimeScale; }
    void IgnoreTimeScale(bool value) { _ignoreTimeScale = value; }

    void Init();
    void SetText(std::string content, float speed, std::function<void()> onComplete = {});
    void SkipTyping();
    static std::string RemoveSpeedTag(const std::string& content);

    float _defaultSpeed = 0.05f;
    bool _ignoreTimeScale = true;

protected:
    void Awake() override { Init(); }

private:
    static Vell::Routine Typing(Vell::Ref<Typewriter> self, std::u16string text);
    void Show(bool closeTag, const std::u16string& openTag);

    static const std::array<std::u16string_view, 2> _markupTags;
    static const std::array<std::u16string_view, 4> _markupCloseTags;

    Vell::Ref<Vell::UI::Text> _text;
    std::u16string _currentContent;
    std::string _finalContent;
    Vell::RoutineHandle _coroutine;
    std::function<void()> _onComplete;
};

namespace TypewriterExtension {
void SetTypingText(const Vell::Ref<Vell::UI::Text>& text, std::string content, float speed,
                   std::function<void()> onComplete);
bool IsSkippable(const Vell::Ref<Vell::UI::Text>& text);
void SkipTyping(const Vell::Ref<Vell::UI::Text>& text);
}  // namespace TypewriterExtension

}  // namespace Oru::Core::UI::Components
