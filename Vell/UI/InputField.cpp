#include "Vell/UI/InputField.h"

#include <algorithm>

#include "Vell/Core/Text/Utf16.h"
#include "Vell/UI/Clipboard.h"
#include "Vell/UI/EventSystem.h"

namespace Vell {

InputField::InputField(const InputField& other)
    : Cloneable<InputField, Selectable>(other),
      IPointerClickHandler(other),
      ITextInputHandler(other),
      IKeyHandler(other),
      textComponent(other.textComponent),
      placeholder(other.placeholder),
      contentType(other.contentType),
      lineType(other.lineType),
      characterLimit(other.characterLimit),
      text_(other.text_) {}

void InputField::Remap(const RefRemap& remap) {
    Selectable::Remap(remap);
    remap(textComponent);
    remap(placeholder);
}

void InputField::caretPosition(int value) {
    caret_ = std::clamp(value, 0, Vell::Text::Utf16Length(text_));
}

void InputField::SetText(const std::string& value, bool notify) {
    std::u16string units = Vell::Text::ToUtf16(value);
    if (lineType == LineType::SingleLine)
        std::erase_if(units, [](char16_t u) { return u == u'\n' || u == u'\r'; });
    if (characterLimit > 0 && static_cast<int>(units.size()) > characterLimit) {
        units.resize(static_cast<std::size_t>(characterLimit));
        // A cut through a surrogate pair drops its lone half.
        if (!units.empty() && units.back() >= 0xD800 && units.back() <= 0xDBFF) units.pop_back();
    }
    std::string next = Vell::Text::ToUtf8(units);
    caret_ = std::min(caret_, static_cast<int>(units.size()));
    if (next == text_) return;
    text_ = std::move(next);
    UpdateLabel();
    if (notify) onValueChanged.Invoke(text_);
}

bool InputField::Accepts(char16_t u, int position, const std::u16string& current) const {
    switch (contentType) {
        case ContentType::IntegerNumber:
            return (u >= u'0' && u <= u'9') ||
                   (u == u'-' && position == 0 && current.find(u'-') == std::u16string::npos);
        case ContentType::DecimalNumber:
            if (u >= u'0' && u <= u'9') return true;
            if (u == u'-') return position == 0 && current.find(u'-') == std::u16string::npos;
            return u == u'.' && current.find(u'.') == std::u16string::npos;
        default:
            return true;
    }
}

void InputField::Insert(std::u16string_view input) {
    std::u16string units = Vell::Text::ToUtf16(text_);
    caret_ = std::clamp(caret_, 0, static_cast<int>(units.size()));
    bool changed = false;
    for (char16_t u : input) {
        if ((u == u'\n' || u == u'\r') && lineType != LineType::MultiLineNewline) continue;
        if (characterLimit > 0 && static_cast<int>(units.size()) >= characterLimit) break;
        if (!Accepts(u, caret_, units)) continue;
        units.insert(units.begin() + caret_, u);
        ++caret_;
        changed = true;
    }
    if (!changed) return;
    if (!units.empty() && caret_ > 0 && units[static_cast<std::size_t>(caret_) - 1] >= 0xD800 &&
        units[static_cast<std::size_t>(caret_) - 1] <= 0xDBFF) {
        // The limit cut a pair: keep text valid.
        units.erase(units.begin() + caret_ - 1);
        --caret_;
    }
    text_ = Vell::Text::ToUtf8(units);
    UpdateLabel();
    onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || focused_) return;
    focused_ = true;
    textBeforeEdit_ = text_;
    caret_ = Vell::Text::Utf16Length(text_);
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}
void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}
void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::OnTextInput(const std::string& utf8) {
    if (!focused_) return;
    Insert(Vell::Text::ToUtf16(utf8));
}

void InputField::OnKey(KeyCode key) {
    if (!focused_) return;
    std::u16string units = Vell::Text::ToUtf16(text_);
    const int n = static_cast<int>(units.size());
    caret_ = std::clamp(caret_, 0, n);
    auto isLow = [&](int i) {
        return i >= 0 && i < n && units[static_cast<std::size_t>(i)] >= 0xDC00 &&
               units[static_cast<std::size_t>(i)] <= 0xDFFF;
    };
    switch (key) {
        case KeyCode::Backspace: {
            if (caret_ == 0) return;
            const int count = isLow(caret_ - 1) && caret_ >= 2 ? 2 : 1;
            units.erase(static_cast<std::size_t>(caret_ - count), static_cast<std::size_t>(count));
            caret_ -= count;
            text_ = Vell::Text::ToUtf8(units);
            UpdateLabel();
            onValueChanged.Invoke(text_);
            return;
        }
        case KeyCode::Delete: {
            if (caret_ >= n) return;
            const int count = isLow(caret_ + 1) ? 2 : 1;
            units.erase(static_cast<std::size_t>(caret_), static_cast<std::size_t>(count));
            text_ = Vell::Text::ToUtf8(units);
            UpdateLabel();
            onValueChanged.Invoke(text_);
            return;
        }
        case KeyCode::LeftArrow:
            if (caret_ > 0) caret_ -= isLow(caret_ - 1) && caret_ >= 2 ? 2 : 1;
            return;
        case KeyCode::RightArrow:
            if (caret_ < n) caret_ += isLow(caret_ + 1) ? 2 : 1;
            return;
        case KeyCode::Home:
            caret_ = 0;
            return;
        case KeyCode::End:
            caret_ = n;
            return;
        case KeyCode::Return:
        case KeyCode::KeypadEnter:
            if (lineType == LineType::MultiLineNewline) {
                Insert(u"\n");
                return;
            }
            onSubmit.Invoke(text_);
            DeactivateInputField();
            if (EventSystem* es = EventSystem::current();
                es && es->currentSelectedGameObject() == gameObject())
                es->SetSelectedGameObject({});
            return;
        case KeyCode::Escape:
            // Escape drops the edit and restores the text it began with.
            SetText(textBeforeEdit_, true);
            DeactivateInputField();
            return;
        case KeyCode::Copy:
            if (contentType != ContentType::Password) Clipboard::systemCopyBuffer(text_);
            return;
        case KeyCode::Cut:
            if (contentType == ContentType::Password) return;
            Clipboard::systemCopyBuffer(text_);
            caret_ = 0;
            SetText("", true);
            return;
        case KeyCode::Paste:
            Insert(Vell::Text::ToUtf16(Clipboard::systemCopyBuffer()));
            return;
        case KeyCode::SelectAll:
        case KeyCode::Tab:
            return;
    }
}

void InputField::UpdateLabel() {
    if (textComponent.IsAlive()) {
        if (contentType == ContentType::Password)
            textComponent->text(std::string(static_cast<std::size_t>(Vell::Text::Utf16Length(text_)), '*'));
        else
            textComponent->text(text_);
    }
    if (placeholder.IsAlive()) placeholder->enabled(text_.empty());
}

}  // namespace Vell
