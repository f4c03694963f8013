#pragma once
#include <cstdint>
#include <vector>

#include "Vell/UI/Image.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/VertexHelper.h"

namespace App::Runtime::Common {

// Mirrors its graphic's mesh: the image is squeezed into the first half (or
// quarter) of its rectangle and a reflected copy fills the rest, so a
// symmetric frame needs only half its art. Tiled images instead flip every
// other tile through their texture coordinates.
class UIMirror : public Vell::Cloneable<UIMirror>, public Vell::IMeshModifier {
public:
    enum class MirrorType : std::int32_t { Horizontal = 0, Vertical = 1, Quarter = 2 };

    MirrorType mirrorType() const { return m_MirrorType; }
    void mirrorType(MirrorType type);
    bool isReversed() const { return m_IsReversed; }
    void isReversed(bool reversed);
    Vell::RectTransform* rectTransform();

    // Sizes the rectangle to the sprite doubled along the mirrored axes.
    void SetNativeSize();
    void ModifyMesh(Vell::VertexHelper& vh) override;

    MirrorType m_MirrorType = MirrorType::Horizontal;
    bool m_IsReversed = false;

private:
    void SimpleMirror(std::vector<Vell::UIVertex>& verts, const Vell::Rect& r) const;
    // The reflected copies of what the squeeze left.
    void AppendMirrors(std::vector<Vell::UIVertex>& verts, const Vell::Rect& r) const;
    void SlicedMirror(std::vector<Vell::UIVertex>& verts, const Vell::Image& image,
                      const Vell::Rect& r) const;
    void TiledMirror(std::vector<Vell::UIVertex>& verts, const Vell::Image& image, const Vell::Rect& r) const;
    void MirrorVerts(std::vector<Vell::UIVertex>& verts, int count, const Vell::Rect& r, bool horizontal,
                     bool allowReverse) const;
    void SetDirty();

    Vell::RectTransform* m_RectTransform = nullptr;
};

}  // namespace App::Runtime::Common
