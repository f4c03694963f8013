#pragma once
#include <string>
#include <vector>

#include "Vell/Assets/Sprite.h"
#include "Vell/Core/GameObject.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace Vell {

// A choice among options, shown by a caption. Pressing it opens the list,
// drawn below it above everything else as one button per option ("Dropdown
// List/Item <i>"); pressing an option, or Select, picks it and closes the list.
class Dropdown : public Cloneable<Dropdown, Selectable>, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        Ref<Sprite> image;
    };

    Dropdown() = default;
    Dropdown(const Dropdown& other)
        : Cloneable<Dropdown, Selectable>(other),
          IPointerClickHandler(other),
          captionText(other.captionText),
          captionImage(other.captionImage),
          options(other.options),
          value_(other.value_) {}

    Ref<UI::Text> captionText;
    Ref<Image> captionImage;
    std::vector<OptionData> options;
    ListenerList<int> onValueChanged;

    int value() const { return value_; }
    void value(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    void RefreshShownValue();

    bool isExpanded() const { return expanded_; }
    void Show();
    void Hide();
    // Picks an option of the open list and closes it.
    void Select(int index);

    void OnPointerClick(PointerEventData& e) override;
    void Remap(const RefRemap& remap) override {
        Selectable::Remap(remap);
        remap(captionText);
        remap(captionImage);
    }

private:
    void Set(int v, bool notify);
    void BuildList();
    int value_ = 0;
    bool expanded_ = false;
    // The open list; made at each opening, never copied with the dropdown.
    Ref<GameObject> list_;
};

}  // namespace Vell
