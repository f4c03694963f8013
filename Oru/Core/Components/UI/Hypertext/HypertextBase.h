#pragma once
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Oru/Core/Components/UI/Hypertext/ObjectPool.h"
#include "Vell/Math/Rect.h"
#include "Vell/UI/Canvas.h"
#include "Vell/UI/EventData.h"
#include "Vell/UI/Text.h"
#include "Vell/UI/VertexHelper.h"

namespace Oru::Core::Components::UI::Hypertext {

// A text label whose links are recoloured and clickable; the subclass says
// where the links of the current text are.
class HypertextBase : public Vell::UI::Text, public Vell::IPointerClickHandler {
public:
    using LinkCallback = std::function<void(const std::string&)>;

    struct Span {
        int StartIndex = 0;
        int Length = 0;
        Vell::Color Color;
        LinkCallback Callback;
        std::vector<Vell::Rect> BoundingBoxes;
    };

    HypertextBase() = default;
    HypertextBase(const HypertextBase& other) : Vell::UI::Text(other), Vell::IPointerClickHandler(other) {}

    virtual void RemoveListeners() { _spans.clear(); }
    Vell::Canvas* RootCanvas() const;
    const std::vector<Span>& Spans() const { return _spans; }
    void OnPointerClick(Vell::PointerEventData& e) override;

    static constexpr int _CHAR_VERTS = 6;
    static constexpr char16_t _TAB = u'\t';
    static constexpr char16_t _LINE_FEED = u'\n';
    static constexpr char16_t _SPACE = u' ';
    static constexpr char16_t _LESSER_THAN = u'<';
    static constexpr char16_t _GREATER_THAN = u'>';
    // The generator may emit no quad for these.
    static constexpr std::array<char16_t, 3> _invisibleChars = {_SPACE, _TAB, _LINE_FEED};
    // Lists lent to mesh builds, one pool for the class.
    static inline ObjectPool<std::shared_ptr<std::vector<Vell::UIVertex>>> VerticesPool{
        {}, [](std::shared_ptr<std::vector<Vell::UIVertex>>& list) { list->clear(); }};

protected:
    // Registers one link of the current text (during AddListeners).
    void OnClick(int startIndex, int length, Vell::Color color, LinkCallback onClick) const;
    virtual void AddListeners() const = 0;
    void OnPopulateMesh(Vell::VertexHelper& toFill) const override;

private:
    void GenerateVisibleCharIndexMap(bool verticesReduced, const std::u16string& text) const;
    void GenerateHrefBoundingBoxes(std::vector<Vell::UIVertex>& vertices) const;
    static std::vector<Vell::Rect> CalculateLineBoundingBoxes(const std::vector<Vell::Rect>& charBoxes);
    static Vell::Rect CalculateAABB(const std::vector<Vell::Rect>& boxes, std::size_t from, std::size_t to);

    // Rebuilt at every mesh build, which the engine runs on a const label.
    mutable std::vector<Span> _spans;
    mutable std::vector<int> _visibleCharIndexMap;
    mutable Vell::Canvas* _rootCanvas = nullptr;
};

// Links are the matches of registered patterns.
class RegexHypertext : public Vell::Cloneable<RegexHypertext, HypertextBase> {
public:
    struct Entry {
        std::string RegexPattern;
        Vell::Color Color;
        LinkCallback Callback;
    };
    RegexHypertext() = default;
    RegexHypertext(const RegexHypertext& other) : Vell::Cloneable<RegexHypertext, HypertextBase>(other) {}

    void OnClick(const std::string& regexPattern, LinkCallback onClick) {
        OnClick(regexPattern, color(), std::move(onClick));
    }
    void OnClick(const std::string& regexPattern, Vell::Color color, LinkCallback onClick);
    void RemoveListeners() override {
        HypertextBase::RemoveListeners();
        _entries.clear();
    }

protected:
    void AddListeners() const override;

private:
    std::vector<Entry> _entries;
};

// Links are the colour tag pairs of the text, in the colours they name.
class ColorTagHypertext : public Vell::Cloneable<ColorTagHypertext, HypertextBase> {
public:
    ColorTagHypertext() = default;
    ColorTagHypertext(const ColorTagHypertext& other)
        : Vell::Cloneable<ColorTagHypertext, HypertextBase>(other) {}

    void OnClick(LinkCallback onClick) {
        if (onClick) _actions.push_back(std::move(onClick));
    }
    void RemoveListeners() override {
        HypertextBase::RemoveListeners();
        _actions.clear();
    }

protected:
    void AddListeners() const override;

private:
    static constexpr const char* _REGEX_COLOR_TAG = "<color.*?>(.*?)</color>";
    static constexpr const char* _REGEX_COLOR_VALUE = "(?<=<color=)(\\S*?)(?=>)";

    std::vector<LinkCallback> _actions;
};

}  // namespace Oru::Core::Components::UI::Hypertext
