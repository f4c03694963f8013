#pragma once
#include <string>

#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace Vell {

// An editable line of text. Pressing it gives it focus; typed text goes in
// at the caret (counted in UTF-16 code units); enter on a single line, or a
// press elsewhere, ends the edit.
class InputField : public Cloneable<InputField, Selectable>,
                   public IPointerClickHandler,
                   public ITextInputHandler,
                   public IKeyHandler {
public:
    enum class ContentType { Standard = 0, IntegerNumber = 2, DecimalNumber = 3, Password = 7 };
    enum class LineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };

    InputField() = default;
    InputField(const InputField& other);

    Ref<UI::Text> textComponent;
    Ref<Graphic> placeholder;
    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    // In UTF-16 code units; 0 is no limit.
    int characterLimit = 0;

    ListenerList<const std::string&> onValueChanged;
    ListenerList<const std::string&> onEndEdit;
    ListenerList<const std::string&> onSubmit;

    const std::string& text() const { return text_; }
    void text(const std::string& value) { SetText(value, true); }
    void SetTextWithoutNotify(const std::string& value) { SetText(value, false); }

    bool isFocused() const { return focused_; }
    int caretPosition() const { return caret_; }
    void caretPosition(int value);
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(const std::string& utf8) override;
    void OnKey(KeyCode key) override;
    void Remap(const RefRemap& remap) override;

protected:
    void OnEnable() override { UpdateLabel(); }
    void OnDisable() override;

private:
    void SetText(const std::string& value, bool notify);
    void Insert(std::u16string_view units);
    bool Accepts(char16_t unit, int position, const std::u16string& current) const;
    void UpdateLabel();

    std::string text_;
    int caret_ = 0;
    bool focused_ = false;
    std::string textBeforeEdit_;
};

}  // namespace Vell
