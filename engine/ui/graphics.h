#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/render/device.h"
#include "engine/render/sprite.h"
#include "engine/render/text/text_layout.h"

namespace hm::ui {

// Something an interface draws in its object's rectangle. `rect` and the pass are in screen pixels;
// `scale` is canvas units to pixels; `tint` carries canvas-group alpha and selectable colours.
class Graphic : public Behaviour {
  public:
    glm::vec4 color{1.0f};
    // Whether the pointer can hit it.
    bool raycastTarget = true;

    virtual void build(render::DrawPass& pass, glm::vec4 rect, float scale, glm::vec4 tint) = 0;

    template <class T>
    static void reflectGraphic(TypeBuilder<T>& t) {
        t.field("color", static_cast<glm::vec4 T::*>(&Graphic::color));
        t.field("raycastTarget", static_cast<bool T::*>(&Graphic::raycastTarget));
    }
};

enum class FillMethod { None = 0, Horizontal = 1, Radial360 = 2 };

// A sprite (or a plain colour without one) stretched over the rectangle, optionally partly filled:
// horizontally from the left (origin 0) or right (origin 1), or radially clockwise from the top.
class UIImage : public Graphic {
    HM_TYPE(UIImage)

    std::shared_ptr<const render::Sprite> sprite;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;
    int fillOrigin = 0;

    // Sizes the rectangle to the sprite's pixels (one canvas unit each).
    void setNativeSize();
    void build(render::DrawPass& pass, glm::vec4 rect, float scale, glm::vec4 tint) override;

    static void reflect(TypeBuilder<UIImage>& t);
};

// A texture shown as is, or a camera's render texture.
class UIRawImage : public Graphic {
    HM_TYPE(UIRawImage)

    std::shared_ptr<const render::Texture> texture;
    std::shared_ptr<render::RenderTexture> renderTexture;
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height

    void build(render::DrawPass& pass, glm::vec4 rect, float scale, glm::vec4 tint) override;

    static void reflect(TypeBuilder<UIRawImage>& t);
};

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// UTF-8 text laid out in the rectangle with the default font.
class UIText : public Graphic {
    HM_TYPE(UIText)

    std::string text;
    // The font the text is drawn in; none: the game's font (render::defaultFont).
    std::shared_ptr<render::Font> font;
    int fontSize = 16;
    bool bold = false;
    bool italic = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    bool wrap = true;
    // Glyphs drawn, from the start (-1: all); the layout stays that of the whole text, so revealing
    // text letter by letter never reflows it.
    int maxVisibleCharacters = -1;
    // Colour tags: "<color=#RRGGBB>", "<color=#RRGGBBAA>" or "<color=red>" up to "</color>" (nesting);
    // other text in angle brackets is shown as written.
    bool richText = true;
    // Per-glyph changes for animated text: glyph index (newlines do not count), offset in canvas units
    // (y up) and colour, both preset to none and the text's colour.
    std::function<void(size_t glyph, glm::vec2& offset, glm::vec4& color)> glyphModifier;

    // Glyphs in the laid-out text (characters less newlines).
    size_t glyphCount() { return layout_.glyphs.size(); }
    // Unwrapped size in canvas units.
    glm::vec2 preferredSize();
    // Height when wrapped to the rectangle's width, in canvas units.
    float preferredHeight();
    // The layout at a pixel scale; cached until the text, style or width change.
    const render::TextLayout& layout(float scale, float widthInPixels);
    void build(render::DrawPass& pass, glm::vec4 rect, float scale, glm::vec4 tint) override;

    static void reflect(TypeBuilder<UIText>& t);
    render::Font& drawingFont() const;

  private:
    struct Key {
        std::string text;
        int size = -1;
        bool bold = false, italic = false, rich = true;
        float width = -1, spacing = -1;
        const render::Font* font = nullptr;
        bool operator==(const Key&) const = default;
    };
    struct ColorRun {
        uint32_t firstGlyph;
        glm::vec4 color;
        bool tagged;  // false: back to the text's own colour
    };
    // Takes the colour tags out of `chars`, noting where each colour starts.
    void parseRichText(std::u32string& chars, std::vector<ColorRun>& runs) const;
    std::u32string plainCharacters() const;
    glm::vec4 glyphColor(uint32_t glyph) const;
    std::u32string decoded_;
    std::vector<ColorRun> runs_;
    render::TextLayout layout_;
    Key key_;
};

// Fades and locks a subtree: alpha multiplies down the hierarchy; a group that is not interactable
// makes every selectable below it not interactable; one that does not block raycasts hides its
// subtree from the pointer.
class CanvasGroup : public Behaviour {
    HM_TYPE(CanvasGroup)

    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    static void reflect(TypeBuilder<CanvasGroup>& t);
};

// Queues a text's characters to be rasterised ahead (render::prepareGlyphs), at the pixel size a UIText
// of `fontSize` gets under the canvas above `object` at the current screen size.
void prepareGlyphs(const GameObject& object, std::string_view utf8, int fontSize, bool bold = false,
                   bool italic = false);

float groupAlpha(const GameObject& object);
bool groupInteractable(const GameObject& object);
bool groupBlocksRaycasts(const GameObject& object);

}  // namespace hm::ui
