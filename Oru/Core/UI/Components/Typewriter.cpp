/*
 * Types a text into a label step by step. SetText prepares the final text without speed tags,
 * stops a running routine and starts Typing, which collects characters and whole tags in
 * _currentContent and lets Show write them to the label. Typing that runs to its end and
 * SkipTyping both clear the routine handle and then call the completion callback. The work is done
 * in UTF-16, so indexes count code units, not bytes. The TypewriterExtension functions reach the
 * component through the label's game object.
 */
#include "Oru/Core/UI/Components/Typewriter.h"

#include <array>

#include "Oru/Core/Extensions/GameObjectExtension.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Text/Utf16.h"
#include "Vell/Lang/NumberParse.h"

namespace Oru::Core::UI::Components {
namespace {

// Near the end of the text compare sees fewer characters and simply does not match; i itself must
// not exceed the size, or compare throws.
bool At(const std::u16string& s, std::size_t i, std::u16string_view what) {
    return s.compare(i, what.size(), what) == 0;
}

// From i (exclusive of `from` characters) up to, not including, the next `end`.
std::u16string RunUntil(const std::u16string& s, std::size_t from, char16_t end) {
    // Without a closing character the run reaches to the end of the text.
    const std::size_t close = s.find(end, from);
    return s.substr(from, close == std::u16string::npos ? std::u16string::npos : close - from);
}

bool ReadsAsNumber(const std::u16string& value, float& out) {
    return Vell::Lang::NumberParse::TryParseSingle(Vell::Text::ToUtf8(value), out);
}

}  // namespace

const std::array<std::u16string_view, 2> Typewriter::_markupTags = {u"b", u"i"};
const std::array<std::u16string_view, 4> Typewriter::_markupCloseTags = {u"b", u"i", u"size", u"color"};

// SetText calls this too, so it also works before Awake has run.
void Typewriter::Init() {
    if (!_text.IsAlive()) _text = GetComponent<Vell::UI::Text>();
}

std::string Typewriter::RemoveSpeedTag(const std::string& content) {
    const std::u16string s = Vell::Text::ToUtf16(content);
    std::u16string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // The prefix has seven characters, so index i + 6 must exist. "Hi[speed=0.1] you" becomes
        // "Hi you".
        if (i + 6 < s.size() && s[i] == u'[' && At(s, i, u"[speed=")) {
            const std::size_t close = s.find(u']', i);
            // An unclosed speed tag swallows the rest of the text, and Typing ends at the same
            // point.
            if (close == std::u16string::npos) break;
            i = close;
            continue;
        }
        out.push_back(s[i]);
    }
    return Vell::Text::ToUtf8(out);
}

void Typewriter::SetText(std::string content, float speed, std::function<void()> onComplete) {
    Init();
    // Written as a negation so that NaN, like zero and negative values, selects the default. The
    // speed used becomes the default for later calls. It is a wait per character, so larger is
    // slower.
    if (!(speed > 0.0f)) speed = _defaultSpeed;
    _defaultSpeed = speed;
    _onComplete = std::move(onComplete);
    _finalContent = RemoveSpeedTag(content);
    if (_text.IsAlive()) _text->text("");
    // Two running routines would both write to _currentContent. The stopped text's callback has
    // already been replaced and is not called.
    if (_coroutine) _coroutine.Stop();
    _coroutine = StartRoutine(Typing(SelfAs<Typewriter>(), Vell::Text::ToUtf16(content)));
}

void Typewriter::SkipTyping() {
    if (_coroutine) _coroutine.Stop();
    // Cleared before the callback, so IsSkippable already answers false inside it.
    _coroutine = {};
    if (_text.IsAlive()) _text->text(_finalContent);
    if (_onComplete) _onComplete();
}

void Typewriter::Show(bool closeTag, const std::u16string& openTag) {
    if (!_text.IsAlive()) return;
    std::u16string shown = _currentContent;
    // The closing tag goes into the shown copy only. Within "<b>Hi</b>", after the H the label
    // gets "<b>H</b>" while _currentContent stays "<b>H", ready for the next letter.
    if (closeTag) shown += u"</" + openTag + u">";
    _text->text(Vell::Text::ToUtf8(shown));
}

Vell::Routine Typewriter::Typing(Vell::Ref<Typewriter> self, std::u16string text) {
    self->_currentContent.clear();
    float speed = self->_defaultSpeed;
    std::u16string openTag;
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (text[i] == u'[' && i + 6 < n && At(text, i, u"[speed=")) {
            const std::u16string value = RunUntil(text, i + 7, u']');
            float parsed = 0.0f;
            // An unreadable value selects this fixed wait, not _defaultSpeed.
            speed = ReadsAsNumber(value, parsed) ? parsed : 0.05f;
            // For "[speed=0.1]" this adds 3 + 7 and lands on the closing bracket; the loop's own
            // increment steps past it.
            i += value.size() + 7;
            continue;
        }
        if (text[i] == u'[') {
            const std::size_t close = text.find(u']', i);
            // Other bracketed runs are kept, brackets included, and copied in one go; an unclosed
            // one runs to the end.
            const std::size_t length = close == std::u16string::npos ? n - i : close - i + 1;
            self->_currentContent += text.substr(i, length);
            i += length - 1;
            continue;
        }
        bool tagSeen = false;
        for (std::u16string_view t : _markupTags) {
            if (text[i] == u'<' && i + t.size() + 1 < n && At(text, i, u"<" + std::u16string(t) + u">")) {
                self->_currentContent += u"<" + std::u16string(t) + u">";
                openTag = std::u16string(t);
                // Leaves i on the '>', so the tests below, which look for '<', do not match.
                i += t.size() + 1;
                tagSeen = true;
                break;
            }
        }
        // The length test comes first to keep text[i + 14] in range.
        if (text[i] == u'<' && i + 14 < n && At(text, i, u"<color=#") && text[i + 14] == u'>') {
            self->_currentContent += text.substr(i, 14);
            openTag = u"color";
            i += 13;
            tagSeen = true;
        }
        if (text[i] == u'<' && i + 5 < n && At(text, i, u"<size=")) {
            const std::u16string value = RunUntil(text, i + 6, u'>');
            float parsed = 0.0f;
            // If the value is not a number, i stays put and the '<' is typed like an ordinary
            // character.
            if (ReadsAsNumber(value, parsed)) {
                self->_currentContent += u"<size=" + value + u">";
                openTag = u"size";
                i += value.size() + 6;
                tagSeen = true;
            }
        }
        bool closed = false;
        for (std::u16string_view t : _markupCloseTags) {
            if (text[i] == u'<' && i + t.size() + 2 < n && At(text, i, u"</" + std::u16string(t) + u">")) {
                self->_currentContent += u"</" + std::u16string(t) + u">";
                // The text now contains its own closing tag, so Show must not add another.
                openTag.clear();
                i += t.size() + 2;
                closed = true;
                break;
            }
        }
        // Tags cost no wait; they reach the label together with the next typed character.
        if (closed || tagSeen) continue;
        self->_currentContent.push_back(text[i]);
        self->Show(!openTag.empty(), openTag);
        if (self->_ignoreTimeScale)
            co_await Vell::DelayRealtime(speed);
        else
            co_await Vell::Delay(speed);
    }
    self->_coroutine = {};
    if (self->_onComplete) self->_onComplete();
}

namespace TypewriterExtension {

namespace {
// Adds a Typewriter on first use. The label is dereferenced here, so it must be alive.
Vell::Ref<Typewriter> Of(const Vell::Ref<Vell::UI::Text>& text) {
    return Oru::Core::Extensions::GameObjectExtension::GetOrAddComponent<Typewriter>(text->gameObject());
}
}  // namespace

void SetTypingText(const Vell::Ref<Vell::UI::Text>& text, std::string content, float speed,
                   std::function<void()> onComplete) {
    Of(text)->SetText(std::move(content), speed, std::move(onComplete));
}
bool IsSkippable(const Vell::Ref<Vell::UI::Text>& text) {
    return Of(text)->IsSkippable();
}
void SkipTyping(const Vell::Ref<Vell::UI::Text>& text) {
    Of(text)->SkipTyping();
}

}  // namespace TypewriterExtension

}  // namespace Oru::Core::UI::Components
